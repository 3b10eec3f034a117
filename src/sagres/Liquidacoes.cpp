/*
 * Builds the month's queries for the liquidations, liquidation reversals, payments, payment
 * reversals and retentions of budget commitments, and writes each row they return as a fixed-width
 * line of the court file through ArquivoSagres. Each public writer builds its query from the run's
 * period condition and entity filter, then PorLinha hands every row, its columns named by an enum
 * in the same order as a name array, to a per-row writer. The liquidation and payment writers are
 * objects built per file, so their Repetidos fields keep the unit, date, account and source text
 * for repeated keys over that one file. Their checks go to the log through arquivo.erro, and the
 * line is written all the same. ExigenciasDaClassificacao and TipoRetencao turn a classification
 * code and a revenue code into the rules and codes those lines need.
 */
#include "sagres/Liquidacoes.h"

#include "sagres/ArquivoSagres.h"
#include "sagres/ColunasLinha.h"
#include "sagres/ContextoExecucao.h"
#include "sagres/Repetidos.h"
#include "sagres/Solucoes.h"

#include "foundation/TrechosSql.h"
#include "foundation/FuncoesTce.h"

#include <algorithm>
#include <array>

using foundation::TrimControl;

namespace sagres {

using namespace Qt::Literals::StringLiterals;

namespace {

// Entry type under which liquidation problems are logged; kMotivo is the fixed reason text of both
// reversal lines, padded to 150 and to 120 characters.
const QString kTipoLiquidacao = u"LIQUIDACAO"_s;
const QString kTipoPagamentos = u"PAGAMENTOS"_s;
const QString kMotivo = u"NADA INFORMADO"_s;

// The invoice of a liquidation with several: the one of the lowest date, then
// number and series, so the same month gives the same file.
QString NotaEscolhida(const char *coluna)
{
    // Correlated subquery that needs the outer alias A with PKEMP and NUMSUB. The number, series
    // and date use the same ORDER BY, so all three come from one invoice: with invoices dated the
    // 5th and the 3rd, all three fields are the 3rd's.
    return u"(SELECT FIRST 1 N.%1 FROM NOTA N WHERE N.PKEMP = A.PKEMP AND N.NUMSUB = A.NUMSUB "
           "ORDER BY N.DTLAN, N.NOTA, N.SERIE)"_s.arg(QLatin1String(coluna));
}

// The payment shares of budget commitments with their creditor, ficha, bank
// account, resource link and budget unit, the period's condition to follow.
const QString kPagamentos =
    u"FROM RATEIO_PAGAMENTO A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESFOR D ON D.CODIF = B.CODIF "
    "INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN DESCON E ON E.CONTA = A.CONTA "
    "INNER JOIN VINCODIGO G ON B.VINGRUPO = G.VINGRUPO AND B.VINCODIGO = G.VINCODIGO "
    ""_s + foundation::JuncaoUnidadeDoCodlo(u"T"_s, u"C.CODLO"_s, u"DESDIS"_s) + u" WHERE "_s + foundation::Indicador(u"C.EXTRA"_s, 'N');

} // namespace

foundation::Consulta ConsultaLiquidacao(const ContextoExecucao &ctx, const QString &filtroEmpresa)
{
    // The amount is summed per liquidation before its invoice is looked up:
    // a liquidation with two invoices is one line with its amount once. A
    // liquidation stored in two rows of one number and date is one line too,
    // with the lower of their payroll groupings (the writer tells two).
    CondicaoSql periodo = CondicaoPeriodo(ctx, u"A.DATAE"_s);
    // The GROUP BY includes A.PKEMP, which is not selected, so two commitments with the same NEMPG
    // stay apart. Only positive amounts are read, and fichas whose BALCO starts with 3211 are left
    // out. filtroEmpresa is appended as-is after the other conditions, so it must be empty or a
    // whole further condition.
    return {u"SELECT B.EMPRESA, T.CODAUDESP AS UNIDADE, P.NEMPG, P.FICHA, A.NUMSUB, A.DATAE, Y.COD_TCE AS CATEC, "
            "MIN(A.TCMCE_TIPOFOLHA) AS TCMCE_TIPOFOLHA, MAX(A.TCMCE_TIPOFOLHA) AS OUTRA_FOLHA, "
            "SUM(A.VADEM) AS VADEM, "_s
                + NotaEscolhida("NOTA") + u" AS NOTA, "_s + NotaEscolhida("SERIE") + u" AS SERIE, "_s
                + NotaEscolhida("DTLAN")
                + u" AS DTNOTA FROM VIEWLIQ A INNER JOIN DESPES P ON P.PKEMP = A.PKEMP "
                  "INNER JOIN TABCATEC Y ON Y.CATEC = P.CATEC INNER JOIN DESDIS B ON B.FICHA = P.FICHA "
                  "INNER JOIN DESFOR C ON C.CODIF = P.CODIF"_s
                + foundation::JuncaoUnidadeDoCodlo(u"T"_s, u"B.CODLO"_s, u"DESDIS"_s)
                + u" "
                  "WHERE "_s + foundation::Indicador(u"B.EXTRA"_s, 'N')
                + periodo.texto + u" AND (NOT B.BALCO LIKE '3211%' OR B.BALCO IS NULL) AND (A.VADEM > 0)"_s
                + filtroEmpresa
                + u" GROUP BY B.EMPRESA, T.CODAUDESP, P.NEMPG, P.FICHA, A.PKEMP, A.NUMSUB, A.DATAE, Y.COD_TCE "
                  "ORDER BY P.NEMPG, A.PKEMP, A.NUMSUB, A.DATAE"_s,
            std::move(periodo.parametros)};
}

// Negative VIEWLIQ amounts are the reversals. They are negated, so VALOR is positive, and grouped
// per NUMSUB and NUMSUBA, which go on the line in that order. D.DATAE groups but is not selected,
// so one number under two commitment dates gives two lines.
foundation::Consulta ConsultaEstornoLiquidacao(const ContextoExecucao &ctx, const QString &filtroEmpresa)
{
    CondicaoSql periodo = CondicaoPeriodo(ctx, u"A.DATAE"_s);
    return {u"SELECT B.EMPRESA, T.CODAUDESP AS UNIDADE, D.NEMPG, A.NUMSUB, A.NUMSUBA, A.DATAE AS DTLIQ, "
            "SUM(-A.VADEM) AS VALOR FROM VIEWLIQ A INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "
            "INNER JOIN DESDIS B ON B.FICHA = D.FICHA INNER JOIN DESFOR C ON C.CODIF = D.CODIF "
            ""_s + foundation::JuncaoUnidadeDoCodlo(u"T"_s, u"B.CODLO"_s, u"DESDIS"_s) + u" "
            "WHERE "_s + foundation::Indicador(u"B.EXTRA"_s, 'N')
                + periodo.texto + u" AND (NOT B.BALCO LIKE '3211%' OR B.BALCO IS NULL) AND (A.VADEM < 0)"_s
                + filtroEmpresa
                + u" GROUP BY B.EMPRESA, T.CODAUDESP, D.DATAE, D.NEMPG, A.NUMSUB, A.NUMSUBA, A.DATAE "
                  "ORDER BY D.NEMPG, A.NUMSUB, A.NUMSUBA, A.DATAE, B.EMPRESA, T.CODAUDESP, D.DATAE"_s,
            std::move(periodo.parametros)};
}

foundation::Consulta ConsultaPagamentos(const ContextoExecucao &ctx, const QString &filtroEmpresa)
{
    // A line per liquidation, day, account and cheque, with the money of its
    // own shares; the shares withheld as retentions ("DESCONTO") have no line
    // of their own and go on the liquidation's first line, so its lines add
    // up to what the liquidation paid in the month.
    const QString liquidacao = u"PARTITION BY L.EMPRESA, L.UNIDADE, L.NEMPG, L.NUMSUB"_s;
    CondicaoSql periodo = CondicaoPeriodo(ctx, u"A.DTLAN"_s);
    // The inner query L sums the shares per liquidation, day, account, cheque, account code and
    // source, with RETIDO = 1 for DESCONTO. ORDER BY L.RETIDO makes row 1 a paid group when there
    // is one, and that row alone gets the retained total added. The outer WHERE then drops the
    // DESCONTO rows. Example: shares of 100 on cheque 12 and 30 as DESCONTO give one line of 130.
    return {u"SELECT W.EMPRESA, W.UNIDADE, W.NEMPG, W.NUMSUB, W.DTLAN, W.BALCO_TCE, W.CONTA, W.VINCODIGO_TCE, "
            "W.CHEQN, W.VALOR FROM (SELECT L.*, L.PAGO + IIF(ROW_NUMBER() OVER ("_s
                + liquidacao
                + u" ORDER BY L.RETIDO, L.DTLAN, L.CONTA, L.CHEQN, L.BALCO_TCE, L.VINCODIGO_TCE) = 1, "
                  "SUM(IIF(L.RETIDO = 1, L.PAGO, 0)) OVER ("_s
                + liquidacao
                + u"), 0) AS VALOR FROM (SELECT C.EMPRESA, T.CODAUDESP AS UNIDADE, A.NEMPG, A.NUMSUB, A.DTLAN, "
                  "E.BALCO_TCE, A.CONTA, G.VINCODIGO_TCE, A.CHEQN, "
                  "IIF(COALESCE(A.CHEQN, '') = 'DESCONTO', 1, 0) AS RETIDO, SUM(A.VALOR) AS PAGO "_s
                + kPagamentos + periodo.texto + u" AND (B.VADEM > 0) AND (A.VALOR > 0)"_s + filtroEmpresa
                + u" GROUP BY C.EMPRESA, T.CODAUDESP, A.NEMPG, A.NUMSUB, A.DTLAN, E.BALCO_TCE, A.CONTA, "
                  "G.VINCODIGO_TCE, A.CHEQN) L) W WHERE W.RETIDO = 0 "
                  "ORDER BY W.NEMPG, W.NUMSUB, W.EMPRESA, W.UNIDADE, W.DTLAN, W.CONTA, W.CHEQN, W.BALCO_TCE, "
                  "W.VINCODIGO_TCE"_s,
            std::move(periodo.parametros)};
}

foundation::Consulta ConsultaEstornoPagamento(const ContextoExecucao &ctx, const QString &filtroEmpresa)
{
    CondicaoSql periodo = CondicaoPeriodo(ctx, u"A.DTLAN"_s);
    // Negative shares are the payment reversals, negated to a positive VALOR. The commitment date
    // B.DATAE is selected because its year goes on the line.
    return {u"SELECT C.EMPRESA, B.DATAE AS DTEMP, T.CODAUDESP AS UNIDADE, A.NEMPG, A.NUMSUB, A.DTLAN, "
            "SUM(-A.VALOR) AS VALOR "_s
                + kPagamentos + periodo.texto
                + u" AND (A.VALOR < 0) AND (NOT C.BALCO LIKE '3211%' OR C.BALCO IS NULL)"_s + filtroEmpresa
                + u" GROUP BY C.EMPRESA, B.DATAE, T.CODAUDESP, A.NEMPG, A.NUMSUB, A.DTLAN "
                  "ORDER BY A.NEMPG, A.NUMSUB, A.DTLAN, C.EMPRESA, T.CODAUDESP, B.DATAE"_s,
            std::move(periodo.parametros)};
}

foundation::Consulta ConsultaRetencao(const ContextoExecucao &ctx, const QString &filtroEmpresa)
{
    CondicaoSql periodo = CondicaoPeriodo(ctx, u"A.DTLAN"_s);
    // Retentions are RECEIT rows tied to a commitment by PKEMP and summed per revenue code cut to
    // its first four characters, the part TipoRetencao reads.
    return {u"SELECT C.EMPRESA, T.CODAUDESP AS UNIDADE, B.NEMPG, A.NUMSUB, SUBSTRING(D.CODRE FROM 1 FOR 4) AS CODRE, "
            "SUM(A.VAREC) AS VAREC FROM RECEIT A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
            "INNER JOIN DESFOR E ON E.CODIF = B.CODIF INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
            "INNER JOIN RECDIS D ON D.FICHA = A.FICHA"_s
                + foundation::JuncaoUnidadeDoCodlo(u"T"_s, u"C.CODLO"_s, u"DESDIS"_s)
                + u" "
                  "WHERE "_s + foundation::Indicador(u"C.EXTRA"_s, 'N')
                + periodo.texto + filtroEmpresa
                + u" GROUP BY C.EMPRESA, T.CODAUDESP, B.NEMPG, A.NUMSUB, "
                  "SUBSTRING(D.CODRE FROM 1 FOR 4) ORDER BY 1, 2, 3, 4, 5"_s,
            std::move(periodo.parametros)};
}

namespace {

// Each enum value indexes the name array at the same position, and the names are the SELECT's
// column aliases. A new column must be added at the same place in the enum, the array and the
// query.
enum class CL {
    EMPRESA, UNIDADE, NEMPG, FICHA, NUMSUB, DATAE, CATEC, TCMCE_TIPOFOLHA, OUTRA_FOLHA, VADEM, NOTA, SERIE, DTNOTA,
};
constexpr std::array<const char *, 13> kColunasLiquidacao = {
    "EMPRESA", "UNIDADE", "NEMPG", "FICHA", "NUMSUB", "DATAE", "CATEC", "TCMCE_TIPOFOLHA", "OUTRA_FOLHA", "VADEM",
    "NOTA", "SERIE", "DTNOTA",
};
using ColunasLiquidacao = ColunasLinha<CL, kColunasLiquidacao.size()>;

// The invoice fields: blank when the number has no digits or only zeros.
struct NotaFiscal
{
    QString numero, serie, data;
};

// std::all_of is true on an empty range, so a null number, or one with no digits, gives an empty
// NotaFiscal just as zeros do: "NF-000" yields digits "000" and a blank invoice. Series and date
// are kept only when some digit is not zero.
NotaFiscal NotaDaLiquidacao(const ColunasLiquidacao &c)
{
    const QString digitos = foundation::SoNumeros(c.texto(CL::NOTA));
    if (std::all_of(digitos.cbegin(), digitos.cend(), [](QChar d) { return d == u'0'; }))
        return {};
    return {foundation::FormataNumero(digitos, 15), c.texto(CL::SERIE), foundation::FormataData(c.valor(CL::DTNOTA).toDate())};
}

// One liquidation: checked into the log, then written whatever the checks
// said. The entity and unit, the day and the classification's rules are
// worked out once per file.
class EscritorLiquidacao
{
public:
    explicit EscritorLiquidacao(ArquivoSagres &arquivo) : m_arquivo(arquivo) {}

