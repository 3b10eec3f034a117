/*
 * Checks the writer of LancamentoContabil.txt against a small database of units, fichas, chart
 * accounts and postings. The fixture's constructor fills units, fichas and accounts,
 * LancamentosDeMarco adds numbered postings, and each test then runs the writer through Executa,
 * either with a PlanoContasTeste chosen by state code or with the engine set in the run's context.
 * Results are read back from the written file, the status events, the error log and m_comLinhas.
 * Two further tests call UnidadePadrao directly with typed entity codes and check that the writer
 * registry builds both day-book writers.
 */
#include "DiarioTeste.h"
#include "LinhaEsperada.h"

#include "sagres/ErroSagres.h"
#include "sagres/LancamentoContabil.h"

#include "platform/fb/Snapshot.h"

#include <QDateTime>

using namespace sagres;
using namespace Qt::Literals::StringLiterals;

namespace {

// Turns expected postings into the lines ConfereArquivo compares, in the order given.
std::vector<LinhaEsperada> Linhas(std::initializer_list<Lancamento> lancamentos)
{
    std::vector<LinhaEsperada> linhas;
    for (const Lancamento &l : lancamentos)
        linhas.push_back(l.linha());
    return linhas;
}

// The March 2014 lines of entities 1 and 2. Entity 1's default unit is 00045,
// the lowest court code among the units of its fichas.
const std::initializer_list<Lancamento> kMarco = {
    // accounts 1138 and 2188 flag the indicator "F" only, exactly
    {"201001", "00000010", "0000000000000000113810100", "2", "0000000000100,00", "F", "01", "1"},
    {"201001", "00000010", "0000000000000000113810100", "1", "0000000000030,00", "f", "01", "2"},
    {"201001", "00000011", "0000000000000000113810100", "2", "0000000000005,00", "F", "01", "1"},
    {"201001", "00000012", "0000000000000000111110100", "2", "0000000000009,00", "F", "01", "2"},
    // null indicator on posting and account: null key; a null debit keeps the credit
    {"201001", "00000012", "0000000000000000218810100", "2", "0000000000008,00", "", "01", "2"},
    {"201001", "00000012", "0000000000000000218810100", "2", "0000000000007,00", "F", "01", "1"},
    {"201001", "00000013", "0000000000000000631100000", "2", "0000000000020,00", "003210000043", "02", "2"},
    // no budget unit: the default one; a null credit keeps the debit
    {"201001", "00000013", "0000000000000000631100000", "1", "0000000001234,50", "000450000042", "02", "2"},
    {"201001", "00000014", "0000000000000000111120100", "2", "0000000000050,00", "12345F", "05", "2"},
    {"201001", "00000015", "0000000000000000522110100", "2", "0000000000003,00", "201400022001", "10", "2"},
    {"201002", "00000019", "0000000000000000821110000", "2", "0000000000000,01", "Sem conta corrente", "00", "2"},
};

class LancamentoContabilTeste : public ExportacaoDiario
{
protected:
    LancamentoContabilTeste()
    {
        // Entity 1 gets fichas 1, 2 and 4, whose court codes 00321, 00045 and null make 00045 its
        // default unit; entity 2 has only ficha 3 with 00007. Each ficha's unit row and DESDIS row
        // share CODLO, so a posting's CODLO reaches a court code: posting 8's 02001 gives the key
        // prefix 00321.
        const struct { int ficha, empresa; const char *orgao, *unidade, *codlo; fb::Value codaudesp; } unidades[] = {
            {1, 1, "02", "01", "02001", "00321"}, {2, 1, "02", "02", "02002", "00045"},
            {3, 2, "03", "01", "03001", "00007"}, {4, 1, "02", "09", "02009", {}},
        };
        for (const auto &u : unidades) {
            InsereLinha(*m_conexao, "TABUNIDADE", {{"PODER", "1"}, {"ORGAO", u.orgao}, {"UNIDADE", u.unidade},
                                                   {"CODLO", u.codlo}, {"CODAUDESP", u.codaudesp}});
            InsereLinha(*m_conexao, "DESDIS", {{"FICHA", u.ficha}, {"EMPRESA", u.empresa}, {"CODLO", u.codlo}});
        }
        // The bracketed number in ESPECIFIC matches the type column of that account's lines ("(2)"
        // gives "02", "(10)" gives "10"). The account's ISF stands in for a null one on the
        // posting: posting 3, null ISF on 113810100, is written with key "F".
        const struct { const char *balco, *especific; fb::Value isf; } contas[] = {
            {"113810100", "(1) Superavit", "F"},         {"218810100", "(1) Consignacoes", {}},
            {"111110100", "(1) Caixa", "F"},             {"631100000", "(2) Unidade e documento", "P"},
            {"111120100", "(5) Bancos", "F"},            {"522110100", "(10) Exercicio", "P"},
            {"821110000", "(0) Sem conta corrente", {}},
        };
        for (const auto &c : contas)
            InsereLinha(*m_conexao, "CONPLA_TCE",
                        {{"BALCO", c.balco}, {"ESPECIFIC", c.especific}, {"IDENTIFICADOR_SUP_FINAN", c.isf}});
    }

