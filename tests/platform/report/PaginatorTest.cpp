/*
 * Tests how the Paginator lays bands out on pages. paginator() supplies a fixed page header and
 * footer, and the feeds add plain bands, kept-together groups, new-page groups and memos taller
 * than a page. Each flow case fills a fresh paginator, calls finish, and finds tagged texts with
 * whereIs, comparing page number and top in millimetres from the paper's top. Every beginGroup is
 * paired with an endGroup around the bands it encloses. Other tests check the "Página n de N"
 * numbering, the header and footer rule, determinism and the empty report.
 */
#include "ReportFixtures.h"

#include "platform/report/Paginator.h"
#include "platform/report/TextMeasure.h"

#include <gtest/gtest.h>

#include <functional>

using namespace report;
using reporttest::tagged;
using reporttest::whereIs;
using reporttest::Where;

namespace {

// A4 portrait, 10 mm margins, a 20 mm header and a 10 mm footer: the body runs
// from 30 mm to 277 mm from the top of the paper, 247 mm in all.
PageSetup setup()
{
    PageSetup s;
    // With 10 mm on each side the body is 190 mm wide. This matches the footer rule from 0 to 190
    // and the page number ending at x 200 on paper.
    s.margins = QMarginsF(10, 10, 10, 10);
    return s;
}

Paginator paginator()
{
    Paginator p(setup());
    // The header is 20 mm tall, with the text at the left and the page-number field spanning x 140
    // to 190 of the band.
    Band header(20);
    header.text(QRectF(0, 0, 100, 5), QStringLiteral("Cabeçalho"), reporttest::kFont)
        .pageNumber(QRectF(140, 0, 50, 4), reporttest::kFont);
    // The footer's rule sits 1 mm below the footer's top. The footer's top is 297 - 10 - 10 = 277,
    // so the rule lands at 278.
    Band footer(10);
    footer.line(QPointF(0, 1), QPointF(190, 1));
    p.setPageHeader(header);
    p.setPageFooter(footer);
    return p;
}

// Adds `bands` tagged bands named prefix1 to prefixN, each `height` mm tall, inside one group
// opened with `options`.
void group(Paginator &p, const GroupOptions &options, const QString &prefix, int bands, double height)
{
    p.beginGroup(options);
    for (int i = 1; i <= bands; ++i)
        p.add(tagged(prefix + QString::number(i), height));
    p.endGroup();
}

// feed fills the paginator, expected pairs each tag with its page and top, and pages is the
// expected page count.
struct FlowCase {
    const char *name;
    std::function<void(Paginator &)> feed;
    std::vector<std::pair<QString, Where>> expected;
    int pages;
};

const GroupOptions keep{.keepTogether = true};

// Worked layout: filler 200 spans 30 to 230, leaving 47 mm. A kept group of 60 mm does not fit, so
// g1 starts page 2 at 30 and g3 sits at 70. Without keep, g1 is at 230 and g2 at 250; g3 would end
// at 290, past 277, so it moves to 30. A kept group of 13 × 20 = 260 mm exceeds the 247 mm body,
// so it starts in place at 130, and g8 breaks to the next page. Filler 240 plus 10 would end at
// 280 and moves. Filler 237 plus 10 ends exactly at 277, which still fits.
const FlowCase kFlowCases[] = {
    {"keep-together moves the group to the next page",
     [](Paginator &p) { p.add(tagged("filler", 200)); group(p, keep, "g", 3, 20); },
     {{"filler", {1, 30}}, {"g1", {2, 30}}, {"g3", {2, 70}}}, 2},
    {"without keep-together the group flows over the break",
     [](Paginator &p) { p.add(tagged("filler", 200)); group(p, {}, "g", 3, 20); },
     {{"g1", {1, 230}}, {"g2", {1, 250}}, {"g3", {2, 30}}}, 2},
    {"a kept group taller than a page starts in place and breaks",
     [](Paginator &p) { p.add(tagged("filler", 100)); group(p, keep, "g", 13, 20); },
     {{"g1", {1, 130}}, {"g7", {1, 250}}, {"g8", {2, 30}}, {"g13", {2, 130}}}, 2},
    {"new page per group, the first one on the first page",
     [](Paginator &p) { for (QString g : {"a", "b", "c"}) group(p, {.newPage = true}, g, 1, 10); },
     {{"a1", {1, 30}}, {"b1", {2, 30}}, {"c1", {3, 30}}}, 3},
    {"kept groups inside a group taller than a page still move whole",
     [](Paginator &p) {
         // The outer kept group is 5 × 60 = 300 mm, taller than a page, so it starts right after
         // the filler at 180. Group a fits from 180 to 240. Group b would end at 300, so it moves
         // whole to page 2 at 30, followed by c at 90, d at 150 and e at 210, putting e3 at 250.
         p.add(tagged("filler", 150));
         p.beginGroup(keep);
         for (QString g : {"a", "b", "c", "d", "e"}) group(p, keep, g, 3, 20);
         p.endGroup();
     },
     {{"a1", {1, 180}}, {"b1", {2, 30}}, {"c1", {2, 90}}, {"e3", {2, 250}}}, 2},
    {"a band that does not fit the rest of the page goes whole to the next",
     [](Paginator &p) { p.add(tagged("filler", 240)); p.add(tagged("next", 10)); },
     {{"next", {2, 30}}}, 2},
    {"a band that just fits stays",
     [](Paginator &p) { p.add(tagged("filler", 237)); p.add(tagged("last", 10)); },
     {{"last", {1, 267}}}, 1},
};

class Flow : public ::testing::TestWithParam<FlowCase> {};

} // namespace

