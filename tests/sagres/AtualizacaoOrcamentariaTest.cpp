// The revenue forecast, the month's budget changes and the decrees, line by
// line from their layouts.

#include "OrcamentoTeste.h"

#include "sagres/AtualizacaoOrcamentaria.h"

using namespace sagres;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString kZeros = u"000000"_s;

LinhaEsperada LinhaReceita(const QString &ug, const QString &codigo, const QString &valor)
{
    return LinhaEsperada({
        {"unidade gestora", "numerico", 6, ug},
        {"ano", "ano", 4, u"2014"_s},
        {"receita do tribunal", "bruto", 10, Branco(codigo, 10)},
        {"previsao", "valor", 16, valor},
        {"zeros", "zeros", 6, kZeros},
    });
}

struct AlteracaoEsperada
{
    QString ug, unidade, funcao, subfuncao, programa, projativ, decreto, tipo, categoria, grupo, modalidade,
        elemento, valor;

    LinhaEsperada linha() const
    {
        return LinhaEsperada({
            {"unidade gestora", "UG", 6, ug},
            {"ano", "ano", 4, u"2014"_s},
            {"unidade orcamentaria", "numerico", 5, unidade},
            {"funcao", "numerico", 2, funcao},
            {"subfuncao", "numerico", 3, subfuncao},
            {"programa", "numerico", 4, programa},
            {"projeto/atividade", "numerico", 4, projativ},
            {"zeros", "zeros", 6, kZeros},
            {"decreto", "ato", 8, decreto},
            {"tipo de alteracao", "numerico", 2, tipo},
            {"categoria economica", "numerico", 1, categoria},
            {"grupo de despesa", "numerico", 1, grupo},
            {"modalidade", "numerico", 2, modalidade},
            {"elemento", "numerico", 2, elemento},
            {"valor", "valor", 16, valor},
            {"zeros", "zeros", 6, kZeros},
        });
    }
};

LinhaEsperada LinhaDecreto(const QString &decreto, const QString &lei, const QString &data)
{
    return LinhaEsperada({
        {"unidade gestora", "UG", 6, u"201009"_s},
        {"ano", "ano", 4, u"2014"_s},
        {"decreto", "ato", 8, decreto},
        {"lei", "ato", 8, lei},
        {"data do decreto", "data", 8, data},
        {"fixo", "bruto", 1, u"1"_s},
        {"zeros", "zeros", 6, kZeros},
    });
}

class EscritoresAlteracoes : public EscritoresOrcamento
{
protected:
    EscritoresAlteracoes()
    {
        for (const char *tabela : {"RECDIS", "FIX_RECEITA_NIVEL", "RECORC_DEDUCOES", "RECTAB", "DESALD", "CADDECRETO",
                                   "PARAMORC"})
            m_conexao->execute(u"DELETE FROM "_s + QLatin1String(tabela));
        // Entity 3 belongs to another managing unit.
        m_conexao->execute(u"INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (3, 'Fundo', 301001)"_s);
    }

    void Receita(int FICHA, int EMPRESA, const char *CODRE, const char *COD_TCE, const char *N6,
                 const char *ORCADA_INICIAL) const
    {
        InsereLinha(*m_conexao, "RECDIS", {{"FICHA", FICHA}, {"EMPRESA", EMPRESA},
                                           {"CODRE", QString::fromLatin1(CODRE)},
                                           {"COD_TCE", QString::fromLatin1(COD_TCE)}, {"EXTRA", u"N"_s}});
        InsereLinha(*m_conexao, "FIX_RECEITA_NIVEL", {{"FICHA", FICHA}, {"N6", QString::fromLatin1(N6)},
                                                      {"ORCADA_INICIAL", Valor(ORCADA_INICIAL)}});
    }

    void Deducao(int FICHA, const char *CODRE_REF, const char *COD_TCE, const char *VALOR) const
    {
        InsereLinha(*m_conexao, "RECORC_DEDUCOES",
                    {{"FICHA", FICHA}, {"CODRE_REF", QString::fromLatin1(CODRE_REF)}, {"CODRE", u"1112.02.00"_s},
                     {"COD_TCE", QString::fromLatin1(COD_TCE)}, {"VALOR", Valor(VALOR)}});
    }

    void Decreto(int DECRETO, const fb::Value &LEI, const QDate &DTLAN) const
    {
        InsereLinha(*m_conexao, "CADDECRETO", {{"DECRETO", DECRETO}, {"LEI", LEI}, {"DTLAN", DTLAN}});
    }

