/*
 * Drives the Tdm data module against databases that InstalacaoTeste creates, while
 * ui::RecordingSeams records each message box and request to end the program instead of acting on
 * it. Constructing a Tdm reads the configuration and opens the year's database and the client row.
 * When a PCASP factory is registered, construction also builds the engine, which queries through
 * ConexaoPCASP; that connection connects only for each query. Failures are run through Finalizou,
 * so a test can check the recorded end code and the single error box. TearDown clears the static
 * factory, so no later test inherits it.
 */
#include "InstalacaoTeste.h"

#include "foundation/Tdm.h"
#include "foundation/ParametrosConexao.h"
#include "foundation/TrataErros.h"
#include "platform/fb/Attachment.h"
#include "platform/fb/Error.h"
#include "platform/fb/Transaction.h"
#include "platform/ui/RecordingSeams.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>

using foundation::Tdm;
using foundation::dm;

namespace {

// The caption of every box about finding or testing a database; the error raised after the
// database opens uses "Erro" instead.
const QString kCaptionBase = QStringLiteral("Erro na Base de Dados");
const QString kBaseNaoEncontrada = QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");
const QString kPCASPNaoEncontrado =
    QStringLiteral("Base de Dados do sistema não encontrada TCE_PCASP.FDB!!! O Sistema será finalizado.");
// Line breaks are bare carriage returns, matched character for character against the shown text.
const QString kDllNaoEncontrada = QStringLiteral(
    "Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado (dbxfb.dlll) !!! \r\r"
    "SOLUÇÃO:\rFaça atualização do sistema utilizando o atualizador automático e marque a opção \"Biblioteca para "
    "Conexão Nova\" .\r\rO Sistema será finalizado.");
// The loader's words on a library that is not there, in front of the end.
const QString kBibliotecaAusente =
    QStringLiteral("Não foi possível carregar a biblioteca cliente do Firebird \"/nao/existe/libcliente.so\": ");
// The shared ending of the loader's box, checked as the reason in place of a file name.
const QString kFim = QStringLiteral("\r\rO Sistema será finalizado.");

// A configuration that stops the program, and the box it shows: how it
// begins, and a piece of the reason it must name.
struct CasoFalha
{
    const char *nome;
    const char *ini;   // lines of [VRAX]; nullptr: no configuration file
    bool bancoPCASP;   // whether the PCASP database is in its place
    // Text the box must begin with; for a database that is not found, the known sentence followed
    // by two carriage returns.
    QString inicio;
    // A piece of text the box must contain, usually the path, server or file it failed on.
    QString motivo;
};

class TdmTest : public ::testing::Test
{
protected:
    // Resets the installation to a single failure case. It removes VRAX.INI and writes it again
    // only when ini is given, places or removes the PCASP database, and clears what the seams
    // recorded, so each case in a loop is checked alone.
    void Prepara(const CasoFalha &c)
    {
        QFile::remove(inst.T("%T/programa/VRAX.INI"));
        if (c.ini)
            inst.EscreveIni(QString::fromUtf8(c.ini));
        QFile::remove(inst.BancoPCASP());
        if (c.bancoPCASP)
            inst.CriaBancoPCASP();
        seams.messages.clear();
        seams.endRequests.clear();
    }

    // The one box shown before the program ended, naming the reason.
    void EsperaCaixaDaBase(const QString &inicio, const QString &motivo)
    {
        // Exactly one box; a second one would mean the same error was shown twice.
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_EQ(seams.messages[0].caption, kCaptionBase);
        const QString &texto = seams.messages[0].text;
        EXPECT_TRUE(texto.startsWith(inicio)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(motivo)) << texto.toStdString();
        EXPECT_EQ(seams.messages[0].icon, ui::Icon::Error);
        // End code 1, requested once.
        EXPECT_EQ(seams.endRequests, std::vector<int>{1});
    }

    // The factory is static to Tdm, so one left registered would be used by the next test's
    // module.
    void TearDown() override { Tdm::DefineFabricaPCASP(nullptr); }

