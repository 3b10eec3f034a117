/*
 * Checks the XML data-packet reader and writer, both on plain Packet values (writePacketFile,
 * readPacketFile, parsePacket, packetBytes) and on a DataSet (savePacket, loadPacket). Each test
 * writes into the fixture's own temporary directory, reads the result back, and compares it with
 * expectSamePacket or checks the raw bytes. Hand-made byte strings drive the tolerance,
 * malformed-input and size-limit cases. Every refusal must be a PacketError whose text names the
 * file and the fault. A failed write must leave either no file or the old file byte for byte, and
 * a failed load must leave the DataSet as it was.
 */
#include "LocalZone.h"

#include "platform/data/DataPacket.h"
#include "platform/data/DataSet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace data;

namespace {

// Builds the QString from UTF-8 explicitly, so expected texts with accents and dashes compare as
// the same characters the reader produced.
QString u8(const char *s) { return QString::fromUtf8(s); }

class DataPacketFiles : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Returns the full path so a case can hand it to the reader and later look for it in the error
    // text. WriteOnly truncates an existing file, so a loop that reuses one name sees only the
    // current case's bytes. A failed open records a test failure but still returns the name.
    QString writeBytes(const QString &name, const QByteArray &bytes) const
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    // Returns raw bytes rather than decoded text, so tests can check the exact encoding and
    // escaping the writer produced.
    QByteArray readBytes(const QString &name) const
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QTemporaryDir m_dir;
};

// decimals and required keep PacketField's defaults; callers set them afterwards, as
// everyKindPacket does for VALOR and CODIGO.
PacketField field(const char *name, const char *type, int width = 0, const char *subType = "")
{
    PacketField f;
    f.name = QString::fromLatin1(name);
    f.fieldType = QString::fromLatin1(type);
    f.width = width;
    f.subType = QString::fromLatin1(subType);
    return f;
}

// Nine fields cover each field type in use, and three rows mix awkward values with nulls. Row 1
// holds markup characters, CR LF and a tab, a negative amount (-123456 at scale 2, that is
// -1234.56) and a timestamp with milliseconds. Row 3 holds -2.5e-300, which a double read back
// must reproduce exactly.
Packet everyKindPacket()
{
    Packet p;
    p.fields = {field("DESCRICAO", "string", 60), field("CODIGO", "string", 10, "FixedChar"),
                field("SOLUCAO", "bin.hex", 0, "Text"), field("SEQ", "i4"), field("VALOR", "fixed", 15),
                field("DATA", "date"), field("MOMENTO", "dateTime"), field("ATIVO", "boolean"),
                field("TAXA", "r8")};
    // Index 4 is VALOR, so its scale of 2 matches the fb::Decimal values given to it in the rows.
    p.fields[4].decimals = 2;
    // Index 1 is CODIGO; the byte-level test expects this flag written as required="true".
    p.fields[1].required = true;
    const QString tricky = u8("Ação – “aspas” \"duplas\" & <tag> 'simples'\r\nsegunda linha\tcom tab");
    p.rows.push_back({tricky, QStringLiteral("0123"), u8("Corrija o cadastro\r\nno VRAX"), qint64(-7),
                      fb::Decimal(-123456, 2), QDate(2014, 1, 31),
                      QDateTime(QDate(2014, 12, 1), QTime(23, 5, 9, 123)), true, 0.1});
    // An empty text and a null text are different values; so are 0 and null.
    p.rows.push_back({QString(""), QStringLiteral("9"), fb::Value(), qint64(0), fb::Value(), fb::Value(),
                      fb::Value(), false, fb::Value()});
    // Row 3 turns row 2 around: the memo is an empty text where row 2 had null, and VALOR is zero
    // at scale 2 rather than null.
    p.rows.push_back({fb::Value(), QStringLiteral("1"), QString(""), fb::Value(), fb::Decimal(0, 2),
                      fb::Value(), fb::Value(), fb::Value(), -2.5e-300});
    return p;
}

