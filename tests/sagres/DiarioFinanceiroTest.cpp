/*
 * Checks the SAGRES day-book export end to end: the rule that decides when a posting draws a new
 * entry number, the 150-character history field and the wait window, then whole numbering runs
 * against a Firebird test database whose CONDIA_TCE rows each test inserts. The fixture seeds
 * postings and resets the GEN_CONPLA_SAGRES_ID generator so drawn numbers start at a known value.
 * It then runs either the full export through Diario or the numbering alone through Numera, which
 * commits on its own. Expectations read back SEQ_SAGRES per SEQUENCIA, the generator value, the
 * recorded notices, status events, the log and the written files field by field. Several tests
 * hook the notice callback to act from another attachment mid-run, so the moment each block is
 * stored matters.
 */
#include "DiarioTeste.h"
#include "EsperaBloqueio.h"
#include "LinhaEsperada.h"

#include "sagres/DiarioFinanceiro.h"
#include "sagres/ErroSagres.h"
#include "sagres/LancamentoContabil.h"

#include "foundation/Tfrmaguarde.h"

#include "platform/fb/Codec.h"
#include "platform/fb/Error.h"

#include <QDateTime>
#include <QLabel>

#include <algorithm>
#include <optional>
#include <thread>

using namespace sagres;
using namespace Qt::Literals::StringLiterals;

