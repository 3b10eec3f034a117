#include "LiquidacoesTeste.h"

#include <map>
#include <string>

using namespace sagres;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSolucaoUnidadeTce = u"INFORME O CÓDIGO DO TCE DA UNIDADE NO MODULO CONTAS MENU CADASTRO AUXILIARES, "
                                   "TABELA DA DESPESA, UNIDADE ORÇAMENTÁRIA"_s;

// One line per liquidation with its amount once, the invoice of the lowest
// date (then number) among several; no invoice number from a text without
// digits or from zeros; the payroll grouping of the personnel classes; each
// missing piece in the log, the first one of a commitment only.
TEST_F(EscritoresLiquidacao, LiquidacoesDoMesComNotaFolhaEVerificacoes)
{
    PreparaMes();

    Executa(u"Liquidacao"_s);

    LiquidacaoEsperada duasNotas;
    duasNotas.empenho = u"0152014"_s, duasNotas.liquidacao = u"0000001"_s, duasNotas.data = u"12032014"_s;
    duasNotas.nota = u"000000000000099"_s, duasNotas.serie = Branco(u"B"_s, 12), duasNotas.dataNota = u"05032014"_s;
    duasNotas.valor = u"0000000000700,00"_s;
    LiquidacaoEsperada mesmaData;
    mesmaData.empenho = u"0152014"_s, mesmaData.liquidacao = u"0000002"_s, mesmaData.data = u"20032014"_s;
    mesmaData.nota = u"000000000000455"_s, mesmaData.serie = Branco(u"D"_s, 12), mesmaData.dataNota = u"18032014"_s;
    mesmaData.valor = u"0000000000100,00"_s;
    LiquidacaoEsperada servicoSemNota;
    servicoSemNota.empenho = u"0162014"_s, servicoSemNota.liquidacao = u"0000001"_s;
    servicoSemNota.data = u"13032014"_s, servicoSemNota.valor = u"0000000000300,00"_s;
    LiquidacaoEsperada folhaSemAgrupamento;
    folhaSemAgrupamento.unidade = u"00000"_s, folhaSemAgrupamento.empenho = u"0172014"_s;
    folhaSemAgrupamento.liquidacao = u"0000001"_s, folhaSemAgrupamento.data = u"14032014"_s;
    folhaSemAgrupamento.valor = u"0000000000075,25"_s;
    LiquidacaoEsperada folha;
    folha.empenho = u"0182014"_s, folha.liquidacao = u"0000001"_s, folha.data = u"31032014"_s;
    folha.valor = u"0000000001000,00"_s, folha.folha = u"0000000003"_s;
    LiquidacaoEsperada notaSemNumero;
    notaSemNumero.empenho = u"0192014"_s, notaSemNumero.liquidacao = u"0000001"_s;
    notaSemNumero.data = u"01032014"_s, notaSemNumero.valor = u"0000000000050,00"_s;
    LiquidacaoEsperada notaZero;
    notaZero.empenho = u"0202014"_s, notaZero.liquidacao = u"0000001"_s, notaZero.data = u"18032014"_s;
    notaZero.valor = u"0000000000060,00"_s;
    LiquidacaoEsperada semSerie;
    semSerie.ug = u"201002"_s, semSerie.unidade = u"02020"_s, semSerie.empenho = u"0212014"_s;
    semSerie.liquidacao = u"0000001"_s, semSerie.data = u"19032014"_s, semSerie.nota = u"000000000000123"_s;
    semSerie.dataNota = u"17032014"_s, semSerie.valor = u"0000000000070,00"_s;

    EXPECT_TRUE(ConfereArquivo(Arquivo(u"Liquidacao.txt"_s), 104,
                               {duasNotas.linha(), mesmaData.linha(), servicoSemNota.linha(),
                                folhaSemAgrupamento.linha(), folha.linha(), notaSemNumero.linha(), notaZero.linha(),
                                semSerie.linha()}));
    EXPECT_EQ(LogDe(u"LIQUIDACAO.TXT: CODIGO DO TCE INVALIDO"_s),
              (std::vector<EntradaLog>{Entrada(16, u"EMPENHO 17/2014 LIQUIDAÇÃO 1 / UNIDADE ORCAMENTARIA"_s,
                                               u"UNIDADE ORCAMENTARIA NÃO INFORMADO (GRAVADO [00000])"_s,
                                               kSolucaoUnidadeTce)}));
    EXPECT_EQ(LogDe(u"LIQUIDACAO"_s),
              (std::vector<EntradaLog>{
                  Entrada(16, u"16/2014"_s,
                          u"INFORME O NÚMERO DA NOTA FISCAL PARA O EMPENHO/FICHA/ELEMENTO - [16/2014/10/39]"_s,
                          kSolucaoLiquidacao),
                  Entrada(16, u"17/2014"_s,
                          u"INFORME O AGRUPAMENTO DA FOLHA DE PAGAMENTO PARA O EMPENHO/FICHA - [17/2014/50]"_s,
                          kSolucaoLiquidacao),
                  Entrada(16, u"19/2014"_s,
                          u"INFORME O NÚMERO DA NOTA FISCAL PARA O EMPENHO/FICHA/ELEMENTO - [19/2014/10/39]"_s,
                          kSolucaoLiquidacao),
                  Entrada(16, u"21/2014"_s, u"INFORME A SÉRIE DA NOTA FISCAL PARA O EMPENHO/FICHA - [21/2014/20]"_s,
                          kSolucaoLiquidacao),
              }));
    EXPECT_EQ(EstadoFinal(), "estado 0 com colunas");
}

