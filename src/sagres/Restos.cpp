/*
 * Writes the four files of carried-over commitments, those whose ficha's ledger account begins
 * with 3211. Each Consulta function joins fixed SQL with a period condition from CondicaoPeriodo
 * and the entity condition passed in. It returns that text with the period's parameters. Each
 * writer runs its query through PorLinha, which hands every row, located through an enum and an
 * array of column names, to a function that lays out one fixed-width line with the LinhaSagres
 * builder and writes it. Only the payments writer keeps state: caches of formatted fields that
 * last one file.
 */
#include "sagres/Restos.h"

#include "sagres/ArquivoSagres.h"
#include "sagres/ColunasLinha.h"
#include "sagres/ContextoExecucao.h"
#include "sagres/Empenhos.h"
#include "sagres/Repetidos.h"

#include "foundation/TrechosSql.h"
#include "foundation/FuncoesTce.h"

#include <QStringList>

#include <array>

namespace sagres {

using namespace Qt::Literals::StringLiterals;

namespace {

// The kind of a retention by the first seven characters of its revenue code:
// 1113.05 "1", 1112.04 "2", 1210.29 "4", any other code "5".
const QString kTipoRetencao = u"CASE SUBSTRING(D.CODRE FROM 1 FOR 7) WHEN '1113.05' THEN '1' "
                              "WHEN '1112.04' THEN '2' WHEN '1210.29' THEN '4' ELSE '5' END"_s;

} // namespace

// Cancellations are DESPES rows with a negative VADEM. E is the commitment they cancel, reached
// through PKEMPA. The unit comes through a LEFT JOIN, so a row whose unit is not found is still
// read, with UNIDADE null.
foundation::Consulta ConsultaCancelamentoRestos(const ContextoExecucao &ctx, const QString &filtroEmpresa)
{
    // The period text, like filtroEmpresa, is appended straight after a complete condition in
    // every query here, so each must bring its own leading conjunction or be empty.
    CondicaoSql periodo = CondicaoPeriodo(ctx, u"A.DATAE"_s);
    // The braced list is evaluated left to right, so periodo.texto is read before its parameters
    // are moved into the Consulta.
    return {u"SELECT B.EMPRESA, T.CODAUDESP AS UNIDADE, E.NEMPG AS NUMEST, E.DATAE AS DTEMP, E.DTLIQ, A.NEMPG, "
            "A.DATAE AS DATAEST, A.VADEM, A.PRODU FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
            "LEFT JOIN DESPES E ON E.PKEMP = A.PKEMPA LEFT JOIN TABUNIDADE T ON "_s
                + foundation::UnidadeDoCodlo(u"T"_s, u"A.CODLO_ANT"_s)
                + u" "
                  "WHERE A.VADEM < 0"_s
                + periodo.texto + filtroEmpresa
                + u" AND B.BALCO LIKE '3211%' ORDER BY B.EMPRESA, T.CODAUDESP, A.NEMPG, A.PKEMP"_s,
            std::move(periodo.parametros)};
}

foundation::Consulta ConsultaPagamentosRestos(const ContextoExecucao &ctx, const QString &filtroEmpresa)
{
    // Payments only: their reversals are the next file's.
    CondicaoSql periodo = CondicaoPeriodo(ctx, u"A.DTLAN"_s);
    // Only shares with a positive VALOR are read. D.BALCO, the account's ledger account, decides
    // below whether the account number is written.
    return {u"SELECT C.EMPRESA, T.CODAUDESP AS UNIDADE, A.NEMPG, A.ID, A.DTLAN, A.VALOR, A.CONTA, D.BALCO, A.CHEQN, "
            "B.DATAE, V.VINCODIGO_TCE FROM RATEIO_PAGAMENTO A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
            "INNER JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "
            "INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN DESCON D ON D.CONTA = A.CONTA "
            "LEFT JOIN TABUNIDADE T ON "_s + foundation::UnidadeDoCodlo(u"T"_s, u"B.CODLO_ANT"_s) + u" "
            "WHERE "_s + foundation::Indicador(u"C.EXTRA"_s, 'S')
                + periodo.texto + filtroEmpresa
                + u" AND (C.BALCO LIKE '3211%') AND (A.VALOR > 0) ORDER BY T.CODAUDESP, A.NEMPG, A.ID"_s,
            std::move(periodo.parametros)};
}

foundation::Consulta ConsultaEstornoPagamentoRestos(const ContextoExecucao &ctx, const QString &filtroEmpresa)
{
    // The reversal goes under the commitment's managing unit, as its payment
    // does: a share recorded under another entity is told by the run's checks.
    CondicaoSql periodo = CondicaoPeriodo(ctx, u"A.DTLAN"_s);
    // The inner joins to DESFOR, DESCON and VINCODIGO add no column, but they keep only shares
    // whose creditor, account and source-code rows exist.
    return {u"SELECT C.EMPRESA, T.CODAUDESP AS UNIDADE, A.NEMPG, A.ID, A.DTLAN, A.VALOR "
            "FROM RATEIO_PAGAMENTO A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESFOR D ON D.CODIF = B.CODIF "
            "INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN DESCON E ON E.CONTA = A.CONTA "
            "INNER JOIN VINCODIGO G ON G.VINGRUPO = B.VINGRUPO AND G.VINCODIGO = B.VINCODIGO "
            "LEFT JOIN TABUNIDADE T ON "_s + foundation::UnidadeDoCodlo(u"T"_s, u"B.CODLO_ANT"_s) + u" "
            "WHERE (A.VALOR < 0) AND (C.BALCO LIKE '3211%')"_s
                + periodo.texto + filtroEmpresa + u" ORDER BY A.PKEMP, A.ID"_s,
            std::move(periodo.parametros)};
}

foundation::Consulta ConsultaRetencaoRestos(const ContextoExecucao &ctx, const QString &filtroEmpresa)
{
    // A line per commitment and kind of retention, the kind of each entry
    // from its own revenue code; the payment is the month's first share
    // withheld from the commitment.
    CondicaoSql periodo = CondicaoPeriodo(ctx, u"A.DTLAN"_s);
    // Entries coded "1113.05…" and "1210.29…" on one commitment give two lines, TIPO 1 and 4, each
    // with its own VAREC sum. ORDER BY 1, 2, 3, 4, 6 means entity, unit, NEMPG, PKEMP and TIPO. C
    // is a LEFT JOIN, yet the condition on C.BALCO drops rows without a ficha.
    return {u"SELECT C.EMPRESA, T.CODAUDESP AS UNIDADE, B.NEMPG, A.PKEMP, B.DATAE, "_s + kTipoRetencao
                + u" AS TIPO, SUM(A.VAREC) AS VAREC, (SELECT MIN(R.ID) FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = A.PKEMP "
                  "AND R.CHEQN = 'DESCONTO'"_s
                + CondicaoPeriodo(ctx, u"R.DTLAN"_s).texto
                + u") AS PAGAMENTO FROM RECEIT A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                  "LEFT JOIN DESDIS C ON C.FICHA = B.FICHA LEFT JOIN RECDIS D ON D.FICHA = A.FICHA "
                  "LEFT JOIN TABUNIDADE T ON "_s + foundation::UnidadeDoCodlo(u"T"_s, u"B.CODLO_ANT"_s) + u" "
                  "WHERE (C.BALCO LIKE '3211%')"_s
                + periodo.texto + filtroEmpresa + u" GROUP BY C.EMPRESA, T.CODAUDESP, B.NEMPG, A.PKEMP, B.DATAE, "_s
                + kTipoRetencao + u" ORDER BY 1, 2, 3, 4, 6"_s,
            std::move(periodo.parametros)};
}

namespace {

// The year of a date, "1899" for none.
QString AnoDe(const fb::Value &data)
{
    return foundation::FormataData(data.toDate()).right(4);
}

// The enum and its name array list the same columns in the same order; a column added to one must
// be added to the other.
enum class CC { EMPRESA, UNIDADE, NUMEST, DTEMP, DTLIQ, NEMPG, DATAEST, VADEM, PRODU };
constexpr std::array<const char *, 9> kColunasCancelamento = {
    "EMPRESA", "UNIDADE", "NUMEST", "DTEMP", "DTLIQ", "NEMPG", "DATAEST", "VADEM", "PRODU",
};

void LinhaCancelamento(ArquivoSagres &arquivo, const ColunasLinha<CC, 9> &c)
{
    // The year is the cancelled commitment's (DTEMP), not the run's. NUMEST is that commitment's
    // number and NEMPG the cancelling row's. The last field is "S" only when the cancelled
    // commitment has a valid liquidation date.
    arquivo.escreve(arquivo.linha()
                        .ug(c.valor(CC::EMPRESA).toInt())
                        .bruto(AnoDe(c.valor(CC::DTEMP)), 4)
                        .codigo(c.texto(CC::UNIDADE), 5, CampoTce::UNIDADE)
                        .numerico(c.texto(CC::NUMEST), 7)
                        .empenho(c.texto(CC::NEMPG))
                        .data(c.valor(CC::DATAEST).toDate())
                        .valor(c.valor(CC::VADEM))
                        .texto(MotivoEstorno(c.texto(CC::PRODU)), 120)
                        .bruto(foundation::DataValida(c.valor(CC::DTLIQ).toDate()) ? u"S"_s : u"N"_s, 1)
                        .zeros());
}

enum class CPR { EMPRESA, UNIDADE, NEMPG, ID, DTLAN, VALOR, CONTA, BALCO, CHEQN, DATAE, VINCODIGO_TCE };
constexpr std::array<const char *, 11> kColunasPagamentoRestos = {
    "EMPRESA", "UNIDADE", "NEMPG", "ID", "DTLAN", "VALOR", "CONTA", "BALCO", "CHEQN", "DATAE", "VINCODIGO_TCE",
};

// One line per payment; the entity, year and unit and the account repeat from
// one line to the next and are formatted once per file.
class EscritorPagamentosRestos
{
public:
    explicit EscritorPagamentosRestos(ArquivoSagres &arquivo) : m_arquivo(arquivo) {}

