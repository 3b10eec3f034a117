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

// A value longer than its numeric field: written at the court's width, and
// told whole under its file, which ends "Dados incorretos". Both cases on one
// month: the budget shares go to one file, the carried-over ones to the other.
TEST_F(EscritoresLiquidacao, ValorMaiorQueOCampoEhGravadoNaLarguraEAvisado)
{
    PreparaMes();
    // Two shares of the largest amount the host holds on one liquidation: the
    // sum does not fit the amount field.
    for (int id : {31, 32})
        Insere(RateioHost{id, 1, u"15/2014"_s, 3, QDate(2014, 3, 16), u"9999999999999.99"_s, u"998877"_s, {}});
    // Carried-over payments keyed with eight digits: the field keeps seven, so
    // 50000601 and 50000603 would both read 5000060.
    for (int id : {50000601, 50000603})
        Insere(RateioHost{id, 101, u"45/2013"_s, 1, QDate(2014, 3, 14), u"10.00"_s, u"998877"_s, {}});

    // The month's lines with the sum's line between those of its liquidation
    // and the next commitment's.
    const PagamentosDoMes pagamentos;
    PagamentoEsperado soma = pagamentos.segundaConta;
    soma.liquidacao = u"0000003"_s, soma.data = u"16032014"_s, soma.valor = u"19999999999999,9"_s;
    // The month's lines, then the two long keys, both cut to the same number.
    // The host's mark of a withheld share is cut as always, without a word.
    const PagamentosRestosDoMes restos;
    PagamentoRestosEsperado longo = restos.banco;
    longo.pagamento = u"5000060"_s, longo.data = u"14032014"_s, longo.valor = u"0000000000010,00"_s;
    longo.conta = u"000000998877"_s, longo.cheque = u"000000"_s;
    const auto chaveLonga = [](const char *id) {
        return Entrada(27, u"PAGAMENTO %1 / NUMERO DO PAGAMENTO"_s.arg(QLatin1String(id)),
                       u"O VALOR [%1] NÃO CABE NO CAMPO NUMERO DO PAGAMENTO DE 7 POSIÇÕES: FOI GRAVADO [5000060]"_s
                           .arg(QLatin1String(id)),
                       kSolucaoTamanho7);
    };

    const struct
    {
        const char *escritor;
        int largura;
        std::vector<LinhaEsperada> linhas;
        // By subject: the field's entries, and the month's own.
        std::vector<std::pair<QString, std::vector<EntradaLog>>> log;
        bool logSoDesses;   // the log holds nothing else
    } casos[] = {
        {"Pagamentos", 112,
         {pagamentos.primeiraConta.linha(), pagamentos.segundaConta.linha(), soma.linha(), pagamentos.caixa.linha(),
          pagamentos.semFonte.linha()},
         {{u"PAGAMENTOS.TXT: VALOR MAIOR QUE O CAMPO"_s,
           {Entrada(18, u"EMPENHO 15/2014 PAGAMENTO 3 / VALOR"_s,
                    u"O VALOR [19999999999999,98] NÃO CABE NO CAMPO VALOR DE 16 POSIÇÕES: FOI GRAVADO "
                    "[19999999999999,9]"_s,
                    kSolucaoTamanho16)}},
          // Ficha 50's unit has no court code: its line goes with zeros, and is told.
          {u"PAGAMENTOS.TXT: CODIGO DO TCE INVALIDO"_s,
           {Entrada(18, u"EMPENHO 17/2014 PAGAMENTO 1 / UNIDADE ORCAMENTARIA"_s,
                    u"UNIDADE ORCAMENTARIA NÃO INFORMADO (GRAVADO [00000])"_s,
                    u"INFORME O CÓDIGO DO TCE DA UNIDADE NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA "
                    "DESPESA, UNIDADE ORÇAMENTÁRIA"_s)}}},
         false},
        {"PagamentosRestos", 111,
         {restos.outraUnidade.linha(), restos.banco.linha(), restos.caixa.linha(), restos.retido.linha(),
          longo.linha(), longo.linha()},
         {{u"PAGAMENTOSRESTOS.TXT: VALOR MAIOR QUE O CAMPO"_s, {chaveLonga("50000601"), chaveLonga("50000603")}}},
         true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.escritor);
        m_log.recria();
        const QString escritor = QString::fromLatin1(c.escritor);
        Executa(escritor);
        EXPECT_TRUE(ConfereArquivo(Arquivo(escritor + u".txt"_s), c.largura, c.linhas));
        for (const auto &[TIPO, entradas] : c.log)
            EXPECT_EQ(c.logSoDesses ? Log(TIPO) : LogDe(TIPO), entradas) << TIPO.toStdString();
        EXPECT_EQ(EstadoFinal(), "estado 0 com colunas");
    }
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
    // A commitment without value: it and its payment share are left out.
    Despesa semValor;
    semValor.PKEMP = 32, semValor.NEMPG = u"32/2014"_s;
    Insere(semValor);
    m_conexao->execute(u"UPDATE DESPES SET VADEM = NULL WHERE PKEMP = 32"_s);
    Insere(RateioHost{42, 32, u"32/2014"_s, 1, QDate(2014, 3, 21), u"10.00"_s, u"998877"_s, {}});
    m_conexao->execute(u"INSERT INTO FIX_VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (6, 7, ?, NULL)"_s,
                       {QDate(2014, 3, 21)});
    Insere(RateioHost{40, 6, u"20/2014"_s, 2, QDate(2014, 3, 21), u"10.00"_s, u"777777"_s, {}});
    Insere(RateioHost{41, 9, u"23/2014"_s, 2, QDate(2014, 3, 21), u"10.00"_s, u"777777"_s, {}, 3});
    Insere(RetencaoHost{6, 899, 1, QDate(2014, 3, 21), u"3.00"_s});

    const QString naoExportado = u" - NÃO FOI EXPORTADO"_s;
    const QString liquidacaoSemValor = u"EMPENHO 20/2014 LIQUIDAÇÃO 7"_s;
    const QString solucaoEmpenho = u"INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS"_s;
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
                  u"INFORME NA FICHA DA DESPESA NO MODULO CONTAS MENU DESPESA, 6-MANUTENCAO DE DOTACAO"_s),
          Entrada(14, u"EMPENHO 32/2014"_s, u"VALOR NÃO INFORMADO"_s + naoExportado, solucaoEmpenho)}},
        // Without value the commitment may have been either.
        {"Estorno", u"ESTORNO.TXT: REGISTRO NÃO EXPORTADO"_s,
         {Entrada(15, u"EMPENHO 31/2014"_s, u"CREDOR [9999] NÃO CADASTRADO"_s + naoExportado,
                  u"INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"_s),
          Entrada(15, u"EMPENHO 32/2014"_s, u"VALOR NÃO INFORMADO"_s + naoExportado, solucaoEmpenho)},
         "estado 0"},
        {"Liquidacao", u"LIQUIDACAO.TXT: REGISTRO NÃO EXPORTADO"_s,
         {Entrada(16, liquidacaoSemValor, u"VALOR NÃO INFORMADO"_s + naoExportado,
                  u"INFORME NO MODULO CONTAS MENU \"DESPESA\", 2-LIQUIDAÇÃO"_s)}},
        {"EstornoLiquidacao", u"ESTORNOLIQUIDACAO.TXT: REGISTRO NÃO EXPORTADO"_s,
         {Entrada(17, liquidacaoSemValor, u"VALOR NÃO INFORMADO"_s + naoExportado,
                  u"INFORME NO MODULO CONTAS MENU \"DESPESA\", 2-LIQUIDAÇÃO"_s)}},
        {"Pagamentos", u"PAGAMENTOS.TXT: REGISTRO NÃO EXPORTADO"_s,
         {Entrada(18, u"EMPENHO 20/2014 PAGAMENTO 2"_s, u"CONTA BANCÁRIA [777777] NÃO CADASTRADA"_s + naoExportado,
                  u"INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO"_s),
          // The payment file reads only commitments with a value.
          Entrada(18, u"EMPENHO 32/2014 PAGAMENTO 1"_s, u"VALOR DO EMPENHO NÃO INFORMADO"_s + naoExportado,
                  solucaoEmpenho)}},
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