    // Runs the checks in a fixed order before the write: series, required number, two groupings,
    // then payroll grouping. Every check only logs, so the line is written even when they fail.
    void operator()(const ColunasLiquidacao &c)
    {
        const QString NEMPG = c.texto(CL::NEMPG), FICHA = c.texto(CL::FICHA);
        const NotaFiscal nota = NotaDaLiquidacao(c);
        // A number with no series is logged under the commitment with its ficha.
        if (!foundation::SoEspacos(nota.numero) && foundation::SoEspacos(nota.serie))
            erro(NEMPG, u"INFORME A SÉRIE DA NOTA FISCAL PARA O EMPENHO/FICHA - ["_s + NEMPG + u'/' + FICHA + u"] "_s);
        const QString CATEC = c.texto(CL::CATEC);
        // ExigenciasDaClassificacao runs only for a CATEC this file has not seen yet; later rows
        // of the same classification reuse its result.
        const ExigenciasLiquidacao exigencias =
            m_exigencias(CATEC, [&] { return ExigenciasDaClassificacao(CATEC); });
        if (exigencias.notaFiscal && foundation::SoEspacos(nota.numero))
            erro(NEMPG, u"INFORME O NÚMERO DA NOTA FISCAL PARA O EMPENHO/FICHA/ELEMENTO - ["_s + NEMPG + u'/' + FICHA
                            + u'/' + exigencias.elemento + u"] "_s);
        verificaFolhas(c);
        // Ten zeros is the field when the classification does not ask for a payroll grouping; the
        // row's own grouping is then ignored.
        QString folha = u"0000000000"_s;
        if (exigencias.folhaPagamento) {
            const QString TCMCE_TIPOFOLHA = c.texto(CL::TCMCE_TIPOFOLHA);
            folha = foundation::FormataNumero(TCMCE_TIPOFOLHA, 10);
            // A blank grouping is logged, but the line still carries FormataNumero's output for
            // it.
            if (TrimControl(TCMCE_TIPOFOLHA).isEmpty())
                erro(NEMPG, u"INFORME O AGRUPAMENTO DA FOLHA DE PAGAMENTO PARA O EMPENHO/FICHA - ["_s + NEMPG + u'/'
                                + FICHA + u"] "_s);
        }
        const int EMPRESA = c.valor(CL::EMPRESA).toInt();
        const QString UNIDADE = c.texto(CL::UNIDADE);
        const QDate DATAE = c.valor(CL::DATAE).toDate();
        // The entity-and-unit prefix is kept under "EMPRESA|UNIDADE", for example "3|01001", and
        // the date under its Julian day. Every invalid or null date shares key 0.
        m_arquivo.escreve(m_arquivo.linha()
                              .literal(m_unidade(QString::number(EMPRESA) + u'|' + UNIDADE, [&] {
                                  return m_arquivo.linha().ug(EMPRESA).ano().codigo(UNIDADE, 5, CampoTce::UNIDADE).texto();
                              }))
                              .empenho(NEMPG)
                              .numerico(c.texto(CL::NUMSUB), 7)
                              .literal(m_data(DATAE.isValid() ? DATAE.toJulianDay() : 0,
                                              [&] { return foundation::FormataData(DATAE); }))
                              .bruto(nota.numero, 15, CampoTce::NOTA_FISCAL)
                              .bruto(nota.serie, 12)
                              .bruto(nota.data, 8)
                              .valor(c.valor(CL::VADEM))
                              .bruto(folha, 10)
                              .zeros(),
                          u"EMPENHO "_s + NEMPG + u" LIQUIDAÇÃO "_s + c.texto(CL::NUMSUB));
    }

private:
    // Code 16 with type LIQUIDACAO and kSolucaoLiquidacao for every liquidation message, keyed by
    // the commitment number.
    void erro(const QString &NEMPG, const QString &texto)
    {
        m_arquivo.erro(16, kTipoLiquidacao, NEMPG, texto, kSolucaoLiquidacao);
    }