    void Alteracao(int NLANC, int FICHA, int DECRETO, const char *IE, const char *VALOR, const QDate &DTLAN) const
    {
        InsereLinha(*m_conexao, "DESALD", {{"NLANC", NLANC}, {"FICHA", FICHA}, {"DECRETO", DECRETO},
                                           {"IE", QString::fromLatin1(IE)}, {"VALOR", Valor(VALOR)},
                                           {"DTLAN", DTLAN}});
    }
};

// The forecast of the managing unit's entities without the 9510 codes, and
// the deductions sent in their place, of the same entities; another managing
// unit's revenue and deductions only in a consolidated export.
TEST_F(EscritoresAlteracoes, ReceitaPrevistaComDeducoesDasMesmasEntidades)
{
    InsereLinha(*m_conexao, "RECTAB", {{"CODRE", u"1112.02.00"_s}, {"VALIDO", u"S"_s}});
    Receita(1, 1, "1112.02.00", "1.1.1.2.02.00", "X", "1000.00");
    Receita(2, 1, "9510.01", "9.5.1.0.01", "X", "50.00");   // a deduction code: never in the forecast
    Receita(3, 1, "1113", "1.1.1.3", "", "80.00");           // not a row to export
    Receita(4, 2, "1721", "1.7.2.1.01", "X", "0.00");        // nothing forecast
    Receita(5, 3, "1112.02.00", "1.1.1.2.02.00", "X", "700.00");
    Deducao(1, "9510.1112", "9.5.1.1.1.2.02", "100.00");
    Deducao(1, "9510.9999", "9.5.1.9.9.9.9", nullptr);
    Deducao(1, "1112.0001", "1.1.1.2.9", "10.00");           // not a 9510 deduction
    Deducao(5, "9510.1112", "9.5.1.1.1.2.03", "70.00");

    const std::vector<LinhaEsperada> daUnidade = {
        LinhaReceita(u"201001"_s, u"11120200"_s, u"0000000001000,00"_s),
        LinhaReceita(u"201001"_s, u"95111202"_s, u"0000000000100,00"_s),
        LinhaReceita(u"201001"_s, u"9519999"_s, u"0000000000000,00"_s),
    };
    DefineMes(1);
    Executa(u"ReceitaPrevista"_s);
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"ReceitaPrevista.txt"_s), daUnidade));

    m_ctx.janela.chConsolidado = true;
    Executa(u"ReceitaPrevista"_s);
    std::vector<LinhaEsperada> todas = daUnidade;
    todas.push_back(LinhaReceita(u"301001"_s, u"11120200"_s, u"0000000000700,00"_s));
    todas.push_back(LinhaReceita(u"301001"_s, u"95111203"_s, u"0000000000070,00"_s));
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"ReceitaPrevista.txt"_s), todas));

    // February: skipped as the month choice sets it; sent again whole, with
    // its deductions, when the user unchecks "Não Exportar Arquivos Iniciais".
    m_ctx.janela.chConsolidado = false;
    DefineMes(2);
    Executa(u"ReceitaPrevista"_s);
    EXPECT_EQ(Arquivo(u"ReceitaPrevista.txt"_s), QByteArray());
    EXPECT_EQ(EstadoFinal(), "estado 3");
    m_ctx.janela.chINICIAL = false;
    Executa(u"ReceitaPrevista"_s);
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"ReceitaPrevista.txt"_s), daUnidade));
}

// A forecast ficha without the host's revenue code cannot be told from a
// deduction: it is left out, and told; another managing unit's is not this
// run's.
TEST_F(EscritoresAlteracoes, FichaDaPrevisaoSemCodigoDaReceitaEhAvisada)
{
    Receita(1, 1, "1112.02.00", "1.1.1.2.02.00", "X", "1000.00");
    for (const auto &[FICHA, EMPRESA] : {std::pair{6, 1}, std::pair{7, 3}}) {
        InsereLinha(*m_conexao, "RECDIS", {{"FICHA", FICHA}, {"EMPRESA", EMPRESA}, {"COD_TCE", u"1.1.1.3"_s},
                                           {"EXTRA", u"N"_s}});
        InsereLinha(*m_conexao, "FIX_RECEITA_NIVEL", {{"FICHA", FICHA}, {"N6", u"X"_s},
                                                      {"ORCADA_INICIAL", Valor("300.00")}});
    }
    DefineMes(1);

    Executa(u"ReceitaPrevista"_s);

    EXPECT_TRUE(ConfereArquivo(Arquivo(u"ReceitaPrevista.txt"_s),
                               {LinhaReceita(u"201001"_s, u"11120200"_s, u"0000000001000,00"_s)}));
    EXPECT_EQ(Log(u"RECEITAPREVISTA.TXT: REGISTRO NÃO EXPORTADO"_s),
              (std::vector<EntradaLog>{Entrada(11, u"FICHA DA RECEITA 6"_s,
                                               u"CÓDIGO DA RECEITA DA FICHA NÃO INFORMADO - NÃO FOI EXPORTADO"_s,
                                               u"INFORME NO MODULO CONTAS MENU \"RECEITA\", FICHAS DA RECEITA"_s)}));
    EXPECT_EQ(EstadoFinal(), "estado 0 com colunas");
}