// Rules that gave wrong lines. A liquidation stored in two rows of one
// number and date is one line with both amounts, under the first of its two
// payroll groupings, the second told; a payment share, and a carried-over
// payment reversal, recorded under another entity go under their
// commitment's managing unit, as every payment file sends them, and are told
// under the file.
TEST_F(EscritoresLiquidacao, RegrasQueDavamLinhasErradasSaoCorrigidasEAvisadas)
{
    PreparaMes();
    // 18/2014's liquidation 1 of 31 March (1000,00 under grouping 3) again, 25,00 under grouping 5.
    Insere(LiquidacaoHost{4, 1, {}, QDate(2014, 3, 31), u"25.00"_s, u"5"_s});
    // 15/2014's share of 600,00 and 45/2013's reversal of 100,00, both of
    // entity 1's fichas, recorded under entity 2 (managing unit 201002).
    m_conexao->execute(u"UPDATE RATEIO_PAGAMENTO SET EMPRESA = 2 WHERE ID IN (1, 204)"_s);
    const QString outraEntidade =
        u"PAGAMENTO REGISTRADO NA ENTIDADE [2], O EMPENHO É DA ENTIDADE [1]: FOI ENVIADO NA UNIDADE GESTORA DO "
        "EMPENHO"_s;
    const QString solucaoPagamento = u"INFORME NO MODULO CONTAS MENU \"DESPESA\", 3-PAGAMENTO"_s;

    Executa(u"Liquidacao"_s);
    LiquidacaoEsperada folha;
    folha.empenho = u"0182014"_s, folha.liquidacao = u"0000001"_s, folha.data = u"31032014"_s;
    folha.valor = u"0000000001025,00"_s, folha.folha = u"0000000003"_s;
    const QByteArray liquidacoes = Arquivo(u"Liquidacao.txt"_s);
    EXPECT_EQ(liquidacoes.count(folha.linha().bytes() + "\r\n"), 1);
    EXPECT_EQ(liquidacoes.count("\r\n"), 8);   // the month's eight liquidations, a line each
    const std::vector<EntradaLog> liquidacao = LogDe(u"LIQUIDACAO"_s);
    EXPECT_NE(std::find(liquidacao.cbegin(), liquidacao.cend(),
                        Entrada(16, u"EMPENHO 18/2014 LIQUIDAÇÃO 1"_s,
                                u"LIQUIDAÇÃO COM DOIS AGRUPAMENTOS DA FOLHA DE PAGAMENTO [3] E [5]: FOI ENVIADA COM O "
                                "PRIMEIRO"_s,
                                kSolucaoLiquidacao)),
              liquidacao.cend());

    m_log.recria();
    Executa(u"Pagamentos"_s);
    const PagamentosDoMes pagamentos;
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"Pagamentos.txt"_s), 112,
                               {pagamentos.primeiraConta.linha(), pagamentos.segundaConta.linha(),
                                pagamentos.caixa.linha(), pagamentos.semFonte.linha()}));
    EXPECT_EQ(LogDe(u"PAGAMENTOS.TXT: REGISTRO ENVIADO COM AJUSTE"_s),
              (std::vector<EntradaLog>{Entrada(18, u"EMPENHO 15/2014 PAGAMENTO 1"_s, outraEntidade, solucaoPagamento)}));

    m_log.recria();
    Executa(u"EstornoPagamentoRestos"_s);
    const EstornosPagamentoRestosDoMes estornos;
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"EstornoPagamentoRestos.txt"_s), 180,
                               {estornos.estorno.linha(), estornos.semEntidade.linha()}));
    EXPECT_EQ(LogDe(u"ESTORNOPAGAMENTORESTOS.TXT: REGISTRO ENVIADO COM AJUSTE"_s),
              (std::vector<EntradaLog>{Entrada(28, u"EMPENHO 45/2013 PAGAMENTO 1"_s, outraEntidade, solucaoPagamento)}));
    EXPECT_EQ(EstadoFinal(), "estado 0 com colunas");
}

} // namespace
