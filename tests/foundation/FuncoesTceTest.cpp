/*
 * Checks the text and date helpers in foundation case by case. Most tests pass a list of inputs
 * through one of two drivers: expectTexts for helpers that take only a text, and expectWidths for
 * those that also take a width. Each driver compares the helper's result with the expected text.
 * Both compare through visible(), which escapes every character outside printable ASCII, so a
 * failure shows blanks, tabs, carriage returns and accented letters distinctly. The cases pin down
 * edge behaviour: empty input, zero or negative widths, control characters at the ends, and which
 * characters each filter keeps.
 */
#include "foundation/FuncoesTce.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

// Shows every character outside printable ASCII as \uXXXX (and "\" as "\\"),
// so two texts compare equal exactly when they are equal, and a failure shows
// blanks, tabs and line breaks plainly.
std::string visible(const QString &text)
{
    // The surrounding quotes make leading and trailing blanks show, and an empty text shows as a
    // bare pair of quotes.
    std::string out = "\"";
    for (QChar c : text) {
        // Iterating a QString yields UTF-16 code units, so a character outside the Basic
        // Multilingual Plane shows as its two surrogate halves.
        const char16_t u = c.unicode();
        if (u == u'\\')
            out += "\\\\";
        else if (u >= 32 && u < 127)
            out += char(u);
        else
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0')).toStdString();
    }
    return out + "\"";
}

// Kept a macro so a caller can stream more context after it, as expectWidths does with the width;
// every failure names the input it came from.
#define EXPECT_TEXT(actual, expected, input) \
    EXPECT_EQ(visible(actual), visible(expected)) << "from " << visible(input)

struct TextCase {
    QString input;
    QString expected;
};

struct WidthCase {
    QString input;
    int width;
    QString expected;
};

// Takes a plain function pointer, so a helper whose signature differs must be wrapped in a
// captureless lambda. EXPECT_ does not stop the loop, so every case runs even after one fails.
void expectTexts(QString (*helper)(const QString &), std::initializer_list<TextCase> cases)
{
    for (const auto &c : cases)
        EXPECT_TEXT(helper(c.input), c.expected, c.input);
}

void expectWidths(QString (*helper)(const QString &, int), std::initializer_list<WidthCase> cases)
{
    for (const auto &c : cases)
        EXPECT_TEXT(helper(c.input, c.width), c.expected, c.input) << " width " << c.width;
}

TEST(FuncoesTce, FormataTextoCutsOrPadsToTheWidth)
{
    // FormataTexto takes the width first, so the lambda swaps the arguments into the (text, width)
    // order that expectWidths uses. The cases show it keeps the left-most characters and pads with
    // blanks on the right: "ABCDEFG" at 5 gives "ABCDE". A width of 0 or below gives an empty
    // text, and ç, ã or a CR each take one position.
    expectWidths([](const QString &text, int width) { return foundation::FormataTexto(width, text); }, {
        {u"ABCDEFG"_s, 5, u"ABCDE"_s},
        {u"AB"_s, 5, u"AB   "_s},
        {u"ABCDE"_s, 5, u"ABCDE"_s},
        {u"ABC"_s, 0, u""_s},
        {u"ABC"_s, -2, u""_s},
        {u""_s, 3, u"   "_s},
        {u" çã\r"_s, 6, u" çã\r  "_s},
    });
}

TEST(FuncoesTce, ZerosEsquerdaPrependsZerosAndNeverCuts)
{
    // Unlike FormataTexto it only lengthens: "123" at width 6 gets three zeros, "1234567" stays
    // whole, and a blank inside the input is kept.
    expectWidths(foundation::ZerosEsquerda, {
        {u"123"_s, 6, u"000123"_s},
        {u"1234567"_s, 6, u"1234567"_s},
        {u"123456"_s, 6, u"123456"_s},
        {u""_s, 3, u"000"_s},
        {u"12"_s, 0, u"12"_s},
        {u" 1"_s, 4, u"00 1"_s},
    });
}

TEST(FuncoesTce, EspacosEsquerdaPrependsBlanksAndNeverCuts)
{
    // Same rule with blanks: a width at or below the length, even a negative one, returns the
    // input unchanged.
    expectWidths(foundation::EspacosEsquerda, {
        {u"7"_s, 3, u"  7"_s},
        {u"1234"_s, 3, u"1234"_s},
        {u""_s, 2, u"  "_s},
        {u"ab"_s, -1, u"ab"_s},
    });
}

