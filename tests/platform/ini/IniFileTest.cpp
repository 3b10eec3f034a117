/*
 * Tests ini::IniFile against real files in a temporary folder. Each case writes raw bytes with
 * writeBytes, opens an IniFile on that path, and then either reads with readString or changes the
 * file with writeString or writeInteger. It then compares the returned text, or the bytes read
 * back with readBytes. Reading must match section and key names without regard to case, take the
 * first of duplicates, and trim values without any quote or comment handling. Bytes are decoded as
 * Windows-1252 unless a UTF-8 BOM leads. Writing must change only the line concerned and keep the
 * file's encoding and line ends; whatever cannot be stored or read back faithfully is refused with
 * ini::Error, and the file is left byte for byte as it was.
 */
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#include <unistd.h>

// Readable failure messages for texts (found by argument-dependent lookup).
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The ASSERTs here return only from this helper, not from the calling test, but a failure is still
// recorded against that test.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(path);
    // Comparing the count written with the size catches a short write that would leave a truncated
    // file for the case.
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file gives a marker text rather than empty bytes, so an expectation
    // about a file's contents cannot be met by a file that is gone.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Non-blank lines of a Windows-1252 file with CR LF line ends.
QStringList legacyLines(const QByteArray &bytes)
{
    // Windows-1252 maps each byte to one character, so the lines can be compared with ordinary
    // texts.
    QStringDecoder decoder("windows-1252");
    // Only CR LF splits, so a lone LF or CR stays inside a line and makes the comparison fail
    // visibly.
    QStringList lines = QString(decoder.decode(bytes)).split(QStringLiteral("\r\n"));
    // Empty entries are dropped: the one after the final CR LF and any blank lines. For example,
    // "[S]\r\nk=1\r\n" splits into "[S]", "k=1" and "", and two lines are kept.
    lines.removeAll(QString());
    return lines;
}

// Each test gets a fresh temporary folder, which is removed with its contents when the fixture is
// destroyed.
class IniFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const QString &name = QStringLiteral("TESTE.INI")) const { return dir.filePath(name); }
};

// ---------------------------------------------------------------- reading

struct ReadCase {
    // Shown through SCOPED_TRACE, so a failure names its case.
    const char *name;
    QByteArray file;
    const char *section;
    const char *key;
    const char *expected;   // nullptr: the default
};