    // An engine factory that records what it was given and runs one query on
    // the PCASP connection, as building the real engine does.
    void RegistraFabrica()
    {
        // Records the state and year it was called with, then runs one query on ConexaoPCASP, so a
        // test can see that building the engine connects through it; a null engine is enough here.
        Tdm::DefineFabricaPCASP([this](const QString &est, const QString &mexer) {
            fabricadoCom = {est, mexer};
            dm->ConexaoPCASP.consulta(QStringLiteral("SELECT UF FROM ESTADOS_PCASP WHERE UF = ?"), {est});
            return std::shared_ptr<pcasp::IPCASP>();
        });
    }

    // The end the program asked for while `f` ran as a handler of a window
    // runs: the exit code, or nothing when it went on.
    template<class F>
    std::optional<int> Finalizou(F &&f)
    {
        ui::setSeams(&seams);   // the program running again
        // f runs under Protegido, as a window's handler would, and programEnd then tells whether
        // an end was requested and with which code.
        foundation::Protegido(f);
        return ui::programEnd();
    }

    static QString Texto(data::DataSet &ds, const char *campo)
    {
        return ds.fieldByName(QLatin1String(campo)).asString();
    }

    InstalacaoTeste inst;
    ui::RecordingSeams seams;
    // Set by the factory registered in RegistraFabrica; it stays empty until an engine is built.
    std::optional<std::pair<QString, QString>> fabricadoCom;
};

TEST_F(TdmTest, GoodConfigurationOpensDmAndReadsTheClientRow)
{
    inst.EscreveIni();
    const QString banco = inst.CriaBancoAno("2016");
    inst.CriaBancoPCASP();
    RegistraFabrica();
    {
        Tdm modulo;
        EXPECT_EQ(dm, &modulo);
        EXPECT_TRUE(modulo.Conexao.connected());
        EXPECT_EQ(modulo.Conexao.database(), banco);
        ASSERT_EQ(modulo.qrCliente.recordCount(), 1);
        EXPECT_EQ(Texto(modulo.qrCliente, "clnt1"), "PREFEITURA MUNICIPAL DE SÃO JOÃO");
        // The engine is built from the client row, reading its database through ConexaoPCASP.
        EXPECT_EQ(fabricadoCom, std::make_pair(QStringLiteral("PB"), QStringLiteral("2016")));
        // One connect, for the factory's query, and the connection is closed again once that query
        // ends.
        EXPECT_EQ(modulo.ConexaoPCASP.connectCount(), 1);
        EXPECT_FALSE(modulo.ConexaoPCASP.connected());
        // The PCASP database path comes from the installation, not from the year.
        EXPECT_EQ(modulo.ConexaoPCASP.database(), inst.BancoPCASP());
    }
    EXPECT_EQ(dm, nullptr);
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_TRUE(seams.endRequests.empty());
}

TEST_F(TdmTest, WithoutAFactoryTheEngineStaysEmptyAndPcaspIsNotNeeded)
{
    inst.EscreveIni();
    inst.CriaBancoAno("2016");
    Tdm modulo;
    // With no factory the engine stays null and ConexaoPCASP never connects, so the missing PCASP
    // database raises no error.
    EXPECT_EQ(modulo.PCASP_OBJ, nullptr);
    EXPECT_EQ(modulo.ConexaoPCASP.connectCount(), 0);
    EXPECT_TRUE(seams.messages.empty());
}

TEST_F(TdmTest, StartUpFailuresShowTheirBoxOnceAndEndTheProgram)
{
    // Without Ano the module looks for ARQ/VRAX.FDB under the data folder; with Ano=2015 it looks
    // for ARQ2015/VRAX2015.FDB, which is absent.
    const CasoFalha casos[] = {
        {"no year: looks for ARQ/VRAX.FDB", "Caminho_Base_Dados=%T/VRAX_8/CIDADE/\n", true,
         kBaseNaoEncontrada + "\r\r", "/VRAX_8/CIDADE/ARQ/VRAX.FDB"},
        {"a year without its database", "Caminho_Base_Dados=%T/VRAX_8/CIDADE/\nAno=2015\n", true,
         kBaseNaoEncontrada + "\r\r", "/VRAX_8/CIDADE/ARQ2015/VRAX2015.FDB"},
        {"no configuration file", nullptr, true, kBaseNaoEncontrada + "\r\r", "VRAX.FDB"},
        // Not a missing database: the loader says what is wrong.
        {"client library that can't be loaded",
         "Caminho_Base_Dados=%T/VRAX_8/CIDADE/\nAno=2016\nDLL=/nao/existe/libcliente.so\n", true,
         kBibliotecaAusente, kFim},
        {"unreachable server", "Servidor=127.0.0.1/1\nCaminho_Base_Dados=/dados/\nAno=2016\n", true,
         kBaseNaoEncontrada + "\r\r", "127.0.0.1"},
        {"PCASP database missing", InstalacaoTeste::kIniPadrao, false, kPCASPNaoEncontrado + "\r\r",
         "TCE_PCASP.FDB"},
    };
    // The 2016 database is created once and kept; Prepara changes only the configuration file and
    // the PCASP database from case to case.
    inst.CriaBancoAno("2016");
    RegistraFabrica();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        Prepara(c);
        // Constructing the module is enough to end the program with code 1.
        EXPECT_EQ(Finalizou([] { Tdm modulo; }), 1);
        EsperaCaixaDaBase(c.inicio, c.motivo);
        EXPECT_EQ(dm, nullptr);
    }
}