TEST(FuncoesTce, FormataNumeroCleansAndZeroPads)
{
    // Dots, blanks and minus signs go before padding, but the comma stays: "1.234,56" becomes
    // "1234,56", seven characters, and one zero makes eight; "-12.5" becomes "125", then "0125".
    expectWidths(foundation::FormataNumero, {
        {u"1.234.567"_s, 10, u"0001234567"_s},
        {u"12 34"_s, 6, u"001234"_s},
        {u"-12.5"_s, 4, u"0125"_s},
        {u"1.234,56"_s, 8, u"01234,56"_s},
        {u""_s, 3, u"000"_s},
        {u"123456"_s, 4, u"123456"_s},          // a longer number stays longer
        {u" 1/2 "_s, 5, u"00012"_s},            // "/" turns blank, then every blank goes
        {u"12a"_s, 5, u"0012A"_s},              // letters survive, upper-cased
        {u"12\t"_s, 4, u"0012"_s},              // trailing control characters are trimmed
        {u"1\t2"_s, 4, u"01\t2"_s},             // inside, only blanks are removed
    });
}

TEST(FuncoesTce, FormataDataWritesDayMonthYearAndTheZeroDateForNull)
{
    // Writes day, month and a four-digit year with no separators. A null QDate writes the same
    // text as 30 December 1899, the day the next test treats as the zero date.
    const struct { QDate date; QString expected; } cases[] = {
        {QDate(2016, 3, 5), u"05032016"_s},
        {QDate(2016, 12, 31), u"31122016"_s},
        {QDate(1, 1, 1), u"01010001"_s},
        {QDate(1899, 12, 30), u"30121899"_s},
        {QDate(), u"30121899"_s},
    };
    for (const auto &c : cases)
        EXPECT_TEXT(foundation::FormataData(c.date), c.expected, c.date.toString(Qt::ISODate));

    // The QDateTime overload writes only the date part: the last second of 29 February still
    // writes that day.
    EXPECT_TEXT(foundation::FormataData(QDateTime(QDate(2016, 2, 29), QTime(23, 59, 59))), u"29022016"_s,
                u"timestamp"_s);
    EXPECT_TEXT(foundation::FormataData(QDateTime()), u"30121899"_s, u"null timestamp"_s);
}

TEST(FuncoesTce, DataValidaRejectsTheZeroDateAndOutOfRangeYears)
{
    // The accepted range runs from year 1 to 9999. Inside it, only 1899-12-30 and a null date are
    // rejected, while the days on either side of the zero date pass.
    const struct { QDate date; bool valid; } dates[] = {
        {QDate(2016, 3, 15), true},
        {QDate(1, 1, 1), true},
        {QDate(9999, 12, 31), true},
        {QDate(1899, 12, 29), true},
        {QDate(1899, 12, 31), true},
        {QDate(1899, 12, 30), false},
        {QDate(), false},
        {QDate(10000, 1, 1), false},
        {QDate(-1, 12, 31), false},
    };
    for (const auto &c : dates)
        EXPECT_EQ(foundation::DataValida(c.date), c.valid) << c.date.toString(Qt::ISODate).toStdString();

    const QDate zero(1899, 12, 30);
    // A timestamp on day zero is rejected only at midnight, so the zero-date rule for timestamps
    // does not reduce to checking the date part.
    const struct { QDateTime dateTime; bool valid; } timestamps[] = {
        {QDateTime(QDate(2016, 3, 15), QTime(0, 0)), true},
        {QDateTime(zero, QTime(0, 0)), false},
        {QDateTime(zero, QTime(12, 0)), true},     // only midnight of day zero is zero
        {QDateTime(), false},
    };
    for (const auto &c : timestamps)
        EXPECT_EQ(foundation::DataValida(c.dateTime), c.valid) << c.dateTime.toString(Qt::ISODate).toStdString();
}

TEST(FuncoesTce, LimpaTextoBlanksQuotesDropsHyphensFoldsAndUpperCases)
{
    // As the rows show, double quotes, apostrophes, backslash, slash and CR become blanks and
    // hyphens vanish, so " - " leaves two blanks. Accents are folded, a to z are upper-cased, and
    // control characters are trimmed from the ends, while an inner LF survives.
    expectTexts(foundation::LimpaTexto, {
        {u"São João d'Oeste - PB/PE"_s, u"SAO JOAO D OESTE  PB PE"_s},
        {u"Rua \"A\"\\B"_s, u"RUA  A  B"_s},
        {u"linha\r\n"_s, u"LINHA"_s},
        {u"um\ndois"_s, u"UM\nDOIS"_s},
        {u"um\rdois"_s, u"UM DOIS"_s},
        {u"\u00A0abc\t"_s, u"\u00A0ABC"_s},     // a no-break space is not trimmed, a TAB is
        {u"nº 5 - ª"_s, u"Nº 5  ª"_s},
        {u"straße µ ÿ"_s, u"STRAßE µ Y"_s},     // only a to z are upper-cased, after folding
        {u"--"_s, u""_s},
        {u""_s, u""_s},
    });
}