// Each annulment once, whatever refers to it, under the court's unit code.
TEST_F(EscritoresLiquidacao, AnulacoesDeLiquidacaoUmaVezCadaComAUnidadeDoTce)
{
    PreparaMes();

    Executa(u"EstornoLiquidacao"_s);

    EstornoLiquidacaoEsperado parcial;
    parcial.empenho = u"0152014"_s, parcial.liquidacaoAnulada = u"0000001"_s, parcial.numero = u"0000003"_s;
    parcial.data = u"25032014"_s, parcial.valor = u"0000000000200,00"_s;
    EstornoLiquidacaoEsperado referida;   // two April rows refer to it by number
    referida.unidade = u"00000"_s, referida.empenho = u"0172014"_s, referida.liquidacaoAnulada = u"0000001"_s;
    referida.numero = u"0000002"_s, referida.data = u"15032014"_s, referida.valor = u"0000000000010,00"_s;
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"EstornoLiquidacao.txt"_s), 216, {parcial.linha(), referida.linha()}));
    // The unit without court code goes with zeros, and is told.
    EXPECT_EQ(Log(u"ESTORNOLIQUIDACAO.TXT: CODIGO DO TCE INVALIDO"_s),
              (std::vector<EntradaLog>{Entrada(17, u"EMPENHO 17/2014 LIQUIDAÇÃO 2 / UNIDADE ORCAMENTARIA"_s,
                                               u"UNIDADE ORCAMENTARIA NÃO INFORMADO (GRAVADO [00000])"_s,
                                               kSolucaoUnidadeTce)}));
    EXPECT_EQ(EstadoFinal(), "estado 0 com colunas");
}

// Each line with its own money: 600 and 400 over two accounts, the 50
// withheld on the first line and on no line of its own, so the liquidation
// adds up to 1,050; the reversal left to the annulment file; a null cheque;
// the cash account without number and source; a link without the court's
// source; a unit without court code.
TEST_F(EscritoresLiquidacao, PagamentosCadaLinhaComSeuValorERetidoNaPrimeira)
{
    PreparaMes();

    Executa(u"Pagamentos"_s);

    const PagamentosDoMes m;
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"Pagamentos.txt"_s), 112,
                               {m.primeiraConta.linha(), m.segundaConta.linha(), m.caixa.linha(),
                                m.semFonte.linha()}));
    const QString semVinculo = u"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS"_s;
    EXPECT_EQ(LogDe(u"PAGAMENTOS.TXT: CODIGO DO TCE INVALIDO"_s),
              (std::vector<EntradaLog>{Entrada(18, u"EMPENHO 17/2014 PAGAMENTO 1 / UNIDADE ORCAMENTARIA"_s,
                                               u"UNIDADE ORCAMENTARIA NÃO INFORMADO (GRAVADO [00000])"_s,
                                               kSolucaoUnidadeTce)}));
    EXPECT_EQ(LogDe(u"PAGAMENTOS"_s),
              (std::vector<EntradaLog>{Entrada(17, u"EMPENHO: 16/2014"_s, semVinculo, kSolucaoVinculo),
                                       Entrada(17, u"EMPENHO: 17/2014"_s, semVinculo, kSolucaoVinculo)}));
}

// The reversals of payments with the commitment's year, nothing else.
TEST_F(EscritoresLiquidacao, EstornosDePagamentoComOAnoDoEmpenho)
{
    PreparaMes();

    Executa(u"EstornoPagamento"_s);

    EstornoPagamentoEsperado doAno;
    doAno.anoEmpenho = u"2014"_s, doAno.empenho = u"0152014"_s, doAno.liquidacao = u"0000001"_s;
    doAno.data = u"20032014"_s, doAno.valor = u"0000000000100,00"_s;
    EstornoPagamentoEsperado doAnoAnterior;
    doAnoAnterior.anoEmpenho = u"2013"_s, doAnoAnterior.empenho = u"0162014"_s, doAnoAnterior.liquidacao = u"0000001"_s;
    doAnoAnterior.data = u"22032014"_s, doAnoAnterior.valor = u"0000000000120,00"_s;
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"EstornoPagamento.txt"_s), 181, {doAno.linha(), doAnoAnterior.linha()}));
}