// Forecast fichas and a deduction without their court revenue code: a line
// each (blank code) in the order of their amounts, before the coded lines,
// and each named by its ficha in the log; never added up under one blank
// code.
TEST_F(EscritoresAlteracoes, ReceitaPrevistaSemCodigoDoTceEhUmaLinhaPorFicha)
{
    InsereLinha(*m_conexao, "RECTAB", {{"CODRE", u"1112.02.00"_s}, {"VALIDO", u"S"_s}});
    Receita(1, 1, "1112.02.00", "1.1.1.2.02.00", "X", "1000.00");
    Receita(8, 1, "1113.01.00", "", "X", "300.00");
    Receita(9, 1, "1113.02.00", "", "X", "200.00");
    Deducao(1, "9510.1113", "", "40.00");
    DefineMes(1);

    Executa(u"ReceitaPrevista"_s);

    EXPECT_TRUE(ConfereArquivo(Arquivo(u"ReceitaPrevista.txt"_s),
                               {LinhaReceita(u"201001"_s, u""_s, u"0000000000040,00"_s),
                                LinhaReceita(u"201001"_s, u""_s, u"0000000000200,00"_s),
                                LinhaReceita(u"201001"_s, u""_s, u"0000000000300,00"_s),
                                LinhaReceita(u"201001"_s, u"11120200"_s, u"0000000001000,00"_s)}));
    const QString semCodigo = u"CODIGO DA RECEITA NÃO INFORMADO (GRAVADO [          ])"_s;
    const QString solucao = u"INFORME O CÓDIGO DO TCE DA RECEITA NO MODULO CONTAS MENU CADASTRO AUXILIARES, "
                            "TABELA DA RECEITA"_s;
    EXPECT_EQ(Log(u"RECEITAPREVISTA.TXT: CODIGO DO TCE INVALIDO"_s),
              (std::vector<EntradaLog>{Entrada(11, u"FICHA DA DEDUÇÃO 1 / CODIGO DA RECEITA"_s, semCodigo, solucao),
                                       Entrada(11, u"FICHA DA RECEITA 9 / CODIGO DA RECEITA"_s, semCodigo, solucao),
                                       Entrada(11, u"FICHA DA RECEITA 8 / CODIGO DA RECEITA"_s, semCodigo, solucao)}));
    EXPECT_EQ(EstadoFinal(), "estado 0 com colunas");
}

// A deduction with the managing unit, court code and total of a forecast
// row goes once.
TEST_F(EscritoresAlteracoes, ReceitaPrevistaIgualADeducaoVaiUmaVez)
{
    InsereLinha(*m_conexao, "RECTAB", {{"CODRE", u"1112.02.00"_s}, {"VALIDO", u"S"_s}});
    Receita(1, 1, "1112.02.00", "1.1.1.2.02.00", "X", "1000.00");
    Deducao(1, "9510.1112", "1.1.1.2.02.00", "1000.00");
    DefineMes(1);
    Executa(u"ReceitaPrevista"_s);
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"ReceitaPrevista.txt"_s),
                               {LinhaReceita(u"201001"_s, u"11120200"_s, u"0000000001000,00"_s)}));
}