// Every case overwrites the same path and then builds a new IniFile, so nothing read in one case
// carries into the next.
TEST_F(IniFileTest, ReadsTheWayTheWindowsProfileFunctionsDo)
{
    const ReadCase cases[] = {
        {"section and key in other case", "[vrax]\r\nANO=2016\r\n", "VRAX", "Ano", "2016"},
        {"first of duplicate keys", "[S]\r\nk=1\r\nK=2\r\n", "S", "k", "1"},
        {"first of keys in a repeated section", "[S]\r\na=1\r\n[s]\r\na=2\r\nb=3\r\n", "S", "a", "1"},
        {"key of a repeated section", "[S]\r\na=1\r\n[s]\r\na=2\r\nb=3\r\n", "S", "b", "3"},
        {"blanks around key and value", "[S]\r\n  k \t=   valor com  blanks \t \r\n", "S", "k", "valor com  blanks"},
        {"double quotes kept", "[S]\r\nk=\"a b\"\r\n", "S", "k", "\"a b\""},
        {"single quotes kept", "[S]\r\nk='x'\r\n", "S", "k", "'x'"},
        {"backslashes kept", "[S]\r\nk=C:\\dados\\n\\t\\\r\n", "S", "k", "C:\\dados\\n\\t\\"},
        {"no multi-line value", "[S]\r\nk=<<<FIM\r\nlinha\r\nFIM\r\n", "S", "k", "<<<FIM"},
        {"no list splitting, no inline comment", "[S]\r\nk=a,b;c # d\r\n", "S", "k", "a,b;c # d"},
        {"empty value is a value", "[S]\r\nk=\r\n", "S", "k", ""},
        {"blank value is empty", "[S]\r\nk=   \r\n", "S", "k", ""},
        {"missing key", "[S]\r\nk=1\r\n", "S", "outra", nullptr},
        {"missing section", "[S]\r\nk=1\r\n", "T", "k", nullptr},
        {"key of another section", "[S]\r\nk=1\r\n[T]\r\n", "T", "k", nullptr},
        {"Windows-1252 bytes", "[S]\r\nk=A\xE7\x96\x42\r\n", "S", "k", "Aç–B"},
        {"Windows-1252 section name", "[A\xC7\xC3O]\r\nk=1\r\n", "AÇÃO", "k", "1"},
        {"byte Windows-1252 leaves undefined", "[S]\r\nk=a\x81z\r\n", "S", "k", "a\xC2\x81z"},
        {"UTF-8 after a BOM", "\xEF\xBB\xBF[S]\r\nk=\xC3\xA7\xE2\x80\x93\r\n", "S", "k", "ç–"},
        {"line feeds only", "[S]\nk=1\nm=2\n", "S", "m", "2"},
        {"last line without line end", "[S]\r\nk=fim", "S", "k", "fim"},
        // Encoded with a stand-in byte, such a name matched the key of that byte.
        {"key name outside Windows-1252", "[S]\r\n\x1A=1\r\n?=2\r\nO=3\r\n", "S", "Ő", nullptr},
        {"section name outside Windows-1252", "[\x1A]\r\nk=1\r\n[?]\r\nk=2\r\n[O]\r\nk=3\r\n", "Ő", "k", nullptr},
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path(), c.file);
        const ini::IniFile file(path());
        // A missing key is expected to give the marker passed as default, which tells it apart
        // from a key whose value is empty.
        const QString expected = c.expected ? QString::fromUtf8(c.expected) : QStringLiteral("<padrão>");
        EXPECT_EQ(file.readString(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                  QStringLiteral("<padrão>")),
                  expected);
    }

    // A value of a UTF-8 file may itself start with the bytes of a BOM.
    writeBytes(path(), "\xEF\xBB\xBF[S]\r\nk=\xEF\xBB\xBFx\r\n");
    // Only the BOM at the start of the file is dropped; the same bytes after "k=" are decoded as
    // U+FEFF and kept in the value.
    EXPECT_EQ(ini::IniFile(path()).readString("S", "k"), QString(QChar(0xFEFF)) + u'x');
}

