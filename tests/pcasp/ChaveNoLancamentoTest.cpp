#include "TestDatabase.h"

#include "pcasp/ContaCorrente.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Error.h"

#include <gtest/gtest.h>

namespace {

// One branch of the accounting-entry file's union, shaped as the writer
// builds it, with the key expression of one conta-corrente type.
QString branch(const QString &expression, int tipo)
{
    return QStringLiteral(
               "SELECT   CONDIA_TCE.UG,   CONDIA_TCE.SEQ_SAGRES,   CONDIA_TCE.BALCO,   (%1) AS CONTACORRENTE,"
               "   CASE    WHEN TRIM(CONPLA_TCE.ESPECIFIC) = '' THEN '(0)' "
               "   ELSE TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4))   END AS TIPO, "
               "  COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF, "
               "  SUM(CONDIA_TCE.CREDI-CONDIA_TCE.DEBIT) AS VALOR "
               "FROM CONDIA_TCE INNER JOIN CONPLA_TCE  ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO "
               "LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = CONDIA_TCE.CODLO "
               "WHERE     (CONDIA_TCE.DATAE >= '01.03.2016' AND CONDIA_TCE.DATAE <= '31.03.2016') "
               "AND (NOT CONDIA_TCE.SEQ_SAGRES IS NULL)  AND (CONDIA_TCE.IE < 32)  "
               "AND (TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4)) = '(%2)') "
               "GROUP BY 1, 2, 3, 4, 5, 6 "
               "HAVING CAST(SUM(CONDIA_TCE.CREDI-CONDIA_TCE.DEBIT) AS NUMERIC(14,2)) <> 0 ")
        .arg(expression)
        .arg(tipo);
}

// A typo in a column of a key expression must fail here, not in a court file.
TEST(ChaveNoLancamento, EveryKeyExpressionRunsInsideTheAccountingEntryStatement)
{
    TestDatabase db;
    auto att = db.attach();
    for (const char *uf : {"PB", "SC"}) {
        QStringList branches;
        for (int tipo = 0; tipo <= 10; ++tipo) {
            const auto g = pcasp::ContaCorrente(QString::fromLatin1(uf), tipo, QStringLiteral("G"));
            ASSERT_TRUE(g.has_value()) << uf << " " << tipo;
            branches << branch(g->toString(), tipo);
            SCOPED_TRACE(std::string(uf) + " type " + std::to_string(tipo));
            EXPECT_NO_THROW(att->query(branches.back()));
        }
        EXPECT_NO_THROW(att->query(branches.join(QStringLiteral(" UNION "))));
    }
}

TEST(ChaveNoLancamento, TheUnitCodeIsPaddedOrMarkedMissing)
{
    TestDatabase db;
    auto att = db.attach();
    att->execute(QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, CODAUDESP) "
                                "VALUES ('1', '02', '01', '02001', '123')"));
    att->execute(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) "
                                "VALUES ('631100000', '(2) Unidade e documento', 'F')"));
    att->execute(QStringLiteral(
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, IE, DATAE, BALCO, CREDI, DEBIT, CODLO, SEQ_SAGRES, NDOC) "
        "VALUES (1, 1, 5, '10.03.2016', '631100000', 10, 0, '02001', 7, '0000042')"));
    att->execute(QStringLiteral(
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, IE, DATAE, BALCO, CREDI, DEBIT, CODLO, SEQ_SAGRES, NDOC) "
        "VALUES (2, 1, 5, '11.03.2016', '631100000', 0, 3, NULL, 8, '0000043')"));
    const auto g = pcasp::ContaCorrente(QStringLiteral("PB"), 2, QStringLiteral("G"));
    const auto r = att->query(branch(g->toString(), 2) + QStringLiteral(" ORDER BY 2"));
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.value(0, QStringLiteral("CONTACORRENTE")).toString(), QStringLiteral("001230000042"));
    EXPECT_EQ(r.value(1, QStringLiteral("CONTACORRENTE")).toString(), QStringLiteral("XXXXX0000043"));
    EXPECT_EQ(r.value(0, QStringLiteral("TIPO")).toString(), QStringLiteral("(2)"));
    EXPECT_EQ(r.value(1, QStringLiteral("VALOR")).toDecimal().toString(), QStringLiteral("-3.00"));
}

} // namespace
