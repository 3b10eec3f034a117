#include "sagres/Receitas.h"

#include "sagres/ArquivoSagres.h"
#include "sagres/ColunasLinha.h"
#include "sagres/ContextoExecucao.h"
#include "sagres/GeracaoArquivos.h"

#include "foundation/TrechosSql.h"
#include "foundation/FuncoesTce.h"

#include <array>
#include <optional>

namespace sagres {

using namespace Qt::Literals::StringLiterals;

namespace {

bool Positivo(const fb::Value &valor)
{
    return valor.toDecimal() > fb::Decimal();
}

// The columns of the extra-budget and transfer lines: the managing unit (or
// the other one), the ledger account (or the kind), the amount.
enum class CL { UNIDADE, CHAVE, VALOR };
using NomesColunas = std::array<const char *, 3>;
using ColunasMovimento = ColunasLinha<CL, 3>;

// The extra-budget lines' columns: those above and the ficha that names the
// line in the log.
enum class CE { UNIDADE, CONTA, VALOR, FICHA };
using ColunasExtra = ColunasLinha<CE, 4>;

// Lines of 60 characters, by managing unit and court ledger account.
void LinhasExtra(ArquivoSagres &arquivo, const foundation::Consulta &consulta, const char *valor)
{
    PorLinha<CE>(arquivo, consulta, std::array<const char *, 4>{"CODAUDESP", "BALCO_TCE", valor, "FICHA"},
                 [&](const ColunasExtra &c) {
        const fb::Value &VALOR = c.valor(CE::VALOR);
        arquivo.escreve(arquivo.linha()
                            .numerico(c.texto(CE::UNIDADE), 6)
                            .contaContabil(c.texto(CE::CONTA), 25)
                            .bruto(TipoMovimentoExtra(VALOR), 1)
                            .valor(VALOR)
                            .competencia()
                            .zeros(),
                        c.texto(CE::FICHA));
    });
}

// The court ledger account of an extra-budget receipt.
const QString kContaReceitaExtra = u"CASE WHEN SUBSTRING(B.BALCO FROM 1 FOR 4) = '3237' THEN '451120200' "
                                   "ELSE COALESCE(B.BALCO_TCE, X.BALCO_TCE) END"_s;
// The court ledger account of an extra-budget payment.
const QString kContaDespesaExtra = u"CASE WHEN SUBSTRING(B.BALCO FROM 1 FOR 4) = '3211' AND "_s
                                   + foundation::Indicador(u"B.RPROC"_s, 'N')
                                   + u" THEN '531200000' WHEN SUBSTRING(B.BALCO FROM 1 FOR 4) = '3211' AND "_s
                                   + foundation::Indicador(u"B.RPROC"_s, 'S')
                                   + u" THEN '532200000' ELSE COALESCE(B.BALCO_TCE, X.BALCO_TCE) END"_s;

// The extra-budget movements of `movimentos` (alias A, amount `valor`) on
// the fichas of `fichas` (alias B) whose account is registered under their
// entity, per managing unit and court ledger account `conta`, the lowest
// ficha naming the line; `condicao` chooses the movements. A line whose
// movements add up to zero is no movement of the month.
QString MovimentosExtra(const QString &conta, const QString &valor, const QString &movimentos, const QString &fichas,
                        const QString &condicao)
{
    return u"SELECT TABEMPRESA.CODAUDESP, %1 AS BALCO_TCE, SUM(A.%2) AS %2, 'FICHA ' || MIN(B.FICHA) AS FICHA "
           "FROM %3 A INNER JOIN %4 B ON B.FICHA = A.FICHA "
           "INNER JOIN EXTRA X ON X.EXTRA = B.FICHA_EXTRA AND X.EMPRESA = B.EMPRESA "
           "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = B.EMPRESA WHERE "_s.arg(conta, valor, movimentos, fichas)
           + foundation::Indicador(u"B.EXTRA"_s, 'S') + condicao + u" GROUP BY 1, "_s + PorCodigo(conta, u"B.FICHA"_s)
           + u" HAVING SUM(A.%1) <> 0"_s.arg(valor);
}

// Lines of 35 characters, by the other managing unit and the kind.
void LinhasTransferencia(ArquivoSagres &arquivo, const foundation::Consulta &consulta, const NomesColunas &nomes)
{
    PorLinha<CL>(arquivo, consulta, nomes, [&](const ColunasMovimento &c) {
        arquivo.escreve(arquivo.linha()
                            .ug(0)
                            .numerico(c.texto(CL::UNIDADE), 6)
                            .bruto(c.texto(CL::CHAVE), 1)
                            .valor(c.valor(CL::VALOR))
                            .zeros());
    });
}

// The transfers between entities of two different managing units, one side
// of them the typed unit. The kind: "1" when the receiving entity is of type
// 2, else "8" for a reversal and "9" for a transfer. A transfer without its
// amount is no line (the run's check tells it): alone on its unit and kind it
// would be sent as a transfer of zero.
foundation::Consulta Transferencias(const ContextoExecucao &ctx, const QString &colunaOutra,
                                    const QString &contaDoLado, const QString &ladoDaUnidade)
{
    CondicaoSql periodo = CondicaoPeriodo(ctx, u"T.DTLAN"_s);
    periodo.parametros.set(u"UNIDADE"_s, UnidadeDigitada(ctx));
    return {u"SELECT %1, CASE WHEN D.TIPO = 2 THEN '1' WHEN T.VALOR < 0 THEN '8' ELSE '9' END AS TIPO, "
            "SUM(T.VALOR) AS VALOR FROM TRANSFENTIDADE T "
            "INNER JOIN TABEMPRESA O ON O.EMPRESA = T.ENTIDADEORIGEM "
            "INNER JOIN TABEMPRESA D ON D.EMPRESA = T.ENTIDADEDESTINO "
            "INNER JOIN DESCON C ON C.CONTA = T.%2 "
            "LEFT JOIN VINCODIGO V ON V.VINGRUPO = C.VINGRUPO AND V.VINCODIGO = C.VINCODIGO "
            "WHERE (%3.CODAUDESP = :UNIDADE) AND (D.CODAUDESP <> O.CODAUDESP) AND (T.VALOR IS NOT NULL)"_s
                .arg(colunaOutra, contaDoLado, ladoDaUnidade)
                + periodo.texto + u" GROUP BY 1, 2 ORDER BY 1, 2"_s,
            periodo.parametros};
}

} // namespace

QString PorCodigo(const QString &codigo, const QString &ficha)
{
    return u"%1, IIF(COALESCE(TRIM(%1), '') = '', %2, 0)"_s.arg(codigo, ficha);
}

foundation::Consulta ConsultaReceitaOrcamentaria(const ContextoExecucao &ctx, const QString &filtroEmpresa)
{
    // UNION ALL: a collection and a deduction that happen to be equal are two
    // movements. The host's procedure takes the period's first and last day.
    // Ordered by every column written, so a month always gives the same file.
    // A deduction entry without its amount is no line (the run's check tells
    // it): alone on its code it would be sent as a deduction of zero.
    const CondicaoSql periodo = CondicaoPeriodo(ctx, u"A.DTLAN"_s);
    return {u"SELECT R.EMPRESA, R.COD_TCE AS CODRE, SUM(A.MES) AS VAREC, 'FICHA DA RECEITA ' || MIN(R.FICHA) AS FICHA "
            "FROM RECEITA_NIVEL(:INICIO, :FIM) A "
            "INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
            "WHERE "_s + foundation::Indicador(u"R.EXTRA"_s, 'N') + u" AND (A.MES <> 0) AND (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510')"_s
                + filtroEmpresa
                + u" GROUP BY R.EMPRESA, "_s + PorCodigo(u"R.COD_TCE"_s, u"R.FICHA"_s)
                + u" UNION ALL "
                  "SELECT R.EMPRESA, D.COD_TCE AS CODRE, SUM(A.VAREC) AS VAREC, 'FICHA DA DEDUÇÃO ' || MIN(D.FICHA) "
                  "FROM RECEIT A "
                  "INNER JOIN RECORC_DEDUCOES D ON D.FICHA = A.FICHADEDUZ "
                  "INNER JOIN RECDIS R ON R.FICHA = D.FICHA "
                  "INNER JOIN RECTAB T ON T.CODRE = D.CODRE "
                  "WHERE "_s + foundation::Indicador(u"R.EXTRA"_s, 'N') + u" AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') AND "_s + foundation::Indicador(u"T.VALIDO"_s, 'S') + u" AND (A.VAREC IS NOT NULL)"_s
                + periodo.texto + filtroEmpresa + u" GROUP BY R.EMPRESA, "_s + PorCodigo(u"D.COD_TCE"_s, u"D.FICHA"_s)
                + u" ORDER BY 1, 2, 3, 4"_s,
            periodo.parametros};
}

foundation::Consulta ConsultaReceitaExtra(const ContextoExecucao &ctx, const QString &filtroEmpresa)
{
    const CondicaoSql periodo = CondicaoPeriodo(ctx, u"A.DTLAN"_s);
    return {MovimentosExtra(kContaReceitaExtra, u"VAREC"_s, u"RECEIT"_s, u"RECDIS"_s, periodo.texto + filtroEmpresa)
                + u" ORDER BY 1, 2, 4"_s,
            periodo.parametros};
}

foundation::Consulta ConsultaDespesaExtra(const ContextoExecucao &ctx, const QString &filtroEmpresa)
{
    // Payments on a ficha without a ledger account are sent too; the transfers
    // inside the unit go under 351120100 with the receiving entity's code; a
    // transfer without its amount is no line (the run's check tells it).
    // Ordered by every column written, so a month always gives the same file.
    CondicaoSql periodo = CondicaoPeriodo(ctx, u"A.DTPAG"_s);
    periodo.parametros.set(u"UNIDADE"_s, UnidadeDigitada(ctx));
    return {MovimentosExtra(kContaDespesaExtra, u"VAPAG"_s, u"VIEWVAPAG"_s, u"DESDIS"_s,
                            periodo.texto + filtroEmpresa + u" AND (B.BALCO IS NULL OR NOT B.BALCO LIKE '3237%')"_s)
                + u" UNION ALL "
                  "SELECT D.CODAUDESP, '351120100', SUM(T.VALOR), CAST(NULL AS VARCHAR(20)) FROM TRANSFENTIDADE T "
                  "INNER JOIN TABEMPRESA O ON O.EMPRESA = T.ENTIDADEORIGEM "
                  "INNER JOIN TABEMPRESA D ON D.EMPRESA = T.ENTIDADEDESTINO "
                  "INNER JOIN DESCON C ON C.CONTA = T.CONTAORIGEM "
                  "LEFT JOIN VINCODIGO V ON V.VINGRUPO = C.VINGRUPO AND V.VINCODIGO = C.VINCODIGO "
                  "WHERE (O.CODAUDESP = :UNIDADE) AND (D.CODAUDESP = O.CODAUDESP) AND (T.VALOR IS NOT NULL)"_s
                + CondicaoPeriodo(ctx, u"T.DTLAN"_s).texto + u" GROUP BY 1, 2 ORDER BY 1, 2, 3, 4"_s,
            periodo.parametros};
}

foundation::Consulta ConsultaTransfRecebida(const ContextoExecucao &ctx)
{
    return Transferencias(ctx, u"O.CODAUDESP AS ENT_TRANSF"_s, u"CONTADESTINO"_s, u"D"_s);
}

foundation::Consulta ConsultaTransfConcedida(const ContextoExecucao &ctx)
{
    return Transferencias(ctx, u"D.CODAUDESP AS ENT_BENEF"_s, u"CONTAORIGEM"_s, u"O"_s);
}

void ReceitaOrcamentaria(ArquivoSagres &arquivo)
{
    enum class CR { EMPRESA, CODRE, VAREC, FICHA };
    static constexpr std::array<const char *, 4> kColunas = {"EMPRESA", "CODRE", "VAREC", "FICHA"};
    const foundation::Consulta consulta =
        ConsultaReceitaOrcamentaria(arquivo.ctx(), arquivo.filtroEmpresa(u"R.EMPRESA"_s));
    PorLinha<CR>(arquivo, consulta, kColunas, [&](const ColunasLinha<CR, 4> &c) {
        const fb::Value &VAREC = c.valor(CR::VAREC);
        const QString CODRE = c.texto(CR::CODRE), codigo = foundation::SoNumeros(CODRE);
        arquivo.escreve(arquivo.linha()
                            .ug(c.valor(CR::EMPRESA).toInt())
                            .receita(CODRE, 10)
                            .bruto(TipoReceitaOrcamentaria(codigo, VAREC), 1)
                            .valor(VAREC)
                            .competencia()
                            .zeros(),
                        c.texto(CR::FICHA));
    });
}

void ReceitaExtra(ArquivoSagres &arquivo)
{
    LinhasExtra(arquivo, ConsultaReceitaExtra(arquivo.ctx(), arquivo.filtroEmpresa(u"B.EMPRESA"_s)), "VAREC");
}

void DespesaExtra(ArquivoSagres &arquivo)
{
    LinhasExtra(arquivo, ConsultaDespesaExtra(arquivo.ctx(), arquivo.filtroEmpresa(u"B.EMPRESA"_s)), "VAPAG");
}

void TransfRecebida(ArquivoSagres &arquivo)
{
    LinhasTransferencia(arquivo, ConsultaTransfRecebida(arquivo.ctx()), {"ENT_TRANSF", "TIPO", "VALOR"});
}

void TransfConcedida(ArquivoSagres &arquivo)
{
    LinhasTransferencia(arquivo, ConsultaTransfConcedida(arquivo.ctx()), {"ENT_BENEF", "TIPO", "VALOR"});
}

QString TipoReceitaOrcamentaria(const QString &codigo, const fb::Value &valor)
{
    if (foundation::SoNumeros(codigo).startsWith(u'9'))
        return u"3"_s;
    return Positivo(valor) ? u"1"_s : u"2"_s;
}

QString TipoMovimentoExtra(const fb::Value &valor)
{
    return Positivo(valor) ? u"1"_s : u"2"_s;
}

} // namespace sagres
