// Host rows as real databases hold them, on the month of the liquidation
// files: values longer than the court's field, rows the files leave out
// because what they join is missing or NULL. The files keep their layout; the
// log names each such row, and the file ends "Dados incorretos".

#include "LiquidacoesTeste.h"

using namespace sagres;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSolucaoTamanho7 = u"CORRIJA O VALOR NO MODULO CONTAS: O TCE RECEBE NESSE CAMPO NO MÁXIMO 7 POSIÇÕES"_s;
const QString kSolucaoTamanho16 = u"CORRIJA O VALOR NO MODULO CONTAS: O TCE RECEBE NESSE CAMPO NO MÁXIMO 16 POSIÇÕES"_s;

// Two shares of the largest amount the host holds on one liquidation: the
// sum does not fit the amount field; it is written at the field's width and
// told whole.
TEST_F(EscritoresLiquidacao, SomaMaiorQueOCampoDeValorEhEscritaNaLarguraEAvisada)
{
    PreparaMes();
    for (int id : {31, 32})
        Insere(RateioHost{id, 1, u"15/2014"_s, 3, QDate(2014, 3, 16), u"9999999999999.99"_s, u"998877"_s, {}});

    Executa(u"Pagamentos"_s);

    PagamentoEsperado primeiraConta;
    primeiraConta.empenho = u"0152014"_s, primeiraConta.liquidacao = u"0000001"_s, primeiraConta.data = u"15032014"_s;
    primeiraConta.valor = u"0000000000650,00"_s, primeiraConta.conta = u"000000123456"_s;
    primeiraConta.cheque = u"000777"_s, primeiraConta.fonte = u"01"_s;
    PagamentoEsperado segundaConta = primeiraConta;
    segundaConta.valor = u"0000000000400,00"_s, segundaConta.conta = u"000000998877"_s;
    segundaConta.cheque = u"000000"_s;
    PagamentoEsperado soma = segundaConta;
    soma.liquidacao = u"0000003"_s, soma.data = u"16032014"_s, soma.valor = u"19999999999999,9"_s;
    PagamentoEsperado caixa;
    caixa.empenho = u"0162014"_s, caixa.liquidacao = u"0000001"_s, caixa.data = u"10032014"_s;
    caixa.valor = u"0000000000300,00"_s, caixa.conta = u"000000000000"_s, caixa.cheque = u"000000"_s;
    caixa.fonte = u"00"_s;
    PagamentoEsperado semFonte;
    semFonte.unidade = u"00000"_s, semFonte.empenho = u"0172014"_s, semFonte.liquidacao = u"0000001"_s;
    semFonte.data = u"31032014"_s, semFonte.valor = u"0000000000075,25"_s, semFonte.conta = u"000000998877"_s;
    semFonte.cheque = u"000012"_s, semFonte.fonte = u"99"_s;

    EXPECT_TRUE(ConfereArquivo(Arquivo(u"Pagamentos.txt"_s), 112,
                               {primeiraConta.linha(), segundaConta.linha(), soma.linha(), caixa.linha(),
                                semFonte.linha()}));
    EXPECT_EQ(LogDe(u"PAGAMENTOS.TXT: VALOR MAIOR QUE O CAMPO"_s),
              (std::vector<EntradaLog>{Entrada(
                  18, u"EMPENHO 15/2014 PAGAMENTO 3 / VALOR"_s,
                  u"O VALOR [19999999999999,98] NÃO CABE NO CAMPO VALOR DE 16 POSIÇÕES: FOI GRAVADO [19999999999999,9]"_s,
                  kSolucaoTamanho16)}));
    // Ficha 50's unit has no court code: its line goes with zeros, and is told.
    EXPECT_EQ(LogDe(u"PAGAMENTOS.TXT: CODIGO DO TCE INVALIDO"_s),
              (std::vector<EntradaLog>{Entrada(
                  18, u"EMPENHO 17/2014 PAGAMENTO 1 / UNIDADE ORCAMENTARIA"_s,
                  u"UNIDADE ORCAMENTARIA NÃO INFORMADO (GRAVADO [00000])"_s,
                  u"INFORME O CÓDIGO DO TCE DA UNIDADE NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA, "
                  "UNIDADE ORÇAMENTÁRIA"_s)}));
    EXPECT_EQ(EstadoFinal(), "estado 0 com colunas");
}

