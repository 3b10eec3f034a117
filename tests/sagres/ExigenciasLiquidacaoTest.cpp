/*
 * Table-driven checks of ExigenciasDaClassificacao and TipoRetencao. Each row pairs an input code
 * with its expected result, and one loop checks every row, naming the input on failure.
 */
#include "sagres/Liquidacoes.h"

#include <gtest/gtest.h>

using namespace sagres;
using namespace Qt::Literals::StringLiterals;

namespace {

// One row: the court code, the element expected back, and whether an invoice and a payroll are
// required.
struct CasoExigencia
{
    const char *CATEC;
    const char *elemento;
    bool notaFiscal;
    bool folhaPagamento;
};

// The invoice and payroll rules of a liquidation, by the court code of its
// sub-element: the element and sub-element positions, each rule's codes and
// the neighbours that must not match.
TEST(ExigenciasDaClassificacao, NotaFiscalEFolhaPelaClassificacao)
{
    const CasoExigencia casos[] = {
        {"3.3.90.39.05", "39", true, false},
        {"4.4.90.61.01", "61", true, false},
        {"3.3.90.36.27", "36", true, false},
        {"3.3.90.36.28", "36", true, false},
        {"3.3.90.36.38", "36", true, false},
        {"3.3.90.36.03", "36", false, false},
        {"3.3.90.30.13", "30", true, false},
        {"3.3.90.30.05", "30", false, false},
        {"3.3.90.32.99", "32", true, false},
        {"3.3.90.35.99", "35", true, false},
        {"3.3.90.35.01", "35", false, false},
        {"3.3.90.33.99", "33", false, false},
        {"3.1.90.04.01", "04", false, true},
        {"3.1.90.11.01", "11", false, true},
        {"3.1.90.16.02", "16", false, true},
        {"3.1.90.34.01", "34", false, true},
        {"3.1.90.13.01", "13", false, false},
        {"3.3.90.11.01", "11", false, false},   // element 11 outside personnel
        {"3.1.91.13.03", "13", false, true},    // modality 91
        {"3.3.91.39.01", "39", true, true},
        {"3.1.71.11.01", "11", false, false},
        {"3.3.90.39", "39", true, false},       // without sub-element
        {"", "", false, false},                 // classification without court code
    };
    for (const CasoExigencia &caso : casos) {
        // Labels any failure with the case's code, because a single loop checks all the rows.
        SCOPED_TRACE(caso.CATEC);
        // The code is read as Latin-1; the empty code must give an empty element and neither
        // requirement.
        const ExigenciasLiquidacao exigencias = ExigenciasDaClassificacao(QString::fromLatin1(caso.CATEC));
        EXPECT_EQ(exigencias.elemento, QString::fromLatin1(caso.elemento));
        EXPECT_EQ(exigencias.notaFiscal, caso.notaFiscal);
        EXPECT_EQ(exigencias.folhaPagamento, caso.folhaPagamento);
    }
}

TEST(TipoRetencao, PelosQuatroPrimeirosCaracteresDaReceita)
{
    // By these cases only the first four characters count: "1112.04.00" gives "2" like "1112",
    // while unlisted codes and the empty code give "5".
    const std::pair<const char *, const char *> casos[] = {
        {"1113", "1"}, {"1112", "2"}, {"1112.04.00", "2"}, {"1210", "4"}, {"9999", "5"}, {"1111", "5"}, {"", "5"},
    };
    for (const auto &[CODRE, tipo] : casos)
        EXPECT_EQ(TipoRetencao(QString::fromLatin1(CODRE)), QString::fromLatin1(tipo)) << CODRE;
}

} // namespace
