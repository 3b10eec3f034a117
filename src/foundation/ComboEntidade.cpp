#include "foundation/ComboEntidade.h"

#include "foundation/BaseDados.h"

#include <QComboBox>
#include <QSignalBlocker>

QString ItemEntidade(qint64 empresa, const QString &nome)
{
    return QStringLiteral("%1 - ").arg(empresa, 2, 10, QLatin1Char('0')) + nome;
}

QString CodigoEntidade(const QString &item)
{
    // Codes from 100 up have three digits: the first two characters alone
    // would pick another entity.
    const qsizetype traco = item.indexOf(QLatin1String(" - "));
    return traco > 0 ? item.left(traco) : item.left(2);
}

void PreencheEntidades(QComboBox &combo)
{
    TClientDataSet &entidades = dm->CdsEntidade;
    entidades.close();
    entidades.open();
    entidades.first();
    const QSignalBlocker bloqueio(&combo);
    combo.clear();
    combo.addItem(kItemConsolidado);
    for (; !entidades.eof(); entidades.next())
        combo.addItem(ItemEntidade(entidades.fieldByName(QStringLiteral("EMPRESA")).asLargeInt(),
                                   entidades.fieldByName(QStringLiteral("NOME")).asString()));
    combo.setCurrentIndex(0);
}