namespace {

// Midnight UTC of the given day, in 2014 unless told; tests that need a time of day build their
// QDateTime themselves.
QDateTime Dia(int dia, int mes, int ano = 2014)
{
    return QDateTime(QDate(ano, mes, dia), QTime(0, 0), Qt::UTC);
}

// --- grouping ----------------------------------------------------------------

struct PostagemAgrupada
{
    int UG;             // only to show that a change of entity alone keeps the number
    fb::Value TIPO, DATAE, EVENTO, CHAVE;
    bool novo;          // expected: this posting draws a new number
};

// Each case starts a fresh AgrupamentoDiario. A posting draws a new number when its type, date,
// event or key differs from the posting just before it, and older postings are never consulted: in
// the third case the third posting repeats the first's values yet draws a number, because the
// second came between. UG is never passed to novoNumero, so a change of entity cannot count.
TEST(AgrupamentoDiario, NovoNumeroQuandoTipoDataEventoOuChaveMudam)
{
    // A default fb::Value is null; the last two cases show that nulls compare equal to each other
    // but differ from an empty text.
    const fb::Value nulo;
    const struct
    {
        const char *caso;
        std::vector<PostagemAgrupada> postagens;
    } casos[] = {
        {"a primeira sempre tira numero", {{1, "1", Dia(3, 3), "E1", "K1", true}}},
        {"chaves iguais atravessam a troca de entidade",
         {{1, "2", Dia(5, 3), "E1", "K1", true}, {1, "2", Dia(5, 3), "E1", "K1", false},
          {2, "2", Dia(5, 3), "E1", "K1", false}}},
        {"as mesmas chaves depois de outra postagem tiram numero novo",
         {{1, "1", Dia(3, 3), "E1", "K1", true}, {1, "2", Dia(3, 3), "E1", "K1", true},
          {3, "1", Dia(3, 3), "E1", "K1", true}}},
        {"cada um dos quatro valores, sozinho, muda o numero",
         {{1, "1", Dia(3, 3), "E1", "K1", true}, {1, "2", Dia(3, 3), "E1", "K1", true},
          {1, "2", Dia(4, 3), "E1", "K1", true}, {1, "2", Dia(4, 3), "E2", "K1", true},
          {1, "2", Dia(4, 3), "E2", "K2", true}}},
        {"nulos seguidos sao iguais",
         {{1, "2", Dia(5, 3), nulo, nulo, true}, {1, "2", Dia(5, 3), nulo, nulo, false},
          {2, "2", Dia(5, 3), nulo, nulo, false}}},
        {"nulo e valor sao diferentes",
         {{1, "2", Dia(5, 3), nulo, "K1", true}, {1, "2", Dia(5, 3), "", "K1", true},
          {1, "2", Dia(5, 3), "", nulo, true}, {1, "0", nulo, "", nulo, true}}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        AgrupamentoDiario grupos;
        for (std::size_t i = 0; i < c.postagens.size(); ++i) {
            const PostagemAgrupada &p = c.postagens[i];
            EXPECT_EQ(grupos.novoNumero(ChaveLancamento{p.TIPO, p.DATAE, p.EVENTO, p.CHAVE}), p.novo)
                << "postagem " << (i + 1);
        }
    }
}

// --- history field -----------------------------------------------------------

TEST(CampoHistorico, CortaAntesDeTirarAsQuebrasDepoisLimpaECompleta)
{
    // Number 9 is absent so that the lookup falls back to the placeholder text.
    const HistoricosDiario historicos{
        {1, u"Pagamento à \"Câmara\" - março"_s},
        {2, QString()},   // every text of the number was null
        {3, QString(149, u'a') + u"\r\nbcd"_s},
        {4, u"  x\ny  "_s},
    };
    // The expected values show the cleaning: upper case, accents dropped, quotes and slashes
    // turned into spaces, hyphens and line breaks removed, outer blanks trimmed, then padding to
    // 150 by Branco. In case 1 each quote leaves a space and the hyphen leaves none, which gives
    // two spaces after A and three before MARCO.
    const struct { int numero; QString esperado; } casos[] = {
        {1, Branco(u"PAGAMENTO A  CAMARA   MARCO"_s, 150)},
        {2, Branco(QString(), 150)},
        // cut at 150 first: the "b" after the line break never slides in
        {3, Branco(QString(149, u'A'), 150)},
        {4, Branco(u"XY"_s, 150)},
        {9, Branco(u"HISTÓRICO NÃO INFORMADO"_s, 150)},
    };
    for (const auto &c : casos) {
        const QString campo = CampoHistorico(historicos, c.numero);
        // The result is always 150 characters, whether the source was long, null or missing.
        EXPECT_EQ(campo.size(), 150) << c.numero;
        EXPECT_EQ(campo, c.esperado) << c.numero;
    }
    // The placeholder keeps Ó and Ã, unlike cleaned history text; in Windows-1252 each of them is
    // one byte, so its 23 characters give exactly the 23 bytes compared here.
    const QByteArray semHistorico = fb::win1252::encode(CampoHistorico(historicos, 9));
    EXPECT_EQ(semHistorico.left(23), QByteArray("HIST\xD3RICO N\xC3O INFORMADO"));
}

// --- the export window's notice --------------------------------------------------

TEST(AvisoAguarde, JanelaDeEsperaComOTextoDoBlocoEnquantoEleEGravado)
{
    AvisoAguarde aviso;
    aviso.mostra(AvisoGravacao::kTexto);
    // The window is a global that exists only between mostra and fecha.
    ASSERT_NE(foundation::frmaguarde, nullptr);
    EXPECT_TRUE(foundation::frmaguarde->isVisible());
    EXPECT_EQ(foundation::frmaguarde->lblCaption->text(), u"Aguarde\nSalvando Registros..."_s);
    aviso.fecha();
    // fecha must release the shared window, not just hide it, since the global pointer is expected
    // back at null.
    EXPECT_EQ(foundation::frmaguarde, nullptr);
}

// --- numbering and file against the fixture -----------------------------------

LinhaEsperada LinhaDiario(const char *ug, const char *numero, const char *data, const char *tipo,
                          const QString &historico)
{
    return LinhaEsperada({
        {"unidade gestora", "UG", 6, QString::fromLatin1(ug)},
        {"numero do lancamento", "numerico", 8, QString::fromLatin1(numero)},
        {"data", "data", 8, QString::fromLatin1(data)},
        {"fixo", "literal", 1, u"1"_s},
        {"tipo do lancamento", "bruto", 1, QString::fromLatin1(tipo)},
        {"historico", "texto", 150, Branco(historico, 150)},
        {"zeros", "zeros", 6, u"000000"_s},
    });
}

// Adds to ExportacaoDiario the two ways of running the numbering and two data sets the tests start
// from; m_aviso records every notice of a Diario run.
class DiarioFinanceiroTeste : public ExportacaoDiario
{
protected:
    // The run's numbering with the recorded notice, then the file.
    void Diario()
    {
        Executa("DiarioFinanceiro", nullptr,
                [this](fb::Transaction &tx, const ContextoExecucao &ctx, SaidaStatus &s) {
                    // The numbering gets m_aviso as its notice, so tests can count block stores
                    // and hook into them.
                    NumeraDiario(tx, ctx, s, m_aviso);
                });
    }

    // The numbering alone, committed, on a workstation's attachment.
    ResultadoNumeracao Numera(fb::Attachment &conexao, AvisoGravacao &aviso)
    {
        fb::Transaction tx(conexao);
        // If executa throws, commit is never reached, so a failed numbering commits nothing
        // through this call.
        const ResultadoNumeracao r = NumeracaoDiario(tx, aviso).executa(m_ctx);
        tx.commit();
        return r;
    }

    // March 2014: three entities, entry types 0 to 3, a posting without ledger
    // account and one of February. Every posting of March carries an old number.
    void LancamentosDeMarco()
    {
        const fb::Value nulo;
        const struct
        {
            int SEQUENCIA, UG;
            fb::Value IE, DATAE, EVENTO, CHAVE, BALCO, DISCRI;
            int antigo;
        } lancamentos[] = {
            {1, 1, nulo, Dia(10, 3), "E20", "K9", "111", "Sem tipo", 51},
            {2, 1, 2, Dia(3, 3), "E10", "K1", "112", "Zeladoria", 52},
            {3, 1, 1, Dia(3, 3), "E10", "K1", "111", u"Pagamento à \"Câmara\" - março"_s, 53},
            {4, 1, 5, Dia(3, 3), "E10", "K1", "631", "Empenho 12/2014", 54},
            {5, 1, 5, Dia(5, 3), nulo, nulo, "631", nulo, 55},
            {6, 1, 6, Dia(5, 3), nulo, nulo, "631", nulo, 56},
            {7, 2, 7, Dia(5, 3), nulo, nulo, "631", nulo, 57},
            {8, 2, 5, Dia(20, 3), "E30", "K2", "631", u"Linha um\r\nLinha dois"_s, 58},
            {9, 2, 40, Dia(31, 3), "E99", "K2", "821", "Encerramento", 59},
            {10, 3, 1, Dia(3, 3), "E10", "K1", "111", "Outra entidade", 60},
            {11, 1, 1, Dia(3, 3), "E10", "K1", nulo, "Sem conta", 61},
            {12, 1, 5, Dia(15, 2), "E10", "K1", "111", "Fevereiro", 3},
        };
        // SEQ_SAGRES holds the old number, so a posting left out of the run keeps it and a
        // numbered one shows the new value.
        for (const auto &l : lancamentos)
            Lanca({{"SEQUENCIA", l.SEQUENCIA}, {"UG", l.UG}, {"IE", l.IE}, {"DATAE", l.DATAE}, {"EVENTO", l.EVENTO},
                   {"CHAVE", l.CHAVE}, {"BALCO", l.BALCO}, {"DISCRI", l.DISCRI}, {"SEQ_SAGRES", l.antigo}});
        // Reset after seeding, so the first number drawn is 101.
        ReiniciaGerador(*m_conexao, 100);
    }

    // `quantos` postings of day `data`, numbered from `primeira`, two by two
    // under the same key, each with the old number 5000 + its position.
    void MuitosLancamentos(int primeira, int quantos, const char *data)
    {
        // LPAD(:I / 2, 6, '0') gives positions 0 and 1 the key 000000, positions 2 and 3 the key
        // 000001, and so on, so N postings draw (N + 1) / 2 numbers; the date string uses
        // Firebird's day.month.year form.
        m_conexao->execute(
            u"EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
            "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, IE, DATAE, EVENTO, CHAVE, BALCO, DISCRI, SEQ_SAGRES) "
            "VALUES (%2 + :I, 1, 5, '%3', 'E', LPAD(:I / 2, 6, '0'), '111', 'Lote', 5000 + :I); "
            "I = I + 1; END END"_s.arg(quantos).arg(primeira).arg(QLatin1String(data)));
    }
};

TEST_F(DiarioFinanceiroTeste, NumeraTodasAsEntidadesDoMesEEscreveAsDaUnidade)
{
    LancamentosDeMarco();
    Diario();

    // Trace: posting 1 has type 0 and draws 101; 2 and 3 share type, day, event and key and so
    // share 102; 5, 6 and 7 share 104 across entities 1 and 2; 10 repeats the key of 2 and 3, but
    // other postings came between, so it draws 107. 11 has no ledger account and stays null (-1);
    // 12 is February and keeps 3.
    const QMap<int, int> esperados{{1, 101}, {2, 102},  {3, 102},  {4, 103}, {5, 104}, {6, 104},
                                   {7, 104}, {8, 105},  {9, 106},  {10, 107}, {11, -1}, {12, 3}};
    EXPECT_EQ(NumerosGravados(*m_conexao), esperados);
    // Seven numbers drawn on top of 100.
    EXPECT_EQ(ValorGerador(*m_conexao), 107);
    // Fewer than 1,500 postings fit in one block, so there is one notice.
    EXPECT_EQ(m_aviso.mostrados, 1);
    EXPECT_EQ(m_aviso.fechados, 1);
    EXPECT_EQ(m_aviso.texto, u"Aguarde\rSalvando Registros..."_s);

    // Without the type-0 posting (IE null), the closing entry and entity 3.
    EXPECT_TRUE(ConfereArquivo(Arquivo("DiarioFinanceiro.txt"),
                               {LinhaDiario("201001", "00000102", "03032014", "1", u"PAGAMENTO A  CAMARA   MARCO"_s),
                                LinhaDiario("201001", "00000103", "03032014", "2", u"EMPENHO 12 2014"_s),
                                LinhaDiario("201001", "00000104", "05032014", "2", QString()),
                                LinhaDiario("201002", "00000104", "05032014", "2", QString()),
                                LinhaDiario("201002", "00000105", "20032014", "2", u"LINHA UMLINHA DOIS"_s)}));
    // The file above has one line per number and entity: 102 covers postings 2 and 3, and 104
    // appears once for entity 1 (postings 5 and 6) and once for entity 2 (posting 7), blank
    // because their histories are null. The index checks below need at least four status events.
    ASSERT_GE(m_status.eventos.size(), 4u);
    EXPECT_EQ(m_status.eventos[0], "linhas 10");   // the numbering drives the row bar first
    // The posting without entry type is numbered but belongs to no file of
    // the month: it is told by its number, and the file ends with errors.
    EXPECT_EQ(Log(u"DIARIOFINANCEIRO.TXT: REGISTRO NÃO EXPORTADO"_s),
              (std::vector<EntradaLog>{Entrada(33, u"LANÇAMENTO 101"_s,
                                               u"TIPO DO LANÇAMENTO NÃO INFORMADO - NÃO FOI EXPORTADO"_s,
                                               u"CORRIJA O LANÇAMENTO NO DIÁRIO DO MODULO CONTAS"_s)}));
    EXPECT_EQ(m_status.eventos[m_status.eventos.size() - 2], "estado 0 com colunas");
    EXPECT_TRUE(m_comLinhas);
}

// The posting date is a timestamp: one of the month's last day, at any time of
// it, is the month's, numbered and written; one at the next month's first
// midnight is not, nor one of the previous month's last second.
TEST_F(DiarioFinanceiroTeste, LancamentoDoUltimoDiaComHoraEhDoMes)
{
    const struct { int SEQUENCIA; QDateTime DATAE; const char *EVENTO; int antigo; } lancamentos[] = {
        {31, QDateTime(QDate(2014, 3, 31), QTime(10, 30), Qt::UTC), "E1", 71},
        {32, QDateTime(QDate(2014, 2, 28), QTime(23, 59, 59), Qt::UTC), "E2", 72},
        {33, Dia(1, 4), "E3", 73},
    };
    for (const auto &l : lancamentos)
        Lanca({{"SEQUENCIA", l.SEQUENCIA}, {"UG", 1}, {"IE", 5}, {"DATAE", l.DATAE}, {"EVENTO", l.EVENTO},
               {"CHAVE", "K1"}, {"BALCO", "631"}, {"DISCRI", "Ultimo dia"}, {"SEQ_SAGRES", l.antigo}});
    ReiniciaGerador(*m_conexao, 100);

    Diario();

    // Postings 32 and 33 keep their old numbers 72 and 73.
    EXPECT_EQ(NumerosGravados(*m_conexao), (QMap<int, int>{{31, 101}, {32, 72}, {33, 73}}));
    EXPECT_TRUE(ConfereArquivo(Arquivo("DiarioFinanceiro.txt"),
                               {LinhaDiario("201001", "00000101", "31032014", "2", u"ULTIMO DIA"_s)}));
}

// The postings of one event are entered at different hours of its day: they
// share one entry number and one line, whatever event was entered between
// them; the same event on the next day is another entry. The status line
// counts the postings numbered up to the month's total.
TEST_F(DiarioFinanceiroTeste, LancamentosDeUmEventoEmHorasDiferentesTemUmSoNumero)
{
    const struct { int SEQUENCIA; QDateTime DATAE; const char *EVENTO, *DISCRI; } lancamentos[] = {
        {51, QDateTime(QDate(2014, 3, 10), QTime(9, 0), Qt::UTC), "E1", "Evento um"},
        {52, QDateTime(QDate(2014, 3, 10), QTime(10, 0), Qt::UTC), "E2", "Evento dois"},
        {53, QDateTime(QDate(2014, 3, 10), QTime(15, 30), Qt::UTC), "E1", "Evento um"},
        {54, Dia(11, 3), "E1", "Evento um no outro dia"},
    };
    for (const auto &l : lancamentos)
        Lanca({{"SEQUENCIA", l.SEQUENCIA}, {"UG", 1}, {"IE", 5}, {"DATAE", l.DATAE}, {"EVENTO", l.EVENTO},
               {"CHAVE", "K1"}, {"BALCO", "631"}, {"DISCRI", l.DISCRI}});
    ReiniciaGerador(*m_conexao, 100);

    Diario();

    // 51 and 53 share 101 although 52 sits between them by SEQUENCIA and by hour, so the run must
    // bring the two E1 postings of the 10th together before grouping.
    EXPECT_EQ(NumerosGravados(*m_conexao), (QMap<int, int>{{51, 101}, {52, 102}, {53, 101}, {54, 103}}));
    EXPECT_TRUE(ConfereArquivo(Arquivo("DiarioFinanceiro.txt"),
                               {LinhaDiario("201001", "00000101", "10032014", "2", u"EVENTO UM"_s),
                                LinhaDiario("201001", "00000102", "10032014", "2", u"EVENTO DOIS"_s),
                                LinhaDiario("201001", "00000103", "11032014", "2", u"EVENTO UM NO OUTRO DIA"_s)}));
    const auto legenda = std::find(m_status.eventos.begin(), m_status.eventos.end(),
                                   "legenda [Numerando os lançamentos do mês: 4 de 4]");
    ASSERT_NE(legenda, m_status.eventos.end());
    EXPECT_EQ(*std::next(legenda), "mensagens") << "the window answers when the numbering ends";
}

// A posting without entity belongs to no managing unit's file, one without
// entry type to no month's but December's: each is numbered, left out of the
// files and told by its number.
TEST_F(DiarioFinanceiroTeste, LancamentoSemEntidadeOuTipoEhAvisado)
{
    const fb::Value nulo;
    const struct { int SEQUENCIA; fb::Value UG, IE; const char *EVENTO; } lancamentos[] = {
        {41, nulo, 5, "E1"}, {42, 1, nulo, "E2"}, {43, 1, 5, "E3"},
    };
    const auto entrada = [](const char *numero, const QString &falta) {
        return Entrada(33, u"LANÇAMENTO %1"_s.arg(QLatin1String(numero)), falta + u" - NÃO FOI EXPORTADO"_s,
                       u"CORRIJA O LANÇAMENTO NO DIÁRIO DO MODULO CONTAS"_s);
    };
    // Posting 41 has no UG and draws 101 in both months, so one log entry serves both cases.
    const EntradaLog semEntidade = entrada("101", u"ENTIDADE DO LANÇAMENTO NÃO INFORMADA"_s);
    const struct
    {
        int mes;
        std::vector<LinhaEsperada> linhas;
        std::vector<EntradaLog> log;
    } casos[] = {
        {3,
         {LinhaDiario("201001", "00000103", "10032014", "2", u"LANCAMENTO"_s)},
         {semEntidade, entrada("102", u"TIPO DO LANÇAMENTO NÃO INFORMADO"_s)}},
        {12,
         {LinhaDiario("201001", "00000102", "10122014", "0", u"LANCAMENTO"_s),
          LinhaDiario("201001", "00000103", "10122014", "2", u"LANCAMENTO"_s)},
         {semEntidade}},
    };
    // Per month the table is emptied so rows numbered in the previous case don't carry over, the
    // generator goes back to 100, the period is switched and the log is recreated, so each case
    // sees only its own entries.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mes);
        m_conexao->execute(u"DELETE FROM CONDIA_TCE"_s);
        for (const auto &l : lancamentos)
            Lanca({{"SEQUENCIA", l.SEQUENCIA}, {"UG", l.UG}, {"IE", l.IE}, {"DATAE", Dia(10, c.mes)},
                   {"EVENTO", l.EVENTO}, {"CHAVE", "K1"}, {"BALCO", "631"}, {"DISCRI", "Lancamento"}});
        ReiniciaGerador(*m_conexao, 100);
        Mes(c.mes);
        m_log.recria();

        Diario();

        // March writes only posting 43 as 103; December also writes 42 as 102 with type 0.
        EXPECT_TRUE(ConfereArquivo(Arquivo("DiarioFinanceiro.txt"), c.linhas));
        EXPECT_EQ(Log(u"DIARIOFINANCEIRO.TXT: REGISTRO NÃO EXPORTADO"_s), c.log);
    }
}

// With the consolidated option, entity 3's posting 10 joins the five lines of the unit test as the
// sixth.
TEST_F(DiarioFinanceiroTeste, ConsolidadoEscreveTodasAsEntidades)
{
    LancamentosDeMarco();
    m_ctx.janela.chConsolidado = true;
    m_ctx.LISTA_EMPRESAS = {99};
    Diario();

    const QByteArray arquivo = Arquivo("DiarioFinanceiro.txt");
    EXPECT_EQ(arquivo.size(), 6 * 182);
    const LinhaEsperada outraEntidade =
        LinhaDiario("201003", "00000107", "03032014", "1", u"OUTRA ENTIDADE"_s);
    // The sixth line starts at byte 5 × 182 = 910.
    EXPECT_TRUE(outraEntidade.confere(arquivo.mid(5 * 182, 180), 6));
}

TEST_F(DiarioFinanceiroTeste, MesSemLancamentosNaoTiraNumeroEDeixaOsDoisArquivosVazios)
{
    LancamentosDeMarco();
    Mes(4);
    Diario();
    Executa("LancamentoContabil",
            [](ArquivoSagres &a) { LancamentoContabil(a, PlanoContasTeste(u"PB"_s)); });

    // No number was drawn: the generator stays at the 100 set by LancamentosDeMarco.
    EXPECT_EQ(ValorGerador(*m_conexao), 100);
    EXPECT_EQ(m_aviso.mostrados, 1);   // the last, empty block is still stored and committed
    EXPECT_EQ(Arquivo("DiarioFinanceiro.txt").size(), 0);
    EXPECT_EQ(Arquivo("LancamentoContabil.txt").size(), 0);
    // Each of the two files reports state 3 once.
    EXPECT_EQ(std::count(m_status.eventos.begin(), m_status.eventos.end(), "estado 3"), 2);
    EXPECT_FALSE(m_comLinhas);
    EXPECT_EQ(NumerosGravados(*m_conexao).value(8), 58);   // March untouched by an April run
}

TEST_F(DiarioFinanceiroTeste, AvisoACada1500LancamentosEUmaVezNoFim)
{
    MuitosLancamentos(10000, 1499, "10.01.2014");
    MuitosLancamentos(20000, 1500, "10.02.2014");
    MuitosLancamentos(30000, 1501, "10.03.2014");
    // Notices come for each full block of 1,500 plus one for the final block, even an empty one:
    // 1499 gives 1, 1500 gives 2 (a full block and an empty one), and 1501 gives 2 (a full block
    // and one holding a single posting).
    const struct { int mes, lancamentos, avisos; } casos[] = {{1, 1499, 1}, {2, 1500, 2}, {3, 1501, 2}};
    // Read once and advanced month by month, since every month draws fresh numbers from the same
    // generator.
    qint64 gerador = ValorGerador(*m_conexao);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mes);
        Mes(c.mes);
        AvisoGravado aviso;
        const ResultadoNumeracao r = Numera(*m_conexao, aviso);
        EXPECT_EQ(r.lancamentos, c.lancamentos);
        // Pairs share a key, so 1499 postings need 750 numbers, 1500 need 750 and 1501 need 751.
        EXPECT_EQ(r.numeros, (c.lancamentos + 1) / 2);
        EXPECT_EQ(aviso.mostrados, c.avisos);
        EXPECT_EQ(aviso.fechados, c.avisos);
        EXPECT_EQ(ValorGerador(*m_conexao), gerador + r.numeros);
        gerador += r.numeros;
    }
    const QMap<int, int> numeros = NumerosGravados(*m_conexao);
    // Positions 0 and 1 both have the key 000000.
    EXPECT_EQ(numeros.value(30000), numeros.value(30001));
    EXPECT_EQ(numeros.value(30000) + 750, numeros.value(31500));   // the 1501st has a number of its own
}