TEST_F(IniFileTest, MissingFileGivesTheDefaultAndIsNotCreated)
{
    // Constructing on a path that does not exist does not throw.
    const ini::IniFile file(path());
    EXPECT_EQ(file.readString("S", "k", "x"), "x");
    // With no default given, a missing key gives an empty QString.
    EXPECT_EQ(file.readString("S", "k"), QString());
    // Reading must not create the file as a side effect.
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(IniFileTest, FileNameMatchesWithoutRegardToCase)
{
    // The file exists only under a lower-case name, and it is opened below through an upper-case
    // one.
    writeBytes(path("vrax.ini"), "[VRAX]\r\nAno=2016\r\n");
    ini::IniFile file(path("VRAX.INI"));
    EXPECT_EQ(file.readString("VRAX", "Ano"), "2016");

    file.writeString("VRAX", "Ano", "2017");
    // The write must go to the existing file rather than create a second one under the name passed
    // in.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"vrax.ini"});
    EXPECT_EQ(legacyLines(readBytes(path("vrax.ini"))), (QStringList{"[VRAX]", "Ano=2017"}));
}

TEST_F(IniFileTest, FileThatCannotBeReadGivesAnError)
{
    // A folder in the file's place cannot be read, whoever runs the test.
    ASSERT_TRUE(QDir(dir.path()).mkdir("PASTA.INI"));
    // The constructor itself must throw, so the file is read when the IniFile is made; FAIL is
    // reached only when nothing is thrown.
    try {
        ini::IniFile file(path("PASTA.INI"));
        FAIL() << "no error";
    } catch (const ini::Error &e) {
        // Only the start of the message is fixed here: the quoted path as given to the
        // constructor.
        EXPECT_TRUE(e.text().startsWith("Não foi possível ler o arquivo \"" + path("PASTA.INI") + "\""))
            << qPrintable(e.text());
    }
}

// ---------------------------------------------------------------- writing

TEST_F(IniFileTest, WriteKeepsEverythingElseInItsPlaceAndEncoding)
{
    // The literals are split after hex escapes because a hex escape takes every following hex
    // digit, and "e" and "d" are hex digits.
    writeBytes(path(), "; configura\xE7\xF5" "es do m\xF3" "dulo\r\n"
                       "[PCEPB]\r\n"
                       "NOME = Jos\xE9\r\n"
                       "CPF=123\r\n"
                       "cpf=999\r\n"
                       "[Outra]\r\n"
                       "X=C:\\dados\\ \"q\"\r\n");
    ini::IniFile file(path());
    // Matched regardless of case, only the first of the duplicates CPF and cpf changes, and it
    // keeps its spelling "CPF".
    file.writeString("pcepb", "Cpf", "456");
    // A key not yet in the section is added after the section's last line, before the next section
    // starts.
    file.writeString("PCEPB", "CAMINHO", "/home/contábil – 2016");
    // A section that does not exist is added at the end of the file, followed by its key.
    file.writeString("NOVA", "K", "v");

    // Every other line keeps its bytes: the blanks of "NOME = José", the
    // later duplicate's value and spelling; the new key ends its section.
    const QByteArray bytes = readBytes(path());
    EXPECT_EQ(legacyLines(bytes), (QStringList{"; configurações do módulo", "[PCEPB]", "NOME = José",
                                               "CPF=456", "cpf=999", "CAMINHO=/home/contábil – 2016",
                                               "[Outra]", "X=C:\\dados\\ \"q\"", "[NOVA]", "K=v"}));
    // Every LF must belong to a CR LF, so the new lines take the file's CR LF ends.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    // The new value is stored in the file's one-byte encoding, one byte for each accented letter
    // and for the dash.
    EXPECT_TRUE(bytes.contains("CAMINHO=/home/cont\xE1" "bil \x96 2016\r\n"));
    // The same object sees its own write without being reopened.
    EXPECT_EQ(file.readString("PCEPB", "CPF"), "456");
    // A fresh reader using other case gets the same text back, so the stored bytes decode to what
    // was written.
    EXPECT_EQ(ini::IniFile(path()).readString("Pcepb", "caminho"), "/home/contábil – 2016");
}

// Another program's value goes back as it came, the bytes Windows-1252 leaves
// undefined included; accents and the euro take their one byte each.
TEST_F(IniFileTest, ValueReadIsWrittenBackWithTheSameBytes)
{
    // The value mixes accented letters, bytes Windows-1252 leaves undefined, and the euro byte.
    writeBytes(path(), "[S]\r\nk=Jo\xE3o \x81\x9D \x80\r\n");
    ini::IniFile file(path());
    const QString read = file.readString("S", "k");
    // Each undefined byte comes back as the character with the same code, which lets it be encoded
    // back to the same byte.
    EXPECT_EQ(read, QString::fromUtf8("João \xC2\x81\xC2\x9D €"));
    file.writeString("S", "copy", read + QStringLiteral(" – ç"));
    // The whole file is compared, so the original line is unchanged and the new key is appended
    // after it with CR LF.
    EXPECT_EQ(readBytes(path()), QByteArray("[S]\r\nk=Jo\xE3o \x81\x9D \x80\r\n"
                                            "copy=Jo\xE3o \x81\x9D \x80 \x96 \xE7\r\n"));
    EXPECT_EQ(ini::IniFile(path()).readString("S", "copy"), read + QStringLiteral(" – ç"));
}

TEST_F(IniFileTest, Utf8FileStaysUtf8WithItsBomAndLineEnds)
{
    // A UTF-8 file with a BOM and LF-only line ends.
    writeBytes(path(), "\xEF\xBB\xBF[S]\nA=\xC3\xA7\n");
    ini::IniFile file(path());
    // A character outside Windows-1252 is accepted in a UTF-8 file, unlike in the refusal cases
    // below.
    file.writeString("S", "B", "–ő");

    const QByteArray bytes = readBytes(path());
    // The new line is UTF-8, ends with LF alone, and follows A; the hex dump shows the exact bytes
    // on failure.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF[S]\nA=\xC3\xA7\nB=\xE2\x80\x93\xC5\x91\n")) << bytes.toHex().data();
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_EQ(ini::IniFile(path()).readString("S", "A"), "ç");
}

TEST_F(IniFileTest, NewFileIsWindows1252WithWindowsLineEnds)
{
    // Writing to a file that does not exist creates it.
    ini::IniFile file(path());
    file.writeString("RURAD_2014", "PNLERRO", "ç");
    // writeInteger stores the number as decimal text, sign included.
    file.writeInteger("RURAD_2014", "Percentual", -70);
    // A new file gets no BOM, uses CR LF line ends, and stores one byte per character.
    EXPECT_EQ(readBytes(path()), QByteArray("[RURAD_2014]\r\nPNLERRO=\xE7\r\nPercentual=-70\r\n"));
}

TEST_F(IniFileTest, WriteKeepsKeysThatAnotherProgramWroteMeanwhile)
{
    writeBytes(path(), "[S]\r\nk=1\r\n");
    ini::IniFile file(path());
    // Another writer adds a key after this IniFile has read the file.
    writeBytes(path(), "[S]\r\nk=1\r\noutro=2\r\n");

    // The write must start from the file as it now is, not from what was read at construction, or
    // outro would be dropped.
    file.writeString("S", "k", "3");
    EXPECT_EQ(legacyLines(readBytes(path())), (QStringList{"[S]", "k=3", "outro=2"}));
    // After writing, the object also sees the key added by the other writer.
    EXPECT_EQ(file.readString("S", "outro"), "2");
}

TEST_F(IniFileTest, ValueThatCannotBeStoredIsRefusedAndTheFileKept)
{
    const QByteArray original = "[S]\r\nk=1\r\n";
    const struct {
        const char *name;
        QString section, key, value;
    } cases[] = {
        {"line feed", "S", "k", "a\n[T]"},
        {"carriage return", "S", "k", "a\rb"},
        {"character outside Windows-1252", "S", "k", "Ő"},
        // Names that would read back as other names, or as none.
        {"section name with ']'", "S]x", "k", "1"},
        {"empty section name", "", "k", "1"},
        {"key name with '='", "S", "k=2", "1"},
        {"key name with blanks around it", "S", " k", "1"},
        {"key name that starts a comment", "S", ";k", "1"},
        {"key name that starts a section", "S", "[k", "1"},
    };
    // Each case restores the file and opens a new IniFile, so an earlier case cannot affect a
    // later one.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path(), original);
        ini::IniFile file(path());
        try {
            // Every case must throw before anything reaches the file.
            file.writeString(c.section, c.key, c.value);
            ADD_FAILURE() << "no error";
        } catch (const ini::Error &e) {
            EXPECT_TRUE(e.text().startsWith("Não foi possível gravar o arquivo \"" + path() + "\""))
                << qPrintable(e.text());
            // The message names the key and the section exactly as they were passed.
            EXPECT_TRUE(e.text().contains(QStringLiteral("a chave %1 da seção [%2]").arg(c.key, c.section)))
                << qPrintable(e.text());
            EXPECT_TRUE(e.text().endsWith("O arquivo não foi alterado.")) << qPrintable(e.text());
        }
        // Both the bytes on disk and the object's own view must be unchanged after the refusal.
        EXPECT_EQ(readBytes(path()), original);
        EXPECT_EQ(file.readString("S", "k"), "1");
    }
}