// Compares metadata first, then every cell for both nullness and equality, so an empty text read
// back as null fails even if == were to treat them alike. The ASSERTs on the sizes return from
// this helper only, which keeps the indexing below in range.
void expectSamePacket(const Packet &actual, const Packet &expected)
{
    ASSERT_EQ(actual.fields.size(), expected.fields.size());
    for (size_t i = 0; i < expected.fields.size(); ++i) {
        SCOPED_TRACE(expected.fields[i].name.toStdString());
        EXPECT_EQ(actual.fields[i].name, expected.fields[i].name);
        EXPECT_EQ(actual.fields[i].fieldType, expected.fields[i].fieldType);
        EXPECT_EQ(actual.fields[i].subType, expected.fields[i].subType);
        EXPECT_EQ(actual.fields[i].width, expected.fields[i].width);
        EXPECT_EQ(actual.fields[i].decimals, expected.fields[i].decimals);
        EXPECT_EQ(actual.fields[i].required, expected.fields[i].required);
    }
    ASSERT_EQ(actual.rows.size(), expected.rows.size());
    for (size_t r = 0; r < expected.rows.size(); ++r)
        for (size_t c = 0; c < expected.fields.size(); ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " field " << expected.fields[c].name.toStdString());
            EXPECT_EQ(actual.rows[r][c].isNull(), expected.rows[r][c].isNull());
            // Prints the actual value as text, because fb::Value itself has no gtest printer here.
            EXPECT_TRUE(actual.rows[r][c] == expected.rows[r][c]) << actual.rows[r][c].toString().toStdString();
        }
}

// The file is written and then read back under the same name, so any loss shows up as a field or a
// cell that differs.
TEST_F(DataPacketFiles, RoundTripKeepsEveryValueAndNullVersusEmpty)
{
    const Packet p = everyKindPacket();
    writePacketFile(p, path("T.XML"));
    expectSamePacket(readPacketFile(path("T.XML")), p);
}