TEST_F(DiarioFinanceiroTeste, GatilhoQueRecusaUmaLinhaDeixaOMesComoEstava)
{
    // 1,600 postings make two blocks, 1,500 then 100.
    MuitosLancamentos(1, 1600, "10.03.2014");
    m_conexao->execute(u"CREATE EXCEPTION E_LANCAMENTO_FECHADO 'Lançamento de período fechado: alteração recusada'"_s);
    // The postings were numbered before, so they are stored down the keys:
    // posting 50 comes in the second block.
    m_conexao->execute(u"CREATE TRIGGER CONDIA_TCE_FECHADO FOR CONDIA_TCE BEFORE UPDATE AS BEGIN "
                       "IF (NEW.SEQUENCIA = 50 AND NEW.SEQ_SAGRES IS NOT NULL) THEN "
                       "EXCEPTION E_LANCAMENTO_FECHADO; END"_s);
    // The old numbers, 5000 + position, are read before the run so they can be compared after the
    // rollback.
    const QMap<int, int> antes = NumerosGravados(*m_conexao);

    QString mensagem;
    try {
        Diario();
        ADD_FAILURE() << "a numeração recusada terminou como se desse certo";
    } catch (const fb::Error &e) {
        mensagem = e.text();
    }
    EXPECT_TRUE(mensagem.contains(u"alteração recusada"_s)) << mensagem.toStdString();
    // The first block of 1,500 had been stored before the refusal: rolled back too.
    EXPECT_EQ(NumerosGravados(*m_conexao), antes);
    // Both blocks raised the notice, and each notice was closed even though the second block
    // failed.
    EXPECT_EQ(m_aviso.mostrados, 2);
    EXPECT_EQ(m_aviso.fechados, 2);
    EXPECT_FALSE(QFile::exists(m_ctx.CaminhoTXT + u"DiarioFinanceiro.txt"_s));   // not even begun
    // The run's writes come before any file: none was begun.
    EXPECT_EQ(std::count_if(m_status.eventos.begin(), m_status.eventos.end(),
                            [](const std::string &e) { return e.rfind("novo", 0) == 0; }),
              0);
}

