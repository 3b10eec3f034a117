/*
 * Tests report layout and text measurement. Band collects text, memo, line and rect items at
 * millimetre positions, and layout() gives a LaidBand whose items have been moved down by however
 * much the memos above them grew. The TextMeasure functions wrapText, textWidth, lineHeight and
 * plainGlyphs are checked against each other and against Qt's own text layout. The font table is
 * checked for the installed family each layout family is drawn with, and for the fixed pitch of
 * printer fonts.
 */
#include "ReportFixtures.h"

#include "platform/report/Band.h"
#include "platform/report/TextMeasure.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace report;

namespace {

const FontSpec kMemoFont{QStringLiteral("Times New Roman"), 10};

// Puts the band's items in a Page so that the page helper can search them.
std::optional<TextItem> textOf(const LaidBand &band, const QString &text)
{
    return reporttest::findText(Page{band.items}, text);
}

} // namespace

TEST(Band, aGrowingMemoPushesDownWhatIsBelowItButNotWhatIsBesideIt)
{
    // Both memo boxes are 4 high. The first holds three CR-separated lines and reaches from x 15
    // to x 115, so "ao lado" at x 120 lies beside it, not below it.
    Band band(12);
    band.text(QRectF(0, 1, 15, 4), QStringLiteral("Erro:"), kMemoFont)
        .memo(QRectF(15, 1, 100, 4), QStringLiteral("um\rdois\rtrês"), kMemoFont)
        .text(QRectF(120, 1, 30, 4), QStringLiteral("ao lado"), kMemoFont)
        .text(QRectF(0, 6, 15, 4), QStringLiteral("Solução:"), kMemoFont)
        .memo(QRectF(15, 6, 100, 4), QStringLiteral("corrigir"), kMemoFont)
        .line(QPointF(0, 11), QPointF(190, 11));
    const LaidBand laid = band.layout();
    const double step = lineHeight(kMemoFont);
    // The three-line memo grows by three line heights less its box. For example, with a 4.5 mm
    // step it grows by 9.5.
    const double growth = 3 * step - 4;
    const double below = growth + std::max(0.0, step - 4);   // both memos grow

    // Memo lines are stacked one step apart from the top of the box.
    EXPECT_DOUBLE_EQ(textOf(laid, "três")->rect.top(), 1 + 2 * step);
    EXPECT_DOUBLE_EQ(textOf(laid, "ao lado")->rect.top(), 1);
    // Items that start below the growing memo move down by its growth.
    EXPECT_DOUBLE_EQ(textOf(laid, "Solução:")->rect.top(), 6 + growth);
    EXPECT_DOUBLE_EQ(textOf(laid, "corrigir")->rect.top(), 6 + growth);
    const auto rule = std::find_if(laid.items.begin(), laid.items.end(),
                                   [](const Item &i) { return std::holds_alternative<LineItem>(i); });
    // The rule lies below both memos and so moves by the growth of each.
    EXPECT_DOUBLE_EQ(std::get<LineItem>(*rule).from.y(), 11 + below);
    // The band's height grows by the same amount as the rule.
    EXPECT_DOUBLE_EQ(laid.height, 12 + below);
}

TEST(Band, aShortMemoKeepsTheDrawnHeightAndAnEmptyOnePrintsNothing)
{
    Band band(10);
    // The one-line memo fits its 8 mm box, and the second memo's text is empty.
    band.memo(QRectF(0, 0, 100, 8), QStringLiteral("curto"), kMemoFont)
        .memo(QRectF(0, 8, 100, 2), QString(), kMemoFont);
    const LaidBand laid = band.layout();
    // A memo shorter than its box leaves the band's height as drawn.
    EXPECT_DOUBLE_EQ(laid.height, 10);
    // The empty memo adds no text item.
    EXPECT_EQ(reporttest::texts(Page{laid.items}), QStringList{"curto"});
}

