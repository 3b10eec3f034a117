#include "sagres/Receitas.h"

#include "sagres/ContextoExecucao.h"
#include "sagres/EscritorSagres.h"
#include "sagres/GeraArquivoTXTExecucao.h"

#include "foundation/FuncoesTce.h"

#include <optional>

namespace sagres {

using namespace Qt::Literals::StringLiterals;

namespace {

// The typed managing-unit code, bound as a number (the run refuses a code
// that is not one).
fb::Value UnidadeDigitada(const ContextoExecucao &ctx)
{
    if (const std::optional<int> codigo = CodigoNumerico(ctx.janela.edUnidade))
        return *codigo;
    return fb::Value();
}

bool Positivo(const fb::Value &valor)
{
    return valor.toDecimal() > fb::Decimal();
}

// Lines of 60 characters, by managing unit and court ledger account.
void LinhasExtra(ArquivoSagres &arquivo, const ConsultaSagres &consulta, const QString &colunaValor)
{
    arquivo.porLinha(consulta.sql, [&](data::DataSet &ds) {
        const fb::Value &valor = ds.fieldByName(colunaValor).value();
        arquivo.escreve(arquivo.linha()
                            .numerico(ds.fieldByName(u"CODAUDESP"_s).asString(), 6)
                            .bruto(ZerosEsquerda(ds.fieldByName(u"BALCO_TCE"_s).asString(), 25), 25)
                            .bruto(TipoMovimentoExtra(valor), 1)
                            .valor(valor)
                            .competencia()
                            .zeros());
    }, consulta.parametros);
}

// Lines of 35 characters, by the other managing unit and the kind.
void LinhasTransferencia(ArquivoSagres &arquivo, const ConsultaSagres &consulta, const QString &colunaOutra)
{
    arquivo.porLinha(consulta.sql, [&](data::DataSet &ds) {
        arquivo.escreve(arquivo.linha()
                            .ug(0)
                            .numerico(ds.fieldByName(colunaOutra).asString(), 6)
                            .bruto(ds.fieldByName(u"TIPO"_s).asString(), 1)
                            .valor(ds.fieldByName(u"VALOR"_s).value())
                            .zeros());
    }, consulta.parametros);
}

// The transfers between entities of two different managing units, one side
// of them the typed unit. The kind: "1" when the receiving entity is of type
// 2, else "8" for a reversal and "9" for a transfer.
ConsultaSagres Transferencias(const ContextoExecucao &ctx, const QString &colunaOutra, const QString &contaDoLado,
                              const QString &ladoDaUnidade)
{
    CondicaoSql periodo = CondicaoPeriodo(ctx, u"T.DTLAN"_s);
    periodo.parametros.set(u"UNIDADE"_s, UnidadeDigitada(ctx));
    return {u"SELECT %1, CASE WHEN D.TIPO = 2 THEN '1' WHEN T.VALOR < 0 THEN '8' ELSE '9' END AS TIPO, "
            "SUM(T.VALOR) AS VALOR FROM TRANSFENTIDADE T "
            "INNER JOIN TABEMPRESA O ON O.EMPRESA = T.ENTIDADEORIGEM "
            "INNER JOIN TABEMPRESA D ON D.EMPRESA = T.ENTIDADEDESTINO "
            "INNER JOIN DESCON C ON C.CONTA = T.%2 "
            "LEFT JOIN VINCODIGO V ON V.VINGRUPO = C.VINGRUPO AND V.VINCODIGO = C.VINCODIGO "
            "WHERE (%3.CODAUDESP = :UNIDADE) AND (D.CODAUDESP <> O.CODAUDESP)"_s
                .arg(colunaOutra, contaDoLado, ladoDaUnidade)
                + periodo.texto + u" GROUP BY 1, 2 ORDER BY 1, 2"_s,
            periodo.parametros};
}

} // namespace

ConsultaSagres ConsultaReceitaOrcamentaria(const ContextoExecucao &ctx, const QString &filtroEmpresa)
{
    // UNION ALL: a collection and a deduction that happen to be equal are two
    // movements. The host's procedure takes the period's first and last day.
    const CondicaoSql periodo = CondicaoPeriodo(ctx, u"A.DTLAN"_s);
    return {u"SELECT R.EMPRESA, R.COD_TCE AS CODRE, SUM(A.MES) AS VAREC FROM RECEITA_NIVEL(:INICIO, :FIM) A "
            "INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
            "WHERE (R.EXTRA = 'N') AND (A.MES <> 0) AND (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510')"_s
                + filtroEmpresa
                + u" GROUP BY R.EMPRESA, R.COD_TCE "
                  "UNION ALL "
                  "SELECT R.EMPRESA, D.COD_TCE AS CODRE, SUM(A.VAREC) AS VAREC FROM RECEIT A "
                  "INNER JOIN RECORC_DEDUCOES D ON D.FICHA = A.FICHADEDUZ "
                  "INNER JOIN RECDIS R ON R.FICHA = D.FICHA "
                  "INNER JOIN RECTAB T ON T.CODRE = D.CODRE "
                  "WHERE (R.EXTRA = 'N') AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') AND (T.VALIDO = 'S')"_s
                + periodo.texto + filtroEmpresa + u" GROUP BY R.EMPRESA, D.COD_TCE ORDER BY 1, 2"_s,
            periodo.parametros};
}

ConsultaSagres ConsultaReceitaExtra(const ContextoExecucao &ctx, const QString &filtroEmpresa)
{
    const CondicaoSql periodo = CondicaoPeriodo(ctx, u"A.DTLAN"_s);
    return {u"SELECT TABEMPRESA.CODAUDESP, CASE WHEN SUBSTRING(B.BALCO FROM 1 FOR 4) = '3237' THEN '451120200' "
            "ELSE COALESCE(B.BALCO_TCE, X.BALCO_TCE) END AS BALCO_TCE, SUM(A.VAREC) AS VAREC FROM RECEIT A "
            "INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
            "INNER JOIN EXTRA X ON X.EXTRA = B.FICHA_EXTRA AND X.EMPRESA = B.EMPRESA "
            "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = B.EMPRESA "
            "WHERE (B.EXTRA = 'S')"_s
                + periodo.texto + filtroEmpresa + u" GROUP BY 1, 2 HAVING SUM(A.VAREC) <> 0 ORDER BY 1, 2"_s,
            periodo.parametros};
}

ConsultaSagres ConsultaDespesaExtra(const ContextoExecucao &ctx, const QString &filtroEmpresa)
{
    // Payments on a ficha without a ledger account are sent too; the transfers
    // inside the unit go under 351120100 with the receiving entity's code.
    CondicaoSql periodo = CondicaoPeriodo(ctx, u"A.DTPAG"_s);
    periodo.parametros.set(u"UNIDADE"_s, UnidadeDigitada(ctx));
    return {u"SELECT TABEMPRESA.CODAUDESP, CASE "
            "WHEN SUBSTRING(B.BALCO FROM 1 FOR 4) = '3211' AND B.RPROC = 'N' THEN '531200000' "
            "WHEN SUBSTRING(B.BALCO FROM 1 FOR 4) = '3211' AND B.RPROC = 'S' THEN '532200000' "
            "ELSE COALESCE(B.BALCO_TCE, X.BALCO_TCE) END AS BALCO_TCE, SUM(A.VAPAG) AS VAPAG FROM VIEWVAPAG A "
            "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
            "INNER JOIN EXTRA X ON X.EXTRA = B.FICHA_EXTRA AND X.EMPRESA = B.EMPRESA "
            "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = B.EMPRESA "
            "WHERE (B.EXTRA = 'S')"_s
                + periodo.texto + filtroEmpresa
                + u" AND (B.BALCO IS NULL OR NOT B.BALCO LIKE '3237%') GROUP BY 1, 2 HAVING SUM(A.VAPAG) <> 0 "
                  "UNION ALL "
                  "SELECT D.CODAUDESP, '351120100', SUM(T.VALOR) FROM TRANSFENTIDADE T "
                  "INNER JOIN TABEMPRESA O ON O.EMPRESA = T.ENTIDADEORIGEM "
                  "INNER JOIN TABEMPRESA D ON D.EMPRESA = T.ENTIDADEDESTINO "
                  "INNER JOIN DESCON C ON C.CONTA = T.CONTAORIGEM "
                  "LEFT JOIN VINCODIGO V ON V.VINGRUPO = C.VINGRUPO AND V.VINCODIGO = C.VINCODIGO "
                  "WHERE (O.CODAUDESP = :UNIDADE) AND (D.CODAUDESP = O.CODAUDESP)"_s
                + CondicaoPeriodo(ctx, u"T.DTLAN"_s).texto + u" GROUP BY 1, 2 ORDER BY 1, 2"_s,
            periodo.parametros};
}

ConsultaSagres ConsultaTransfRecebida(const ContextoExecucao &ctx)
{
    return Transferencias(ctx, u"O.CODAUDESP AS ENT_TRANSF"_s, u"CONTADESTINO"_s, u"D"_s);
}

ConsultaSagres ConsultaTransfConcedida(const ContextoExecucao &ctx)
{
    return Transferencias(ctx, u"D.CODAUDESP AS ENT_BENEF"_s, u"CONTAORIGEM"_s, u"O"_s);
}

void ReceitaOrcamentaria(ArquivoSagres &arquivo)
{
    const ConsultaSagres consulta =
        ConsultaReceitaOrcamentaria(arquivo.ctx(), arquivo.filtroEmpresa(u"R.EMPRESA"_s));
    arquivo.porLinha(consulta.sql, [&](data::DataSet &ds) {
        const fb::Value &VAREC = ds.fieldByName(u"VAREC"_s).value();
        const QString codigo = SoNumeros(ds.fieldByName(u"CODRE"_s).asString());
        arquivo.escreve(arquivo.linha()
                            .ug(ds.fieldByName(u"EMPRESA"_s).asInteger())
                            .bruto(codigo, 10)
                            .bruto(TipoReceitaOrcamentaria(codigo, VAREC), 1)
                            .valor(VAREC)
                            .competencia()
                            .zeros());
    }, consulta.parametros);
}

void ReceitaExtra(ArquivoSagres &arquivo)
{
    LinhasExtra(arquivo, ConsultaReceitaExtra(arquivo.ctx(), arquivo.filtroEmpresa(u"B.EMPRESA"_s)), u"VAREC"_s);
}

void DespesaExtra(ArquivoSagres &arquivo)
{
    LinhasExtra(arquivo, ConsultaDespesaExtra(arquivo.ctx(), arquivo.filtroEmpresa(u"B.EMPRESA"_s)), u"VAPAG"_s);
}

void TransfRecebida(ArquivoSagres &arquivo)
{
    LinhasTransferencia(arquivo, ConsultaTransfRecebida(arquivo.ctx()), u"ENT_TRANSF"_s);
}

void TransfConcedida(ArquivoSagres &arquivo)
{
    LinhasTransferencia(arquivo, ConsultaTransfConcedida(arquivo.ctx()), u"ENT_BENEF"_s);
}

QString TipoReceitaOrcamentaria(const QString &codigo, const fb::Value &valor)
{
    if (SoNumeros(codigo).startsWith(u'9'))
        return u"3"_s;
    return Positivo(valor) ? u"1"_s : u"2"_s;
}

QString TipoMovimentoExtra(const fb::Value &valor)
{
    return Positivo(valor) ? u"1"_s : u"2"_s;
}

} // namespace sagres