TEST_F(DiarioFinanceiroTeste, DuasEstacoesNoMesmoMesNuncaMisturamNumeros)
{
    const struct
    {
        const char *caso;
        int mes;
        int pausaNoAviso;   // the first workstation's notice during which the second runs
        bool esperaBloqueio;
    } casos[] = {
        // Nothing stored yet: the second numbers and commits; the first then
        // stores all of its own numbers over them.
        {"a segunda termina antes de a primeira gravar", 1, 1, false},
        // The first holds its first block: the second, seen waiting for it,
        // then fails with the database's message or runs after it.
        {"a segunda espera o bloco ja gravado pela primeira", 2, 2, true},
    };
    // A second attachment to the same database stands for the other workstation.
    const auto outraEstacao = m_db.attach();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Mes(c.mes);
        // Each case seeds its own month and SEQUENCIA range (10000 or 20000 onward), so the second
        // case's rows don't mix with the first's.
        const int primeira = c.mes * 10000;
        MuitosLancamentos(primeira, 3000, c.mes == 1 ? "10.01.2014" : "10.02.2014");
        // From 0, the two runs together must draw exactly the numbers 1 to 3000.
        ReiniciaGerador(*m_conexao, 0);

        std::optional<QString> falhaDaSegunda;
        const auto segunda = [&] {
            try {
                AvisoGravado avisoSegunda;
                Numera(*outraEstacao, avisoSegunda);
            } catch (const fb::Error &e) {
                falhaDaSegunda = e.text();
            }
        };
        std::thread espera;
        AvisoGravado aviso;
        // Runs on every notice of the first workstation, but only the chosen notice starts the
        // second. In the waiting case the second runs on a thread while this callback, holding the
        // first mid-run, checks through a third attachment that the second is waiting on a lock.
        aviso.aoMostrar = [&] {
            if (aviso.mostrados != c.pausaNoAviso)
                return;
            if (!c.esperaBloqueio)
                return segunda();
            espera = std::thread(segunda);
            EXPECT_TRUE(EsperaBloqueio(*m_db.attach())) << "the second did not wait for the first's block";
        };
        Numera(*m_conexao, aviso);
        // Joined before reading, so the second's commit or failure is settled.
        if (espera.joinable())
            espera.join();

        EXPECT_EQ(ValorGerador(*m_conexao), 3000);   // each drew its 1,500 numbers
        const QMap<int, int> numeros = NumerosGravados(*m_conexao);
        // base is 0 when the first's numbers 1 to 1500 stand, and 1500 when the second ran after
        // the first committed and its numbers 1501 to 3000 stand. The latter is accepted only in
        // the waiting case, and only if the second did not fail.
        const int base = numeros.value(primeira) - 1;
        EXPECT_TRUE(base == 0 || (base == 1500 && c.esperaBloqueio && !falhaDaSegunda)) << base;
        if (falhaDaSegunda) {
            EXPECT_FALSE(falhaDaSegunda->isEmpty());
        }
        for (int i = 0; i < 3000; ++i)
            ASSERT_EQ(numeros.value(primeira + i), base + i / 2 + 1) << "lançamento " << (primeira + i);
    }
}