// A database that opens but is not the host's: the error is explained and
// the program ends, as with any failure to start.
TEST_F(TdmTest, StartUpErrorAfterTheDatabaseTestIsExplainedAndEndsTheProgram)
{
    inst.EscreveIni();
    QDir().mkpath(QFileInfo(inst.BancoAno("2016")).path());
    // The PCASP template has no CADCLI, so the database opens and passes its test, but reading the
    // client row fails.
    TestDatabase::copyTemplate(QStringLiteral("pcasp"), inst.BancoAno("2016"));   // no CADCLI

    EXPECT_EQ(Finalizou([] { Tdm modulo; }), 1);
    ASSERT_EQ(seams.messages.size(), 1u);
    // A generic Erro caption rather than the database one, because the database itself was found.
    EXPECT_EQ(seams.messages[0].caption, "Erro");
    EXPECT_TRUE(seams.messages[0].text.startsWith(QStringLiteral("Ocorreram Problemas...\r")));
    EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("CADCLI")));
    EXPECT_EQ(seams.endRequests, std::vector<int>{1});
    EXPECT_EQ(dm, nullptr);
}

TEST_F(TdmTest, ClientLibraryDefaultsPerReader)
{
    inst.CriaBancoAno("2016");
    inst.CriaBancoPCASP();
    // Without DLL, or with an empty one, each connection keeps its own default library; a named
    // library is used by both.
    const struct {
        const char *ini;
        const char *conexao, *conexaoPCASP;
    } casos[] = {
        {"Caminho_Base_Dados=%T/VRAX_8/CIDADE/\nAno=2016\n", "gds32.DLL", "FBCLIENT.DLL"},
        {"Caminho_Base_Dados=%T/VRAX_8/CIDADE/\nAno=2016\nDLL=\n", "gds32.DLL", "FBCLIENT.DLL"},
        {"Caminho_Base_Dados=%T/VRAX_8/CIDADE/\nAno=2016\nDLL=libfbclient.so.2\n", "libfbclient.so.2",
         "libfbclient.so.2"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ini);
        inst.EscreveIni(QString::fromUtf8(c.ini));
        Tdm modulo;
        // One query is run first, so the library name is read after a real connect.
        modulo.ConexaoPCASP.consulta(QStringLiteral("SELECT COUNT(*) FROM ESTADOS_PCASP"));
        EXPECT_EQ(modulo.Conexao.vendorLib(), QString::fromUtf8(c.conexao));
        EXPECT_EQ(modulo.ConexaoPCASP.vendorLib(), QString::fromUtf8(c.conexaoPCASP));
    }
    EXPECT_TRUE(seams.messages.empty());
}