TEST(Band, aLabelWiderThanItsBoxIsCutAtTheBox)
{
    Band band(5);
    band.text(QRectF(0, 0, 10, 4), QStringLiteral("um texto bem mais largo que a caixa"), kMemoFont)
        .text(QRectF(0, 0, 100, 4), QStringLiteral("cabe"), kMemoFont);
    const LaidBand laid = band.layout();
    // Items keep the order they were added in, and only the text wider than its box is clipped.
    EXPECT_TRUE(std::get<TextItem>(laid.items[0]).clip);
    EXPECT_FALSE(std::get<TextItem>(laid.items[1]).clip);
}

struct WrapCase {
    const char *text;
    QStringList lines;
};

class Wrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, breaksAtEveryLineBreakOfTheText)
{
    // 150 mm is wide enough that none of these lines wraps for width, so only line breaks split
    // them.
    EXPECT_EQ(wrapText(QString::fromUtf8(GetParam().text), kMemoFont, 150), GetParam().lines);
}

// CR, LF and CR LF each make one break; CR LF counts once.
INSTANTIATE_TEST_SUITE_P(TextMeasure, Wrap, ::testing::Values(
    WrapCase{"", {}},
    WrapCase{"uma linha", {"uma linha"}},
    WrapCase{"primeira\rsegunda", {"primeira", "segunda"}},
    WrapCase{"primeira\r\nsegunda\nterceira", {"primeira", "segunda", "terceira"}},
    WrapCase{"texto\r", {"texto"}},                  // a break at the very end adds no line
    WrapCase{"texto\r\r", {"texto", ""}},            // two leave one empty line
    WrapCase{"a\r\rb", {"a", "", "b"}}));

TEST(TextMeasure, longTextWrapsAtWordsWithinTheWidthAndKeepsEveryWord)
{
    const QString text = QStringLiteral("Informe no cadastro de unidades orçamentárias o código da unidade "
                                         "gestora junto ao tribunal antes de gerar novamente os arquivos. ").repeated(4);
    // The text is four copies of a sentence, each ending in a blank, wrapped to 60 mm.
    const QStringList lines = wrapText(text, kMemoFont, 60);
    // More than four lines shows that the text wrapped within each sentence, not only where copies
    // meet.
    ASSERT_GT(lines.size(), 4);
    for (const QString &line : lines) {
        EXPECT_LE(textWidth(line, kMemoFont), 60 + 1e-6) << line.toStdString();
        // The blank where a line breaks is dropped, not left at the line's end.
        EXPECT_FALSE(line.endsWith(QLatin1Char(' ')));
    }
    // Joined and simplified, the lines equal the text, so no word is lost, split or repeated.
    EXPECT_EQ(lines.join(QLatin1Char(' ')).simplified(), text.simplified());
}

TEST(TextMeasure, aWordWiderThanTheBoxIsBrokenInsideAndKeptWhole)
{
    const QString word(300, QLatin1Char('W'));
    const QStringList lines = wrapText(word, kMemoFont, 50);
    EXPECT_GT(lines.size(), 1);
    // Joining the pieces with nothing gives the word back, so the break adds no hyphen or other
    // character.
    EXPECT_EQ(lines.join(QString()), word);
}