    void operator()(const ColunasLinha<CPR, 11> &c)
    {
        const int EMPRESA = c.valor(CPR::EMPRESA).toInt();
        const QString ano = AnoDe(c.valor(CPR::DATAE)), UNIDADE = c.texto(CPR::UNIDADE);
        // A cash account (ledger account 3111...) goes without its number; an
        // account without ledger account is a bank account.
        const QString BALCO = c.texto(CPR::BALCO), CONTA = c.texto(CPR::CONTA), CHEQN = c.texto(CPR::CHEQN);
        m_arquivo.escreve(
            m_arquivo.linha()
                .literal(m_unidade(QStringList{QString::number(EMPRESA), ano, UNIDADE}.join(u'|'), [&] {
                    return m_arquivo.linha().ug(EMPRESA).bruto(ano, 4).codigo(UNIDADE, 5, CampoTce::UNIDADE).texto();
                }))
                .empenho(c.texto(CPR::NEMPG))
                .numerico(c.texto(CPR::ID), 7, u"NUMERO DO PAGAMENTO"_s)
                .data(c.valor(CPR::DTLAN).toDate())
                .valor(c.valor(CPR::VALOR))
                .literal(m_conta(BALCO.left(4) + u'|' + CONTA, [&] {
                    // The key keeps BALCO's first four characters, which decide the cash case,
                    // beside CONTA: a cash account writes "0" in twelve digits, and any other
                    // account writes its number.
                    return m_arquivo.linha().numerico(BALCO.startsWith(u"3111"_s) ? u"0"_s : CONTA, 12).texto();
                }))
                .literal(cheque(CHEQN))
                .literal(QString(32, u'0'))
                .codigo(c.texto(CPR::VINCODIGO_TCE), 2, CampoTce::FONTE)
                .zeros(),
            u"PAGAMENTO "_s + c.texto(CPR::ID));
    }

private:
    ArquivoSagres &m_arquivo;
    // The cheque(6): the host's mark of a withheld share goes cut, as the file
    // has always sent it; a cheque number longer than the field is told.
    QString cheque(const QString &CHEQN)
    {
        // Only the exact text "DESCONTO" becomes its first six characters; a cheque that is blank
        // after TrimControl goes as the number 0.
        if (CHEQN == u"DESCONTO"_s)
            return u"DESCON"_s;
        return m_arquivo.linha().numerico(foundation::TrimControl(CHEQN).isEmpty() ? u"0"_s : CHEQN, 6).texto();
    }