    // The rows of one liquidation name two payroll groupings the court
    // reads apart: the line carries the first.
    void verificaFolhas(const ColunasLiquidacao &c)
    {
        // MIN and MAX of the grouping agree when a liquidation has one. Values that are equal as
        // the line formats them to ten places are taken as one, and nothing is logged.
        const QString primeira = c.texto(CL::TCMCE_TIPOFOLHA), outra = c.texto(CL::OUTRA_FOLHA);
        if (primeira == outra || foundation::FormataNumero(primeira, 10) == foundation::FormataNumero(outra, 10))
            return;
        m_arquivo.erro(16, kTipoLiquidacao,
                       u"EMPENHO "_s + c.texto(CL::NEMPG) + u" LIQUIDAÇÃO "_s + c.texto(CL::NUMSUB),
                       u"LIQUIDAÇÃO COM DOIS AGRUPAMENTOS DA FOLHA DE PAGAMENTO [%1] E [%2]: FOI ENVIADA COM O "
                       "PRIMEIRO"_s.arg(TrimControl(primeira), TrimControl(outra)),
                       kSolucaoLiquidacao);
    }

    // Borrowed for the writer's lifetime; the writer is built and dropped inside Liquidacao.
    ArquivoSagres &m_arquivo;
    // The Repetidos fields live as long as the writer, so their keys and text cover one file only.
    Repetidos<QString, ExigenciasLiquidacao> m_exigencias;
    Repetidos<QString> m_unidade;
    Repetidos<qint64> m_data;
};

enum class CEL { EMPRESA, UNIDADE, NEMPG, NUMSUB, NUMSUBA, DTLIQ, VALOR };
constexpr std::array<const char *, 7> kColunasEstornoLiquidacao = {
    "EMPRESA", "UNIDADE", "NEMPG", "NUMSUB", "NUMSUBA", "DTLIQ", "VALOR",
};

// The line carries NUMSUBA before NUMSUB, the ano() of the run, the liquidation date and the fixed
// reason.
void LinhaEstornoLiquidacao(ArquivoSagres &arquivo, const ColunasLinha<CEL, 7> &c)
{
    arquivo.escreve(arquivo.linha()
                        .ug(c.valor(CEL::EMPRESA).toInt())
                        .ano()
                        .codigo(c.texto(CEL::UNIDADE), 5, CampoTce::UNIDADE)
                        .empenho(c.texto(CEL::NEMPG))
                        .numerico(c.texto(CEL::NUMSUBA), 7)
                        .numerico(c.texto(CEL::NUMSUB), 7)
                        .data(c.valor(CEL::DTLIQ).toDate())
                        .bruto(kMotivo, 150)
                        .valor(c.valor(CEL::VALOR))
                        .zeros(),
                    u"EMPENHO "_s + c.texto(CEL::NEMPG) + u" LIQUIDAÇÃO "_s + c.texto(CEL::NUMSUB));
}

enum class CP { EMPRESA, UNIDADE, NEMPG, NUMSUB, DTLAN, BALCO_TCE, CONTA, VINCODIGO_TCE, CHEQN, VALOR };
constexpr std::array<const char *, 10> kColunasPagamentos = {
    "EMPRESA", "UNIDADE", "NEMPG", "NUMSUB", "DTLAN", "BALCO_TCE", "CONTA", "VINCODIGO_TCE", "CHEQN", "VALOR",
};

// One line per payment row; the fields that repeat from one line to the next
// (the entity and unit, the day, the account, the source) are formatted once
// per file: this is the largest file of the group.
class EscritorPagamentos
{
public:
    explicit EscritorPagamentos(ArquivoSagres &arquivo) : m_arquivo(arquivo) {}