TEST(TipoAlteracao, DoTipoDoHostDaDotacaoEDoSinal)
{
    const struct { const char *IE; bool semDotacao; int sinal; const char *esperado; } casos[] = {
        {"1", false, 1, "4"},  {"1", true, 1, "8"},   {"1", false, -1, "11"}, {"1", true, -1, "11"},
        {"2", false, 1, "3"},  {"2", true, -1, "9"},  {"3", false, -1, "2"},  {"3", true, 1, "7"},
        {"4", false, 1, "1"},  {"4", true, 1, "6"},   {"5", false, 1, "2"},   {"5", true, -1, "2"},
        {"8", false, 1, "13"}, {"8", true, -1, "12"}, {"9", true, 1, "13"},   {"9", false, -1, "12"},
        {"6", false, 1, ""},   {"0", true, 1, ""},    {"", false, 1, ""},     {"10", false, 1, ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TipoAlteracao(QString::fromLatin1(c.IE), c.semDotacao, c.sinal), QString::fromLatin1(c.esperado))
            << "IE " << c.IE << (c.semDotacao ? " sem" : " com") << " dotacao, sinal " << c.sinal;
}

// The month's changes per dotation, decree and kind, with the court's kind;
// a kind the court lacks is written "00" (not the kind of the line before)
// and logged with its decree.
TEST_F(EscritoresAlteracoes, AtualizacaoComOTipoDoTribunal)
{
    Decreto(12, 45, QDate(2014, 3, 10));
    Decreto(13, fb::Value(), QDate(2014, 3, 31));
    Decreto(14, 45, QDate(2014, 2, 27));
    Alteracao(1, 10, 12, "1", "500.00", QDate(2014, 3, 10));
    Alteracao(2, 11, 12, "1", "250.00", QDate(2014, 3, 11));   // same dotation, decree and kind: summed
    Alteracao(3, 12, 12, "1", "300.00", QDate(2014, 3, 10));   // a ficha without dotation
    Alteracao(4, 10, 13, "1", "-200.00", QDate(2014, 3, 31));  // the month's last day
    Alteracao(5, 14, 13, "7", "150.00", QDate(2014, 3, 31));
    Alteracao(6, 10, 99, "1", "80.00", QDate(2014, 3, 12));    // decree not registered: not sent
    Alteracao(7, 10, 14, "1", "90.00", QDate(2014, 2, 27));    // February
    Alteracao(8, 10, 12, "4", "0.00", QDate(2014, 3, 10));     // nothing changed

    Executa(u"AtualizacaoOrcamentaria"_s);

    const AlteracaoEsperada material{u"201001"_s, u"02010"_s, u"04"_s, u"122"_s, u"0002"_s, u"2001"_s,
                                     u"00122014"_s, u"04"_s, u"3"_s, u"3"_s, u"90"_s, u"30"_s,
                                     u"0000000000750,00"_s};
    AlteracaoEsperada anulacao = material;
    anulacao.decreto = u"00132014"_s, anulacao.tipo = u"11"_s, anulacao.valor = u"0000000000200,00"_s;
    const AlteracaoEsperada desconhecido{u"201001"_s, u"02010"_s, u"10"_s, u"301"_s, u"0003"_s, u"1001"_s,
                                         u"00132014"_s, u"00"_s, u"4"_s, u"4"_s, u"90"_s, u"52"_s,
                                         u"0000000000150,00"_s};
    const AlteracaoEsperada camara{u"201002"_s, u"02020"_s, u"01"_s, u"031"_s, u"0001"_s, u"2002"_s,
                                   u"00122014"_s, u"08"_s, u"3"_s, u"1"_s, u"90"_s, u"11"_s,
                                   u"0000000000300,00"_s};
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"AtualizacaoOrcamentaria.txt"_s),
                               {material.linha(), anulacao.linha(), desconhecido.linha(), camara.linha()}));
    EXPECT_EQ(LogDe(u"ATUALIZACAO ORCAMENTARIA"_s),
              std::vector<EntradaLog>{"12|13|TIPO DE ALTERAÇÃO [7] SEM CORRESPONDENTE NO TCE|"
                                      "INFORME O TIPO DA ALTERAÇÃO NO MODULO CONTAS MENU DESPESA, "
                                      "6-MANUTENCAO DE DOTACAO"});
    // The change under the unregistered decree is told.
    EXPECT_EQ(LogDe(u"ATUALIZACAOORCAMENTARIA.TXT: REGISTRO NÃO EXPORTADO"_s),
              std::vector<EntradaLog>{"12|FICHA 10 DECRETO 99 LANÇAMENTO 6|DECRETO [99] NÃO CADASTRADO - NÃO FOI "
                                      "EXPORTADO|INFORME NO MODULO CONTAS MENU DESPESA, 6-MANUTENCAO DE DOTACAO, "
                                      "1-SUPLEMENTACAO"});
    EXPECT_EQ(EstadoFinal(), "estado 0 com colunas");

    // Another managing unit's dotations go only in a consolidated export.
    m_ctx.LISTA_EMPRESAS = {1};
    m_log.recria();
    Executa(u"AtualizacaoOrcamentaria"_s);
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"AtualizacaoOrcamentaria.txt"_s),
                               {material.linha(), anulacao.linha(), desconhecido.linha()}));
}