TEST_F(TdmTest, AQueryOnAClosedConexaoReconnectsToWhatTheConfigurationSaysNow)
{
    inst.EscreveIni();
    inst.CriaBancoAno("2016");
    // The 2017 database's client row has MEXER set to 2017, so reading MEXER shows which year's
    // database a query reached.
    InstalacaoTeste::Abre(inst.CriaBancoAno("2017"))->execute(QStringLiteral("UPDATE CADCLI SET MEXER = '2017'"));
    Tdm modulo;
    modulo.qrAux.setCommandText(QStringLiteral("SELECT MEXER FROM CADCLI"));
    modulo.qrAux.open();
    EXPECT_EQ(Texto(modulo.qrAux, "MEXER"), "2016");

    // A window closes the connection; meanwhile the year changes.
    inst.EscreveIni(QStringLiteral("Caminho_Base_Dados=%T/VRAX_8/CIDADE/\nano=2017\n"));
    modulo.Conexao.close();
    EXPECT_EQ(modulo.qrCliente.connection(), nullptr);   // no pointer to the old attachment survives
    EXPECT_EQ(modulo.qrCliente.recordCount(), 1);        // the rows stay
    // Opening a query on the closed connection reconnects and reads the configuration again, which
    // now points at 2017; the lower-case ano key is accepted.
    modulo.qrAux.open();
    EXPECT_EQ(Texto(modulo.qrAux, "MEXER"), "2017");
    EXPECT_EQ(modulo.Conexao.database(), inst.BancoAno("2017"));
    // Two connects in all: one at construction and this reopen.
    EXPECT_EQ(modulo.Conexao.connectCount(), 2);

    // A statement reconnects as well, and the database test runs again.
    inst.EscreveIni(QStringLiteral("Caminho_Base_Dados=%T/VRAX_8/CIDADE/\nAno=2018\n"));
    modulo.Conexao.close();
    modulo.qrAtualiza.setCommandText(QStringLiteral("UPDATE CADCLI SET CLNT3 = 'X'"));
    // There is no 2018 database, so execSQL's reconnect fails the database test, shows its box and
    // ends the program.
    EXPECT_EQ(Finalizou([&] { modulo.qrAtualiza.execSQL(); }), 1);
    EsperaCaixaDaBase(kBaseNaoEncontrada + "\r\r", QStringLiteral("VRAX2018.FDB"));
    EXPECT_FALSE(modulo.Conexao.connected());
}

TEST_F(TdmTest, ConexaoPCASPConnectsForEachQueryOnly)
{
    inst.EscreveIni();
    inst.CriaBancoAno("2016");
    inst.CriaBancoPCASP();
    Tdm modulo;
    for (const char *uf : {"PB", "PE", "XX"}) {
        // :UF is bound by name through fb::Params; XX has no row in ESTADOS_PCASP, so that query
        // returns nothing.
        const fb::Result r = modulo.ConexaoPCASP.consulta(
            QStringLiteral("SELECT UTILIZA_PLANO_PADRAO FROM ESTADOS_PCASP WHERE UF = :UF"),
            fb::Params().set(QStringLiteral("UF"), QString::fromLatin1(uf)));
        EXPECT_EQ(r.rows.size(), QLatin1String(uf) == QLatin1String("XX") ? 0u : 1u);
        // The connection is closed after every query, so connectCount grows by one per query.
        EXPECT_FALSE(modulo.ConexaoPCASP.connected());
    }
    EXPECT_EQ(modulo.ConexaoPCASP.connectCount(), 3);

    // A failing query still disconnects, and its own error reaches the caller.
    EXPECT_THROW(modulo.ConexaoPCASP.consulta(QStringLiteral("SELECT NADA FROM ESTADOS_PCASP")), fb::Error);
    EXPECT_FALSE(modulo.ConexaoPCASP.connected());
    EXPECT_TRUE(seams.messages.empty());

    // Each connect repeats the library check and the database test.
    const CasoFalha falhas[] = {
        {"library", "Caminho_Base_Dados=%T/VRAX_8/CIDADE/\nAno=2016\nDLL=/nao/existe/libcliente.so\n", true,
         kDllNaoEncontrada + "\r\r", kBibliotecaAusente},
        {"database", InstalacaoTeste::kIniPadrao, false, kPCASPNaoEncontrado + "\r\r", "TCE_PCASP.FDB"},
    };
    for (const auto &f : falhas) {
        SCOPED_TRACE(f.nome);
        Prepara(f);
        EXPECT_EQ(Finalizou([&] { modulo.ConexaoPCASP.consulta(QStringLiteral("SELECT 1 FROM RDB$DATABASE")); }), 1);
        EsperaCaixaDaBase(f.inicio, f.motivo);
        EXPECT_FALSE(modulo.ConexaoPCASP.connected());
    }
}