    // Numbered postings of March 2014 (and one of April).
    void LancamentosDeMarco()
    {
        const fb::Value nulo;
        // Takes cents: reais(123450) is 1234.50, written in the file as 0000000001234,50.
        const auto reais = [](qint64 centavos) { return fb::Value(fb::Decimal(centavos, 2)); };
        // One CONDIA_TCE posting per row; chave lists extra columns set after the insert, and mes
        // defaults to March, so only posting 17 lands in April.
        const struct
        {
            int SEQUENCIA, UG, IE;
            fb::Value SEQ_SAGRES, BALCO, ISF, CREDI, DEBIT;
            std::vector<ColunaTeste> chave;
            int mes = 3;
        } lancamentos[] = {
            {1, 1, 5, 10, "113810100", "F", reais(10000), reais(0), {}},
            {2, 1, 5, 10, "113810100", "f", reais(0), reais(3000), {}},
            {3, 1, 5, 11, "113810100", nulo, reais(500), reais(0), {}},
            {4, 1, 5, 12, "218810100", "F", reais(700), reais(0), {}},
            {5, 1, 5, 12, "218810100", nulo, reais(800), nulo, {}},
            {6, 1, 5, 12, "111110100", "F", reais(900), reais(0), {}},
            {7, 1, 5, 13, "631100000", nulo, nulo, reais(123450), {{"NDOC", "0000042"}}},
            {8, 1, 5, 13, "631100000", nulo, reais(2000), reais(0), {{"NDOC", "0000043"}, {"CODLO", "02001"}}},
            {9, 1, 5, 14, "111120100", "F", reais(5000), nulo, {{"CONTA", "12.345"}}},
            {10, 1, 5, 15, "522110100", nulo, reais(300), reais(0),
             {{"EXERC_COMPET", "2014"}, {"CDPROGRAMA", "0002"}, {"CDPROJATIV", "2.001"}}},
            // a balance of zero
            {11, 1, 5, 16, "821110000", nulo, reais(1000), reais(0), {}},
            {12, 1, 5, 16, "821110000", nulo, reais(0), reais(1000), {}},
            // a closing entry, another entity, no number, another month
            {13, 1, 40, 17, "821110000", nulo, reais(1000), reais(0), {}},
            {14, 3, 5, 18, "821110000", nulo, reais(1000), reais(0), {}},
            {15, 1, 5, nulo, "821110000", nulo, reais(1000), reais(0), {}},
            {16, 2, 5, 19, "821110000", nulo, reais(1), reais(0), {}},
            {17, 1, 5, 20, "821110000", nulo, reais(1000), reais(0), {}, 4},
        };
        for (const auto &l : lancamentos) {
            // Every posting falls on day 10 of its month at midnight UTC.
            Lanca({{"SEQUENCIA", l.SEQUENCIA}, {"UG", l.UG}, {"IE", l.IE},
                   {"DATAE", QDateTime(QDate(2014, l.mes, 10), QTime(0, 0), Qt::UTC)}, {"SEQ_SAGRES", l.SEQ_SAGRES},
                   {"BALCO", l.BALCO}, {"ISF", l.ISF}, {"CREDI", l.CREDI}, {"DEBIT", l.DEBIT}});
            // Each extra column gets its own UPDATE, matched by SEQUENCIA; the column name comes
            // only from the literals above.
            for (const auto &[coluna, valor] : l.chave)
                m_conexao->execute(u"UPDATE CONDIA_TCE SET %1 = ? WHERE SEQUENCIA = ?"_s.arg(QLatin1String(coluna)),
                                   {valor, l.SEQUENCIA});
        }
    }