TEST_F(DiarioFinanceiroTeste, LancamentoExcluidoPorOutraEstacaoDesfazANumeracao)
{
    MuitosLancamentos(1, 1600, "10.03.2014");
    const QMap<int, int> antes = NumerosGravados(*m_conexao);
    const auto outraEstacao = m_db.attach();
    // The other attachment deletes posting 1550 when the first notice is shown, after the
    // numbering has begun.
    m_aviso.aoMostrar = [&] {
        if (m_aviso.mostrados == 1)
            outraEstacao->execute(u"DELETE FROM CONDIA_TCE WHERE SEQUENCIA = 1550"_s);
    };
    QString mensagem;
    try {
        Diario();
        ADD_FAILURE() << "a numeração incompleta terminou como se desse certo";
    } catch (const ErroSagres &e) {
        mensagem = e.text();
    }
    // The run must stop with an ErroSagres naming the posting rather than finish with that posting
    // unnumbered.
    EXPECT_TRUE(mensagem.startsWith(u"O lançamento 1550 do diário (CONDIA_TCE) não pôde receber o número SAGRES"_s))
        << mensagem.toStdString();
    // Every other posting keeps its old number: the whole numbering was rolled back, and only the
    // other attachment's deletion remains.
    QMap<int, int> esperados = antes;
    esperados.remove(1550);
    EXPECT_EQ(NumerosGravados(*m_conexao), esperados);
    EXPECT_FALSE(QFile::exists(m_ctx.CaminhoTXT + u"DiarioFinanceiro.txt"_s));   // not even begun
}

