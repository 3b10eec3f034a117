#include "sagres/ContextoExecucao.h"

#include "foundation/ClientDataSet.h"

#include <QStringList>

namespace sagres {

namespace {

QString LiteralData(int dia, int mes, const QString &ano)
{
    return QStringLiteral("'%1.%2.%3'")
        .arg(dia, 2, 10, QLatin1Char('0'))
        .arg(mes, 2, 10, QLatin1Char('0'))
        .arg(ano);
}

} // namespace

QString ContextoExecucao::pastaSaida() const
{
    const QString &pasta = janela.edCaminho;
    if (pasta.isEmpty() || pasta.endsWith(u'/') || pasta.endsWith(u'\\'))
        return pasta;
    return pasta + u'/';
}

void ContextoExecucao::definePeriodo(int mes)
{
    const int ultimoDia = QDate(AnoExercicio.toInt(), mes, 1).daysInMonth();
    sDtIni = LiteralData(1, mes, AnoExercicio);
    sDtFim = LiteralData(ultimoDia, mes, AnoExercicio);
}

void ContextoExecucao::definePrefixo()
{
    COMPETENCIA = sDtFim.mid(4, 2) + sDtFim.mid(7, 4);
    PREFIXO = janela.edUnidade + COMPETENCIA;
    CaminhoTXT = pastaSaida() + PREFIXO;
}

QString CondicaoEmpresa(const ContextoExecucao &ctx, const QString &coluna)
{
    if (ctx.janela.chConsolidado)
        return QString();
    QStringList codigos;
    for (int empresa : ctx.LISTA_EMPRESAS)
        codigos << QString::number(empresa);
    return QStringLiteral(" AND (%1 IN(%2))").arg(coluna, codigos.join(u','));
}

QString CondicaoPeriodo(const ContextoExecucao &ctx, const QString &coluna)
{
    if (ctx.janeiro())
        return QString();
    return QStringLiteral(" AND (%1 >= %2 AND %1<= %3)").arg(coluna, ctx.sDtIni, ctx.sDtFim);
}

QHash<int, QString> LeGestoras(TClientDataSet &gestoras)
{
    gestoras.close();
    gestoras.open();
    const int empresa = gestoras.fieldIndex(QStringLiteral("EMPRESA"));
    const int codigo = gestoras.fieldIndex(QStringLiteral("CODAUDESP"));
    QHash<int, QString> codigos;
    for (const fb::Row &linha : gestoras.rows()) {
        const int chave = linha[std::size_t(empresa)].toInt();
        if (!codigos.contains(chave))   // the first row of an entity wins, as a look-up finds it
            codigos.insert(chave, linha[std::size_t(codigo)].toString());
    }
    return codigos;
}

} // namespace sagres