TEST_P(Flow, placesBandsOnTheExpectedPages)
{
    const FlowCase &c = GetParam();
    // A fresh paginator per case keeps state from leaking between cases.
    Paginator p = paginator();
    c.feed(p);
    const Document doc = p.finish();
    EXPECT_EQ(int(doc.pages.size()), c.pages);
    for (const auto &[tag, where] : c.expected) {
        const Where found = whereIs(doc, tag);
        EXPECT_EQ(found.page, where.page) << tag.toStdString();
        // Tops are sums of doubles, hence the small tolerance.
        EXPECT_NEAR(found.top, where.top, 1e-6) << tag.toStdString();
    }
}

// Cases are named by index because gtest parameter names may hold only letters, digits and
// underscores, and the descriptive names contain spaces.
INSTANTIATE_TEST_SUITE_P(Paginator, Flow, ::testing::ValuesIn(kFlowCases),
                         [](const auto &info) { return "case" + std::to_string(info.index); });

TEST(Paginator, repeatsTheHeaderAndFooterAndNumbersEveryPageAtTheRight)
{
    Paginator p = paginator();
    // Twelve 20 mm bands fit in the 247 mm body (240 mm), so thirty bands fill pages of 12, 12 and
    // 6.
    for (int i = 0; i < 30; ++i)
        p.add(tagged(QStringLiteral("linha %1").arg(i), 20));
    const Document doc = p.finish();
    ASSERT_EQ(doc.pages.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        const Page &page = doc.pages[size_t(n - 1)];
        const auto header = reporttest::findText(page, QStringLiteral("Cabeçalho"));
        ASSERT_TRUE(header);
        EXPECT_DOUBLE_EQ(header->rect.top(), 10);
        const auto number = reporttest::findText(page, QStringLiteral("Página %1 de 3").arg(n));
        ASSERT_TRUE(number) << n;
        EXPECT_EQ(number->align, Align::Right);
        EXPECT_DOUBLE_EQ(number->rect.right(), 200);   // the right margin of the body
        const auto rule = std::find_if(page.items.begin(), page.items.end(),
                                       [](const Item &i) { return std::holds_alternative<LineItem>(i); });
        ASSERT_NE(rule, page.items.end());
        // Worked value: 297 - 10 - 10 gives the footer's top at 277, and the rule's 1 mm offset
        // places it at 278.
        EXPECT_DOUBLE_EQ(std::get<LineItem>(*rule).from.y(), 297 - 10 - 10 + 1);
    }
}

TEST(Paginator, theSameReportBuiltTwiceHasTheSameItemsAtTheSamePlaces)
{
    // Each group's memo has a different length (g × 37 + 5 characters), so groups differ in
    // height. Two builds compare equal only if measuring and placing are deterministic.
    auto build = [] {
        Paginator p = paginator();
        for (int g = 0; g < 40; ++g) {
            p.beginGroup(keep);
            Band detail(8);
            detail.memo(QRectF(20, 1, 120, 4), QString(g * 37 + 5, QLatin1Char('x')) + " fim", reporttest::kFont);
            p.add(tagged(QStringLiteral("grupo %1").arg(g), 6));
            p.add(detail);
            p.endGroup();
        }
        return p.finish();
    };
    const Document first = build(), second = build();
    // More than one page ensures that page breaks are part of the comparison.
    EXPECT_GT(first.pages.size(), 1u);
    EXPECT_EQ(first, second);
}

TEST(Paginator, aReportWithoutRowsIsOnePageWithItsHeaderAndFooter)
{
    // Even with no bands the document keeps one page carrying the header and footer, numbered 1 of
    // 1.
    const Document doc = paginator().finish(QStringLiteral("Vazio"));
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.title, QStringLiteral("Vazio"));
    EXPECT_TRUE(reporttest::findText(doc.pages[0], QStringLiteral("Página 1 de 1")));
    EXPECT_TRUE(reporttest::findText(doc.pages[0], QStringLiteral("Cabeçalho")));
}

TEST(Paginator, aMemoTallerThanAPageBreaksBetweenItsLinesAndLosesNone)
{
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("linha %1").arg(i);
    Band band(6);
    // Each '\r'-separated line of the memo is expected to come out as its own text item, and these
    // can be split across pages.
    band.rect(QRectF(0, 0, 190, 6), QColor(230, 230, 230))
        .memo(QRectF(10, 1, 100, 4), lines.join(QLatin1Char('\r')), reporttest::kFont);
    Paginator p = paginator();
    p.add(tagged("filler", 100));
    p.add(band);
    const Document doc = p.finish();
    ASSERT_GE(doc.pages.size(), 3u);
    // Starting at page 1, top 0, accepts any position of the first line on page 1.
    Where previous{1, 0};
    for (const QString &line : lines) {
        const Where at = whereIs(doc, line);
        // whereIs returns page -1 for a missing tag, so this catches a lost line.
        ASSERT_GT(at.page, 0) << line.toStdString();
        // Each line must come later than the one before, either on a later page or lower on the
        // same page.
        EXPECT_TRUE(at.page > previous.page || at.top > previous.top) << line.toStdString();
        const auto item = reporttest::findText(doc.pages[size_t(at.page - 1)], line);
        EXPECT_GE(item->rect.top(), 30 - 1e-6);
        EXPECT_LE(item->rect.bottom(), 277 + 1e-6);
        previous = at;
    }
    // The first line stays on the first page, right after the filler.
    EXPECT_EQ(whereIs(doc, "linha 1"), (Where{1, 131}));
}