// --- December: closing entries in both files -----------------------------------

TEST_F(DiarioFinanceiroTeste, DezembroLevaOsLancamentosDeEncerramentoAosDoisArquivos)
{
    // In December both the closing entry (IE 40) and the posting without a type reach the day
    // book.
    Mes(12);
    // The expected lines below pair the "(0)" account with type 00 and its text, and the superavit
    // account with type 01 and its F identifier.
    InsereLinha(*m_conexao, "CONPLA_TCE", {{"BALCO", "821110000"}, {"ESPECIFIC", "(0) Sem conta corrente"}});
    InsereLinha(*m_conexao, "CONPLA_TCE", {{"BALCO", "113810100"}, {"ESPECIFIC", "(1) Superavit financeiro"},
                                           {"IDENTIFICADOR_SUP_FINAN", "F"}});
    const fb::Value nulo;
    Lanca({{"SEQUENCIA", 21}, {"UG", 1}, {"IE", 5}, {"DATAE", Dia(2, 12)}, {"EVENTO", "E1"}, {"CHAVE", "K1"},
           {"BALCO", "821110000"}, {"DISCRI", "Despesa"}, {"CREDI", fb::Decimal(10000, 2)},
           {"DEBIT", fb::Decimal(0, 2)}});
    Lanca({{"SEQUENCIA", 22}, {"UG", 1}, {"IE", 40}, {"DATAE", Dia(31, 12)}, {"EVENTO", "E90"}, {"CHAVE", "K1"},
           {"BALCO", "113810100"}, {"DISCRI", u"Encerramento do exercício"_s}, {"CREDI", fb::Decimal(0, 2)},
           {"DEBIT", fb::Decimal(4000, 2)}});
    Lanca({{"SEQUENCIA", 23}, {"UG", 1}, {"IE", nulo}, {"DATAE", Dia(15, 12)}, {"EVENTO", "E5"}, {"CHAVE", "K5"},
           {"BALCO", "821110000"}, {"CREDI", fb::Decimal(500, 2)}, {"DEBIT", fb::Decimal(0, 2)}});
    // Numbers start at 201.
    ReiniciaGerador(*m_conexao, 200);

    Diario();
    Executa("LancamentoContabil", [](ArquivoSagres &a) { LancamentoContabil(a, PlanoContasTeste(u"PB"_s)); });

    // Type 0 (IE null) sorts first, then type 2, then the closing entry.
    EXPECT_EQ(NumerosGravados(*m_conexao), (QMap<int, int>{{21, 202}, {22, 203}, {23, 201}}));
    EXPECT_TRUE(ConfereArquivo(Arquivo("DiarioFinanceiro.txt"),
                               {LinhaDiario("201001", "00000201", "15122014", "0", QString()),
                                LinhaDiario("201001", "00000202", "02122014", "2", u"DESPESA"_s),
                                LinhaDiario("201001", "00000203", "31122014", "3", u"ENCERRAMENTO DO EXERCICIO"_s)}));

    // Amounts are two-decimal Decimals written 16 wide with a comma: 10000 at scale 2 is 100.00,
    // giving 0000000000100,00. A credit gives side 2 and a debit side 1.
    EXPECT_TRUE(ConfereArquivo(
        Arquivo("LancamentoContabil.txt"),
        {Lancamento{"201001", "00000201", "0000000000000000821110000", "2", "0000000000005,00", "Sem conta corrente",
                    "00", "2"}.linha(),
         Lancamento{"201001", "00000202", "0000000000000000821110000", "2", "0000000000100,00", "Sem conta corrente",
                    "00", "2"}.linha(),
         Lancamento{"201001", "00000203", "0000000000000000113810100", "1", "0000000000040,00", "F", "01", "1"}
             .linha()}));
}

} // namespace
