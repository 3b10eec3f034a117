// The per-state rules and the lookup keys, which need no database.

#include "pcasp/EstadosPCASP.h"
#include "pcasp/TCatec.h"
#include "pcasp/uIPCASP.h"

#include <gtest/gtest.h>

using namespace pcasp;

// Each case passes a code to IndiceUF and expects the state's position in the list of
// twenty-seven, or -1. "pb" and "Pb" give 14, the same as "PB". A wrong length, an unknown code or
// a trailing blank gives -1, so the code is not trimmed.
TEST(EstadosPCASP, IndiceUFFollowsTheListOfTwentySevenIgnoringLetterCase)
{
    const struct { const char *uf; int indice; } casos[] = {
        {"AC", 0}, {"AL", 1}, {"MT", 12}, {"PB", 14}, {"pb", 14}, {"Pb", 14}, {"RS", 22},
        {"SP", 25}, {"TO", 26}, {"XX", -1}, {"", -1}, {"P", -1}, {"PB ", -1},
    };
    for (const auto &c : casos)
        EXPECT_EQ(IndiceUF(QString::fromLatin1(c.uf)), c.indice) << c.uf;
}

// For each state's index, MascaraSubdesdobro gives the run of zeros and DigitosReceita the revenue
// code length. The states fall into width groups: for example AL and TO pad with eight zeros and
// keep 16 digits, and PB pads with two and keeps 8.
TEST(EstadosPCASP, ZeroTextAndRevenueLengthPerState)
{
    const struct { const char *uf; const char *mascara; int digitos; } casos[] = {
        {"AL", "00000000", 16}, {"TO", "00000000", 16}, {"RO", "000000", 14}, {"RS", "000000", 14},
        {"PR", "0000", 12},     {"MT", "0000", 10},     {"PA", "0000", 10},   {"PB", "00", 8},
        {"AC", "00", 8},        {"SP", "00", 8},        {"PE", "00", 8},      {"SE", "00", 8},
        // Not a state: the rule of most states rather than a read past the table.
        {"XX", "00", 8},        {"", "00", 8},
    };
    for (const auto &c : casos) {
        // An unknown code becomes -1, and that -1 goes straight into both functions. The "XX" and
        // "" cases expect the common two-zero, 8-digit rule back.
        const int indice = IndiceUF(QString::fromLatin1(c.uf));
        EXPECT_EQ(MascaraSubdesdobro(indice), QString::fromLatin1(c.mascara)) << c.uf;
        EXPECT_EQ(DigitosReceita(indice), c.digitos) << c.uf;
    }
    // Indices past the last state, such as 27 and 255, must also fall back to the common rule.
    EXPECT_EQ(MascaraSubdesdobro(27), QStringLiteral("00"));
    EXPECT_EQ(DigitosReceita(255), 8);
}

// QuantidadeNiveis and UtilizaPlanoEstendido take the code itself, not an index, and match it with
// letter case. So "ro" and "pr" get the default 7 levels and no extended chart, unlike in
// IndiceUF.
TEST(EstadosPCASP, LevelsAndExtendedChartCompareTheCodeAsStored)
{
    const struct { const char *uf; int niveis; bool estendido; } casos[] = {
        {"RO", 10, true}, {"RS", 10, true}, {"PR", 9, true},  {"TO", 11, true}, {"AL", 11, true},
        {"MT", 8, true},  {"PA", 8, true},  {"PB", 7, false}, {"SP", 7, false}, {"XX", 7, false},
        {"ro", 7, false}, {"pr", 7, false}, {"", 7, false},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(QuantidadeNiveis(QString::fromLatin1(c.uf)), c.niveis) << c.uf;
        EXPECT_EQ(UtilizaPlanoEstendido(QString::fromLatin1(c.uf)), c.estendido) << c.uf;
    }
}

// The key is the five parts joined without dots, followed by either the sub-item or the state's
// zero text. For example, "3.3.90.30.01" for AL gives "3390300100" plus eight zeros, 16
// characters. With a sub-item "05", the zeros are not added at all.
TEST(TCatec, KeyIsThePartsThenTheSubItemOrTheStatesZeros)
{
    const struct { const char *catec; const char *uf; const char *chave; } casos[] = {
        {"3.3.90.30.01", "PB", "3390300100"},
        {"3.3.90.30.01", "AL", "3390300100000000"},
        {"3.3.90.30.01", "al", "3390300100000000"},
        {"3.3.90.30.01", "RO", "33903001000000"},
        {"3.3.90.30.01", "PR", "339030010000"},
        {"3.3.90.30.01", "XX", "3390300100"},
        {"3.3.90.30.01.05", "PB", "3390300105"},
        {"3.3.90.30.01.05", "AL", "3390300105"},
        {"3.3.90.30.01.05.07", "PB", "339030010507"},
        // Blanks end a part as a dot does and are dropped.
        {" 3.3.90 .30. 01 ", "PB", "3390300100"},
        {"3 3 90 30 01 05", "PB", "3390300105"},
        // A trailing dot leaves an empty sixth part: still no sub-item.
        {"3.3.90.30.01.", "PB", "3390300100"},
        {"\"3\".3.90.30.01", "PB", "3390300100"},
        {"3.3.90", "PB", "339000"},
    };
    // The state is first turned into an index, so lowercase "al" still picks AL's eight zeros
    // here.
    for (const auto &c : casos)
        EXPECT_EQ(TCatec(QString::fromLatin1(c.catec)).ToString(IndiceUF(QString::fromLatin1(c.uf))),
                  QString::fromLatin1(c.chave))
            << c.catec << " " << c.uf;
}

// A seventh part is appended to the sixth, so "05" and "07" become subdesdobro "0507". partes
// keeps empty parts, and inside quotes it reads a doubled quote as one quote.
TEST(TCatec, PartsGoToTheirFields)
{
    const TCatec c(QStringLiteral("3.3.90.30.01.05.07"));
    EXPECT_EQ(c.categoria, QStringLiteral("3"));
    EXPECT_EQ(c.grupo, QStringLiteral("3"));
    EXPECT_EQ(c.modalidade, QStringLiteral("90"));
    EXPECT_EQ(c.elemento, QStringLiteral("30"));
    EXPECT_EQ(c.desdobro, QStringLiteral("01"));
    EXPECT_EQ(c.subdesdobro, QStringLiteral("0507"));
    EXPECT_EQ(TCatec::partes(QStringLiteral("3..9")), QStringList({"3", "", "9"}));
    EXPECT_EQ(TCatec::partes(QStringLiteral("\"a\"\"b\".c")), QStringList({"a\"b", "c"}));
}

// Blank input, including whitespace only, must make the constructor itself throw ErroPCASP with
// this message. The ADD_FAILURE runs only if construction returns.
TEST(TCatec, AnEmptyClassificationIsAClearError)
{
    for (const char *vazia : {"", "   ", "\t\r\n"}) {
        try {
            TCatec c{QString::fromLatin1(vazia)};
            ADD_FAILURE() << "no error for \"" << vazia << "\"";
        } catch (const ErroPCASP &e) {
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("classificação da despesa está vazia")));
        }
    }
}

// TCodre drops the dots and keeps at most the state's DigitosReceita digits: the eight-part code
// gives 8 digits for PB, 10 for MT and 12 for PR. AL allows 16, but the input has only 12 digits,
// so all 12 are kept. A short code such as "1.1" is not padded, and empty stays empty.
TEST(TCodre, CodeWithoutDotsCutToTheStatesLength)
{
    const struct { const char *codre; const char *uf; const char *codigo; } casos[] = {
        {"1.1.1.2.02.00", "PB", "11120200"},
        {"1.1.1.2.02.00.00.00", "PB", "11120200"},
        {"1.1.1.2.02.00.00.00", "MT", "1112020000"},
        {"1.1.1.2.02.00.00.00", "PR", "111202000000"},
        {"1.1.1.2.02.00.00.00", "AL", "111202000000"},
        {"1.1.1.2.02.00.00.00.00.00", "RO", "11120200000000"},
        {"1.1.1.2.02.00.00.00", "XX", "11120200"},
        {"1.1", "PB", "11"},
        {"", "PB", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TCodre(QString::fromLatin1(c.codre)).ToString(IndiceUF(QString::fromLatin1(c.uf))),
                  QString::fromLatin1(c.codigo))
            << c.codre << " " << c.uf;
}