TEST(FuncoesTce, RemoveAcentosFoldsOnlyTheTableLetters)
{
    // Folds only the listed accented vowels and ç, ñ, ý and ÿ, each to its bare letter of the same
    // case. ª, º, Ÿ, Ø, æ, ß, ð and þ pass through unchanged, so the result is not always ASCII.
    expectTexts(foundation::RemoveAcentos, {
        {u"áâãàäå ÁÂÃÀÄÅ"_s, u"aaaaaa AAAAAA"_s},
        {u"éêèë ÉÊÈË"_s, u"eeee EEEE"_s},
        {u"íîìï ÍÎÌÏ"_s, u"iiii IIII"_s},
        {u"óôõòö ÓÔÕÒÖ"_s, u"ooooo OOOOO"_s},
        {u"úûùü ÚÛÙÜ"_s, u"uuuu UUUU"_s},
        {u"çÇñÑ ýÿÝ"_s, u"cCnN yyY"_s},
        {u"Ä"_s, u"A"_s},
        {u"ª º Ÿ"_s, u"ª º Ÿ"_s},
        {u"ØæßðÐþ"_s, u"ØæßðÐþ"_s},
        {u"a-'/\r\n"_s, u"a-'/\r\n"_s},
    });
}

TEST(FuncoesTce, CharacterFiltersKeepOnlyWhatTheyNameInOrder)
{
    // Only CR and LF are dropped: a TAB, a blank and the Unicode line separator U+2028 stay.
    expectTexts(foundation::RemoveQuebras, {
        {u"a\r\nb\nc\r"_s, u"abc"_s},
        {u"a\tb \u2028"_s, u"a\tb \u2028"_s},
    });
    // Only the full stop goes; the comma stays, and a text of dots alone becomes empty.
    expectTexts(foundation::RemovePontos, {
        {u"1.234.567,89"_s, u"1234567,89"_s},
        {u"..."_s, u""_s},
    });
    // Keeps only 0 to 9: superscript two, one half and Arabic-Indic digits are dropped.
    expectTexts(foundation::SoNumeros, {
        {u"Nº 12/2016-A"_s, u"122016"_s},
        {u"²½\u0661\u0662"_s, u""_s},     // only the ASCII digits count
    });
    // Keeps only ASCII letters. The characters just outside A–Z and a–z ([, @, ` and {) and
    // accented letters are dropped, so "Ação" keeps "Ao".
    expectTexts(foundation::SoLetras, {
        {u"Ação 12-b"_s, u"Aob"_s},
        {u"[@`{Zz"_s, u"Zz"_s},
        {u""_s, u""_s},
    });
}

TEST(FuncoesTce, SoEspacosIsTrueForBlanksOnly)
{
    // Only U+0020 counts: an empty text gives true, while a TAB or a no-break space gives false.
    // The 300-character rows show that one letter at the very end is still found.
    const struct { QString input; bool expected; } cases[] = {
        {QString(300, u' '), true},
        {QString(300, u' ') + u'a', false},
        {u""_s, true},
        {u"\t"_s, false},
        {u" \u00A0"_s, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(foundation::SoEspacos(c.input), c.expected) << visible(c.input);
}

TEST(FuncoesTce, TrimControlRemovesCodesUpToBlankOnly)
{
    // Trims every code from U+0000 to U+0020 off both ends and nothing else: DEL, the no-break
    // space and the ideographic space stay, and a text made only of trimmed codes becomes empty.
    expectTexts(foundation::TrimControl, {
        {u"\u0001 a b \u001F"_s, u"a b"_s},
        {u"\u00A0a\u00A0"_s, u"\u00A0a\u00A0"_s},
        {u"\u007Fa\u3000"_s, u"\u007Fa\u3000"_s},
        {u" \r\n\t"_s, u""_s},
        {u""_s, u""_s},
    });
}

} // namespace