QString fixture(const char *name)
{
    // RURAD_FIXTURES_DIR must expand to a string literal, since it is joined to "/ini/" by literal
    // concatenation; the build has to define it.
    return QStringLiteral(RURAD_FIXTURES_DIR "/ini/") + QString::fromLatin1(name);
}

// Files the INI reader reads otherwise than they say: a write through it lost
// whatever it had not read. Such a file is left as it is.
TEST_F(IniFileTest, FileThatCannotBeReadFaithfullyIsNeverWritten)
{
    // Each reason is the whole text that must follow the colon in the message.
    const struct {
        const char *file;
        const char *reason;
    } cases[] = {
        {"nul.ini", "o arquivo contém um byte nulo, e não é um arquivo de texto"},
        {"utf16.ini", "o arquivo está em UTF-16, e só se gravam arquivos em Windows-1252 ou UTF-8"},
        {"secao_aberta.ini", "a linha 3 abre uma seção com \"[\" sem fechá-la com \"]\""},
        {"utf8_nome_invalido.ini", "o nome na linha 3 não é texto UTF-8, a codificação do arquivo"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        QFile source(fixture(c.file));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QByteArray original = source.readAll();
        writeBytes(path(), original);
        ini::IniFile file(path());
        // Two keys are tried, so the refusal does not depend on which key is written.
        for (const char *key : {"Ano", "NOVA"}) {
            try {
                file.writeString("VRAX", key, "2017");
                ADD_FAILURE() << "no error";
            } catch (const ini::Error &e) {
                // The whole message is compared: the quoted path, a colon, the reason, a period,
                // then on a new line the sentence saying the file was not changed.
                EXPECT_EQ(e.text(), QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.\n"
                                                   "O arquivo não foi alterado.")
                                        .arg(path(), QString::fromUtf8(c.reason)));
            }
            // Checked after each attempt, so the first refusal must not leave the file changed
            // either.
            EXPECT_EQ(readBytes(path()), original);
        }
    }
}

