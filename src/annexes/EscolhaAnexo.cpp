#include "annexes/EscolhaAnexo.h"

#include "foundation/FuncoesTce.h"

namespace annexes {

QDate EscolhaAnexo::FimDoMes() const
{
    const QDate inicio(ano, mes, 1);
    return inicio.isValid() ? inicio.addMonths(1).addDays(-1) : QDate();
}

QString EscolhaAnexo::NomeMes() const
{
    // The item is "mm - Name": the name starts at its sixth character.
    return foundation::UpperAscii(textoMes.mid(5, 10));
}

QString EscolhaAnexo::LinhaEntidade() const
{
    if (Consolidado())
        return QStringLiteral("ENTIDADE: CONSOLIDADO");
    // "cc - Name": up to 50 characters after the dash, blanks trimmed.
    const qsizetype traco = textoEntidade.indexOf(QLatin1String(" - "));
    const qsizetype inicio = traco > 0 ? traco + 2 : 4;
    return QStringLiteral("ENTIDADE: ")
           + foundation::UpperAscii(foundation::TrimControl(textoEntidade.mid(inicio, 50)));
}

} // namespace annexes