// A plain text is drawn from the glyphs the painter's own layout would set,
// as wide as it measures; a text the font may set otherwise (a possible
// ligature, a blank at either end, a character beyond Latin-1), a printer
// font spaced by hand or an underlined one is left to the painter.
TEST(TextMeasure, plainTextsAreTheGlyphsThePainterWouldSetAndTheRestAreLeftToIt)
{
    const FontSpec bold{QStringLiteral("Times New Roman"), 7, true};
    const struct { const char *text; FontSpec font; bool plain; } cases[] = {
        {"1.234.567,89", kMemoFont, true},
        {"-0,05", bold, true},
        {"31/12/2016", kMemoFont, true},
        {"PREFEITURA MUNICIPAL DE SÃO JOSÉ", bold, true},
        {"Página 12 de 4650", kMemoFont, true},
        {"Nº Emp.", kMemoFont, true},
        {"Justificativa", kMemoFont, false},
        {" 10,00", kMemoFont, false},
        {"10,00 ", kMemoFont, false},
        {"preço \u2013 total", kMemoFont, false},
        {"", kMemoFont, false},
        {"0123456789", FontSpec{QStringLiteral("Roman 20cpi"), 8}, false},
        {"TOTAL", FontSpec{QStringLiteral("Arial"), 8, false, false, true}, false},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        // A text that is not plain gives no value, and the case goes no further.
        const std::optional<PlainGlyphs> plain = plainGlyphs(text, c.font);
        ASSERT_EQ(plain.has_value(), c.plain);
        if (!plain)
            continue;
        // A one-line layout in the reference font is what the painter itself would set; it must
        // give exactly one glyph run.
        QTextLayout layout(text, referenceFont(c.font));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        ASSERT_EQ(runs.size(), 1);
        EXPECT_EQ(plain->glyphs.glyphIndexes(), runs[0].glyphIndexes());
        const QList<QPointF> expected = runs[0].positions(), got = plain->glyphs.positions();
        ASSERT_EQ(got.size(), expected.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x(), expected[i].x(), 1e-6) << i;
            EXPECT_NEAR(got[i].y(), expected[i].y(), 1e-6) << i;
        }
        // The width is kept in reference-font units: converted it equals textWidth in mm, and
        // unconverted it equals the reference font's horizontal advance.
        EXPECT_NEAR(referenceToMm(plain->width), textWidth(text, c.font), 1e-9);
        EXPECT_NEAR(plain->width, QFontMetricsF(referenceFont(c.font)).horizontalAdvance(text), 1e-9);
    }
}

struct FontCase {
    const char *layout;
    const char *installed;
};

class FontTable : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontTable, drawsTheLayoutFontWithItsInstalledTwin)
{
    EXPECT_EQ(installedFamily(GetParam().layout), QLatin1String(GetParam().installed));
    // QFontInfo reports the family actually resolved, so this fails wherever that installed family
    // is missing.
    const QFontInfo info(referenceFont(FontSpec{GetParam().layout, 10}));
    EXPECT_EQ(info.family(), QLatin1String(GetParam().installed));
}

INSTANTIATE_TEST_SUITE_P(Fonts, FontTable, ::testing::Values(
    FontCase{"Times New Roman", "Liberation Serif"},
    FontCase{"Arial", "Liberation Sans"},
    FontCase{"Courier New", "Liberation Mono"},
    FontCase{"Tahoma", "DejaVu Sans"},
    FontCase{"Draft 10cpi", "Liberation Mono"},
    FontCase{"Roman 20cpi", "Liberation Mono"},
    FontCase{"Fonte Inexistente", "Liberation Sans"}));

TEST(Fonts, printerFontsKeepTheirPitchWhateverThePointSize)
{
    struct { const char *family; double points; int perInch; } cases[] = {
        {"Draft 10cpi", 12, 10}, {"Roman 20cpi", 11, 20}, {"Roman 20cpi", 8, 20}, {"Roman 20cpi", 10, 20},
    };
    for (const auto &c : cases) {
        const FontSpec font{c.family, c.points};
        // perInch × 3 characters must measure 3 inches, 76.2 mm, whatever the point size; for
        // example, 60 zeros at 20 per inch in 11 points.
        EXPECT_NEAR(textWidth(QString(c.perInch * 3, QLatin1Char('0')), font), 3 * 25.4, 0.05)
            << c.family << " " << c.points;
    }
    // The height still follows the point size.
    EXPECT_GT(lineHeight(FontSpec{"Roman 20cpi", 11}), lineHeight(FontSpec{"Roman 20cpi", 8}) * 1.3);
    // A proportional family has no pitch and gives 0.
    EXPECT_EQ(charactersPerInch("Arial"), 0);
}

TEST(Fonts, theSameTextMeasuresInProportionToItsPointSize)
{
    // Sizes are whole reference pixels, so 7, 8, 10 and 14 points scale exactly.
    const QString text = QStringLiteral("PRESTAÇÃO DE CONTAS DO EXERCÍCIO DE 2016");
    const double at10 = textWidth(text, FontSpec{"Times New Roman", 10});
    for (double points : {7.0, 8.0, 14.0})
        EXPECT_NEAR(textWidth(text, FontSpec{"Times New Roman", points}), at10 * points / 10, at10 * 0.002);
}
