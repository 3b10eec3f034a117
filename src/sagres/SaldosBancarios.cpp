#include "sagres/SaldosBancarios.h"

#include "sagres/ArquivoSagres.h"
#include "sagres/ColunasLinha.h"
#include "sagres/ContextoExecucao.h"
#include "sagres/Repetidos.h"

#include "foundation/FuncoesTce.h"
#include "platform/fb/Decimal.h"

#include <array>
#include <limits>
#include <map>

namespace sagres {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kContaCaixa = u"000000000000"_s;

// The period's last day, bound as :FIM for the host's procedure, and the next
// month's first as :SEGUINTE: rows up to the period's end are those before it.
fb::Params ParametroFim(const ContextoExecucao &ctx)
{
    fb::Params parametros;
    parametros.set(u"FIM"_s, ctx.dtFim).set(u"SEGUINTE"_s, ctx.dtSeguinte());
    return parametros;
}

enum class CB { EMPRESA, CONTA, CAIXA, GRUPO, NOME, DTLAN, CHEQN, VALOR };
constexpr std::array<const char *, 8> kColunasConciliacao = {
    "EMPRESA", "CONTA", "CAIXA", "GRUPO", "NOME", "DTLAN", "CHEQN", "VALOR",
};
using ColunasConciliacao = ColunasLinha<CB, kColunasConciliacao.size()>;

// The reconciliation file, the largest of the three: the fields that repeat
// from one item to the next (an account's, a day's) are formatted once.
class EscritorConciliacao
{
public:
    explicit EscritorConciliacao(ArquivoSagres &arquivo)
        : m_arquivo(arquivo), m_fim(arquivo.linha().numerico(arquivo.ctx().dtFim.toString(u"ddMMyyyy"_s), 8).texto())
    {
    }

    void linha(const ColunasConciliacao &c)
    {
        const QString GRUPO = c.texto(CB::GRUPO), CHEQN = c.texto(CB::CHEQN);
        const QString descricao = foundation::LimpaTexto(c.texto(CB::NOME));
        const QDate DTLAN = c.valor(CB::DTLAN).toDate();
        const qint64 dia = foundation::DataValida(DTLAN) ? DTLAN.toJulianDay() : std::numeric_limits<qint64>::min();
        LinhaSagres linha = m_arquivo.linha();
        linha.literal(conta(c))
            .bruto(foundation::ZerosEsquerda(QString::number(++m_numero), 8), 8)
            .bruto(GRUPO, 1)
            .bruto(TextoVazio(descricao) ? u"SEM DESCRICAO"_s : descricao, 150)
            // A date that is not valid goes as the period end.
            .literal(
                m_data(dia, [&] { return foundation::DataValida(DTLAN) ? foundation::FormataData(DTLAN) : m_fim; }));
        if (foundation::TrimControl(CHEQN).isEmpty())
            linha.literal(u"000000"_s);
        else
            linha.numericoCortado(CHEQN, 6);
        linha.literal(kZeros11).valor(c.valor(CB::VALOR)).zeros();
        m_arquivo.escreve(linha);
    }

private:
    // The managing unit and the account number, "000000000000" for a cash
    // account; the items of an account come one after the other.
    const QString &conta(const ColunasConciliacao &c)
    {
        const int EMPRESA = c.valor(CB::EMPRESA).toInt();
        const QString CONTA = c.texto(CB::CONTA);
        const bool caixa = c.texto(CB::CAIXA) == u"S"_s;
        if (m_contaAtual.isNull() || EMPRESA != m_empresa || CONTA != m_numeroConta || caixa != m_caixa) {
            m_empresa = EMPRESA, m_numeroConta = CONTA, m_caixa = caixa;
            m_contaAtual = m_arquivo.linha().ug(EMPRESA).numerico(caixa ? u"0"_s : CONTA, 12).texto();
        }
        return m_contaAtual;
    }

    static inline const QString kZeros11 = u"00000000000"_s;

    ArquivoSagres &m_arquivo;
    const QString m_fim;
    int m_numero = 0;
    int m_empresa = 0;
    bool m_caixa = false;
    QString m_numeroConta, m_contaAtual;
    Repetidos<qint64> m_data;
};

} // namespace

foundation::Consulta ConsultaConciliacaoBancaria(const ContextoExecucao &ctx, const QString &filtroEmpresa)
{
    // Every item, also two equal ones of a day: each is part of the sum. The
    // date order is that of the dates written.
    // The amount of the statement's line (procedure group 0) is the bank's
    // balance; that of the other items their credit and debit.
    return {u"SELECT B.EMPRESA, A.CONTA, CASE WHEN B.BALCO LIKE '3111%' THEN 'S' ELSE 'N' END AS CAIXA, "
            "CASE A.GRUPO WHEN 0 THEN '1' WHEN 1 THEN '2' WHEN 2 THEN '5' WHEN 3 THEN '3' WHEN 4 THEN '4' END "
            "AS GRUPO, A.NOME, COALESCE(A.DTLAN, CAST(:FIM AS DATE)) AS DTLAN, A.CHEQN, "
            "CASE WHEN A.GRUPO = 0 THEN CAST(COALESCE(A.SALDO, 0) AS NUMERIC(14,2)) "
            "ELSE COALESCE(A.CREDI, 0) + COALESCE(A.DEBIT, 0) END AS VALOR "
            "FROM CONCILIA(:FIM) A INNER JOIN DESCON B ON B.CONTA = A.CONTA "
            "WHERE (A.GRUPO <= 4) AND (B.DT_INSERIR < :SEGUINTE)"_s
                + filtroEmpresa + u" ORDER BY B.EMPRESA, A.CONTA, 6, A.GRUPO DESC, A.NOME, A.CHEQN, 8"_s,
            ParametroFim(ctx)};
}

