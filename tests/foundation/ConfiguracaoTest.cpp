/*
 * Checks how the configuration code turns path codes into folders from the [VRAX] section of
 * VRAX.INI, when it creates those folders, when it reads the file again, and when it reads a
 * per-user copy under APPDATA. Each test runs in a fixture that points the program folder at a
 * fresh temporary folder and clears APPDATA, then restores both afterwards, so no test sees the
 * machine's own configuration. Tests write the configuration through EscreveIni, and %T stands for
 * the temporary folder in both the input and the expected text.
 */
#include "foundation/Configuracao.h"
#include "foundation/TrataErros.h"
#include "platform/UserError.h"
#include "platform/ui/RecordingSeams.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <ostream>

using foundation::RetornaCaminho;

// Readable failure messages for texts (found by argument-dependent lookup).
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Setup order matters: the temporary folder must exist before DefinePastaPrograma points at it,
// and APPDATA is saved before it is cleared so TearDown can restore it.
class ConfiguracaoTest : public ::testing::Test
{
protected:
    // Removed, with everything written under it, when the fixture is destroyed, so files from one
    // test never reach the next.
    QTemporaryDir tmp;
    // Ends with a separator so file names can be appended directly, and it is compared as is with
    // what DiretorioIni returns.
    QString programa;
    // An empty optional means APPDATA was unset, which differs from set to an empty value;
    // TearDown restores whichever it was.
    std::optional<QByteArray> appDataAntes;

    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        programa = tmp.filePath("programa/");
        ASSERT_TRUE(QDir().mkpath(programa));
        // Every function under test looks for VRAX.INI in this folder.
        foundation::DefinePastaPrograma(programa);
        if (qEnvironmentVariableIsSet("APPDATA"))
            appDataAntes = qgetenv("APPDATA");
        // Otherwise a real APPDATA could send DiretorioIni to a user copy; tests that want one set
        // it themselves.
        qunsetenv("APPDATA");
    }

    void TearDown() override
    {
        // An empty folder returns to the default, the application's folder, as the PastaPrograma
        // test shows.
        foundation::DefinePastaPrograma(QString());
        if (appDataAntes)
            qputenv("APPDATA", *appDataAntes);
        else
            qunsetenv("APPDATA");
    }

    // "%T" stands for the temporary folder.
    QString T(QString texto) const { return texto.replace("%T", tmp.path()); }

    // Writes the lines of [VRAX] as the host system does: Windows-1252, CR LF.
    void EscreveIni(const QString &pasta, const QString &linhas, const QString &nome = "VRAX.INI") const
    {
        // QFile does not create missing folders, so the folder is made first; a failed ASSERT here
        // returns from this helper only, not from the test.
        ASSERT_TRUE(QDir().mkpath(pasta));
        QFile f(pasta + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QStringEncoder encoder("windows-1252");
        // Example: "Ano=2016\n" becomes "[VRAX]\r\nAno=2016\r\n"; %T is replaced before line ends
        // are converted.
        const QString texto = QString("[VRAX]\n" + T(linhas)).replace("\n", "\r\n");
        // Opening write-only truncates, so rewriting a file replaces all of its content.
        f.write(encoder.encode(texto));
    }

    static QByteArray Conteudo(const QString &caminho)
    {
        QFile f(caminho);
        // A missing or unreadable file yields a marker that no EscreveIni output can equal, since
        // that output always starts with the section header.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }
};

// ---------------------------------------------------------------- RetornaCaminho

struct CasoCaminho {
    const char *nome;
    const char *ini;        // lines of [VRAX]; nullptr: no configuration file
    // Tried as given and in lower case, and both must give the same path.
    const char *codigo;
    const char *esperado;
};

// Upper-case LINUX keeps forward slashes; vrax_8 in the path is matched without regard to case
// when table paths are cut.
const char *const kLinux = "Servidor=srv\nSO_Servidor=LINUX\nCaminho_Base_Dados=/dados/vrax_8/CIDADE/\nAno=2016\n";
// Lower-case linux is treated as Windows: the appended parts end in backslashes while the
// configured part stays as written.
const char *const kLinuxMinusculo = "Servidor=srv\nSO_Servidor=linux\nCaminho_Base_Dados=/dados/VRAX_8/CIDADE/\nAno=2016\n";
// With no SO_Servidor line, Windows separators are used.
const char *const kWindows = "Servidor=srv\nCaminho_Base_Dados=C:\\VRAX_8\\CIDADE\\\nAno=2016\n";
// No Servidor line makes the paths local: Diretorio_Servidor is ignored and B and D both come from
// Caminho_Base_Dados.
const char *const kLocal = "Caminho_Base_Dados=%T/base/vrax_8/CID/\nDiretorio_Servidor=/rede/\nAno=2016\n";
// A local path written with backslashes comes back with forward slashes.
const char *const kLocalWindows = "Caminho_Base_Dados=C:\\VRAX_8\\CID\\\nAno=2016\n";

TEST_F(ConfiguracaoTest, RetornaCaminhoResolvesEveryCodeFromTheConfiguration)
{
    // Example: kLinux with TB takes /dados/vrax_8/CIDADE/, cuts it after vrax_8, writes that part
    // as VRAX_8, appends KELMOR/ and prefixes the server, giving srv:/dados/VRAX_8/KELMOR/.
    const CasoCaminho casos[] = {
        {"Linux server: year's database", kLinux, "B", "srv:/dados/vrax_8/CIDADE/ARQ2016/"},
        {"Linux server: tables cut after VRAX_8, in capitals", kLinux, "TB", "srv:/dados/VRAX_8/KELMOR/"},
        {"linux in lower case is no Linux", kLinuxMinusculo, "B", "srv:/dados/VRAX_8/CIDADE/ARQ2016\\"},
        {"linux in lower case is no Linux: tables", kLinuxMinusculo, "TB", "srv:/dados/VRAX_8\\KELMOR\\"},
        {"Windows server by default", kWindows, "B", "srv:C:\\VRAX_8\\CIDADE\\ARQ2016\\"},
        {"Windows server by default: tables", kWindows, "TB", "srv:C:\\VRAX_8\\KELMOR\\"},
        {"path without VRAX_8 is its own root",
         "Servidor=srv\nSO_Servidor=LINUX\nCaminho_Base_Dados=/base/\n", "TB", "srv:/base/KELMOR/"},
        {"tables folder with its separator",
         "Servidor=srv\nSO_Servidor=LINUX\nCaminho_Base_Dados_KELMOR=/k/\n", "TB", "srv:/k/KELMOR/"},
        {"tables folder without its separator",
         "Servidor=srv\nSO_Servidor=LINUX\nCaminho_Base_Dados_KELMOR=/k\n", "TB", "srv:/k/KELMOR/"},
        {"tables on their own server",
         "Servidor=srv\nServidorKELMOR=srvk\nSO_Servidor=LINUX\nCaminho_Base_Dados_KELMOR=/k\n", "TB",
         "srvk:/k/KELMOR/"},
        {"D takes Diretorio_Servidor as written",
         "Servidor=srv\nDiretorio_Servidor=/mnt/rede\nCaminho_Base_Dados=/x/\nAno=2016\n", "D", "/mnt/redeARQ2016/"},
        {"D never holds a backslash",
         "Servidor=srv\nDiretorio_Servidor=\\\\srv\\vrax\\\nAno=2016\n", "D", "//srv/vrax/ARQ2016/"},
        {"TD: blank Diretorio_Servidor_KELMOR falls back, letters kept",
         "Servidor=srv\nDiretorio_Servidor=%T/rede/Vrax_8/CIDADE/\nDiretorio_Servidor_KELMOR=   \n", "TD",
         "%T/rede/Vrax_8/KELMOR/"},
        {"TD: Diretorio_Servidor_KELMOR without separator",
         "Servidor=srv\nDiretorio_Servidor=%T/rede/\nDiretorio_Servidor_KELMOR=%T/outra\n", "TD", "%T/outra/KELMOR/"},
        {"TD: Diretorio_Servidor_KELMOR with separator",
         "Servidor=srv\nDiretorio_Servidor=%T/rede/\nDiretorio_Servidor_KELMOR=%T/outra/\n", "TD", "%T/outra/KELMOR/"},
        {"local: D", kLocal, "D", "%T/base/vrax_8/CID/ARQ2016/"},
        {"local: B is D", kLocal, "B", "%T/base/vrax_8/CID/ARQ2016/"},
        {"local: TD", kLocal, "TD", "%T/base/vrax_8/KELMOR/"},
        {"local: TB is TD", kLocal, "TB", "%T/base/vrax_8/KELMOR/"},
        {"local with Windows separators: B", kLocalWindows, "B", "C:/VRAX_8/CID/ARQ2016/"},
        {"local with Windows separators: TB", kLocalWindows, "TB", "C:/VRAX_8/KELMOR/"},
        {"no configuration file", nullptr, "B", "ARQ/"},
        {"unknown code", kLinux, "X", ""},
    };
    for (const CasoCaminho &c : casos) {
        SCOPED_TRACE(c.nome);
        // Removed first so that a case with a null ini really has no file, which gives ARQ/ alone.
        QFile::remove(programa + "VRAX.INI");
        if (c.ini)
            EscreveIni(programa, c.ini);
        const QString esperado = T(QString::fromUtf8(c.esperado));
        EXPECT_EQ(RetornaCaminho(c.codigo), esperado);
        EXPECT_EQ(RetornaCaminho(QString(c.codigo).toLower()), esperado);
    }
}

TEST_F(ConfiguracaoTest, TdIsCreatedOnlyWithAServer)
{
    EscreveIni(programa, "Servidor=srv\nDiretorio_Servidor=%T/rede/VRAX_8/CID/\n");
    EXPECT_EQ(RetornaCaminho("TD"), T("%T/rede/VRAX_8/KELMOR/"));
    EXPECT_TRUE(QDir(T("%T/rede/VRAX_8/KELMOR")).exists());
    // A second call on an existing folder returns the same path without error.
    EXPECT_EQ(RetornaCaminho("TD"), T("%T/rede/VRAX_8/KELMOR/"));   // existing: nothing to do

    // No Servidor line here, so the local TD path is only computed, and not even its topmost
    // folder is created.
    EscreveIni(programa, "Caminho_Base_Dados=%T/local/VRAX_8/CID/\n");
    EXPECT_EQ(RetornaCaminho("TD"), T("%T/local/VRAX_8/KELMOR/"));
    EXPECT_FALSE(QDir(T("%T/local")).exists());
}

TEST_F(ConfiguracaoTest, TdThatCannotBeCreatedRaisesItsMessageForTheCaller)
{
    // A file where a folder should be stops anyone, an administrator included.
    EscreveIni(T("%T/"), "", "ocupado");
    // ocupado is a plain file, so creating %T/ocupado/KELMOR/ fails whatever the user's rights.
    EscreveIni(programa, "Servidor=srv\nDiretorio_Servidor=%T/ocupado/\n");
    const QString mensagem = T("Não é possível criar o diretório: %T/ocupado/KELMOR/");
    // Records message boxes and end requests instead of showing them or ending the process.
    ui::RecordingSeams seams;
    try {
        RetornaCaminho("td");
        FAIL() << "no error";
    } catch (const platform::UserError &e) {
        EXPECT_EQ(e.text(), mensagem);
    }
    // The failure is only thrown; the throw itself shows no box and asks for no end.
    EXPECT_TRUE(seams.messages.empty());   // shown by whoever asked, once
    EXPECT_TRUE(seams.endRequests.empty());

    // A window that asked shows the text as it stands, not as a database problem.
    foundation::Protegido([] { RetornaCaminho("td"); });
    // Asserted so that the indexing below never reads from an empty list.
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(seams.messages[0].text, mensagem);
    EXPECT_EQ(seams.messages[0].icon, ui::Icon::Error);
    EXPECT_TRUE(seams.endRequests.empty());
}

TEST_F(ConfiguracaoTest, GaranteDiretorioCreatesWhatIsMissingOrSaysWhichFolderItCouldNot)
{
    EscreveIni(T("%T/"), "", "arquivo");
    // The cases run in order and build on each other: the second finds the folder the first made,
    // and %T/a already exists by then.
    const struct { const char *pasta; bool criada; } casos[] = {
        {"%T/a/b/c/", true},
        {"%T/a/b/c", true},        // existing: nothing to do
        {"%T/a", true},
        {"%T/arquivo/d/", false},  // a file where a folder should be
        {"%T/arquivo", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pasta);
        const QString pasta = T(c.pasta);
        try {
            foundation::GaranteDiretorio(pasta);
            EXPECT_TRUE(c.criada);
        } catch (const platform::UserError &e) {
            EXPECT_FALSE(c.criada);
            // The message names the folder exactly as passed, with or without its separator.
            EXPECT_EQ(e.text(), QStringLiteral("Não é possível criar o diretório: ") + pasta);
        }
        // Checked for both outcomes: created folders exist and blocked ones do not.
        EXPECT_EQ(QFileInfo(pasta).isDir(), c.criada);
    }
}

TEST_F(ConfiguracaoTest, ConfigurationIsReadAnewAtEveryCall)
{
    EscreveIni(programa, "Caminho_Base_Dados=/b/\nAno=2016\n");
    EXPECT_EQ(RetornaCaminho("D"), "/b/ARQ2016/");
    // The file has the same size, is written moments after the first, and has the key in lower
    // case, so getting 2017 shows that a fresh file is read again and that keys match without
    // regard to case.
    EscreveIni(programa, "Caminho_Base_Dados=/b/\nano=2017\n");
    EXPECT_EQ(RetornaCaminho("D"), "/b/ARQ2017/");
}

// A file that has not changed for a while is kept as read; any change to it,
// even one of the same size, a removal or a new file, is read at the next call.
TEST_F(ConfiguracaoTest, AnOldFileIsReadAgainWhenItChanges)
{
    // An hour in the past, old enough that the file counts as unchanged for a while.
    const QDateTime antigo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    const auto envelhece = [&](int segundos) {
        QFile f(programa + "VRAX.INI");
        // ReadWrite keeps the content, and setFileTime needs an open file.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(antigo.addSecs(segundos), QFileDevice::FileModificationTime));
    };
    // Each step changes one thing: a later time at the same size, the same time at a larger size,
    // removal (which gives ARQ/ as with no file), and a time older than before, which still counts
    // as a change.
    const struct {
        const char *nome;
        const char *ini;   // nullptr: the file removed
        int idade;         // seconds after `antigo`
        const char *esperado;
    } passos[] = {
        {"first read", "Caminho_Base_Dados=/b/\nAno=2016\n", 0, "/b/ARQ2016/"},
        {"same size, later time", "Caminho_Base_Dados=/b/\nAno=2017\n", 1, "/b/ARQ2017/"},
        {"same time, other size", "Caminho_Base_Dados=/bb/\nAno=2017\n", 1, "/bb/ARQ2017/"},
        {"removed", nullptr, 0, "ARQ/"},
        {"back with an older time", "Caminho_Base_Dados=/c/\nAno=2015\n", -60, "/c/ARQ2015/"},
    };
    for (const auto &p : passos) {
        SCOPED_TRACE(p.nome);
        if (p.ini) {
            EscreveIni(programa, p.ini);
            // Writing sets the modification time to now, so the age is set after every write.
            envelhece(p.idade);
        } else {
            ASSERT_TRUE(QFile::remove(programa + "VRAX.INI"));
        }
        EXPECT_EQ(RetornaCaminho("D"), p.esperado);
    }
}

TEST_F(ConfiguracaoTest, ConfigurationFileNameMatchesWithoutCase)
{
    EscreveIni(programa, "Caminho_Base_Dados=/b/\nAno=2016\n", "Vrax.ini");
    // Found although its name differs from VRAX.INI in case.
    EXPECT_EQ(RetornaCaminho("B"), "/b/ARQ2016/");
}

// ---------------------------------------------------------------- DiretorioIni

TEST_F(ConfiguracaoTest, DiretorioIniUsesTheUsersCopyOnlyWhenAskedAndPossible)
{
    // The copy is used only when TERMINAL_SERVICES is exactly S after blanks are trimmed and
    // APPDATA is not blank and lets the folder be made; otherwise the program folder is returned.
    const struct {
        const char *nome;
        const char *terminalServices;   // the line in the program folder's file
        const char *appData;            // nullptr: unset
        // True when DiretorioIni must return the user folder and a byte-identical copy must be
        // there.
        bool copiaDoUsuario;
    } casos[] = {
        {"no TERMINAL_SERVICES", "", "%T/u1", false},
        {"S with blanks around", "TERMINAL_SERVICES=  S \n", "%T/u2", true},
        {"lower-case s", "TERMINAL_SERVICES=s\n", "%T/u3", false},
        {"N", "TERMINAL_SERVICES=N\n", "%T/u4", false},
        {"APPDATA unset", "TERMINAL_SERVICES=S\n", nullptr, false},
        {"APPDATA blank", "TERMINAL_SERVICES=S\n", "   ", false},
        {"APPDATA with trailing separator", "TERMINAL_SERVICES=S\n", "%T/u5/", true},
        {"APPDATA under a file: copy impossible", "TERMINAL_SERVICES=S\n", "%T/programa/VRAX.INI/u", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets its own APPDATA folder, so a copy left by an earlier case cannot pass for
        // a new one.
        EscreveIni(programa, QString(c.terminalServices) + "Ano=2016\n");
        if (c.appData)
            qputenv("APPDATA", T(c.appData).toLocal8Bit());
        else
            qunsetenv("APPDATA");
        // cleanPath drops a trailing separator, so %T/u5/ and %T/u5 lead to the same user folder.
        const QString usuario = c.appData ? QDir::cleanPath(T(c.appData)) + "/Dornveld/VRAX_8/" : QString();

        EXPECT_EQ(foundation::DiretorioIni("VRAX.INI"), c.copiaDoUsuario ? usuario : programa);
        if (c.copiaDoUsuario) {
            EXPECT_EQ(Conteudo(usuario + "VRAX.INI"), Conteudo(programa + "VRAX.INI"));
        } else if (c.appData) {
            // When the copy is not used, none is made.
            EXPECT_FALSE(QFile::exists(usuario + "VRAX.INI"));
        }
    }
}

TEST_F(ConfiguracaoTest, UsersCopyIsMadeOnceAndNeverRefreshed)
{
    const QString usuario = T("%T/perfil/Dornveld/VRAX_8/");
    qputenv("APPDATA", T("%T/perfil").toLocal8Bit());
    EscreveIni(programa, "TERMINAL_SERVICES=S\nCaminho_Base_Dados=/b/\nAno=2016\n");
    EXPECT_EQ(RetornaCaminho("D"), "/b/ARQ2016/");
    const QByteArray copia = Conteudo(usuario + "VRAX.INI");

    EscreveIni(programa, "TERMINAL_SERVICES=S\nCaminho_Base_Dados=/b/\nAno=2017\n");
    EXPECT_EQ(foundation::DiretorioIni("VRAX.INI"), usuario);
    // Later calls read the user copy, so the program file's 2017 is never seen and the copy stays
    // as it was first made.
    EXPECT_EQ(RetornaCaminho("D"), "/b/ARQ2016/");
    EXPECT_EQ(Conteudo(usuario + "VRAX.INI"), copia);
}

TEST_F(ConfiguracaoTest, UsersCopyUnderAnotherCaseIsTheCopy)
{
    const QString usuario = T("%T/perfil/Dornveld/VRAX_8/");
    qputenv("APPDATA", T("%T/perfil").toLocal8Bit());
    EscreveIni(programa, "TERMINAL_SERVICES=S\nAno=2016\n", "vrax.ini");
    EscreveIni(usuario, "Caminho_Base_Dados=/meu/\nAno=2015\n", "Vrax.Ini");

    EXPECT_EQ(foundation::DiretorioIni("VRAX.INI"), usuario);
    // The values come from the user copy, not the program's file.
    EXPECT_EQ(RetornaCaminho("B"), "/meu/ARQ2015/");
    // No second copy is written beside the one found under another case.
    EXPECT_EQ(QDir(usuario).entryList(QDir::Files), QStringList{"Vrax.Ini"});
}

// ---------------------------------------------------------------- the rest

TEST_F(ConfiguracaoTest, LeVariavelAmbienteGivesEmptyWhenUnsetOrEmpty)
{
    // Backslashes and a non-ASCII letter must come back unchanged.
    qputenv("RURAD_TESTE_VARIAVEL", "C:\\Users\\joão");
    EXPECT_EQ(foundation::LeVariavelAmbiente("RURAD_TESTE_VARIAVEL"), "C:\\Users\\joão");
    qputenv("RURAD_TESTE_VARIAVEL", "");
    // Set but empty reads the same as unset.
    EXPECT_EQ(foundation::LeVariavelAmbiente("RURAD_TESTE_VARIAVEL"), QString());
    qunsetenv("RURAD_TESTE_VARIAVEL");
    EXPECT_EQ(foundation::LeVariavelAmbiente("RURAD_TESTE_VARIAVEL"), QString());
}

TEST_F(ConfiguracaoTest, PastaProgramaEndsWithASeparator)
{
    // A separator is appended when it is missing.
    foundation::DefinePastaPrograma("/opt/rurad");
    EXPECT_EQ(foundation::PastaPrograma(), "/opt/rurad/");
    // An empty folder restores the default, the application's folder plus a separator.
    foundation::DefinePastaPrograma(QString());
    EXPECT_EQ(foundation::PastaPrograma(), QCoreApplication::applicationDirPath() + "/");
}

} // namespace
