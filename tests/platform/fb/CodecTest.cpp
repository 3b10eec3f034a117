#include "platform/fb/Codec.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray hex(const QByteArray &bytes)
{
    return bytes.toHex(' ').toUpper();
}

// One text through each way the program writes Windows-1252: the database,
// the INI files (which refuse a text that is not exact) and the court's
// files. Bytes as two-digit hexadecimal, derived from the code page's table.
struct EncodeCase {
    const char *name;
    QString text;
    const char *bytes;       // encode (database, INI)
    bool exact;
    const char *courtBytes;  // encodeAppendDefined (court files)
};

TEST(Win1252, EachTextGivesOneByteAUnitTheSameWayForEveryFile)
{
    const EncodeCase cases[] = {
        {"empty", u""_s, "", true, ""},
        {"letters with accents", u"Ação é º ª ÿ"_s, "41 E7 E3 6F 20 E9 20 BA 20 AA 20 FF", true,
         "41 E7 E3 6F 20 E9 20 BA 20 AA 20 FF"},
        {"no-break space", u"\u00A0"_s, "A0", true, "A0"},
        {"ASCII control codes stay", u"\t\r\n\x1A"_s, "09 0D 0A 1A", true, "09 0D 0A 1A"},
        {"a question mark typed is exact", u"?"_s, "3F", true, "3F"},
        {"the 27 characters of 0x80 to 0x9F", u"€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ"_s,
         "80 82 83 84 85 86 87 88 89 8A 8B 8C 8E 91 92 93 94 95 96 97 98 99 9A 9B 9C 9E 9F", true,
         "80 82 83 84 85 86 87 88 89 8A 8B 8C 8E 91 92 93 94 95 96 97 98 99 9A 9B 9C 9E 9F"},
        {"the five undefined bytes' control codes: kept, never in a court file",
         u"\u0081\u008D\u008F\u0090\u009D"_s, "81 8D 8F 90 9D", true, "3F 3F 3F 3F 3F"},
        {"control codes whose bytes are other characters (0x80 is the euro)", u"\u0080\u009F"_s, "3F 3F", false,
         "3F 3F"},
        {"letters outside the code page", u"Ő Ω → ā"_s, "3F 20 3F 20 3F 20 3F", false, "3F 20 3F 20 3F 20 3F"},
        {"replacement character", u"\uFFFD"_s, "3F", false, "3F"},
        {"a character beyond 16 bits takes its two units' width", u"a😀b"_s, "61 3F 3F 62", false, "61 3F 3F 62"},
    };
    for (const EncodeCase &c : cases) {
        SCOPED_TRACE(c.name);
        bool exact = !c.exact;
        const QByteArray bytes = fb::win1252::encode(c.text, &exact);
        EXPECT_EQ(hex(bytes), QByteArray(c.bytes));
        EXPECT_EQ(exact, c.exact);
        EXPECT_EQ(bytes.size(), c.text.size());

        QByteArray buffer("X");   // appended after what the buffer holds
        fb::win1252::encodeAppend(c.text, buffer);
        EXPECT_EQ(buffer, "X" + bytes);
        QByteArray court("X");
        fb::win1252::encodeAppendDefined(c.text, court);
        EXPECT_EQ(hex(court.mid(1)), QByteArray(c.courtBytes));
        EXPECT_TRUE(court.startsWith('X'));

        // What the database keeps reads back as it was written.
        if (c.exact) {
            EXPECT_EQ(fb::win1252::decode(bytes), c.text);
        }
    }
}

TEST(Win1252, EveryByteDecodesAndNothingIsLost)
{
    const struct { unsigned char byte; char16_t unicode; } cases[] = {
        {0x00, 0x0000}, {0x41, u'A'}, {0x7F, 0x007F}, {0x80, u'€'}, {0x8A, u'Š'}, {0x96, u'–'}, {0x9F, u'Ÿ'},
        {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D},
        {0xA0, 0x00A0}, {0xC7, u'Ç'}, {0xE3, u'ã'}, {0xFF, u'ÿ'},
    };
    for (const auto &c : cases) {
        const char byte = char(c.byte);
        EXPECT_EQ(fb::win1252::decode(QByteArray(&byte, 1)), QString(QChar(c.unicode))) << int(c.byte);
    }

    // All 256 bytes, as one value: each decodes to one character, back to itself.
    QByteArray all(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        all[b] = char(b);
    const QString text = fb::win1252::decode(all);
    ASSERT_EQ(text.size(), 256);
    bool exact = false;
    EXPECT_EQ(fb::win1252::encode(text, &exact), all);
    EXPECT_TRUE(exact);

    // Qt's own converter, where this Qt has one (it needs ICU), reads the
    // code page the same way.
    QStringDecoder qt("windows-1252");
    if (qt.isValid()) {
        EXPECT_EQ(QString(qt.decode(all)), text);
    }
}

} // namespace