// Changes of the month the file leaves out: without value (alone in their
// dotation, or beside a valued one), without decree, on a ficha that is not
// registered. Each is told by its ficha, decree and entry; February's is not
// this month's.
TEST_F(EscritoresAlteracoes, AlteracoesDeixadasDeForaSaoAvisadas)
{
    Decreto(12, 45, QDate(2014, 3, 10));
    Alteracao(1, 10, 12, "1", "500.00", QDate(2014, 3, 10));
    Alteracao(2, 10, 12, "1", nullptr, QDate(2014, 3, 11));
    Alteracao(3, 14, 12, "1", nullptr, QDate(2014, 3, 12));
    InsereLinha(*m_conexao, "DESALD", {{"NLANC", 4}, {"FICHA", 10}, {"IE", u"1"_s}, {"VALOR", Valor("60.00")},
                                       {"DTLAN", QDate(2014, 3, 12)}});
    Alteracao(5, 999, 12, "1", "40.00", QDate(2014, 3, 12));
    Alteracao(6, 14, 12, "1", nullptr, QDate(2014, 2, 27));

    Executa(u"AtualizacaoOrcamentaria"_s);

    const AlteracaoEsperada material{u"201001"_s, u"02010"_s, u"04"_s, u"122"_s, u"0002"_s, u"2001"_s,
                                     u"00122014"_s, u"04"_s, u"3"_s, u"3"_s, u"90"_s, u"30"_s,
                                     u"0000000000500,00"_s};
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"AtualizacaoOrcamentaria.txt"_s), {material.linha()}));
    const QString ficha = u"INFORME NA FICHA DA DESPESA NO MODULO CONTAS MENU DESPESA, 6-MANUTENCAO DE DOTACAO"_s;
    const QString decreto = u"INFORME NO MODULO CONTAS MENU DESPESA, 6-MANUTENCAO DE DOTACAO, 1-SUPLEMENTACAO"_s;
    const QString naoExportado = u" - NÃO FOI EXPORTADO"_s;
    EXPECT_EQ(Log(u"ATUALIZACAOORCAMENTARIA.TXT: REGISTRO NÃO EXPORTADO"_s),
              (std::vector<EntradaLog>{
                  Entrada(12, u"FICHA 10 DECRETO 12 LANÇAMENTO 2"_s, u"VALOR NÃO INFORMADO"_s + naoExportado, ficha),
                  Entrada(12, u"FICHA 10 LANÇAMENTO 4"_s, u"DECRETO NÃO INFORMADO"_s + naoExportado, decreto),
                  Entrada(12, u"FICHA 14 DECRETO 12 LANÇAMENTO 3"_s, u"VALOR NÃO INFORMADO"_s + naoExportado, ficha),
                  Entrada(12, u"FICHA 999 DECRETO 12 LANÇAMENTO 5"_s, u"FICHA [999] NÃO CADASTRADA"_s + naoExportado,
                          ficha)}));
    EXPECT_EQ(EstadoFinal(), "estado 0 com colunas");
}

