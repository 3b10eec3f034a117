#include "LiquidacoesTeste.h"

#include <QList>

using namespace sagres;
using namespace Qt::Literals::StringLiterals;

namespace {

// The cancellations of carried-over commitments: the cancelled commitment's
// year, number and liquidation, the amount without its sign, the cleaned
// reason; a cancelled commitment that is missing gives year 1899.
TEST_F(EscritoresLiquidacao, CancelamentosDeRestos)
{
    PreparaMes();

    Executa(u"CancelamentoRestos"_s);

    CancelamentoRestosEsperado semEmpenho;
    semEmpenho.anoEmpenho = u"1899"_s, semEmpenho.unidade = u"00000"_s, semEmpenho.empenho = u"0000000"_s;
    semEmpenho.cancelamento = u"0052014"_s, semEmpenho.data = u"20032014"_s, semEmpenho.valor = u"0000000000001,00"_s;
    semEmpenho.motivo = u"NAO INFORMADO"_s, semEmpenho.liquidado = u"N"_s;
    CancelamentoRestosEsperado naoLiquidado;
    naoLiquidado.anoEmpenho = u"2012"_s, naoLiquidado.unidade = u"02010"_s, naoLiquidado.empenho = u"0462013"_s;
    naoLiquidado.cancelamento = u"0042014"_s, naoLiquidado.data = u"31032014"_s;
    naoLiquidado.valor = u"0000000000010,00"_s, naoLiquidado.motivo = u"NAO INFORMADO"_s;
    naoLiquidado.liquidado = u"N"_s;
    CancelamentoRestosEsperado liquidado;
    liquidado.anoEmpenho = u"2013"_s, liquidado.unidade = u"02020"_s, liquidado.empenho = u"0452013"_s;
    liquidado.cancelamento = u"0032014"_s, liquidado.data = u"05032014"_s, liquidado.valor = u"0000000000150,75"_s;
    liquidado.motivo = u"CANCELADO POR ERRO"_s + QString(102, u'Z'), liquidado.liquidado = u"S"_s;

    EXPECT_TRUE(ConfereArquivo(Arquivo(u"CancelamentoRestos.txt"_s), 180,
                               {semEmpenho.linha(), naoLiquidado.linha(), liquidado.linha()}));
    // The carried-over cancellations are not this year's annulments.
    Executa(u"Estorno"_s);
    EXPECT_EQ(Arquivo(u"Estorno.txt"_s), QByteArray());
}

// Payments only: the reversal goes to its own file. The cash ledger account
// hides the account number; an account without ledger account is written; a
// withheld share is written with "DESCON" as its cheque.
TEST_F(EscritoresLiquidacao, PagamentosDeRestos)
{
    PreparaMes();

    Executa(u"PagamentosRestos"_s);

    const PagamentosRestosDoMes m;
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"PagamentosRestos.txt"_s), 111,
                               {m.outraUnidade.linha(), m.banco.linha(), m.caixa.linha(), m.retido.linha()}));
}

// The reversals with the fiscal year, under their commitment's managing unit
// as their payments: a share without entity too.
TEST_F(EscritoresLiquidacao, EstornosDePagamentoDeRestos)
{
    PreparaMes();

    Executa(u"EstornoPagamentoRestos"_s);

    const EstornosPagamentoRestosDoMes estornos;
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"EstornoPagamentoRestos.txt"_s), 180,
                               {estornos.estorno.linha(), estornos.semEntidade.linha()}));
}

// A line per commitment and kind of retention, each kind from its own
// revenue entries of the month; the withheld share's number, zeros without one.
TEST_F(EscritoresLiquidacao, RetencoesDeRestosPorTipo)
{
    PreparaMes();

    Executa(u"RetencaoRestos"_s);

    RetencaoRestosEsperada outro;
    outro.anoEmpenho = u"2012"_s, outro.unidade = u"02010"_s, outro.empenho = u"0462013"_s;
    outro.pagamento = u"0000000"_s, outro.valor = u"0000000000007,00"_s, outro.tipo = u"5"_s;
    RetencaoRestosEsperada codigo1113;
    codigo1113.anoEmpenho = u"2013"_s, codigo1113.unidade = u"02020"_s, codigo1113.empenho = u"0452013"_s;
    codigo1113.pagamento = u"0000203"_s;
    codigo1113.valor = u"0000000000007,50"_s, codigo1113.tipo = u"1"_s;
    RetencaoRestosEsperada codigo1112 = codigo1113;
    codigo1112.valor = u"0000000000015,00"_s, codigo1112.tipo = u"2"_s;
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"RetencaoRestos.txt"_s), 52,
                               {outro.linha(), codigo1113.linha(), codigo1112.linha()}));
}