// A carried-over payment keyed with eight digits: the field keeps seven, so
// 50000601 and 50000603 would both read 5000060; each is told whole. The
// host's mark of a withheld share is cut as always, without a word.
TEST_F(EscritoresLiquidacao, PagamentoDeRestosComChaveDeOitoDigitosEhAvisado)
{
    PreparaMes();
    for (int id : {50000601, 50000603})
        Insere(RateioHost{id, 101, u"45/2013"_s, 1, QDate(2014, 3, 14), u"10.00"_s, u"998877"_s, {}});

    Executa(u"PagamentosRestos"_s);

    PagamentoRestosEsperado outraUnidade;
    outraUnidade.anoEmpenho = u"2012"_s, outraUnidade.unidade = u"02010"_s, outraUnidade.empenho = u"0462013"_s;
    outraUnidade.pagamento = u"0000205"_s, outraUnidade.data = u"02032014"_s;
    outraUnidade.valor = u"0000000000042,00"_s, outraUnidade.conta = u"000000998877"_s;
    outraUnidade.cheque = u"000000"_s, outraUnidade.fonte = u"00"_s;
    PagamentoRestosEsperado banco;
    banco.anoEmpenho = u"2013"_s, banco.unidade = u"02020"_s, banco.empenho = u"0452013"_s;
    banco.pagamento = u"0000201"_s, banco.data = u"12032014"_s, banco.valor = u"0000000000500,00"_s;
    banco.conta = u"000000123456"_s, banco.cheque = u"004321"_s, banco.fonte = u"01"_s;
    PagamentoRestosEsperado caixa = banco;
    caixa.pagamento = u"0000202"_s, caixa.valor = u"0000000000080,00"_s, caixa.conta = u"000000000000"_s;
    caixa.cheque = u"000000"_s;
    PagamentoRestosEsperado retido = banco;
    retido.pagamento = u"0000203"_s, retido.valor = u"0000000000020,00"_s, retido.conta = u"000000000555"_s;
    retido.cheque = u"DESCON"_s;
    PagamentoRestosEsperado longo = banco;
    longo.pagamento = u"5000060"_s, longo.data = u"14032014"_s, longo.valor = u"0000000000010,00"_s;
    longo.conta = u"000000998877"_s, longo.cheque = u"000000"_s;

    EXPECT_TRUE(ConfereArquivo(Arquivo(u"PagamentosRestos.txt"_s), 111,
                               {outraUnidade.linha(), banco.linha(), caixa.linha(), retido.linha(), longo.linha(),
                                longo.linha()}));
    const auto entrada = [](const char *id) {
        return Entrada(27, u"PAGAMENTO %1 / NUMERO DO PAGAMENTO"_s.arg(QLatin1String(id)),
                       u"O VALOR [%1] NÃO CABE NO CAMPO NUMERO DO PAGAMENTO DE 7 POSIÇÕES: FOI GRAVADO [5000060]"_s
                           .arg(QLatin1String(id)),
                       kSolucaoTamanho7);
    };
    EXPECT_EQ(Log(u"PAGAMENTOSRESTOS.TXT: VALOR MAIOR QUE O CAMPO"_s),
              (std::vector<EntradaLog>{entrada("50000601"), entrada("50000603")}));
    EXPECT_EQ(EstadoFinal(), "estado 0 com colunas");
}