    // Cash and bank lines of one source are kept under different keys by the 'C'/'B' prefix, for
    // example "C07" and "B07". A blank cheque number is written as "0".
    void operator()(const ColunasLinha<CP, 10> &c)
    {
        // A payment of less than half a cent is written as no payment: it is left out.
        const fb::Decimal valor = ValorEmCentavos(c.valor(CP::VALOR));
        // The line is written from the rounded value, not from the query's VALOR.
        if (valor.units() == 0)
            return;
        const QString NEMPG = c.texto(CP::NEMPG), VINCODIGO_TCE = c.texto(CP::VINCODIGO_TCE);
        // A source with no digits is logged with code 17, and the line is still written: a blank
        // one as "99", a non-blank one as it stands.
        if (foundation::SoNumeros(VINCODIGO_TCE).isEmpty())
            m_arquivo.erro(17, kTipoPagamentos, u"EMPENHO: "_s + NEMPG,
                           u"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS"_s,
                           u"INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO DAS TABELAS\"> "
                           "\"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO\""_s);
        // The cash account goes without number and resource source.
        const bool caixa = c.texto(CP::BALCO_TCE).startsWith(u"111110100"_s);
        // The account text is kept under CONTA alone; on the cash account the number is written
        // blank.
        const int EMPRESA = c.valor(CP::EMPRESA).toInt();
        const QString UNIDADE = c.texto(CP::UNIDADE), CONTA = c.texto(CP::CONTA), CHEQN = c.texto(CP::CHEQN);
        const QDate DTLAN = c.valor(CP::DTLAN).toDate();
        m_arquivo.escreve(
            m_arquivo.linha()
                .literal(m_unidade(
                    QString::number(EMPRESA) + u'|' + UNIDADE,
                    [&] { return m_arquivo.linha().ug(EMPRESA).ano().codigo(UNIDADE, 5, CampoTce::UNIDADE).texto(); }))
                .empenho(NEMPG)
                .numerico(c.texto(CP::NUMSUB), 7)
                .literal(
                    m_data(DTLAN.isValid() ? DTLAN.toJulianDay() : 0, [&] { return foundation::FormataData(DTLAN); }))
                .valor(valor)
                .literal(m_conta(
                    CONTA,
                    [&] { return m_arquivo.linha().numerico(caixa ? QString() : TrimControl(CONTA), 12).texto(); }))
                .numerico(TrimControl(CHEQN).isEmpty() ? u"0"_s : CHEQN, 6)
                .literal(QString(32, u'0'))
                .literal(m_fonte(QString(caixa ? u'C' : u'B') + VINCODIGO_TCE,
                                 [&] {
                                     // Cash gives "00", a blank source gives "99", and any other
                                     // source goes as the query returned it. The generation type
                                     // from the run follows in one character.
                                     const QString fonte = caixa                                  ? u"00"_s
                                                           : TrimControl(VINCODIGO_TCE).isEmpty() ? u"99"_s
                                                                                                  : VINCODIGO_TCE;
                                     return m_arquivo.linha()
                                         .codigo(fonte, 2, CampoTce::FONTE)
                                         .bruto(m_arquivo.ctx().TipoGeracao, 1)
                                         .texto();
                                 }))
                .zeros(),
            u"EMPENHO "_s + NEMPG + u" PAGAMENTO "_s + c.texto(CP::NUMSUB));
    }

private:
    // As in the liquidation writer, these live only for the one file that Pagamentos writes.
    ArquivoSagres &m_arquivo;
    Repetidos<QString> m_unidade;
    Repetidos<qint64> m_data;
    Repetidos<QString> m_conta;
    Repetidos<QString> m_fonte;
};

enum class CEP { EMPRESA, DTEMP, UNIDADE, NEMPG, NUMSUB, DTLAN, VALOR };
constexpr std::array<const char *, 7> kColunasEstornoPagamento = {
    "EMPRESA", "DTEMP", "UNIDADE", "NEMPG", "NUMSUB", "DTLAN", "VALOR",
};

// The year field is the last four characters of the commitment date as FormataData writes it, not
// the run's ano(). Unlike the other writers, no description is passed to escreve.
void LinhaEstornoPagamento(ArquivoSagres &arquivo, const ColunasLinha<CEP, 7> &c)
{
    arquivo.escreve(arquivo.linha()
                        .ug(c.valor(CEP::EMPRESA).toInt())
                        .bruto(foundation::FormataData(c.valor(CEP::DTEMP).toDate()).right(4), 4)
                        .codigo(c.texto(CEP::UNIDADE), 5, CampoTce::UNIDADE)
                        .empenho(c.texto(CEP::NEMPG))
                        .numerico(c.texto(CEP::NUMSUB), 7)
                        .data(c.valor(CEP::DTLAN).toDate())
                        .bruto(kMotivo, 120)
                        .literal(u"S"_s)
                        .valor(c.valor(CEP::VALOR))
                        .bruto(arquivo.ctx().TipoGeracao, 1)
                        .zeros());
}

enum class CR { EMPRESA, UNIDADE, NEMPG, NUMSUB, CODRE, VAREC };
constexpr std::array<const char *, 6> kColunasRetencao = {"EMPRESA", "UNIDADE", "NEMPG", "NUMSUB", "CODRE", "VAREC"};

// A blank liquidation number is written as "1". The retention type comes from TipoRetencao,
// followed by the run's generation type.
void LinhaRetencao(ArquivoSagres &arquivo, const ColunasLinha<CR, 6> &c)
{
    const QString NUMSUB = c.texto(CR::NUMSUB);
    arquivo.escreve(arquivo.linha()
                        .ug(c.valor(CR::EMPRESA).toInt())
                        .ano()
                        .codigo(c.texto(CR::UNIDADE), 5, CampoTce::UNIDADE)
                        .empenho(c.texto(CR::NEMPG))
                        .numerico(TrimControl(NUMSUB).isEmpty() ? u"1"_s : NUMSUB, 7)
                        .valor(c.valor(CR::VAREC))
                        .bruto(TipoRetencao(c.texto(CR::CODRE)), 1)
                        .bruto(arquivo.ctx().TipoGeracao, 1)
                        .zeros());
}

} // namespace

// The filter names column B.EMPRESA because B is DESDIS in this query; the payment and retention
// queries name C for the same table.
void Liquidacao(ArquivoSagres &arquivo)
{
    EscritorLiquidacao escritor(arquivo);
    PorLinha<CL>(arquivo, ConsultaLiquidacao(arquivo.ctx(), arquivo.filtroEmpresa(u"B.EMPRESA"_s)), kColunasLiquidacao,
                 [&](const ColunasLiquidacao &c) { escritor(c); });
}

void EstornoLiquidacao(ArquivoSagres &arquivo)
{
    // A plain function per row is enough here, since reversal lines keep no cache.
    PorLinha<CEL>(arquivo, ConsultaEstornoLiquidacao(arquivo.ctx(), arquivo.filtroEmpresa(u"B.EMPRESA"_s)),
                  kColunasEstornoLiquidacao, [&](const auto &c) { LinhaEstornoLiquidacao(arquivo, c); });
}

void Pagamentos(ArquivoSagres &arquivo)
{
    // A new writer per call, so each file starts with empty caches.
    EscritorPagamentos escritor(arquivo);
    PorLinha<CP>(arquivo, ConsultaPagamentos(arquivo.ctx(), arquivo.filtroEmpresa(u"C.EMPRESA"_s)),
                 kColunasPagamentos, [&](const auto &c) { escritor(c); });
}

void EstornoPagamento(ArquivoSagres &arquivo)
{
    PorLinha<CEP>(arquivo, ConsultaEstornoPagamento(arquivo.ctx(), arquivo.filtroEmpresa(u"C.EMPRESA"_s)),
                  kColunasEstornoPagamento, [&](const auto &c) { LinhaEstornoPagamento(arquivo, c); });
}

void Retencao(ArquivoSagres &arquivo)
{
    PorLinha<CR>(arquivo, ConsultaRetencao(arquivo.ctx(), arquivo.filtroEmpresa(u"C.EMPRESA"_s)), kColunasRetencao,
                 [&](const auto &c) { LinhaRetencao(arquivo, c); });
}

ExigenciasLiquidacao ExigenciasDaClassificacao(const QString &CATEC)
{
    const QString classe = CATEC.left(9);
    const QString sub = CATEC.mid(10, 2);
    const QString elemento = classe.mid(7, 2);
    const QString modalidade = classe.mid(4, 2);
    const auto um = [](const QString &valor, std::initializer_list<const char *> codigos) {
        for (const char *codigo : codigos)
            if (valor == QLatin1String(codigo))
                return true;
        return false;
    };
    ExigenciasLiquidacao exigencias;
    exigencias.elemento = elemento;
    // For example "3.3.90.36.27" or "3.3.90.30.13" need an invoice number, and "3.3.90.32.01" does
    // not, since element 32 needs sub 99.
    exigencias.notaFiscal = um(elemento, {"39", "61"}) || (elemento == u"36"_s && um(sub, {"27", "28", "38"}))
                            || (elemento == u"30"_s && sub == u"13"_s)
                            || (um(elemento, {"32", "35"}) && sub == u"99"_s);
    exigencias.folhaPagamento =
        um(classe, {"3.1.90.04", "3.1.90.11", "3.1.90.16", "3.1.90.34"}) || modalidade == u"91"_s;
    return exigencias;
}

// Only the first four characters count. 1113 maps to 1, 1112 to 2 and 1210 to 4, and every other
// code, an empty one included, maps to 5.
QString TipoRetencao(const QString &CODRE)
{
    const QString inicio = CODRE.left(4);
    if (inicio == u"1113"_s)
        return u"1"_s;
    if (inicio == u"1112"_s)
        return u"2"_s;
    if (inicio == u"1210"_s)
        return u"4"_s;
    return u"5"_s;
}

} // namespace sagres