TEST_F(IniFileTest, WriteChangesOneLineAndKeepsCommentsOddLinesAndRepeatedSections)
{
    QFile source(fixture("vrax.ini"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    writeBytes(path(), source.readAll());
    ini::IniFile file(path());
    file.writeString("VRAX", "ANO", "2017");           // its first line, in the first [VRAX]
    file.writeString("Vrax", "Servidor", "srv");       // the blanks before '=' stay
    file.writeString("VRAX", "dll", "gds32.dll");      // where it is, in the repeated [vrax]
    file.writeString("VRAX", "SO_Servidor", "LINUX");  // a new key ends the first [VRAX]

    // The whole file is compared: the line without '=', the '#' comment, the blank line before
    // [RURAD] and the repeated section's ano=2099 stay; only the first ANO counts. The new key
    // goes before that blank line.
    EXPECT_EQ(readBytes(path()), QByteArray("; Configura\xE7\xE3o do VRAX\r\n"
                                            "[VRAX]\r\n"
                                            "Ano=2017\r\n"
                                            "Servidor =srv\r\n"
                                            "Caminho_Base_Dados=C:\\VRAX_8\\CIDADE\\\r\n"
                                            "  linha sem igual\r\n"
                                            "# coment\xE1rio no meio\r\n"
                                            "TERMINAL_SERVICES= S \r\n"
                                            "SO_Servidor=LINUX\r\n"
                                            "\r\n"
                                            "[RURAD]\r\n"
                                            "PNLERRO=70\r\n"
                                            "[vrax]\r\n"
                                            "DLL=gds32.dll\r\n"
                                            "ano=2099\r\n"));
    const ini::IniFile again(path());
    EXPECT_EQ(again.readString("VRAX", "Ano"), "2017");
    EXPECT_EQ(again.readString("VRAX", "DLL"), "gds32.dll");
    // Blanks around the value of "TERMINAL_SERVICES= S " are trimmed on reading.
    EXPECT_EQ(again.readString("VRAX", "TERMINAL_SERVICES"), "S");
    EXPECT_EQ(again.readString("RURAD", "PNLERRO"), "70");
}

TEST_F(IniFileTest, FileThatCannotBeReplacedGivesAnErrorAndStaysIntact)
{
    // A folder closed to writing stops only a user without administrator
    // rights; a name so long that no temporary file fits beside it stops anyone.
    const QString readOnly = dir.filePath("ro");
    ASSERT_TRUE(QDir().mkdir(readOnly));
    writeBytes(readOnly + "/TESTE.INI", "[S]\r\nk=1\r\n");
    // Owner read and execute only: names in the folder can no longer be created or renamed, though
    // the existing file stays writable.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // 250 characters plus ".INI" make a 254-character name, which can still be created itself.
    QStringList paths{QString(250, u'x') + ".INI"};
    for (QString &p : paths)
        p = dir.filePath(p);
    // Where the process can still write to the closed folder, as an administrator can, that case
    // is left out.
    if (::access(QFile::encodeName(readOnly).constData(), W_OK) != 0)
        paths << readOnly + "/TESTE.INI";

    for (const QString &p : paths) {
        SCOPED_TRACE(qPrintable(p));
        // Overwriting an existing file needs only that file's own permission, so this also
        // succeeds inside the closed folder.
        writeBytes(p, "[S]\r\nk=1\r\n");
        ini::IniFile file(p);
        try {
            file.writeString("S", "k", "2");
            ADD_FAILURE() << "no error";
        } catch (const ini::Error &e) {
            EXPECT_TRUE(e.text().startsWith("Não foi possível gravar o arquivo \"" + p + "\""))
                << qPrintable(e.text());
        }
        EXPECT_EQ(readBytes(p), QByteArray("[S]\r\nk=1\r\n"));
        EXPECT_EQ(file.readString("S", "k"), "1");
    }
    // Write permission is given back so that QTemporaryDir can remove the folder.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace
