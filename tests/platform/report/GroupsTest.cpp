/*
 * Tests the report grouping helpers and the amount formatter. groupRuns splits a row range into
 * runs of consecutive rows with equal keys, and sumOf adds the Decimals a row accessor returns.
 * formatAmount prints a Decimal with thousands grouping and two decimals, either with separators
 * passed in or with the decimal separator read from the installed seams. A RecordingSeams on the
 * stack stands in for those seams while it exists.
 */
#include "platform/report/AmountFormat.h"
#include "platform/report/Groups.h"
#include "platform/ui/RecordingSeams.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace report;
using fb::Decimal;

TEST(Groups, aGroupStartsWheneverTheKeyDiffersFromThePreviousRow)
{
    // Keys compare exactly, so "ppa/ldo" opens its own run next to "PPA/LDO". The second "PPA/LDO"
    // pair is also a new run because "EMPENHO" lies between the pairs. Runs are half-open [begin,
    // end).
    const QStringList keys{"PPA/LDO", "PPA/LDO", "EMPENHO", "PPA/LDO", "PPA/LDO", "ppa/ldo"};
    const auto runs = groupRuns(Range{0, int(keys.size())}, [&](int r) { return keys[r]; });
    const std::vector<Range> expected{{0, 2}, {2, 3}, {3, 5}, {5, 6}};
    EXPECT_EQ(runs, expected);
    // An empty range yields no runs at all.
    EXPECT_TRUE(groupRuns(Range{0, 0}, [&](int r) { return keys[r]; }).empty());
    // Inner groups never cross the outer group's bounds.
    EXPECT_EQ(groupRuns(Range{1, 4}, [](int) { return 0; }), (std::vector<Range>{{1, 4}}));
}

TEST(Groups, sumsAreExactWhateverTheScaleOfTheAmounts)
{
    // Worked sum: ten 0.10 give 1.00, then -0.005 gives 0.995, and the trillion brings the total
    // to 1000000000000.995. At scale 3 that is Decimal(1000000000000995, 3).
    std::vector<Decimal> amounts(10, Decimal(10, 2));            // ten times 0.10
    amounts.push_back(Decimal(-5, 3));                           // -0.005
    amounts.push_back(Decimal::fromInt(1000000000000));          // a trillion
    const Decimal total = sumOf(Range{0, int(amounts.size())}, [&](int r) { return amounts[size_t(r)]; });
    EXPECT_EQ(total, Decimal(1000000000000995, 3));
    // The first ten addends all have scale 2, yet the test expects them to equal fromInt(1), so
    // equality here is by value.
    EXPECT_EQ(sumOf(Range{0, 10}, [&](int r) { return amounts[size_t(r)]; }), Decimal::fromInt(1));
    // An empty range is expected to sum to a default-constructed Decimal.
    EXPECT_EQ(sumOf(Range{3, 3}, [&](int r) { return amounts[size_t(r)]; }), Decimal());
}

// One amount with its expected text under both separator conventions.
struct AmountCase {
    Decimal amount;
    const char *comma;   // decimal comma, thousands point
    const char *point;   // decimal point, thousands comma
};

class Amount : public ::testing::TestWithParam<AmountCase> {};

// Each case is checked twice: with the separators passed in, and with none, where the seams'
// decimal separator picks the convention. A ',' separator must give the comma text and a '.'
// separator the point text.
TEST_P(Amount, printsGroupedThousandsTwoDecimalsAndALeadingMinus)
{
    const AmountCase &c = GetParam();
    EXPECT_EQ(formatAmount(c.amount, u',', u'.'), QLatin1String(c.comma));
    EXPECT_EQ(formatAmount(c.amount, u'.', u','), QLatin1String(c.point));
    ui::RecordingSeams seams;
    seams.separator = u',';
    EXPECT_EQ(formatAmount(c.amount), QLatin1String(c.comma));
    seams.separator = u'.';
    EXPECT_EQ(formatAmount(c.amount), QLatin1String(c.point));
}

// Worked case: Decimal(1234567891, 3) is 1234567.891, which rounds to 1234567.89 and is grouped in
// threes from the right. Likewise 999.995 rounds up to 1000.00, which then gains a thousands
// separator.
INSTANTIATE_TEST_SUITE_P(AmountFormat, Amount, ::testing::Values(
    AmountCase{Decimal(0, 2), "0,00", "0.00"},
    AmountCase{Decimal(5, 1), "0,50", "0.50"},
    AmountCase{Decimal(99999, 2), "999,99", "999.99"},
    AmountCase{Decimal(100000, 2), "1.000,00", "1,000.00"},
    AmountCase{Decimal(1234567891, 3), "1.234.567,89", "1,234,567.89"},
    AmountCase{Decimal(999995, 3), "1.000,00", "1,000.00"},                 // rounds half away from zero
    AmountCase{Decimal(-123450, 2), "-1.234,50", "-1,234.50"},
    AmountCase{Decimal(-4, 3), "0,00", "0.00"},                             // no minus on a printed zero
    AmountCase{Decimal(-100000000000, 2), "-1.000.000.000,00", "-1,000,000,000.00"}));