// The kind of a carried-over retention goes by the first seven characters of
// its revenue code, not by the four that decide this year's retentions: one
// commitment per code, each with one entry of the month.
TEST_F(EscritoresLiquidacao, TipoDaRetencaoDeRestosPelosSeteCaracteresDoCodigo)
{
    const struct { const char *CODRE, *tipo; } casos[] = {
        {"1113.05.00", "1"}, {"1113.06.00", "5"}, {"1112.04.01", "2"}, {"1112.05.00", "5"},
        {"1210.29.00", "4"}, {"1210.30.00", "5"}, {"1113", "5"},       {"9999.01.00", "5"},
    };
    std::vector<LinhaEsperada> linhas;
    int caso = 0;
    for (const auto &c : casos) {
        ++caso;
        const int FICHA = 900 + caso, PKEMP = 300 + caso;
        m_conexao->execute(u"INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (?, 1, ?, 'N')"_s,
                           {FICHA, QString::fromLatin1(c.CODRE)});
        Despesa d;
        d.PKEMP = PKEMP, d.NEMPG = u"%1/2013"_s.arg(60 + caso), d.FICHA = 60, d.DATAE = QDate(2013, 5, 2);
        Insere(d, u"02001"_s);
        Insere(RetencaoHost{PKEMP, FICHA, fb::Value(), QDate(2014, 3, 10), u"1.00"_s});
        RetencaoRestosEsperada esperada;
        esperada.anoEmpenho = u"2013"_s, esperada.unidade = u"02010"_s;
        esperada.empenho = u"0"_s + QString::number(60 + caso) + u"2013"_s, esperada.pagamento = u"0000000"_s;
        esperada.valor = u"0000000000001,00"_s, esperada.tipo = QString::fromLatin1(c.tipo);
        linhas.push_back(esperada.linha());
    }

    Executa(u"RetencaoRestos"_s);

    EXPECT_TRUE(ConfereArquivo(Arquivo(u"RetencaoRestos.txt"_s), linhas));
}

const char *const kEscritores[] = {
    "Liquidacao", "EstornoLiquidacao", "Pagamentos", "EstornoPagamento", "Retencao",
    "CancelamentoRestos", "PagamentosRestos", "EstornoPagamentoRestos", "RetencaoRestos",
};

QList<QByteArray> Linhas(const QByteArray &arquivo)
{
    QList<QByteArray> linhas = arquivo.split('\n');
    linhas.removeLast();
    return linhas;
}

// A consolidated export adds entity 3's row to every file, under the typed
// managing unit, and keeps every other line.
TEST_F(EscritoresLiquidacao, ConsolidadoTrazAOutraUnidadeGestora)
{
    PreparaMes();
    for (const char *nome : kEscritores) {
        SCOPED_TRACE(nome);
        const QString escritor = QString::fromLatin1(nome);
        const QString arquivo = escritor + u".txt"_s;
        m_ctx.janela.chConsolidado = false;
        Executa(escritor);
        const QList<QByteArray> separado = Linhas(Arquivo(arquivo));
        m_ctx.janela.chConsolidado = true;
        Executa(escritor);
        QList<QByteArray> consolidado = Linhas(Arquivo(arquivo));
        for (const QByteArray &linha : separado)
            EXPECT_TRUE(consolidado.removeOne(linha)) << linha.toStdString();
        ASSERT_EQ(consolidado.size(), 1);
        EXPECT_TRUE(consolidado[0].startsWith("201009")) << consolidado[0].toStdString();
        const bool doAno = consolidado[0].contains("0232014"), deRestos = consolidado[0].contains("0472013");
        EXPECT_TRUE(doAno != deRestos) << consolidado[0].toStdString();
    }
}

// A month without movement leaves every file empty, in state 3.
TEST_F(EscritoresLiquidacao, MesSemMovimentoEstado3)
{
    PreparaMes();
    DefineMes(5);
    for (const char *nome : kEscritores) {
        SCOPED_TRACE(nome);
        const QString escritor = QString::fromLatin1(nome);
        m_status.eventos.clear();
        Executa(escritor);
        EXPECT_EQ(LeArquivo(m_saida.path() + u"/201009052014"_s + escritor + u".txt"_s), QByteArray());
        EXPECT_EQ(EstadoFinal(), "estado 3");
    }
}

} // namespace