// Pins the exact spelling. The date 2014-01-31 is written as 20140131, and 23:05:09.123 as
// T23:05:09123, with three millisecond digits and no separator. Booleans are written in capitals,
// and null cells are left out of the ROW entirely.
TEST_F(DataPacketFiles, WritesUtf8WithDeclarationEscapesAndOmitsNulls)
{
    writePacketFile(everyKindPacket(), path("T.XML"));
    const QByteArray bytes = readBytes("T.XML");
    const QString text = QString::fromUtf8(bytes);

    // The declaration must be the very first bytes, so no byte-order mark may precede it.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>")) << bytes.left(80).constData();
    EXPECT_TRUE(text.contains(u8("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>")));
    // Double quotes, &, < and > become entities, while CR, LF and tab become numeric references.
    // An XML parser normalizes literal whitespace inside attribute values to spaces, so only
    // references keep them. The single quote stays literal because attributes are double-quoted.
    EXPECT_TRUE(text.contains(u8("DESCRICAO=\"Ação – “aspas” &quot;duplas&quot; &amp; &lt;tag&gt; 'simples'"
                                 "&#13;&#10;segunda linha&#9;com tab\"")));
    // The writer's attribute order (attrname, fieldtype, required, SUBTYPE, WIDTH) is part of what
    // this string checks.
    EXPECT_TRUE(text.contains(u8("<FIELD attrname=\"CODIGO\" fieldtype=\"string\" required=\"true\" "
                                 "SUBTYPE=\"FixedChar\" WIDTH=\"10\"/>")));
    // DECIMALS comes before WIDTH for the fixed field.
    EXPECT_TRUE(text.contains(u8("fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"")));
    // PARAMS is written as an empty element even though the packet has no parameters.
    EXPECT_TRUE(text.contains(u8("<PARAMS/>")));
    // Dates and amounts in the spelling the older platform used.
    EXPECT_TRUE(text.contains(u8("VALOR=\"-1234.56\" DATA=\"20140131\" MOMENTO=\"20141201T23:05:09123\" "
                                 "ATIVO=\"TRUE\" TAXA=\"0.1\"")));
    // Row 2: an empty text is written, the null memo is left out.
    EXPECT_TRUE(text.contains(u8("<ROW DESCRICAO=\"\" CODIGO=\"9\" SEQ=\"0\" ATIVO=\"FALSE\"/>"))) << text.toStdString();
}

// One hand-made file per rule the reader tolerates. Each holds the field
// CODIGO and the field DESCRICAO; the expected values are of the first row.
struct ToleranceCase {
    // Shown through SCOPED_TRACE, so a failure names the rule being tested.
    const char *name;
    // Written to the file as-is, including byte-order marks and non-UTF-8 bytes.
    QByteArray bytes;
    const char *codigo;     // expected UTF-8, nullptr = null
    // Never null: the loop always expects DESCRICAO to be present.
    const char *descricao;
};

// The field order is fixed as CODIGO then DESCRICAO, so rows[0][0] is CODIGO and rows[0][1] is
// DESCRICAO. The declaration and rows are spliced in raw. Passing another codigoField changes
// CODIGO's type, subtype or width without touching the rest.
QByteArray packetWith(const QByteArray &declaration, const QByteArray &rows,
                      const QByteArray &codigoField = "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"20\"/>")
{
    return declaration + "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>" + codigoField
           + "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"256\"/></FIELDS>"
             "<PARAMS LCID=\"1046\"/></METADATA><ROWDATA>"
           + rows + "</ROWDATA></DATAPACKET>\r\n";
}

// Names no encoding, so the reader must judge the encoding from the bytes. The two blanks after it
// are whitespace the reader must accept before the root element.
const QByteArray kNoEncoding = "<?xml version=\"1.0\" standalone=\"yes\"?>  ";

TEST_F(DataPacketFiles, ReadsWhatTheOlderPlatformAndOtherToolsWrote)
{
    // Covers several encoding paths. A byte-order mark alone selects UTF-8. Without a declared
    // encoding, bytes that are not UTF-8 are read as Windows-1252. A byte Windows-1252 leaves
    // undefined is kept rather than refused. Trailing blanks are trimmed only for a FixedChar
    // field, so " 01   " becomes " 01" while DESCRICAO keeps " texto  ". RowState is not a column,
    // and an absent attribute is null where an empty one is "".
    const ToleranceCase cases[] = {
        {"utf-8 byte-order mark, no declaration",
         "\xEF\xBB\xBF" + packetWith("", "<ROW CODIGO=\"50\" DESCRICAO=\"Conv\xC3\xAAnios \xE2\x80\x93 Educa\xC3\xA7\xC3\xA3o\"/>"),
         "50", "Convênios – Educação"},
        {"utf-8 declared",
         packetWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n",
                    "<ROW CODIGO=\"62\" DESCRICAO=\"FE \xE2\x80\x93 Petrobras\"/>"),
         "62", "FE – Petrobras"},
        {"windows-1252 without declared encoding",
         packetWith(kNoEncoding, "<ROW CODIGO=\"51\" DESCRICAO=\"Transfer\xEAncia de Conv\xEAnios \x96 Sa\xFA" "de\"/>"),
         "51", "Transferência de Convênios – Saúde"},
        {"windows-1252 declared, a byte it leaves undefined kept",
         packetWith("<?xml version=\"1.0\" encoding=\"windows-1252\"?>", "<ROW CODIGO=\"7\" DESCRICAO=\"\x80 \x81 Jo\xE3o\"/>"),
         "7", "€ \xC2\x81 João"},
        {"windows-1252 without any declaration",
         packetWith("", "<ROW CODIGO=\"16\" DESCRICAO=\"Dep\xF3sitos\"/>"), "16", "Depósitos"},
        {"fixed-width text loses its trailing blanks only",
         packetWith(kNoEncoding, "<ROW CODIGO=\" 01   \" DESCRICAO=\" texto  \"/>",
                    "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"256\"/>"),
         " 01", " texto  "},
        {"row state of an appended row is not a value",
         packetWith(kNoEncoding, "<ROW RowState=\"4\" CODIGO=\"1\" DESCRICAO=\"Outros\"/>"), "1", "Outros"},
        {"missing attribute is null, empty attribute is empty text",
         packetWith(kNoEncoding, "<ROW DESCRICAO=\"\"/>"), nullptr, ""},
    };
    // Each case overwrites IN.XML, so no case can see the bytes of another.
    for (const ToleranceCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Packet p = readPacketFile(writeBytes(QStringLiteral("IN.XML"), c.bytes));
        ASSERT_EQ(p.fields.size(), 2u);
        ASSERT_EQ(p.rows.size(), 1u);
        // CODIGO must be null exactly when the case gives nullptr, and only then is its text
        // compared.
        EXPECT_EQ(p.rows[0][0].isNull(), c.codigo == nullptr);
        if (c.codigo) {
            EXPECT_EQ(p.rows[0][0].toString(), u8(c.codigo));
        }
        EXPECT_FALSE(p.rows[0][1].isNull());
        EXPECT_EQ(p.rows[0][1].toString(), u8(c.descricao));
    }
}

// A table the older platform wrote in Windows-1252 is saved again in UTF-8
// with every character it had.
TEST_F(DataPacketFiles, Windows1252PacketSavedAgainKeepsEveryCharacter)
{
    // The encoding name is declared in capitals, so matching the declared name must ignore case.
    const QString in = writeBytes(QStringLiteral("W.XML"),
                                  packetWith("<?xml version=\"1.0\" encoding=\"WINDOWS-1252\"?>",
                                             "<ROW CODIGO=\"1\" DESCRICAO=\"Convers\xE3o \x96 \x80 \x81\x9D\"/>"));
    const Packet read = readPacketFile(in);
    ASSERT_EQ(read.rows.size(), 1u);
    EXPECT_EQ(read.rows[0][1].toString(), u8("Conversão – € \xC2\x81\xC2\x9D"));

    writePacketFile(read, path(QStringLiteral("W2.XML")));
    // On rewrite every character goes out as UTF-8 bytes, including the undefined bytes kept from
    // the input.
    EXPECT_TRUE(readBytes(QStringLiteral("W2.XML")).contains("DESCRICAO=\"Convers\xC3\xA3o \xE2\x80\x93 \xE2\x82\xAC \xC2\x81\xC2\x9D\""));
    // Reading the rewritten file must give exactly the packet first read, so nothing is lost
    // across the change of encoding.
    expectSamePacket(readPacketFile(path(QStringLiteral("W2.XML"))), read);
}

// An empty ROWDATA is valid: the fields are declared and there are no rows, rather than an error.
TEST_F(DataPacketFiles, AnEmptyPacketIsAnEmptyTable)
{
    const Packet p = readPacketFile(writeBytes(QStringLiteral("VAZIO.XML"), packetWith(kNoEncoding, "")));
    EXPECT_EQ(p.fields.size(), 2u);
    EXPECT_TRUE(p.rows.empty());
}

struct MalformedCase {
    const char *name;
    QByteArray bytes;
    // Matched as a substring of the error text after conversion from UTF-8.
    const char *detail; // part of the message that says what is wrong
};

TEST_F(DataPacketFiles, MalformedFileIsAnErrorNamingFileAndLine)
{
    const MalformedCase cases[] = {
        {"cut short", packetWith(kNoEncoding, "<ROW CODIGO=\"1\"/>\n<ROW CODIGO=\"2\"/>").left(260), "linha "},
        {"empty file", "", "linha 1): o arquivo está vazio"},
        {"not a packet", "<?xml version=\"1.0\"?><LISTA/>", "DATAPACKET"},
        {"no field list", "<DATAPACKET Version=\"2.0\"><ROWDATA/></DATAPACKET>", "METADATA"},
        {"unknown column",
         packetWith(kNoEncoding, "<ROW CODIGO=\"1\"/>\n\n<ROW CODIGO=\"2\" DESCRICA=\"x\"/>"), "linha 3"},
        {"value not of its type",
         packetWith(kNoEncoding, "<ROW CODIGO=\"1x\"/>",
                    "<FIELD attrname=\"CODIGO\" fieldtype=\"i4\"/>"), "1x"},
        {"unsupported field type",
         packetWith(kNoEncoding, "", "<FIELD attrname=\"CODIGO\" fieldtype=\"bin.hex\" SUBTYPE=\"Graphics\"/>"),
         "Graphics"},
        {"pending change-log rows", packetWith(kNoEncoding, "<ROW RowState=\"8\" CODIGO=\"1\"/>"), "RowState 8"},
        {"bytes that are not the declared UTF-8",
         packetWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<ROW CODIGO=\"\x96\"/>"), "UTF-8"},
        {"UTF-8 cut short at the very end",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + packetWith("", "<ROW CODIGO=\"1\"/>") + "\xC3", "UTF-8"},
        {"DECIMALS at the lowest integer",
         packetWith(kNoEncoding, "<ROW CODIGO=\"1\"/>",
                    "<FIELD attrname=\"CODIGO\" fieldtype=\"fixed\" DECIMALS=\"-2147483648\" WIDTH=\"18\"/>"),
         "DECIMALS \"-2147483648\", fora da faixa de 0 a 18"},
        {"DECIMALS not a number",
         packetWith(kNoEncoding, "", "<FIELD attrname=\"CODIGO\" fieldtype=\"fixedFMT\" DECIMALS=\"2x\"/>"),
         "DECIMALS \"2x\""},
        {"negative WIDTH",
         packetWith(kNoEncoding, "", "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"-1\"/>"),
         "WIDTH \"-1\""},
        {"integer beyond its type",
         packetWith(kNoEncoding, "<ROW CODIGO=\"40000\"/>", "<FIELD attrname=\"CODIGO\" fieldtype=\"i2\"/>"),
         "40000"},
        {"amount with more digits than its scale keeps",
         packetWith(kNoEncoding, "<ROW CODIGO=\"10\"/>",
                    "<FIELD attrname=\"CODIGO\" fieldtype=\"fixed\" DECIMALS=\"18\" WIDTH=\"32\"/>"),
         "valor \"10\" do campo CODIGO"},
        {"a field named like the row state",
         packetWith(kNoEncoding, "<ROW RowState=\"4\"/>", "<FIELD attrname=\"RowState\" fieldtype=\"string\"/>"),
         "RowState"},
        {"a second ROWDATA",
         packetWith(kNoEncoding, "<ROW CODIGO=\"1\"/>").replace("</DATAPACKET>", "<ROWDATA/></DATAPACKET>"),
         "ROWDATA aparece mais de uma vez"},
        {"a document type declaration",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE DATAPACKET [<!ENTITY a \"aaaa\">]>\n" + packetWith("", ""),
         "linha 2): um pacote de dados não tem declaração de tipo de documento"},
    };
    // All cases reuse RUIM.XML, so each one's path in the message is the same file.
    for (const MalformedCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = writeBytes(QStringLiteral("RUIM.XML"), c.bytes);
        try {
            readPacketFile(file);
            // Reached only when no exception was thrown; it marks the case failed and the loop
            // goes on.
            ADD_FAILURE() << "read without error";
        } catch (const PacketError &e) {
            EXPECT_TRUE(e.text().contains(file)) << e.what();
            EXPECT_TRUE(e.text().contains(u8(c.detail))) << e.what();
        }
    }
}

// Fixture packets live under a directory fixed at build time by a macro.
QString fixture(const char *name)
{
    return QStringLiteral(RURAD_FIXTURES_DIR "/packets/") + QString::fromLatin1(name);
}

// Hand-made files that crashed, hung or misread the reader before.
TEST_F(DataPacketFiles, PacketsThatCannotBeReadRightAreRefusedAsAWhole)
{
    // Each detail is the exact end of the message, period included, while the opening sentence
    // naming the file is checked separately below.
    const struct {
        const char *file;
        const char *detail;
    } cases[] = {
        // Its rows had fewer values than the fields declared in the end; a
        // look-up of the last column read past them.
        {"metadata_depois_de_rowdata.xml", "(linha 1): a seção METADATA aparece mais de uma vez."},
        // -2 read 12345 as 123, and larger negative scales hung the reader.
        {"decimals_negativo.xml", "o campo VALOR tem DECIMALS \"-2\", fora da faixa de 0 a 18."},
        // 19 raised the database layer's error, which named no file.
        {"decimals_19.xml", "o campo VALOR tem DECIMALS \"19\", fora da faixa de 0 a 18."},
        // The data set found one of them by name, a look-up the other.
        {"nomes_so_na_caixa.xml", "os campos CODIGO e codigo diferem só em maiúsculas e minúsculas."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = fixture(c.file);
        try {
            readPacketFile(file);
            ADD_FAILURE() << "read without error";
        } catch (const PacketError &e) {
            EXPECT_TRUE(e.text().startsWith(u8("O arquivo \"") + file + u8("\" não é um pacote de dados XML válido")))
                << e.what();
            EXPECT_TRUE(e.text().endsWith(u8(c.detail))) << e.what();
        }
        // Loading through a DataSet must refuse the same file and leave a fresh table inactive,
        // rather than holding a partial load.
        DataSet table;
        EXPECT_THROW(loadPacket(table, file), PacketError);
        EXPECT_FALSE(table.active());
    }
}

// The limits come from PacketLimits, and each case goes just past one of them. parsePacket takes
// bytes plus a name used only in messages.
TEST_F(DataPacketFiles, WhatAPacketMayHoldIsBoundedAndCheckedBeforeParsing)
{
    const QByteArray head = "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    const QByteArray codigo = "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"20\"/>";
    const QByteArray tail = "</FIELDS><PARAMS/></METADATA><ROWDATA>";

    // A single ROW with 100000 empty attributes goes past attributesPerElement.
    QByteArray manyAttributes = head + codigo + tail + "<ROW";
    for (int i = 0; i < 100000; ++i)
        manyAttributes += " a" + QByteArray::number(i) + "=\"\"";
    manyAttributes += "/></ROWDATA></DATAPACKET>";

    QByteArray manyFields = head;
    // The loop runs with i <= fields, which writes PacketLimits::fields + 1 FIELD elements,
    // exactly one too many.
    for (int i = 0; i <= PacketLimits::fields; ++i)
        manyFields += "<FIELD attrname=\"C" + QByteArray::number(i) + "\" fieldtype=\"string\" WIDTH=\"1\"/>";
    manyFields += tail + "</ROWDATA></DATAPACKET>";

    // The value alone is elementChars characters long, so the ROW element with its markup goes
    // past the limit.
    const QByteArray longRow = head + codigo + tail + "<ROW CODIGO=\"" + QByteArray(PacketLimits::elementChars, 'x')
                               + "\"/></ROWDATA></DATAPACKET>";
    const struct {
        const char *name;
        QByteArray bytes;
        QString detail;
    } cases[] = {
        {"100,000 attributes", manyAttributes, u8("(linha 1): um elemento tem 100000 atributos, mais que os %1 aceitos.")
                                                   .arg(PacketLimits::attributesPerElement)},
        {"one field too many", manyFields, u8("o arquivo declara mais de %1 campos.").arg(PacketLimits::fields)},
        {"a row too long", longRow, u8("um elemento passa de %1 caracteres.").arg(PacketLimits::elementChars)},
    };
    // How long the refusal takes is measured by bench/packet_limits.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            parsePacket(c.bytes, QStringLiteral("GRANDE.XML"));
            ADD_FAILURE() << "read without error";
        } catch (const PacketError &e) {
            EXPECT_TRUE(e.text().endsWith(c.detail)) << e.what();
        }
    }
}

// Serializes in memory with packetBytes and parses again, so DECIMALS on the fixedFMT field and
// WIDTH on the wide string must survive the writer.
TEST_F(DataPacketFiles, ExactNumbersAndWideStringsKeepTheirDeclarationThroughARoundTrip)
{
    const Packet read = readPacketFile(fixture("fixedfmt_e_string_uni.xml"));
    ASSERT_EQ(read.rows.size(), 1u);
    const Packet again = parsePacket(packetBytes(read), QStringLiteral("DE_NOVO.XML"));
    expectSamePacket(again, read);
    EXPECT_EQ(again.fields[0].decimals, 2);
    EXPECT_EQ(again.fields[1].width, 40);
    EXPECT_EQ(again.rows[0][0].toString(), QStringLiteral("12.34"));

    // Through a data set: the wide string's 40 bytes are 20 characters, and
    // stay 20 after a save; the amount keeps its cents.
    DataSet table;
    loadPacket(table, fixture("fixedfmt_e_string_uni.xml"));
    savePacket(table, path("SALVO.XML"));
    DataSet reloaded;
    loadPacket(reloaded, path("SALVO.XML"));
    for (DataSet *ds : {&table, &reloaded}) {
        EXPECT_EQ(ds->fieldByName("VALOR").def().scale, 2);
        EXPECT_EQ(ds->fieldByName("VALOR").asDecimal().toString(), QStringLiteral("12.34"));
        EXPECT_EQ(ds->fieldByName("NOME").def().size, 20);
        EXPECT_EQ(ds->fieldByName("NOME").asString(), u8("João"));
    }
}

// 00:00:05 on 2014-10-19 falls in the summer-time gap of the zone set here. The writer must spell
// the wall-clock value as given, not shifted to 01:00:05, and the reader must return that same
// date and time.
TEST_F(DataPacketFiles, TimestampThatLocalSummerTimeSkippedIsWrittenAsItIs)
{
    LocalZone zone("America/Sao_Paulo");
    Packet p;
    p.fields = {field("MOMENTO", "dateTime")};
    p.rows = {{QDateTime(QDate(2014, 10, 19), QTime(0, 0, 5))}}; // clocks jumped from 00:00 to 01:00
    const QByteArray bytes = packetBytes(p);
    EXPECT_TRUE(bytes.contains("MOMENTO=\"20141019T00:00:05000\"")) << bytes.constData();
    const Packet back = parsePacket(bytes, QStringLiteral("MOMENTO.XML"));
    EXPECT_EQ(back.rows[0][0].toDateTime().date(), QDate(2014, 10, 19));
    EXPECT_EQ(back.rows[0][0].toDateTime().time(), QTime(0, 0, 5));
}

// Each case breaks one rule in a valid four-field packet. The write must then fail with a message
// that names the file and the rule, and no file may be left. The 18-digit amount
// 922337203685477580 becomes 20 digits at VALOR's 2 decimals and so cannot be written as fixed. A
// single half of a surrogate pair is not a character XML accepts.
TEST_F(DataPacketFiles, WhatCouldNotBeReadBackIsNeverWritten)
{
    const struct {
        const char *name;
        std::function<void(Packet &)> change;
        const char *detail;
    } cases[] = {
        {"name starting with a digit", [](Packet &p) { p.fields[0].name = "1CODIGO"; },
         "o nome de campo \"1CODIGO\" não é um nome XML válido"},
        {"name with a blank", [](Packet &p) { p.fields[0].name = "COD IGO"; }, "\"COD IGO\" não é um nome XML"},
        {"name with a namespace prefix", [](Packet &p) { p.fields[0].name = "a:b"; }, "\"a:b\" não é um nome XML"},
        {"no name", [](Packet &p) { p.fields[0].name = ""; }, "um FIELD não tem attrname"},
        {"the row state's name", [](Packet &p) { p.fields[0].name = "RowState"; }, "RowState é reservado"},
        {"names differing only in case", [](Packet &p) { p.fields[1].name = "codigo"; },
         "os campos CODIGO e codigo diferem só em maiúsculas e minúsculas"},
        {"19 decimals", [](Packet &p) { p.fields[2].decimals = 19; }, "o campo VALOR tem DECIMALS 19"},
        {"negative decimals", [](Packet &p) { p.fields[2].decimals = -2; }, "o campo VALOR tem DECIMALS -2"},
        {"a row short of a value", [](Packet &p) { p.rows[0].pop_back(); }, "a linha 1 tem 3 valores para 4 campos"},
        {"integer beyond its type", [](Packet &p) { p.rows[0][3] = qint64(40000); },
         "o campo ANO da linha 1 tem o valor \"40000\", que o tipo i2 não guarda"},
        {"amount beyond 18 digits", [](Packet &p) { p.rows[0][2] = fb::Decimal(922337203685477580LL, 0); },
         "o campo VALOR da linha 1 não pode ser gravado como fixed"},
        {"half of a surrogate pair", [](Packet &p) { p.rows[0][1] = QString(QChar(0xD800)); },
         "o campo DESCRICAO da linha 1 contém o caractere U+D800, que o XML não aceita"},
        {"too many fields", [](Packet &p) { p.fields.resize(PacketLimits::fields + 1, field("X", "string")); },
         "mais que os 1024 que um pacote aceita"},
        {"a row too long", [](Packet &p) { p.rows[0][1] = QString(PacketLimits::elementChars, u'x'); },
         "a linha 1 passa de"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Packet p;
        // The base packet is valid on its own: ANO holds 2014, which i2 accepts, while 40000 in
        // one case is refused.
        p.fields = {field("CODIGO", "string", 10), field("DESCRICAO", "string", 60), field("VALOR", "fixed", 18),
                    field("ANO", "i2")};
        p.fields[2].decimals = 2;
        p.rows = {{QStringLiteral("1"), QStringLiteral("Um"), fb::Decimal(1234, 2), qint64(2014)}};
        c.change(p);
        try {
            writePacketFile(p, path("NOVO.XML"));
            ADD_FAILURE() << "written without error";
        } catch (const PacketError &e) {
            EXPECT_TRUE(e.text().startsWith(u8("Não foi possível gravar o arquivo \"") + path("NOVO.XML"))) << e.what();
            EXPECT_TRUE(e.text().contains(u8(c.detail))) << e.what();
        }
        // A refused write must leave no file behind, not even an empty or partial one.
        EXPECT_FALSE(QFile::exists(path("NOVO.XML")));
    }
}

TEST_F(DataPacketFiles, MissingFileIsAnError)
{
    EXPECT_THROW(readPacketFile(path("NAO_EXISTE.XML")), PacketError);
}

// The rewrite fails on the second row's U+0001, a control character XML 1.0 does not allow. The
// old file must still hold exactly its first bytes. Writing into a directory that does not exist
// is also a PacketError.
TEST_F(DataPacketFiles, FailedWriteLeavesTheOldFileWhole)
{
    Packet p;
    p.fields = {field("ERRO", "string", 256)};
    p.rows = {{QStringLiteral("primeira")}};
    writePacketFile(p, path("LOG.XML"));
    const QByteArray before = readBytes("LOG.XML");

    // A control character cannot be written in XML: the save stops and says where.
    p.rows.push_back({QStringLiteral("ruim\x01")});
    try {
        writePacketFile(p, path("LOG.XML"));
        ADD_FAILURE() << "written without error";
    } catch (const PacketError &e) {
        EXPECT_TRUE(e.text().contains(u8("campo ERRO da linha 2"))) << e.what();
        EXPECT_TRUE(e.text().contains(path("LOG.XML"))) << e.what();
    }
    EXPECT_EQ(readBytes("LOG.XML"), before);

    EXPECT_THROW(writePacketFile(p, path("NAO/EXISTE/LOG.XML")), PacketError);
}

// The export's error log as a data set: fixed-width texts, a memo, a number.
std::vector<FieldDef> logFields()
{
    // The memo is built with the plain constructor, since no helper for it is used here.
    FieldDef solucao("SOLUCAO", FieldType::Memo);
    return {FieldDef::integer("SEQ").asRequired(), FieldDef::fixedText("STATUS", 1), FieldDef::fixedText("TIPO", 60),
            FieldDef::fixedText("ID", 60), FieldDef::fixedText("ERRO", 256), solucao,
            FieldDef::decimal("VALOR", 2), FieldDef::date("DATA")};
}

TEST_F(DataPacketFiles, DataSetRoundTripKeepsFieldsRowsAndNulls)
{
    DataSet log;
    log.setFieldDefs(logFields());
    log.createDataSet();
    // Row 1 has an empty ID while row 2 has null in ID and in the later fields, so the round trip
    // must keep "" and null apart.
    const fb::Row rows[] = {
        {qint64(1), "E", "PPA/LDO", "", u8("Lei \"n.º 12\" & <anexo> – vigência"),
         u8("Informe a lei no VRAX.\r\nDepois gere de novo."), fb::Decimal(150075, 2), QDate(2014, 3, 31)},
        {qint64(2), "E", u8("UNIDADE ORCAMENTARIA"), fb::Value(), u8("Código inválido"), fb::Value(), fb::Value(),
         fb::Value()},
    };
    // Each row is appended, filled field by field in field order, and posted before the next row.
    for (const fb::Row &row : rows) {
        ASSERT_TRUE(log.append());
        for (int f = 0; f < log.fieldCount(); ++f)
            log.field(f).setValue(row[std::size_t(f)]);
        log.post();
    }
    savePacket(log, path("LOG_ERROS.XML"));

    DataSet loaded;
    loadPacket(loaded, path("LOG_ERROS.XML"));
    ASSERT_TRUE(loaded.active());
    // Rows that come from a file are not pending changes, so the change count starts at zero.
    EXPECT_EQ(loaded.changeCount(), 0);
    ASSERT_EQ(loaded.fieldCount(), log.fieldCount());
    for (int f = 0; f < log.fieldCount(); ++f) {
        const FieldDef &a = loaded.fieldDef(f), &e = log.fieldDef(f);
        SCOPED_TRACE(e.name.toStdString());
        EXPECT_EQ(a.name, e.name);
        EXPECT_EQ(a.type, e.type);
        EXPECT_EQ(a.size, e.size);
        EXPECT_EQ(a.scale, e.scale);
        EXPECT_EQ(a.fixedChar, e.fixedChar);
        EXPECT_EQ(a.required, e.required);
    }
    ASSERT_EQ(loaded.rowCount(), 2);
    for (int r = 0; r < 2; ++r)
        for (int f = 0; f < log.fieldCount(); ++f) {
            SCOPED_TRACE(testing::Message() << "row " << r << " field " << f);
            // The nullness check is separate from ==, so an empty text that came back as null is
            // caught.
            EXPECT_EQ(loaded.value(r, f).isNull(), rows[r][std::size_t(f)].isNull());
            EXPECT_TRUE(loaded.value(r, f) == rows[r][std::size_t(f)]) << loaded.value(r, f).toString().toStdString();
        }
}

// Saving a DataSet that has fields but was never created must throw and must not create the file.
TEST_F(DataPacketFiles, SavingPostsTheRowBeingEditedAndRefusesAClosedDataSet)
{
    DataSet table;
    table.setFieldDefs({FieldDef::fixedText("CODIGO", 256), FieldDef::fixedText("DESCRICAO", 256)});
    EXPECT_THROW(savePacket(table, path("RURAD_OBJMILENIO_2014.XML")), PacketError);
    EXPECT_FALSE(QFile::exists(path("RURAD_OBJMILENIO_2014.XML")));

    table.createDataSet();
    ASSERT_TRUE(table.append());
    table.fieldByName("CODIGO").setValue("9");
    table.fieldByName("DESCRICAO").setValue("Outros Objetivos");
    // The appended row is still being edited here; savePacket must post it first, so it is written
    // and editing ends.
    savePacket(table, path("RURAD_OBJMILENIO_2014.XML"));
    EXPECT_FALSE(table.isEditing());

    const Packet p = readPacketFile(path("RURAD_OBJMILENIO_2014.XML"));
    ASSERT_EQ(p.rows.size(), 1u);
    // A fixedText field is written as string with the FixedChar subtype and its declared width.
    EXPECT_EQ(p.fields[0].subType, QStringLiteral("FixedChar"));
    EXPECT_EQ(p.fields[0].width, 256);
    EXPECT_EQ(p.rows[0][1].toString(), QStringLiteral("Outros Objetivos"));
}

// A load that fails because of a ROW left unclosed must keep the table's earlier contents and
// current row unchanged.
TEST_F(DataPacketFiles, AFileThatCannotBeReadLeavesTheDataSetAsItWas)
{
    DataSet table;
    loadPacket(table, writeBytes(QStringLiteral("BOM.XML"),
                                 packetWith(kNoEncoding, "<ROW CODIGO=\"10000016\" DESCRICAO=\"Dep\xF3sitos\"/>")));
    const QString bad = writeBytes(QStringLiteral("RUIM.XML"), packetWith(kNoEncoding, "<ROW CODIGO=\"1\">"));
    EXPECT_THROW(loadPacket(table, bad), PacketError);
    ASSERT_TRUE(table.active());
    ASSERT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.fieldByName("DESCRICAO").asString(), u8("Depósitos"));
}

} // namespace