TEST_F(TdmTest, TestaBancoOpensTheFileAtTheCodesDatabaseLocation)
{
    inst.CriaBancoAno("2016");
    inst.CriaBancoPCASP();
    // codigo picks where the file is looked for. With the standard configuration, VRAX2016.FDB
    // opens under D and B but not under TD, and TCE_PCASP.FDB opens under TD.
    const struct {
        const char *ini;
        const char *arquivo, *codigo;
        const char *motivo;   // a piece of the reason; nullptr: it opens
    } casos[] = {
        {InstalacaoTeste::kIniPadrao, "VRAX2016.FDB", "D", nullptr},
        {InstalacaoTeste::kIniPadrao, "VRAX2016.FDB", "B", nullptr},
        {InstalacaoTeste::kIniPadrao, "VRAX2017.FDB", "D", "VRAX2017.FDB"},
        {InstalacaoTeste::kIniPadrao, "TCE_PCASP.FDB", "TD", nullptr},
        {InstalacaoTeste::kIniPadrao, "VRAX2016.FDB", "TD", "VRAX2016.FDB"},
        {"Caminho_Base_Dados=%T/VRAX_8/CIDADE/\nAno=2016\nDLL=/nao/existe/libcliente.so\n", "VRAX2016.FDB", "D",
         "\"/nao/existe/libcliente.so\""},
        {"Servidor=127.0.0.1/1\nCaminho_Base_Dados=%T/VRAX_8/CIDADE/\nAno=2016\n", "VRAX2016.FDB", "D", "127.0.0.1"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.ini) + c.arquivo + " " + c.codigo);
        inst.EscreveIni(QString::fromUtf8(c.ini));
        QString motivo;
        // TestaBanco returns true exactly when no reason is expected, and it fills motivo only on
        // failure.
        EXPECT_EQ(Tdm::TestaBanco(QString::fromUtf8(c.arquivo), QString::fromUtf8(c.codigo), &motivo), !c.motivo);
        if (c.motivo)
            EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.motivo))) << motivo.toStdString();
        else
            EXPECT_TRUE(motivo.isEmpty()) << motivo.toStdString();
    }
    // TestaBanco reports only through motivo and shows no box itself.
    EXPECT_TRUE(seams.messages.empty());
}