// A budget ficha on a 3211 ledger account holds commitments carried over
// from earlier years: its liquidation, the liquidation's annulment and a
// payment's reversal add nothing to this year's files.
TEST_F(EscritoresLiquidacao, FichaOrcamentariaDeRestosNaoEntraNosArquivosDoAno)
{
    PreparaMes();
    const char *const escritores[] = {"Liquidacao", "EstornoLiquidacao", "EstornoPagamento"};
    std::map<std::string, QByteArray> doMes;
    for (const char *escritor : escritores) {
        Executa(QString::fromLatin1(escritor));
        doMes[escritor] = Arquivo(QString::fromLatin1(escritor) + u".txt"_s);
        EXPECT_FALSE(doMes[escritor].isEmpty()) << escritor;
    }

    m_conexao->execute(u"INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (80, 1, '02001', 'N', ?)"_s,
                       {u"321110000"_s});
    Despesa restos;
    restos.PKEMP = 10, restos.NEMPG = u"24/2014"_s, restos.FICHA = 80;
    Insere(restos);
    Insere(LiquidacaoHost{10, 1, {}, QDate(2014, 3, 12), u"500.00"_s, {}});
    Insere(LiquidacaoHost{10, 2, 1, QDate(2014, 3, 13), u"-50.00"_s, {}});
    Insere(RateioHost{301, 10, u"24/2014"_s, 1, QDate(2014, 3, 14), u"-30.00"_s, u"998877"_s, {}});

    for (const char *escritor : escritores) {
        SCOPED_TRACE(escritor);
        m_log.recria();
        Executa(QString::fromLatin1(escritor));
        EXPECT_EQ(Arquivo(QString::fromLatin1(escritor) + u".txt"_s), doMes[escritor]);
        EXPECT_EQ(LogDe(QString::fromLatin1(escritor).toUpper() + u".TXT: REGISTRO NÃO EXPORTADO"_s),
                  std::vector<EntradaLog>{});
    }
}

// An invoice whose number has no digits or only zeros is no invoice: its
// series, blank too, is not asked for (element 30 needs no invoice).
TEST_F(EscritoresLiquidacao, NotaSemNumeroNemSerieNaoPedeASerie)
{
    const struct { int PKEMP; const char *NEMPG, *NOTA; fb::Value SERIE; } casos[] = {
        {1, "15/2014", "S/N", fb::Value()},
        {2, "16/2014", "0000", u"   "_s},
    };
    std::vector<LinhaEsperada> linhas;
    for (const auto &c : casos) {
        Despesa d;
        d.PKEMP = c.PKEMP, d.NEMPG = QString::fromLatin1(c.NEMPG);
        Insere(d);
        Insere(LiquidacaoHost{c.PKEMP, 1, {}, QDate(2014, 3, 20), u"40.00"_s, {}});
        Nota(c.PKEMP, 1, QString::fromLatin1(c.NOTA), c.SERIE, QDate(2014, 3, 19));
        LiquidacaoEsperada esperada;
        esperada.empenho = u"0"_s + QString::fromLatin1(c.NEMPG).remove(u'/'), esperada.liquidacao = u"0000001"_s;
        esperada.data = u"20032014"_s, esperada.valor = u"0000000000040,00"_s;
        linhas.push_back(esperada.linha());
    }

    Executa(u"Liquidacao"_s);

    EXPECT_TRUE(ConfereArquivo(Arquivo(u"Liquidacao.txt"_s), 104, linhas));
    EXPECT_EQ(LogDe(u"LIQUIDACAO"_s), std::vector<EntradaLog>{});
    EXPECT_EQ(EstadoFinal(), "estado 1 com colunas");
}

// A line per liquidation and revenue code, the month's entries of each added
// up; the kind by the code; a retention without liquidation under number 1.
TEST_F(EscritoresLiquidacao, RetencoesPorLiquidacaoETipo)
{
    PreparaMes();

    Executa(u"Retencao"_s);

    RetencaoEsperada codigo1112;
    codigo1112.empenho = u"0152014"_s, codigo1112.liquidacao = u"0000001"_s;
    codigo1112.valor = u"0000000000035,00"_s, codigo1112.tipo = u"2"_s;
    RetencaoEsperada codigo1113 = codigo1112;
    codigo1113.valor = u"0000000000020,00"_s, codigo1113.tipo = u"1"_s;
    RetencaoEsperada semLiquidacao;
    semLiquidacao.empenho = u"0162014"_s, semLiquidacao.liquidacao = u"0000001"_s;
    semLiquidacao.valor = u"0000000000012,34"_s, semLiquidacao.tipo = u"5"_s;
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"Retencao.txt"_s), 53,
                               {codigo1112.linha(), codigo1113.linha(), semLiquidacao.linha()}));
}

} // namespace