    // Each lambda runs only the first time its key is seen while this writer lives.
    Repetidos<QString> m_unidade;
    Repetidos<QString> m_conta;
};

enum class CEPR { EMPRESA, UNIDADE, NEMPG, ID, DTLAN, VALOR };
constexpr std::array<const char *, 6> kColunasEstornoPagamentoRestos = {
    "EMPRESA", "UNIDADE", "NEMPG", "ID", "DTLAN", "VALOR",
};

void LinhaEstornoPagamentoRestos(ArquivoSagres &arquivo, const ColunasLinha<CEPR, 6> &c)
{
    // Here the year is the run's (ano()), the reason is the fixed "NADA INFORMADO" with the flag
    // "S", and the share ID comes before the date.
    arquivo.escreve(arquivo.linha()
                        .ug(c.valor(CEPR::EMPRESA).toInt())
                        .ano()
                        .codigo(c.texto(CEPR::UNIDADE), 5, CampoTce::UNIDADE)
                        .empenho(c.texto(CEPR::NEMPG))
                        .numerico(c.texto(CEPR::ID), 7)
                        .data(c.valor(CEPR::DTLAN).toDate())
                        .bruto(u"NADA INFORMADO"_s, 120)
                        .literal(u"S"_s)
                        .valor(c.valor(CEPR::VALOR))
                        .zeros());
}

enum class CRR { EMPRESA, UNIDADE, NEMPG, DATAE, PAGAMENTO, VAREC, TIPO };
// The array follows the enum, not the SELECT, which has TIPO before VAREC and PAGAMENTO last;
// columns are taken by these names.
constexpr std::array<const char *, 7> kColunasRetencaoRestos = {
    "EMPRESA", "UNIDADE", "NEMPG", "DATAE", "PAGAMENTO", "VAREC", "TIPO",
};

void LinhaRetencaoRestos(ArquivoSagres &arquivo, const ColunasLinha<CRR, 7> &c)
{
    // PAGAMENTO, the share ID the subquery found, goes as the 7-digit payment number.
    arquivo.escreve(arquivo.linha()
                        .ug(c.valor(CRR::EMPRESA).toInt())
                        .bruto(AnoDe(c.valor(CRR::DATAE)), 4)
                        .codigo(c.texto(CRR::UNIDADE), 5, CampoTce::UNIDADE)
                        .empenho(c.texto(CRR::NEMPG))
                        .numerico(c.texto(CRR::PAGAMENTO), 7)
                        .valor(c.valor(CRR::VAREC))
                        .bruto(c.texto(CRR::TIPO), 1)
                        .zeros());
}

} // namespace

void CancelamentoRestos(ArquivoSagres &arquivo)
{
    // The entity condition names the alias of the ficha's DESDIS row in this query: B here, C in
    // the other three.
    PorLinha<CC>(arquivo, ConsultaCancelamentoRestos(arquivo.ctx(), arquivo.filtroEmpresa(u"B.EMPRESA"_s)),
                 kColunasCancelamento, [&](const auto &c) { LinhaCancelamento(arquivo, c); });
}

void PagamentosRestos(ArquivoSagres &arquivo)
{
    // One writer for the whole pass, holding the file by reference, so its caches span every row
    // of this file and no other.
    EscritorPagamentosRestos escritor(arquivo);
    PorLinha<CPR>(arquivo, ConsultaPagamentosRestos(arquivo.ctx(), arquivo.filtroEmpresa(u"C.EMPRESA"_s)),
                  kColunasPagamentoRestos, [&](const auto &c) { escritor(c); });
}

void EstornoPagamentoRestos(ArquivoSagres &arquivo)
{
    PorLinha<CEPR>(arquivo, ConsultaEstornoPagamentoRestos(arquivo.ctx(), arquivo.filtroEmpresa(u"C.EMPRESA"_s)),
                   kColunasEstornoPagamentoRestos, [&](const auto &c) { LinhaEstornoPagamentoRestos(arquivo, c); });
}

void RetencaoRestos(ArquivoSagres &arquivo)
{
    PorLinha<CRR>(arquivo, ConsultaRetencaoRestos(arquivo.ctx(), arquivo.filtroEmpresa(u"C.EMPRESA"_s)),
                  kColunasRetencaoRestos, [&](const auto &c) { LinhaRetencaoRestos(arquivo, c); });
}

} // namespace sagres