// The shared data sets read what their command texts say, with their
// persistent fields, and the registers write back by key.
TEST_F(TdmTest, SharedDataSetsOpenOverTheHostDatabase)
{
    inst.EscreveIni();
    const QString banco = inst.CriaBancoAno("2016");
    // An ORDENADOR row for unit 2 is inserted so that the parameterized query has one match.
    InstalacaoTeste::Abre(banco)->execute(
        QStringLiteral("INSERT INTO RURAD_ORDENADOR (CODIGO, UNIDADE, NOME) VALUES ('12345678901', '2', 'ANA')"));
    Tdm modulo;

    modulo.cdsCli.open();
    EXPECT_EQ(modulo.cdsCli.fieldCount(), 75);
    EXPECT_EQ(Texto(modulo.cdsCli, "CGC"), "08.888.888/0001-01");

    modulo.CdsEntidade.open();
    ASSERT_EQ(modulo.CdsEntidade.recordCount(), 2);
    EXPECT_EQ(modulo.CdsEntidade.fieldByName("EMPRESA").asInteger(), 1);

    modulo.cdsGESTORA.open();
    modulo.cdsGESTORA.last();
    EXPECT_EQ(modulo.cdsGESTORA.fieldByName("CODAUDESP").asInteger(), 201002);

    modulo.cdsORDENADOR.setParam("CPF", QStringLiteral("12345678901"));
    modulo.cdsORDENADOR.setParam("UNIDADE", QStringLiteral("2"));
    modulo.cdsORDENADOR.open();
    ASSERT_EQ(modulo.cdsORDENADOR.recordCount(), 1);
    EXPECT_EQ(Texto(modulo.cdsORDENADOR, "DESCRICAO"), "Câmara Municipal de São João");

    // No type 01 exists yet, so the register opens empty and the appended row is written as an
    // insert.
    modulo.cdsTipo.setParam("codigo", QStringLiteral("01"));
    modulo.cdsTipo.open();
    EXPECT_EQ(modulo.cdsTipo.recordCount(), 0);
    ASSERT_TRUE(modulo.cdsTipo.append());
    modulo.cdsTipo.fieldByName("CODIGO").setValue(QStringLiteral("01"));
    modulo.cdsTipo.fieldByName("DESCRICAO").setValue(QStringLiteral("FOLHA NORMAL"));
    modulo.cdsTipo.post();
    // The pending insert is applied within tx, and commitAndMerge commits it.
    fb::Transaction tx(modulo.Conexao.attachment());
    data::ApplyResult r = modulo.cdsTipo.applyUpdates(tx);
    EXPECT_EQ(r.errorCount(), 0);
    r.commitAndMerge(tx);
    // Read back through a separate attachment to show that the row was committed.
    const fb::Result gravado =
        InstalacaoTeste::Abre(banco)->query(QStringLiteral("SELECT DESCRICAO FROM RURAD_TIPOFOLHA WHERE CODIGO = '01'"));
    ASSERT_EQ(gravado.rows.size(), 1u);
    EXPECT_EQ(gravado.rows[0][0].toString(), "FOLHA NORMAL");
}

TEST_F(TdmTest, RegistersExplainRejectedPostsAndSettleFailedWrites)
{
    inst.EscreveIni();
    const QString banco = inst.CriaBancoAno("2016");
    {
        auto db = InstalacaoTeste::Abre(banco);
        db->execute(QStringLiteral("INSERT INTO RURAD_TIPOFOLHA (CODIGO, DESCRICAO) VALUES ('01', 'NORMAL')"));
        db->execute(QStringLiteral("INSERT INTO RURAD_TIPOFOLHA (CODIGO, DESCRICAO) VALUES ('02', 'EXTRA')"));
        // FIX_FOLHA references type 01, so deleting that type breaks the foreign key.
        db->execute(QStringLiteral("CREATE TABLE FIX_FOLHA (TIPO VARCHAR(10), CONSTRAINT FK_FIX_FOLHA_TIPO "
                                   "FOREIGN KEY (TIPO) REFERENCES RURAD_TIPOFOLHA (CODIGO))"));
        db->execute(QStringLiteral("INSERT INTO FIX_FOLHA VALUES ('01')"));
    }
    Tdm modulo;

    // A post without the key is explained and still fails.
    modulo.cdsTipo.setParam("codigo", QStringLiteral("03"));
    // No type 03 exists, so the append starts on an empty set.
    modulo.cdsTipo.open();
    ASSERT_TRUE(modulo.cdsTipo.append());
    modulo.cdsTipo.fieldByName("DESCRICAO").setValue(QStringLiteral("SEM CODIGO"));
    // Posting without CODIGO shows the module's required-field box and still throws data::Error.
    EXPECT_THROW(modulo.cdsTipo.post(), data::Error);
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text,
              QStringLiteral("Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor"));
    modulo.cdsTipo.cancel();

    // Writing back: a delete the database refuses comes back; a refused insert stays pending.
    modulo.cdsTipo.setCommandText(QStringLiteral("select * from RURAD_TIPOFOLHA"));
    modulo.cdsTipo.open();
    ASSERT_TRUE(modulo.cdsTipo.locate("CODIGO", {QStringLiteral("01")}));
    ASSERT_TRUE(modulo.cdsTipo.remove());
    ASSERT_TRUE(modulo.cdsTipo.append());
    // This CODIGO repeats an existing row's, and the database refuses the insert.
    modulo.cdsTipo.fieldByName("CODIGO").setValue(QStringLiteral("02"));
    modulo.cdsTipo.post();
    fb::Transaction tx(modulo.Conexao.attachment());
    const data::ApplyResult r = modulo.cdsTipo.applyUpdates(tx);
    // Two errors, the refused delete and the refused insert; the deleted row is back, and only the
    // insert remains as a pending change.
    EXPECT_EQ(r.errorCount(), 2);
    EXPECT_EQ(modulo.cdsTipo.changeCount(), 1);
    EXPECT_TRUE(modulo.cdsTipo.locate("CODIGO", {QStringLiteral("01")}));
    EXPECT_EQ(seams.messages.size(), 1u);   // settled without a message
}