foundation::Consulta ConsultaSaldoInicial(const ContextoExecucao &ctx, const QString &filtroEmpresa)
{
    // An account without ledger account is an ordinary one.
    return {u"SELECT A.EMPRESA, A.CONTA, SUM(A.SALDOINICIAL) AS SALDOINICIAL FROM DESCON A "
            "WHERE A.DTLAN < :SEGUINTE AND COALESCE(A.BALCO, '') NOT LIKE '3111%'"_s
                + filtroEmpresa
                + u" GROUP BY A.EMPRESA, A.CONTA UNION ALL SELECT A.EMPRESA, '"_s + kContaCaixa
                + u"', SUM(A.SALDOINICIAL) FROM DESCON A WHERE A.DTLAN < :SEGUINTE AND A.BALCO LIKE '3111%'"_s
                + filtroEmpresa + u" GROUP BY A.EMPRESA ORDER BY 1, 2"_s,
            ParametroFim(ctx)};
}

foundation::Consulta ConsultaSaldoMensal(const ContextoExecucao &ctx, const QString &filtroEmpresa)
{
    // Credits less debits of the cash book up to the period end, each
    // account's in one statement; an account without ledger account is an
    // ordinary one.
    return {u"SELECT D.EMPRESA, D.CONTA, CASE WHEN D.BALCO LIKE '3111%' THEN 'S' ELSE 'N' END AS CAIXA, "
            "(SELECT COALESCE(SUM(B.CREDI), 0) - COALESCE(SUM(B.DEBIT), 0) FROM ORDCAI B "
            "WHERE B.CONTA = D.CONTA AND B.DTLAN < :SEGUINTE) AS VALOR "
            "FROM (SELECT DISTINCT A.EMPRESA, A.CONTA, A.BALCO FROM DESCON A WHERE A.CONTA IS NOT NULL"_s
                + filtroEmpresa + u") D ORDER BY 3, 1, 2"_s,
            ParametroFim(ctx)};
}

void ConciliacaoBancaria(ArquivoSagres &arquivo)
{
    const foundation::Consulta consulta =
        ConsultaConciliacaoBancaria(arquivo.ctx(), arquivo.filtroEmpresa(u"B.EMPRESA"_s));
    EscritorConciliacao escritor(arquivo);
    PorLinha<CB>(arquivo, consulta, kColunasConciliacao, [&](const ColunasConciliacao &c) { escritor.linha(c); });
}

void SaldoInicial(ArquivoSagres &arquivo)
{
    if (arquivo.ctx().janela.chINICIAL)
        return arquivo.pula();
    enum class CI { EMPRESA, CONTA, SALDOINICIAL };
    constexpr std::array<const char *, 3> kColunas = {"EMPRESA", "CONTA", "SALDOINICIAL"};
    const foundation::Consulta consulta = ConsultaSaldoInicial(arquivo.ctx(), arquivo.filtroEmpresa(u"A.EMPRESA"_s));
    PorLinha<CI>(arquivo, consulta, kColunas, [&](const ColunasLinha<CI, 3> &c) {
        const fb::Value &saldo = c.valor(CI::SALDOINICIAL);
        if (saldo.isNull())
            return;
        arquivo.escreve(
            arquivo.linha().ug(c.valor(CI::EMPRESA).toInt()).numerico(c.texto(CI::CONTA), 12).valor(saldo).zeros());
    });
}

void SaldoMensal(ArquivoSagres &arquivo)
{
    enum class CM { EMPRESA, CONTA, CAIXA, VALOR };
    constexpr std::array<const char *, 4> kColunas = {"EMPRESA", "CONTA", "CAIXA", "VALOR"};
    const foundation::Consulta consulta = ConsultaSaldoMensal(arquivo.ctx(), arquivo.filtroEmpresa(u"A.EMPRESA"_s));
    // The cash of each managing unit in one line, so a consolidated export
    // keeps the units apart.
    std::map<QString, fb::Decimal> caixaPorUnidade;
    PorLinha<CM>(arquivo, consulta, kColunas, [&](const ColunasLinha<CM, 4> &c) {
        const int EMPRESA = c.valor(CM::EMPRESA).toInt();
        const fb::Value &VALOR = c.valor(CM::VALOR);
        if (c.texto(CM::CAIXA) == u"S"_s) {
            fb::Decimal &total = caixaPorUnidade[FormataUG(arquivo.ctx(), EMPRESA)];
            total = total + VALOR.toDecimal();
            return;
        }
        arquivo.escreve(arquivo.linha().ug(EMPRESA).numerico(c.texto(CM::CONTA), 12).valor(VALOR).zeros());
    });
    for (const auto &[unidade, total] : caixaPorUnidade)
        arquivo.escreve(arquivo.linha().literal(unidade).literal(kContaCaixa).valor(total).zeros());
}

} // namespace sagres
