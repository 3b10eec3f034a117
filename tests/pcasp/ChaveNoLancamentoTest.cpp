/*
 * Runs the conta-corrente key texts from pcasp::ContaCorrente against the test database, so a
 * wrong column or expression fails as an SQL error here. The checks cover four things: the texts
 * parse inside the accounting-entry statement, the column lists name real CONDIA_TCE columns,
 * column-list keys give the same values as the select lists, and seeded postings produce the
 * expected key strings. branch, formasDosOutrosPlanos, juncoes and inserePostagemCompleta build
 * the statements and rows. Each test attaches its own TestDatabase, so rows inserted by one test
 * never reach another.
 */
#include "TestDatabase.h"

#include "pcasp/ContaCorrente.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Error.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// One branch of the accounting-entry file's union, shaped as the writer
// builds it, with the key expression of one conta-corrente type.
QString branch(const QString &expression, int tipo)
{
    // %1 goes both into the select list and into GROUP BY position 4, and %2 becomes the '(n)'
    // filter on the trimmed first four characters of ESPECIFIC. For example, tipo 2 keeps accounts
    // whose ESPECIFIC is '(2) Unidade e documento', since "(2) " trims to "(2)". Only postings
    // dated in March 2016 with IE below 32 and a SEQ_SAGRES are summed.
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
    // The tables start empty, so these queries only prove that each statement is accepted and its
    // names resolve.
    TestDatabase db;
    auto att = db.attach();
    for (const char *uf : {"PB", "SC"}) {
        QStringList branches;
        for (int tipo = 0; tipo <= 10; ++tipo) {
            // An ASSERT here ends the whole test at the first type with no layout, so the union
            // below is never built from a partial list.
            const auto g = pcasp::ContaCorrente(QString::fromLatin1(uf), QStringLiteral("2016"), tipo, QStringLiteral("G"));
            ASSERT_TRUE(g.has_value()) << uf << " " << tipo;
            branches << branch(g->toString(), tipo);
            // The trace is declared after the branch is appended, so it labels the query failure
            // with its state and type.
            SCOPED_TRACE(std::string(uf) + " type " + std::to_string(tipo));
            EXPECT_NO_THROW(att->query(branches.back()));
        }
        // UNION needs the same column count and compatible types in every branch, so a key
        // expression whose type differs from the others fails only here.
        EXPECT_NO_THROW(att->query(branches.join(QStringLiteral(" UNION "))));
    }
}

TEST(ChaveNoLancamento, TheUnitCodeIsPaddedOrMarkedMissing)
{
    TestDatabase db;
    auto att = db.attach();
    // The unit code '123' should come out padded to five digits as '00123' in the key.
    att->execute(QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, CODAUDESP) "
                                "VALUES ('1', '02', '01', '02001', '123')"));
    // ESPECIFIC starts with "(2)", so this account passes the tipo 2 filter and TIPO reads "(2)".
    att->execute(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) "
                                "VALUES ('631100000', '(2) Unidade e documento', 'F')"));
    // Credit 10 on a posting whose CODLO joins the unit gives key '00123' followed by NDOC
    // '0000042'.
    att->execute(QStringLiteral(
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, IE, DATAE, BALCO, CREDI, DEBIT, CODLO, SEQ_SAGRES, NDOC) "
        "VALUES (1, 1, 5, '10.03.2016', '631100000', 10, 0, '02001', 7, '0000042')"));
    // A NULL CODLO leaves the LEFT JOIN without a unit, so the key falls back to 'XXXXX'. VALOR is
    // 0 - 3 = -3.
    att->execute(QStringLiteral(
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, IE, DATAE, BALCO, CREDI, DEBIT, CODLO, SEQ_SAGRES, NDOC) "
        "VALUES (2, 1, 5, '11.03.2016', '631100000', 0, 3, NULL, 8, '0000043')"));
    const auto g = pcasp::ContaCorrente(QStringLiteral("PB"), QStringLiteral("2016"), 2, QStringLiteral("G"));
    // Ordering by SEQ_SAGRES (7, then 8) puts the first posting in row 0.
    const auto r = att->query(branch(g->toString(), 2) + QStringLiteral(" ORDER BY 2"));
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.value(0, QStringLiteral("CONTACORRENTE")).toString(), QStringLiteral("001230000042"));
    EXPECT_EQ(r.value(1, QStringLiteral("CONTACORRENTE")).toString(), QStringLiteral("XXXXX0000043"));
    EXPECT_EQ(r.value(0, QStringLiteral("TIPO")).toString(), QStringLiteral("(2)"));
    EXPECT_EQ(r.value(1, QStringLiteral("VALOR")).toDecimal().toString(), QStringLiteral("-3.00"));
}

// The charts of the other states, every type and mode they have, in the years
// on both sides of their year rules.
struct Forma
{
    // For a column-list (mode "A") form, texto holds the names joined by commas; for other modes
    // it holds the text itself.
    QString uf;
    QString ano;
    int tipo;
    QString texto;
};

// Runs through every other-chart state, the years 2013, 2014 and 2016, and types 0 to 100 in the
// given mode, keeping only the combinations that have a layout.
std::vector<Forma> formasDosOutrosPlanos(const char *modo)
{
    std::vector<Forma> formas;
    for (const char *uf : {"RO", "MT", "PI", "RR", "PE", "SP", "BA", "PR"})
        for (const char *ano : {"2013", "2014", "2016"})
            for (int tipo = 0; tipo <= 100; ++tipo) {
                const auto v = pcasp::ContaCorrente(QString::fromLatin1(uf), QString::fromLatin1(ano), tipo,
                                                    QString::fromLatin1(modo));
                // A list is joined with ',' so that callers can split it back into column names.
                if (v)
                    formas.push_back({QString::fromLatin1(uf), QString::fromLatin1(ano), tipo,
                                      v->typeId() == QMetaType::QStringList ? v->toStringList().join(u',')
                                                                             : v->toString()});
            }
    return formas;
}

// The tables the accounting entries are read from; the court's resource code
// is reachable for the keys that name it.
const QString juncoes = QStringLiteral(
    " FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO "
    "LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = CONDIA_TCE.CODLO "
    "LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = CONDIA_TCE.VINGRUPO AND VINCODIGO.VINCODIGO = CONDIA_TCE.VINCODIGO");

TEST(ChaveNoLancamento, EveryKeyColumnOfTheOtherChartsIsAColumnOfThePostings)
{
    TestDatabase db;
    auto att = db.attach();
    QSet<QString> colunas;
    // Firebird pads names in RDB$RELATION_FIELDS, so TRIM is needed for the names to match the
    // key's column names.
    const auto r = att->query(QStringLiteral(
        "SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CONDIA_TCE'"));
    for (const fb::Row &l : r.rows)
        colunas.insert(l[0].toString());
    const auto formas = formasDosOutrosPlanos("A");
    // Without this check, an empty enumeration would pass the loop below trivially.
    ASSERT_FALSE(formas.empty());
    for (const Forma &f : formas)
        for (const QString &nome : f.texto.split(u','))
            EXPECT_TRUE(colunas.contains(nome)) << f.uf.toStdString() << " " << f.tipo << " " << nome.toStdString();
}

// A typo in a select list or a column list fails here.
TEST(ChaveNoLancamento, EverySelectListAndEveryKeyOfTheOtherChartsRunsOverThePostings)
{
    TestDatabase db;
    auto att = db.attach();
    // On empty tables each S select list and each G key is only parsed and resolved against the
    // joined tables, VINCODIGO included.
    for (const char *modo : {"S", "G"})
        for (const Forma &f : formasDosOutrosPlanos(modo)) {
            SCOPED_TRACE(f.uf.toStdString() + " " + std::to_string(f.tipo) + " " + modo + " " + f.ano.toStdString());
            EXPECT_NO_THROW(att->query(QStringLiteral("SELECT ") + f.texto + juncoes));
        }
}