TEST(Tdm, RetornaUltimoDiaMes)
{
    // Leap years follow the Gregorian rule: 2000, divisible by 400, is a leap year, while 1900,
    // divisible by 100 only, is not; 9999 checks the top year.
    const struct { int mes, ano, dia; } casos[] = {
        {2, 2016, 29}, {2, 2017, 28}, {12, 2016, 31}, {1, 2017, 31}, {4, 2016, 30},
        {2, 2000, 29}, {2, 1900, 28}, {12, 9999, 31},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Tdm::Retorna_ultimo_dia_mes(c.mes, c.ano), c.dia) << c.mes << "/" << c.ano;
    // Month 0, month 13 and year 0 are out of range and throw std::invalid_argument.
    for (const auto &[mes, ano] : {std::pair{0, 2016}, {13, 2016}, {1, 0}})
        EXPECT_THROW(Tdm::Retorna_ultimo_dia_mes(mes, ano), std::invalid_argument) << mes << "/" << ano;
}

TEST(Tdm, Arredonda2UnderBothSeparators)
{
    // 1.005 and 2.675 are stored just below their halves in binary, yet both are expected to round
    // up. -0.004 gives 0.00 with no minus sign, and from 1e18 the text turns to exponent notation.
    const struct { int decimais; double valor; const char *texto; } casos[] = {
        {2, 0, "0.00"},
        {2, -3, "-3.00"},
        {2, 1234.5, "1234.50"},
        {2, 0.125, "0.13"},        // half away from zero on the decimal value, not printf's 0.12
        {2, -0.125, "-0.13"},
        {2, 1.005, "1.01"},
        {2, 2.675, "2.68"},
        {2, 0.004, "0.00"},
        {2, -0.004, "0.00"},
        {2, 1e-300, "0.00"},
        {2, 0.0051, "0.01"},
        {2, 1234567.891, "1234567.89"},
        {2, 123456789012345.67, "123456789012345.67"},
        {2, 1e17, "100000000000000000.00"},
        {2, 1e18, "1.00000000000000000E+18"},
        {0, 2.5, "3"},
        {3, 1.0005, "1.001"},
    };
    ui::RecordingSeams seams;
    // Every case runs under both separators; the expected point is swapped for the seams'
    // separator, which is where Arredonda2 takes it from.
    for (const QChar separador : {QChar(u'.'), QChar(u',')}) {
        seams.separator = separador;
        for (const auto &c : casos)
            EXPECT_EQ(Tdm::Arredonda2(c.decimais, c.valor), QString::fromLatin1(c.texto).replace(u'.', separador))
                << c.valor << " separator " << char(separador.unicode());
    }
}

// A workstation whose host user has another password gives it in the
// environment, and every connection uses it.
TEST(Tdm, HostPasswordFromTheEnvironmentGoesToEveryConnection)
{
    // The variable's value is saved first and restored at the end, so other tests see it
    // unchanged.
    const QByteArray antes = qgetenv("RURAD_HOST_PASSWORD");
    qputenv("RURAD_HOST_PASSWORD", "outra");
    EXPECT_EQ(foundation::SenhaBanco(), "outra");
    EXPECT_EQ(foundation::ParametrosComuns(QStringLiteral("srv:/b.fdb")).password, "outra");
    // Only the password comes from the environment; the user name stays the fixed one.
    EXPECT_EQ(foundation::ParametrosComuns(QStringLiteral("srv:/b.fdb")).user, "MLBFVVD1");
    if (antes.isNull())
        qunsetenv("RURAD_HOST_PASSWORD");
    else
        qputenv("RURAD_HOST_PASSWORD", antes);
}

} // namespace
