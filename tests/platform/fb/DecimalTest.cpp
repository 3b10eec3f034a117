/*
 * Checks the fixed-point Decimal type: rounding doubles to a given scale, parsing text with either
 * separator, and arithmetic and comparison between values of different scales. The comparison
 * cases include pairs where bringing both values to one scale would overflow. Each table-driven
 * test loops over its cases under SCOPED_TRACE, so a failure names the input that caused it.
 */
#include "platform/fb/Decimal.h"
#include "platform/fb/Error.h"

#include <gtest/gtest.h>

namespace {

// One case: a double, the number of decimal places to keep, and the exact text fromDouble must
// give at that scale.
struct Rounding
{
    double value;
    int scale;
    const char *expected;
};

TEST(Decimal, DoublesRoundHalfAwayFromZeroOnTheirDecimalValue)
{
    // Rounding is judged on the decimal value as written, not on the nearest binary double: 1.005
    // and 2.675 lie just below their halves in binary, yet they must round up. The value 0.124999
    // stays down. Tiny values and a negative value near zero give 0.00 with no sign.
    const Rounding cases[] = {
        {0.125, 2, "0.13"},   {-0.125, 2, "-0.13"}, {1.005, 2, "1.01"},  {2.675, 2, "2.68"},
        {0.124999, 2, "0.12"}, {1234.5, 2, "1234.50"}, {-3, 2, "-3.00"}, {0, 2, "0.00"},
        {1e-10, 2, "0.00"},   {1e-25, 2, "0.00"},   {-4.9999999e-3, 2, "0.00"},
        {99999999999.995, 2, "100000000000.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(fb::Decimal::fromDouble(c.value, c.scale).toString(), QString::fromLatin1(c.expected));
    }
}

TEST(Decimal, ParsesBothSeparatorsAndRejectsTheRest)
{
    EXPECT_EQ(fb::Decimal::parse(QStringLiteral("1234,50"))->toString(u','), QStringLiteral("1234,50"));
    EXPECT_EQ(fb::Decimal::parse(QStringLiteral(" -0.5 "))->toString(), QStringLiteral("-0.5"));
    // Each of these is rejected: empty text, a lone sign, two separators, an exponent, a trailing
    // letter, and 20 digits, which is more than a qint64 holds.
    for (const char *bad : {"", "-", "1.2.3", "1e5", "12a", "99999999999999999999"})
        EXPECT_FALSE(fb::Decimal::parse(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(Decimal, ArithmeticAndComparisonAcrossScales)
{
    // 150 at scale 2 and 15 at scale 1 are both 1.5. Results take the larger scale, so 1.50 +
    // 0.001 gives 1.501 and 1.50 - 2 gives -0.50.
    const fb::Decimal a(150, 2), b(15, 1);
    EXPECT_TRUE(a == b);
    EXPECT_EQ((a + fb::Decimal(1, 3)).toString(), QStringLiteral("1.501"));
    EXPECT_EQ((a - fb::Decimal(2, 0)).toString(), QStringLiteral("-0.50"));
    EXPECT_TRUE(fb::Decimal(-1, 2) < fb::Decimal(0, 0));
    // 922337203685477580 times 100 is about 9.2e19, past the qint64 maximum of about 9.2e18, so
    // rescaling must throw rather than wrap.
    EXPECT_THROW(fb::Decimal(922337203685477580LL, 0).rescaled(2), fb::Error);
}

TEST(Decimal, ComparesAcrossScalesWhereRescalingWouldOverflow)
{
    const qint64 big = 922337203685477580LL; // rescaled by 2 it passes 18 digits
    const struct {
        fb::Decimal a, b;
        int expected; // sign of a <=> b
    } cases[] = {
        {fb::Decimal(big, 0), fb::Decimal(1, 2), 1},
        {fb::Decimal(-big, 0), fb::Decimal(1, 2), -1},
        {fb::Decimal(1, 2), fb::Decimal(big, 0), -1},
        {fb::Decimal(big, 0), fb::Decimal(big, 18), 1},
        {fb::Decimal(0, 0), fb::Decimal(-5, 30), 1},
        {fb::Decimal(3, 0), fb::Decimal(big, 40), 1},
        {fb::Decimal(-3, 0), fb::Decimal(-big, 40), -1},
        {fb::Decimal(100, 2), fb::Decimal(1, 0), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.toString().toStdString() << " vs " << c.b.units() << "e-"
                                        << c.b.scale());
        std::strong_ordering order = std::strong_ordering::equal;
        // order starts at equal, so the check passes only if <=> returns without throwing even
        // where rescaling would overflow.
        ASSERT_NO_THROW(order = c.a <=> c.b);
        EXPECT_EQ(order < 0 ? -1 : order > 0 ? 1 : 0, c.expected);
        EXPECT_EQ(c.a == c.b, c.expected == 0);
    }
}

} // namespace