    void Lancamentos(const QString &plano)
    {
        // Hands the writer a test chart of the given state code directly, bypassing the engine in
        // m_ctx.
        Executa("LancamentoContabil", [plano](ArquivoSagres &a) { LancamentoContabil(a, PlanoContasTeste(plano)); });
    }
};

TEST_F(LancamentoContabilTeste, UmaLinhaPorGrupoComSaldoLadoChaveTipoEIndicador)
{
    // Of 17 postings 11 lines come out: 11 and 12 net to zero, 13 is a closing entry (IE 40)
    // outside December, 14 belongs to entity 3 without consolidation, 15 has no SEQ_SAGRES and 17
    // is in April. Postings 1 and 2 share number and account, yet keys "F" and "f" keep them on
    // separate lines.
    LancamentosDeMarco();
    Lancamentos(u"PB"_s);

    // Credit gives side "2" and debit side "1": posting 7, null credit and debit 1234.50, is
    // written as side "1" with 0000000001234,50.
    EXPECT_TRUE(ConfereArquivo(Arquivo("LancamentoContabil.txt"), Linhas(kMarco)));
    // The third status event carries the count of lines written, the 11 of kMarco.
    EXPECT_EQ(m_status.eventos[2], "linhas 11");
    EXPECT_EQ(m_status.eventos[m_status.eventos.size() - 2], "estado 1 com colunas");
    EXPECT_FALSE(m_log.COM_ERRO());
}

// The registry's writer takes the engine the run was given: none, and the run
// stops with a reason; the run's own, and its keys are the ones written.
TEST_F(LancamentoContabilTeste, OEscritorDoRegistroUsaOMotorDaExecucao)
{
    LancamentosDeMarco();
    // With no PCASP_OBJ in m_ctx the registry's writer throws ErroSagres; reaching the next line
    // means the run went on and fails the test.
    try {
        Executa("LancamentoContabil");
        ADD_FAILURE() << "a run without an engine goes on";
    } catch (const ErroSagres &e) {
        EXPECT_TRUE(e.text().startsWith(u"O motor PCASP não foi carregado"_s)) << e.what();
    }

    // The context keeps only the address of this local chart, so it must outlive the Executa call
    // below.
    const PlanoContasTeste plano(u"PB"_s);
    m_ctx.PCASP_OBJ = &plano;
    Executa("LancamentoContabil");
    EXPECT_TRUE(ConfereArquivo(Arquivo("LancamentoContabil.txt"), Linhas(kMarco)));
}

TEST_F(LancamentoContabilTeste, ConsolidadoLevaAsOutrasEntidadesMasNaoOEncerramentoForaDeDezembro)
{
    LancamentosDeMarco();
    m_ctx.janela.chConsolidado = true;
    Lancamentos(u"PB"_s);

    std::vector<LinhaEsperada> esperadas = Linhas(kMarco);
    esperadas.push_back(Lancamento{"201003", "00000018", "0000000000000000821110000", "2", "0000000000010,00",
                                   "Sem conta corrente", "00", "2"}.linha());
    EXPECT_TRUE(ConfereArquivo(Arquivo("LancamentoContabil.txt"), esperadas));
}

TEST_F(LancamentoContabilTeste, PlanoSemAChaveDeUmTipoRegistraOErroENaoEscreveLinhas)
{
    LancamentosDeMarco();
    // Each chart yields one error record naming its state code and the types it lacks a key for;
    // the file stays empty and the status ends at "estado 0" without a line count.
    const struct { PlanoContasTeste plano; const char *tipos; } casos[] = {
        // the standard chart, a PB entity before 2014: no "G" key at all
        {PlanoContasTeste(u"SP"_s), "0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10"},
        // gaps, where each type used to repeat the key of the type before it
        {PlanoContasTeste(u"PE"_s, {8, 9, 10}), "8, 9, 10"},
        {PlanoContasTeste(u"PR"_s, {1, 2, 4, 5, 6, 7, 8, 9, 10}), "1, 2, 4, 5, 6, 7, 8, 9, 10"},
    };
    data::DataSet &log = m_log.cdsXML_Erros();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.plano.UF_PLANO().toStdString());
        // Cleared per case so each comparison sees only that case's events.
        m_status.eventos.clear();
        // The run goes on: nothing is thrown.
        Executa("LancamentoContabil", [&c](ArquivoSagres &a) { LancamentoContabil(a, c.plano); });

