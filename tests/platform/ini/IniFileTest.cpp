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

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(path);
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Non-blank lines of a Windows-1252 file with CR LF line ends.
QStringList legacyLines(const QByteArray &bytes)
{
    QStringDecoder decoder("windows-1252");
    QStringList lines = QString(decoder.decode(bytes)).split(QStringLiteral("\r\n"));
    lines.removeAll(QString());
    return lines;
}

class IniFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const QString &name = QStringLiteral("TESTE.INI")) const { return dir.filePath(name); }
};

// ---------------------------------------------------------------- reading

struct ReadCase {
    const char *name;
    QByteArray file;
    const char *section;
    const char *key;
    const char *expected;   // nullptr: the default
};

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
        {"UTF-8 after a BOM", "\xEF\xBB\xBF[S]\r\nk=\xC3\xA7\xE2\x80\x93\r\n", "S", "k", "ç–"},
        {"line feeds only", "[S]\nk=1\nm=2\n", "S", "m", "2"},
        {"last line without line end", "[S]\r\nk=fim", "S", "k", "fim"},
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path(), c.file);
        const ini::IniFile file(path());
        const QString expected = c.expected ? QString::fromUtf8(c.expected) : QStringLiteral("<padrão>");
        EXPECT_EQ(file.readString(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                  QStringLiteral("<padrão>")),
                  expected);
    }
}

TEST_F(IniFileTest, MissingFileGivesTheDefaultAndIsNotCreated)
{
    const ini::IniFile file(path());
    EXPECT_EQ(file.readString("S", "k", "x"), "x");
    EXPECT_EQ(file.readString("S", "k"), QString());
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(IniFileTest, FileNameMatchesWithoutRegardToCase)
{
    writeBytes(path("vrax.ini"), "[VRAX]\r\nAno=2016\r\n");
    ini::IniFile file(path("VRAX.INI"));
    EXPECT_EQ(file.readString("VRAX", "Ano"), "2016");

    file.writeString("VRAX", "Ano", "2017");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"vrax.ini"});
    EXPECT_EQ(legacyLines(readBytes(path("vrax.ini"))), (QStringList{"[VRAX]", "Ano=2017"}));
}

TEST_F(IniFileTest, FileThatCannotBeReadGivesAnError)
{
    // A folder in the file's place cannot be read, whoever runs the test.
    ASSERT_TRUE(QDir(dir.path()).mkdir("PASTA.INI"));
    try {
        ini::IniFile file(path("PASTA.INI"));
        FAIL() << "no error";
    } catch (const ini::Error &e) {
        EXPECT_TRUE(e.text().startsWith("Não foi possível ler o arquivo \"" + path("PASTA.INI") + "\""))
            << qPrintable(e.text());
    }
}

// ---------------------------------------------------------------- writing

TEST_F(IniFileTest, WriteKeepsEverythingElseInItsPlaceAndEncoding)
{
    writeBytes(path(), "; configura\xE7\xF5" "es do m\xF3" "dulo\r\n"
                       "[PCEPB]\r\n"
                       "NOME = Jos\xE9\r\n"
                       "CPF=123\r\n"
                       "cpf=999\r\n"
                       "[Outra]\r\n"
                       "X=C:\\dados\\ \"q\"\r\n");
    ini::IniFile file(path());
    file.writeString("pcepb", "Cpf", "456");
    file.writeString("PCEPB", "CAMINHO", "/home/contábil – 2016");
    file.writeString("NOVA", "K", "v");

    // Every other line keeps its bytes: the blanks of "NOME = José", the
    // later duplicate's value and spelling; the new key ends its section.
    const QByteArray bytes = readBytes(path());
    EXPECT_EQ(legacyLines(bytes), (QStringList{"; configurações do módulo", "[PCEPB]", "NOME = José",
                                               "CPF=456", "cpf=999", "CAMINHO=/home/contábil – 2016",
                                               "[Outra]", "X=C:\\dados\\ \"q\"", "[NOVA]", "K=v"}));
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_TRUE(bytes.contains("CAMINHO=/home/cont\xE1" "bil \x96 2016\r\n"));
    EXPECT_EQ(file.readString("PCEPB", "CPF"), "456");
    EXPECT_EQ(ini::IniFile(path()).readString("Pcepb", "caminho"), "/home/contábil – 2016");
}

TEST_F(IniFileTest, Utf8FileStaysUtf8WithItsBomAndLineEnds)
{
    writeBytes(path(), "\xEF\xBB\xBF[S]\nA=\xC3\xA7\n");
    ini::IniFile file(path());
    file.writeString("S", "B", "–ő");

    const QByteArray bytes = readBytes(path());
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF[S]\nA=\xC3\xA7\nB=\xE2\x80\x93\xC5\x91\n")) << bytes.toHex().data();
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_EQ(ini::IniFile(path()).readString("S", "A"), "ç");
}

TEST_F(IniFileTest, NewFileIsWindows1252WithWindowsLineEnds)
{
    ini::IniFile file(path());
    file.writeString("RURAD_2014", "PNLERRO", "ç");
    file.writeInteger("RURAD_2014", "Percentual", -70);
    EXPECT_EQ(readBytes(path()), QByteArray("[RURAD_2014]\r\nPNLERRO=\xE7\r\nPercentual=-70\r\n"));
}

TEST_F(IniFileTest, WriteKeepsKeysThatAnotherProgramWroteMeanwhile)
{
    writeBytes(path(), "[S]\r\nk=1\r\n");
    ini::IniFile file(path());
    writeBytes(path(), "[S]\r\nk=1\r\noutro=2\r\n");

    file.writeString("S", "k", "3");
    EXPECT_EQ(legacyLines(readBytes(path())), (QStringList{"[S]", "k=3", "outro=2"}));
    EXPECT_EQ(file.readString("S", "outro"), "2");
}

TEST_F(IniFileTest, ValueThatCannotBeStoredIsRefusedAndTheFileKept)
{
    const QByteArray original = "[S]\r\nk=1\r\n";
    const struct {
        const char *name;
        QString value;
    } cases[] = {
        {"line feed", "a\n[T]"},
        {"carriage return", "a\rb"},
        {"character outside Windows-1252", "Ő"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path(), original);
        ini::IniFile file(path());
        try {
            file.writeString("S", "k", c.value);
            ADD_FAILURE() << "no error";
        } catch (const ini::Error &e) {
            EXPECT_TRUE(e.text().contains("a chave k da seção [S]")) << qPrintable(e.text());
            EXPECT_TRUE(e.text().endsWith("O arquivo não foi alterado.")) << qPrintable(e.text());
        }
        EXPECT_EQ(readBytes(path()), original);
        EXPECT_EQ(file.readString("S", "k"), "1");
    }
}

TEST_F(IniFileTest, FileThatCannotBeReplacedGivesAnErrorAndStaysIntact)
{
    // A folder closed to writing stops only a user without administrator
    // rights; a name so long that no temporary file fits beside it stops anyone.
    const QString readOnly = dir.filePath("ro");
    ASSERT_TRUE(QDir().mkdir(readOnly));
    writeBytes(readOnly + "/TESTE.INI", "[S]\r\nk=1\r\n");
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QStringList paths{QString(250, u'x') + ".INI"};
    for (QString &p : paths)
        p = dir.filePath(p);
    if (::access(QFile::encodeName(readOnly).constData(), W_OK) != 0)
        paths << readOnly + "/TESTE.INI";

    for (const QString &p : paths) {
        SCOPED_TRACE(qPrintable(p));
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
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace
