/*
 * Derives the run's period, file prefix and SQL conditions from the window fields and the chosen
 * month, and reads each entity's managing-unit code. definePeriodo must run before definePrefixo,
 * because COMPETENCIA is taken from dtFim. The condition builders read LISTA_EMPRESAS, the
 * consolidated flag and the period dates.
 */
#include "sagres/ContextoExecucao.h"

#include "foundation/ClientDataSet.h"
#include "foundation/Funcoes.h"
#include "sagres/GeracaoArquivos.h"

#include "platform/Folders.h"

#include <QStringList>

namespace sagres {

QString ContextoExecucao::pastaSaida() const
{
    return platform::withTrailingSlash(janela.edCaminho);
}

bool ContextoExecucao::exercicioValido() const
{
    return foundation::AnoDoExercicio(AnoExercicio).has_value();
}

void ContextoExecucao::definePeriodo(int mesEscolhido)
{
    // A month outside 1 to 12 becomes 0, and QDate(year, 0, 1) is invalid, so dtIni and dtFim both
    // stay null.
    mes = mesEscolhido >= 1 && mesEscolhido <= 12 ? mesEscolhido : 0;
    dtIni = exercicioValido() ? QDate(AnoExercicio.toInt(), mes, 1) : QDate();
    // Example: year 2024 with month 2 gives daysInMonth 29, so dtFim is 29/02/2024.
    dtFim = dtIni.isValid() ? QDate(dtIni.year(), mes, dtIni.daysInMonth()) : QDate();
}

void ContextoExecucao::definePrefixo()
{
    // A null dtFim formats as an empty string, so COMPETENCIA is empty and PREFIXO is just the
    // typed unit code.
    COMPETENCIA = dtFim.toString(QStringLiteral("MMyyyy"));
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

CondicaoSql CondicaoPeriodo(const ContextoExecucao &ctx, const QString &coluna)
{
    // The end is the next month's first day, excluded: a timestamp on the
    // month's last day, at any time of it, belongs to the month.
    CondicaoSql condicao{QStringLiteral(" AND (%1 >= :INICIO AND %1 < :SEGUINTE)").arg(coluna), {}};
    condicao.parametros.set(QStringLiteral("INICIO"), ctx.dtIni)
        .set(QStringLiteral("FIM"), ctx.dtFim)
        .set(QStringLiteral("SEGUINTE"), ctx.dtSeguinte());
    return condicao;
}

CondicaoSql CondicaoMesExportacao(const ContextoExecucao &ctx, const QString &coluna)
{
    // An empty CondicaoSql adds no text and no parameters, so the caller's WHERE clause is left
    // unchanged.
    if (ctx.janeiro())
        return {};
    return CondicaoPeriodo(ctx, coluna);
}

fb::Value UnidadeDigitada(const ContextoExecucao &ctx)
{
    // A code that is not numeric is bound as a null value.
    if (const std::optional<int> codigo = CodigoNumerico(ctx.janela.edUnidade))
        return *codigo;
    return fb::Value();
}

QHash<int, QString> LeGestoras(foundation::TClientDataSet &gestoras, fb::Transaction *tx)
{
    // Closing first makes open run the query again, so the hash reflects the table as it is now.
    gestoras.close();
    gestoras.open(tx);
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