        EXPECT_EQ(Arquivo("LancamentoContabil.txt").size(), 0);
        EXPECT_EQ(m_status.eventos, (std::vector<std::string>{"novo 201009032014LancamentoContabil.txt",
                                                               "legenda [34. LANCAMENTO CONTABIL]", "arquivo",
                                                               "estado 0", "mensagens"}));
        // Reads the record this case just appended; after the three cases the log holds exactly
        // three, one per chart.
        log.last();
        EXPECT_EQ(log.fieldByName(u"SEQ"_s).asInteger(), 34);
        EXPECT_EQ(log.fieldByName(u"TIPO"_s).asString().trimmed(), u"LANCAMENTO CONTABIL"_s);
        EXPECT_EQ(log.fieldByName(u"ID"_s).asString().trimmed(), c.plano.UF_PLANO());
        EXPECT_EQ(log.fieldByName(u"ERRO"_s).asString().trimmed(),
                  u"O PLANO DE CONTAS \"%1\" NÃO DEFINE A CHAVE DE CONTA CORRENTE DOS TIPOS %2: "
                  "O ARQUIVO LANCAMENTOCONTABIL.TXT FICOU VAZIO"_s.arg(c.plano.UF_PLANO(), QLatin1String(c.tipos)));
    }
    EXPECT_EQ(log.recordCount(), 3);
    EXPECT_TRUE(m_log.COM_ERRO());
    // Stays false because no case wrote a line.
    EXPECT_FALSE(m_comLinhas);
}

TEST_F(LancamentoContabilTeste, UnidadePadraoDaEntidadeDigitadaComoParametro)
{
    // Entity " 2 " is accepted with its spaces; entity 9 has no fichas and falls back to 00000.
    const struct { const char *empresa, *unidade; } casos[] = {
        {"1", "00045"},     // the lowest code; a unit without code does not count
        {" 2 ", "00007"},
        {"9", "00000"},     // an entity without fichas
    };
    // One read snapshot serves every call below.
    fb::Snapshot leitura(*m_conexao);
    for (const auto &c : casos)
        EXPECT_EQ(UnidadePadrao(leitura, QString::fromLatin1(c.empresa)), QString::fromLatin1(c.unidade))
            << c.empresa;
    // Codes that are not a plain number, the empty one included, throw ErroSagres; the DESDIS
    // count still being the constructor's 4 rows shows the text after the number never ran.
    for (const char *invalida : {"1 OR 1=1", "", "1; DELETE FROM DESDIS"})
        EXPECT_THROW(UnidadePadrao(leitura, QString::fromLatin1(invalida)), ErroSagres) << invalida;
    EXPECT_EQ(m_conexao->query(u"SELECT COUNT(*) FROM DESDIS"_s).rows.at(0).at(0).toInt(), 4);
}

TEST(RegistroDiario, OsDoisArquivosTemEscritor)
{
    for (const char *escritor : {"DiarioFinanceiro", "LancamentoContabil"}) {
        // achado takes construido() of the last entry whose writer name matches, so a name with no
        // entry leaves it false.
        bool achado = false;
        for (const EntradaRegistro &e : RegistroSagres())
            if (e.escritor == QLatin1String(escritor))
                achado = e.construido();
        EXPECT_TRUE(achado) << escritor;
    }
}

} // namespace