// A decree without its own law takes the budget law (of several budget
// parameter rows, the highest law); with neither it is logged and written
// with law 0000.
TEST_F(EscritoresAlteracoes, DecretosComALeiQueOsAutoriza)
{
    Decreto(12, 45, QDate(2014, 3, 1));
    Decreto(12345, fb::Value(), QDate(2014, 3, 31));
    Decreto(14, 45, QDate(2014, 4, 1));

    const LinhaEsperada comLei = LinhaDecreto(u"00122014"_s, u"00452014"_s, u"01032014"_s);
    Executa(u"Decretos"_s);
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"DecretoseOficios.txt"_s),
                               {comLei, LinhaDecreto(u"12345201"_s, u"00002014"_s, u"31032014"_s)}));
    EXPECT_EQ(LogDe(u"DECRETOS"_s),
              std::vector<EntradaLog>{"14|12345|NUMERO DA LEI INVALIDO|"
                                      "INFORME NO MODULO CONTAS MENU DESPESA, 6-MANUTENCAO DE DOTACAO, 1-SUPLEMENTACAO"});
    // Decree 12345 keeps three digits of the year in its field: told.
    const std::vector<EntradaLog> decretoLongo{
        Entrada(13, u"DECRETO 12345 / NUMERO DO ATO"_s,
                u"O VALOR [12345] NÃO CABE NO CAMPO NUMERO DO ATO DE 8 POSIÇÕES: FOI GRAVADO [12345201]"_s,
                u"CORRIJA O VALOR NO MODULO CONTAS: O TCE RECEBE NESSE CAMPO NO MÁXIMO 8 POSIÇÕES"_s)};
    EXPECT_EQ(LogDe(u"DECRETOSEOFICIOS.TXT: VALOR MAIOR QUE O CAMPO"_s), decretoLongo);
    EXPECT_EQ(EstadoFinal(), "estado 0 com colunas");

    m_conexao->execute(u"INSERT INTO PARAMORC (LEI) VALUES (7)"_s);
    m_conexao->execute(u"INSERT INTO PARAMORC (LEI) VALUES (9)"_s);
    m_log.recria();
    Executa(u"Decretos"_s);
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"DecretoseOficios.txt"_s),
                               {comLei, LinhaDecreto(u"12345201"_s, u"00092014"_s, u"31032014"_s)}));
    EXPECT_EQ(LogDe(u"DECRETOS"_s), std::vector<EntradaLog>{});
    EXPECT_EQ(LogDe(u"DECRETOSEOFICIOS.TXT: VALOR MAIOR QUE O CAMPO"_s), decretoLongo);
    EXPECT_EQ(EstadoFinal(), "estado 0 com colunas");
}

// A decree typed more than once in the register is one act: its changes count
// once, and it is sent once, with the date and law of its first entry (the
// earliest date, then the lowest law).
TEST_F(EscritoresAlteracoes, DecretoRepetidoNoCadastroEhUmAto)
{
    Decreto(12, 46, QDate(2014, 3, 12));
    Decreto(12, 45, QDate(2014, 3, 10));
    Decreto(12, 44, QDate(2014, 3, 10));
    Decreto(12, 44, QDate(2014, 3, 10));   // the very same row again
    Alteracao(1, 10, 12, "1", "500.00", QDate(2014, 3, 10));

    Executa(u"AtualizacaoOrcamentaria"_s);
    Executa(u"Decretos"_s);

    const AlteracaoEsperada material{u"201001"_s, u"02010"_s, u"04"_s, u"122"_s, u"0002"_s, u"2001"_s,
                                     u"00122014"_s, u"04"_s, u"3"_s, u"3"_s, u"90"_s, u"30"_s,
                                     u"0000000000500,00"_s};
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"AtualizacaoOrcamentaria.txt"_s), {material.linha()}));
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"DecretoseOficios.txt"_s),
                               {LinhaDecreto(u"00122014"_s, u"00442014"_s, u"10032014"_s)}));
}

// Every decree of the month goes, also one stored without its number: its
// decree field is 0000 and the year, and the file does not lose the row; the
// missing number is told, since the court cannot tell such decrees apart.
TEST_F(EscritoresAlteracoes, DecretoSemNumeroTambemVai)
{
    Decreto(12, 45, QDate(2014, 3, 1));
    InsereLinha(*m_conexao, "CADDECRETO", {{"DECRETO", fb::Value()}, {"LEI", 46}, {"DTLAN", QDate(2014, 3, 20)}});
    InsereLinha(*m_conexao, "CADDECRETO", {{"DECRETO", fb::Value()}, {"LEI", 47}, {"DTLAN", QDate(2014, 4, 2)}});

    Executa(u"Decretos"_s);

    EXPECT_TRUE(ConfereArquivo(Arquivo(u"DecretoseOficios.txt"_s),
                               {LinhaDecreto(u"00002014"_s, u"00462014"_s, u"20032014"_s),
                                LinhaDecreto(u"00122014"_s, u"00452014"_s, u"01032014"_s)}));
    EXPECT_EQ(Log(u"DECRETOS"_s),
              std::vector<EntradaLog>{Entrada(14, u"DECRETO SEM NÚMERO DE 20/03/2014 LEI 46"_s,
                                              u"NÚMERO DO DECRETO NÃO INFORMADO: FOI ENVIADO [00002014]"_s,
                                              u"INFORME NO MODULO CONTAS MENU DESPESA, 6-MANUTENCAO DE DOTACAO, "
                                              "1-SUPLEMENTACAO"_s)});
    EXPECT_EQ(EstadoFinal(), "estado 0 com colunas");
}

} // namespace
