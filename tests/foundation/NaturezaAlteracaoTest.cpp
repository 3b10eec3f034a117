#include "foundation/NaturezaAlteracao.h"

#include <gtest/gtest.h>

// The kind is read as typed text: blanks and control characters around it
// do not count; anything else than one known digit is the unknown kind.
TEST(NaturezaAlteracao, readsTheKindAsTextAndTakesAnythingElseAsUnknown)
{
    const struct { const char *IE; int natureza; } casos[] = {
        {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}, {"8", 8}, {"9", 9},
        {" 1 ", 1}, {"\t3\r\n", 3},
        {"", 0}, {" ", 0}, {"6", 0}, {"7", 0}, {"0", 0}, {"10", 0}, {"01", 0}, {"X", 0}, {"1 3", 0},
    };
    for (const auto &c : casos)
        EXPECT_EQ(foundation::NaturezaAlteracao(QString::fromLatin1(c.IE)), c.natureza) << '[' << c.IE << ']';
}