// One posting with every key column filled, each with a value of its own.
void inserePostagemCompleta(fb::Attachment &att, const QString &isf)
{
    // BALCO matches the posting inserted below, so the inner join to CONPLA_TCE finds it.
    att.execute(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) "
                               "VALUES ('111110100', '(2)', 'P')"));
    // Reading the columns in position order with their field types keeps the names and values
    // below aligned one to one.
    const auto r = att.query(QStringLiteral(
        "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS RF "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = 'CONDIA_TCE' ORDER BY RF.RDB$FIELD_POSITION"));
    QStringList nomes, valores;
    int n = 0;
    for (const fb::Row &l : r.rows) {
        const QString nome = l[0].toString();
        const int tipo = l[1].toInt();
        nomes << nome;
        // BALCO is fixed so the join succeeds, and ISF comes from the caller so tests can vary the
        // indicator.
        if (nome == u"BALCO")
            valores << QStringLiteral("'111110100'");
        else if (nome == u"ISF")
            valores << QStringLiteral("'%1'").arg(isf);
        else if (tipo == 12 || tipo == 35) // DATE, TIMESTAMP
            valores << QStringLiteral("'%1.03.2016'").arg(1 + n % 28);
        else if (tipo == 37) // VARCHAR
            valores << QStringLiteral("'%1'").arg(n % 90 + 10);
        else
            valores << QString::number(n + 1);
        // n advances for every column, so each column gets a value that depends on its position.
        ++n;
    }
    // The insert fails if any column's type rejects the literal chosen for it.
    att.execute(QStringLiteral("INSERT INTO CONDIA_TCE (%1) VALUES (%2)").arg(nomes.join(u','), valores.join(u',')));
}

// Where a key is a column list, it gives the select list's values, column by column.
TEST(ChaveNoLancamento, AColumnListKeyGivesTheValuesOfItsSelectList)
{
    TestDatabase db;
    auto att = db.attach();
    inserePostagemCompleta(*att, QStringLiteral("F"));
    int listas = 0;
    // PE is left out; its G forms are the concatenated texts checked by the last test.
    for (const Forma &g : formasDosOutrosPlanos("G")) {
        if (g.uf == u"PE")
            continue;
        SCOPED_TRACE(g.uf.toStdString() + " " + std::to_string(g.tipo) + " " + g.ano.toStdString());
        // The S form for the same state, year and type gives the reference row.
        const auto s = pcasp::ContaCorrente(g.uf, g.ano, g.tipo, QStringLiteral("S"));
        ASSERT_TRUE(s.has_value());
        const auto porS = att->query(QStringLiteral("SELECT ") + s->toString() + juncoes);
        const auto porG = att->query(QStringLiteral("SELECT ") + g.texto + juncoes);
        ASSERT_EQ(porS.rows.size(), 1u);
        ASSERT_EQ(porG.rows.size(), 1u);
        // With one posting, equal rows mean each item of the G list yields the same value as the
        // matching S item.
        EXPECT_EQ(porG.rows[0], porS.rows[0]);
        EXPECT_GE(porG.columns.size(), 3u);
        ++listas;
    }
    // This guards against every form having been skipped.
    EXPECT_GT(listas, 0);
}

// Pernambuco's bank-account key: bank, branch, branch digit, account and
// account digit padded to 3, 5, 1, 11 and 1, then the indicator as 1, 2 or 99.
TEST(ChaveNoLancamento, PernambucosBankAccountKeyIsPaddedAndCodesTheIndicator)
{
    // An ISF of F codes to 1, P codes to 2, and any other value codes to 99.
    const struct { const char *isf; const char *fim; } casos[] = {{"F", "1"}, {"P", "2"}, {"X", "99"}};
    for (const auto &c : casos) {
        // A fresh database per case, because inserePostagemCompleta also inserts the fixed
        // CONPLA_TCE row each time.
        TestDatabase db;
        auto att = db.attach();
        inserePostagemCompleta(*att, QString::fromLatin1(c.isf));
        // These values are short so the padding shows: '1' becomes '001', '234' becomes '00234'
        // and '6789' becomes '00000006789'. The fixed part totals 21 characters, plus the code,
        // justified to 23.
        att->execute(QStringLiteral("UPDATE CONDIA_TCE SET BANCO = '1', AGENCIA = '234', DVAGENCIA = '5', "
                                    "CONTA_XML = '6789', DVCONTA_XML = '0'"));
        const auto g = pcasp::ContaCorrente(QStringLiteral("PE"), QStringLiteral("2016"), 6, QStringLiteral("G"));
        const auto r = att->query(QStringLiteral("SELECT ") + g->toString() + juncoes);
        ASSERT_EQ(r.rows.size(), 1u);
        // The indicator's codes are of two characters: "1" and "2" come with a blank after them.
        EXPECT_EQ(r.rows[0][0].toString(), (QStringLiteral("001") + "00234" + "5" + "00000006789" + "0" + c.fim)
                                               .leftJustified(23, u' '))
            << c.isf;
    }
}

} // namespace