// Rows of the month that a file leaves out because a row it joins is
// missing or a column it needs is NULL: each named under every file that
// reads it, by the key the accountant knows, with what is missing. Entity 3
// is another managing unit's: its rows are not this run's.
TEST_F(EscritoresLiquidacao, LinhasDeixadasDeForaSaoNomeadasNoLogDeCadaArquivo)
{
    PreparaMes();
    Despesa semFicha;
    semFicha.PKEMP = 30, semFicha.NEMPG = u"30/2014"_s, semFicha.FICHA = 999;
    Insere(semFicha);
    Despesa semCredor;
    semCredor.PKEMP = 31, semCredor.NEMPG = u"31/2014"_s, semCredor.CODIF = 9999, semCredor.VADEM = u"-5.00"_s;
    Insere(semCredor);
    m_conexao->execute(u"INSERT INTO FIX_VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (6, 7, ?, NULL)"_s,
                       {QDate(2014, 3, 21)});
    Insere(RateioHost{40, 6, u"20/2014"_s, 2, QDate(2014, 3, 21), u"10.00"_s, u"777777"_s, {}});
    Insere(RateioHost{41, 9, u"23/2014"_s, 2, QDate(2014, 3, 21), u"10.00"_s, u"777777"_s, {}, 3});
    Insere(RetencaoHost{6, 899, 1, QDate(2014, 3, 21), u"3.00"_s});

    const QString naoExportado = u" - NÃO FOI EXPORTADO"_s;
    const QString liquidacaoSemValor = u"EMPENHO 20/2014 LIQUIDAÇÃO 7"_s;
    const struct
    {
        const char *escritor;
        QString TIPO;
        std::vector<EntradaLog> entradas;
        // The month has no other annulment: a file without lines shows the
        // error state too, without columns.
        const char *estado = "estado 0 com colunas";
    } casos[] = {
        {"Empenhos", u"EMPENHOS.TXT: REGISTRO NÃO EXPORTADO"_s,
         {Entrada(14, u"EMPENHO 30/2014"_s, u"FICHA [999] NÃO CADASTRADA"_s + naoExportado,
                  u"INFORME NA FICHA DA DESPESA NO MODULO CONTAS MENU DESPESA, 6-MANUTENCAO DE DOTACAO"_s)}},
        {"Estorno", u"ESTORNO.TXT: REGISTRO NÃO EXPORTADO"_s,
         {Entrada(15, u"EMPENHO 31/2014"_s, u"CREDOR [9999] NÃO CADASTRADO"_s + naoExportado,
                  u"INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"_s)},
         "estado 0"},
        {"Liquidacao", u"LIQUIDACAO.TXT: REGISTRO NÃO EXPORTADO"_s,
         {Entrada(16, liquidacaoSemValor, u"VALOR NÃO INFORMADO"_s + naoExportado,
                  u"INFORME NO MODULO CONTAS MENU \"DESPESA\", 2-LIQUIDAÇÃO"_s)}},
        {"EstornoLiquidacao", u"ESTORNOLIQUIDACAO.TXT: REGISTRO NÃO EXPORTADO"_s,
         {Entrada(17, liquidacaoSemValor, u"VALOR NÃO INFORMADO"_s + naoExportado,
                  u"INFORME NO MODULO CONTAS MENU \"DESPESA\", 2-LIQUIDAÇÃO"_s)}},
        {"Pagamentos", u"PAGAMENTOS.TXT: REGISTRO NÃO EXPORTADO"_s,
         {Entrada(18, u"EMPENHO 20/2014 PAGAMENTO 2"_s, u"CONTA BANCÁRIA [777777] NÃO CADASTRADA"_s + naoExportado,
                  u"INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO"_s)}},
        {"Retencao", u"RETENCAO.TXT: REGISTRO NÃO EXPORTADO"_s,
         {Entrada(20, u"EMPENHO 20/2014 RETENÇÃO 1"_s,
                  u"FICHA DA RECEITA [899] DA RETENÇÃO NÃO CADASTRADA"_s + naoExportado,
                  u"INFORME NO MODULO CONTAS MENU \"RECEITA\", FICHAS DA RECEITA"_s)}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.escritor);
        m_log.recria();
        Executa(QString::fromLatin1(c.escritor));
        EXPECT_EQ(LogDe(c.TIPO), c.entradas);
        EXPECT_TRUE(m_log.COM_ERRO());
        EXPECT_EQ(EstadoFinal(), c.estado);
    }
}

} // namespace
