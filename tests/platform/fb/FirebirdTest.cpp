/*
 * Exercises the Firebird access layer against a TestDatabase. It covers binding and reading every
 * column type, and three ways of holding a result: a whole Result, a Table, and a row callback. It
 * also covers character-set conversion and the refusal of unmappable text, column metadata, named
 * parameters, server error texts, transactions and their moves, lock conflicts, autocommit,
 * scripts, timestamps across a zone change, and loading the client library. The fixture attaches
 * once per test, and ddl and bytesOf are helpers over that attachment. Tests that must see only
 * committed data open a second attachment to the same database.
 */
#include "LocalZone.h"
#include "TestDatabase.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Client.h"
#include "platform/fb/Error.h"
#include "platform/fb/Script.h"
#include "platform/fb/Snapshot.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using fb::Decimal;
using fb::Value;

namespace {

class FirebirdTest : public ::testing::Test
{
protected:
    TestDatabase db;
    std::unique_ptr<fb::Attachment> att = db.attach();

    void ddl(const QString &sql) { att->execute(sql); }
    // Only row 0, column 0 is read, so the table is expected to hold one row. toHex(' ') separates
    // the bytes with spaces, the format the expected strings use.
    QString bytesOf(const QString &expression, const QString &table)
    {
        // What was stored, byte for byte, whatever the column's character set.
        const auto r = att->query(QStringLiteral("SELECT CAST(%1 AS VARCHAR(100) CHARACTER SET OCTETS) FROM %2")
                                      .arg(expression, table));
        return QString::fromLatin1(r.rows.at(0).at(0).toBytes().toHex(' '));
    }
};

// A column type written as SQL, and the value bound into a column of that type, whose kind must
// survive the round trip.
struct RoundTrip
{
    const char *type;
    Value value;
};

TEST_F(FirebirdTest, EveryTypeRoundTripsThroughBoundParameters)
{
    // qint64 maximum units at scale 2 put the NUMERIC(18,2) cases at the edge of the 64-bit
    // unscaled value, for both signs.
    const qint64 maxUnits = std::numeric_limits<qint64>::max();
    // The cases cover the integer limits, decimals at several scales, both floating types, dates
    // far apart and a leap day, and a time with milliseconds. They also include accented text in a
    // default and a NONE column, an empty string, a text blob of tens of thousands of characters,
    // both booleans, and nulls of four types.
    const RoundTrip cases[] = {
        {"SMALLINT", Value(qint64(-32768))},
        {"INTEGER", Value(qint64(2147483647))},
        {"BIGINT", Value(qint64(-9223372036854775807LL))},
        {"NUMERIC(18,2)", Value(Decimal(maxUnits, 2))},
        {"NUMERIC(18,2)", Value(Decimal(-maxUnits, 2))},
        {"NUMERIC(15,2)", Value(Decimal(-123456, 2))},
        {"DECIMAL(9,4)", Value(Decimal(12345678, 4))},
        {"FLOAT", Value(0.5)},
        {"DOUBLE PRECISION", Value(1234.0625)},
        {"DATE", Value(QDate(1899, 12, 30))},
        {"DATE", Value(QDate(1850, 1, 1))},
        {"DATE", Value(QDate(2016, 2, 29))},
        {"TIME", Value(QTime(23, 59, 58, 120))},
        {"TIMESTAMP", Value(QDateTime(QDate(2016, 12, 31), QTime(13, 14, 15, 500)))},
        {"VARCHAR(20)", Value(QStringLiteral("ç ã é º ª – €"))},
        {"VARCHAR(20) CHARACTER SET NONE", Value(QStringLiteral("ç ã é º ª – €"))},
        {"VARCHAR(20)", Value(QString(""))},
        {"BLOB SUB_TYPE TEXT", Value(QStringLiteral("linha 1\r\nlinha 2 – ção").repeated(3000))},
        {"BOOLEAN", Value(true)},
        {"BOOLEAN", Value(false)},
        {"INTEGER", Value()},
        {"VARCHAR(10)", Value()},
        {"NUMERIC(18,2)", Value()},
        {"DATE", Value()},
    };
    // Each case gets its own table, RT1, RT2 and so on, so that each column type can be declared
    // fresh.
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.value.toString().left(40).toStdString());
        const QString table = QStringLiteral("RT%1").arg(++n);
        ddl(QStringLiteral("CREATE TABLE %1 (V %2)").arg(table, QLatin1String(c.type)));
        att->execute(QStringLiteral("INSERT INTO %1 (V) VALUES (?)").arg(table), {c.value});
        const auto r = att->query(QStringLiteral("SELECT V FROM %1").arg(table));
        ASSERT_EQ(r.rows.size(), 1u);
        // The kind is checked apart from equality, so a value with the right content but the wrong
        // kind, or a null, still fails.
        EXPECT_EQ(r.rows[0][0].kind(), c.value.kind());
        EXPECT_TRUE(r.rows[0][0] == c.value) << r.rows[0][0].toString().left(60).toStdString();
    }
}

// A result held column by column, or handed over a row at a time, has the
// rows the whole fetch has, in their order.
TEST_F(FirebirdTest, ATableAndARowByRowFetchHoldWhatTheWholeFetchHolds)
{
    // Six columns of different types, with the second insert all nulls, so that each way of
    // holding the result must carry nulls of every type.
    ddl(QStringLiteral("CREATE TABLE TB (I INTEGER, N NUMERIC(15,2), D DATE, C CHAR(6), V VARCHAR(10), T TIME)"));
    const QString insere = QStringLiteral("INSERT INTO TB VALUES (?, ?, ?, ?, ?, ?)");
    att->execute(insere, {Value(qint64(1)), Value(Decimal(150, 2)), Value(QDate(2016, 3, 1)), Value("ab"),
                          Value("ção"), Value(QTime(8, 0))});
    att->execute(insere, {Value(), Value(), Value(), Value(), Value(), Value()});
    att->execute(insere, {Value(qint64(3)), Value(Decimal(-1, 2)), Value(QDate(2015, 12, 31)), Value("ab"),
                          Value("ção"), Value(QTime(9, 30))});
    // NULLS FIRST fixes the order: the all-null row, then I = 1, then I = 3. All three holdings
    // must follow that order.
    const QString sql = QStringLiteral("SELECT * FROM TB ORDER BY I NULLS FIRST");
    const fb::Result inteiro = att->query(sql);
    // The Table and the callback fetch both come from one Snapshot over att. The callback copies
    // each Row into umaAUma as it is handed over.
    fb::Snapshot leitura(*att);
    const fb::Table tabela = leitura.table(sql);
    std::vector<fb::Row> umaAUma;
    leitura.fetch(sql, {}, [&umaAUma](const fb::Row &l) { umaAUma.push_back(l); });
    ASSERT_EQ(inteiro.rows.size(), 3u);
    ASSERT_EQ(tabela.rowCount(), 3u);
    ASSERT_EQ(tabela.columns().size(), inteiro.columns.size());
    ASSERT_EQ(umaAUma.size(), 3u);
    // Every cell of the Table and of the row-by-row copy is compared with the whole fetch at the
    // same row and column.
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t c = 0; c < inteiro.columns.size(); ++c) {
            EXPECT_TRUE(tabela.value(r, c) == inteiro.rows[r][c]) << r << " " << c;
            EXPECT_TRUE(umaAUma[r][c] == inteiro.rows[r][c]) << r << " " << c;
        }
}

TEST_F(FirebirdTest, TextIsStoredAsWindows1252InWin1252AndNoneColumns)
{
    // One column declares WIN1252 and the other declares no character set. The same text bound
    // into each must be written as the same bytes.
    ddl(QStringLiteral("CREATE TABLE T (A VARCHAR(20) CHARACTER SET WIN1252, B VARCHAR(20) CHARACTER SET NONE)"));
    const QString text = QStringLiteral("ç ã é º ª – €");
    att->execute(QStringLiteral("INSERT INTO T (A, B) VALUES (?, ?)"), {text, text});
    // One byte per character, spaces included, in the format bytesOf produces.
    const QString expected = QStringLiteral("e7 20 e3 20 e9 20 ba 20 aa 20 96 20 80");
    EXPECT_EQ(bytesOf(QStringLiteral("A"), QStringLiteral("T")), expected);
    EXPECT_EQ(bytesOf(QStringLiteral("B"), QStringLiteral("T")), expected);
    // Reading back must decode those bytes into the original text in both columns.
    const auto r = att->query(QStringLiteral("SELECT A, B FROM T"));
    EXPECT_EQ(r.rows[0][0].toString(), text);
    EXPECT_EQ(r.rows[0][1].toString(), text);
}

TEST_F(FirebirdTest, ATextTheCodePageCannotHoldIsRefusedNamingItsCharacter)
{
    // Stored, such a character would come back as "?": what was typed would
    // be lost without a word.
    ddl(QStringLiteral("CREATE TABLE T (A VARCHAR(40), B BLOB SUB_TYPE TEXT)"));
    // Each case names a column, a text with one character the code page lacks, and that character.
    // The error text must quote both the text and the character.
    const struct { const char *column; QString text; QString character; } cases[] = {
        {"A", QStringLiteral("Diferença ≥ 5"), QStringLiteral("≥")},
        {"A", QStringLiteral("Ω no fim"), QStringLiteral("Ω")},
        {"A", QStringLiteral("Ação 😀 feita"), QStringLiteral("😀")},
        {"B", QStringLiteral("Histórico com 中 no meio"), QStringLiteral("中")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        try {
            // The column name is spliced into the SQL; the text goes in as a bound parameter.
            att->execute(QStringLiteral("INSERT INTO T (%1) VALUES (?)").arg(QLatin1String(c.column)), {c.text});
            ADD_FAILURE() << "stored";
        } catch (const fb::Error &e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("\"%1\"").arg(c.text))) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QStringLiteral("caractere \"%1\"").arg(c.character)))
                << e.text().toStdString();
        }
    }
    // A count of 0 shows that no refused insert left a row behind.
    EXPECT_EQ(att->query(QStringLiteral("SELECT COUNT(*) FROM T")).rows[0][0].toInt(), 0);

    // Every character of the code page goes, the five bytes it leaves
    // undefined included (a host text read and saved back keeps them).
    const QString storable = QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ ¡ÿ") + QChar(0x81) + QChar(0x9D);
    att->execute(QStringLiteral("INSERT INTO T (A, B) VALUES (?, ?)"), {storable, storable});
    const auto r = att->query(QStringLiteral("SELECT A, B FROM T"));
    EXPECT_EQ(r.rows.at(0).at(0).toString(), storable);
    EXPECT_EQ(r.rows.at(0).at(1).toString(), storable);
}

TEST_F(FirebirdTest, CharColumnsComeBackBlankPaddedToTheirLength)
{
    // A one-letter value in CHAR(1) needs no padding. CHAR(5) holding two letters, and a
    // NONE-charset CHAR(3) holding one accented letter, must come back filled with spaces.
    ddl(QStringLiteral("CREATE TABLE T (A CHAR(1), B CHAR(5), C CHAR(3) CHARACTER SET NONE)"));
    att->execute(QStringLiteral("INSERT INTO T VALUES ('S', 'ab', 'ç')"));
    const auto r = att->query(QStringLiteral("SELECT A, B, C FROM T"));
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("S"));
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("ab   "));
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("ç  "));
    // The metadata reports the declared length, 5, and the Char type, not the length of the value
    // read.
    EXPECT_EQ(r.columns[1].length, 5);
    EXPECT_EQ(r.columns[1].type, fb::SqlType::Char);
}

TEST_F(FirebirdTest, ColumnsDescribeNamesAliasesAndScale)
{
    // TABEMPRESA and its two companies come from the TestDatabase. ORDER BY makes row 1 the
    // company with EMPRESA 2.
    const auto r = att->query(QStringLiteral("SELECT E.EMPRESA AS COD, E.NOME, CAST(1.5 AS NUMERIC(15,2)) AS V "
                                             "FROM TABEMPRESA E ORDER BY E.EMPRESA"));
    ASSERT_EQ(r.columns.size(), 3u);
    // name is the source column and alias the label given with AS, while relation is the table the
    // column came from.
    EXPECT_EQ(r.columns[0].name, QStringLiteral("EMPRESA"));
    EXPECT_EQ(r.columns[0].alias, QStringLiteral("COD"));
    EXPECT_EQ(r.columns[0].relation, QStringLiteral("TABEMPRESA"));
    EXPECT_EQ(r.columns[1].length, 60);
    EXPECT_EQ(r.columns[2].scale, 2);
    EXPECT_EQ(r.rows[1][1].toString(), QStringLiteral("Câmara Municipal de São João"));
    // Looking up by alias ignores case: "cod" finds COD, whose value in row 1 is 2.
    EXPECT_EQ(r.value(1, QStringLiteral("cod")).toInt(), 2);
    // With ',' as the separator, the output keeps the scale: 1.5 cast to NUMERIC(15,2) prints
    // 1,50.
    EXPECT_EQ(r.rows[0][2].toDecimal().toString(u','), QStringLiteral("1,50"));
}

TEST_F(FirebirdTest, NamedParametersMapToPositionsOutsideQuotesAndComments)
{
    // The quoted ':NAO' and the :TAMBEM_NAO inside the comment must not become parameters. :EMP
    // appears twice in different case.
    fb::Statement st(*att, QStringLiteral("SELECT NOME, ':NAO' FROM TABEMPRESA /* :TAMBEM_NAO */ "
                                          "WHERE EMPRESA = :EMP OR (EMPRESA = :emp AND NOME <> :NOME)"));
    const std::vector<QString> expected{QStringLiteral("EMP"), QStringLiteral("emp"), QStringLiteral("NOME")};
    // One name per marker, in order of appearance and spelled as written, so EMP and emp are
    // separate positions.
    EXPECT_EQ(st.parameterNames(), expected);
    fb::Params p;
    // Names match Params without regard to case: "Emp" fills both :EMP and :emp, and "nome" fills
    // :NOME. With EMPRESA = 2 the first branch matches, so one row comes back.
    p.set(QStringLiteral("Emp"), 2).set(QStringLiteral("nome"), QStringLiteral("x"));
    const auto r = st.execute(p);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral(":NAO"));
    // The same prepared statement runs again with other values.
    p.set(QStringLiteral("EMP"), 1);
    EXPECT_EQ(st.execute(p).rows[0][0].toString(), QStringLiteral("Prefeitura Municipal de São João"));
}

TEST_F(FirebirdTest, MissingOrSurplusParametersAreErrors)
{
    // Three mismatches, each an error: a ? with no value, a value with no ?, and a named marker
    // that Params lacks even though another name is set.
    EXPECT_THROW(att->query(QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = ?")), fb::Error);
    EXPECT_THROW(att->query(QStringLiteral("SELECT * FROM TABEMPRESA"), {1}), fb::Error);
    fb::Params p;
    p.set(QStringLiteral("OUTRO"), 1);
    EXPECT_THROW(att->query(QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = :EMP"), p), fb::Error);
}

// A label for the trace, a statement that must fail, and a fragment the error text must contain.
struct FirebirdFailure
{
    const char *what;
    const char *sql;
    const char *expectedText;
};

TEST_F(FirebirdTest, FirebirdsOwnTextsReachTheCaller)
{
    ddl(QStringLiteral("CREATE TABLE FILHO (ID INTEGER NOT NULL, EMPRESA INTEGER NOT NULL, S VARCHAR(10), "
                       "CONSTRAINT PK_FILHO PRIMARY KEY (ID), "
                       "CONSTRAINT FK_FILHO_EMPRESA FOREIGN KEY (EMPRESA) REFERENCES TABEMPRESA (EMPRESA))"));
    // Row 1 holds '10', which casts to INTEGER; row 2 holds 'abc', which does not.
    att->execute(QStringLiteral("INSERT INTO FILHO VALUES (1, 1, '10')"));
    att->execute(QStringLiteral("INSERT INTO FILHO VALUES (2, 1, 'abc')"));
    // Constraint violations, an unknown column and a conversion error must each reach the caller
    // with the server's own message and a non-empty list of codes.
    const FirebirdFailure cases[] = {
        {"primary key", "INSERT INTO TABEMPRESA (EMPRESA) VALUES (1)",
         "violation of PRIMARY or UNIQUE KEY constraint \"PK_TABEMPRESA\" on table \"TABEMPRESA\""},
        {"foreign key", "DELETE FROM TABEMPRESA WHERE EMPRESA = 1",
         "violation of FOREIGN KEY constraint \"FK_FILHO_EMPRESA\" on table \"FILHO\""},
        {"not null", "INSERT INTO FILHO (ID, EMPRESA) VALUES (3, NULL)",
         "validation error for column \"FILHO\".\"EMPRESA\", value \"*** null ***\""},
        {"unknown column", "SELECT NAO_EXISTE FROM TABEMPRESA", "Column unknown\n-NAO_EXISTE"},
        // The first row converts; the second fails only while it is fetched.
        {"conversion while fetching", "SELECT CAST(S AS INTEGER) FROM FILHO ORDER BY ID",
         "conversion error from string \"abc\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // query is given no transaction, so the fetch of the second row happens inside this
            // call and must throw from it.
            att->query(QString::fromUtf8(c.sql));
            ADD_FAILURE() << "no error";
        } catch (const fb::Error &e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.expectedText))) << e.text().toStdString();
            EXPECT_FALSE(e.codes().empty());
        }
    }
}

TEST_F(FirebirdTest, DefaultTransactionIsReadCommittedAndRollsBackWhenAbandoned)
{
    {
        // The third argument runs the query inside tx. Without it, query runs on its own.
        fb::Transaction tx(*att);
        const auto r = att->query(QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'ISOLATION_LEVEL') "
                                                 "FROM RDB$DATABASE"), {}, &tx);
        EXPECT_EQ(r.rows[0][0].toString().trimmed(), QStringLiteral("READ COMMITTED"));
    }
    // A second attachment sees only committed data, so it shows whether each transaction of att
    // was committed or rolled back.
    auto other = db.attach();
    const QString count = QStringLiteral("SELECT COUNT(*) FROM RURAD_TIPOFOLHA");
    {
        fb::Transaction tx(*att);
        att->execute(QStringLiteral("INSERT INTO RURAD_TIPOFOLHA (CODIGO) VALUES ('01')"), {}, &tx);
        EXPECT_EQ(other->query(count).rows[0][0].toInt(), 0) << "uncommitted insert seen by another attachment";
        tx.commit();
        // commit ends the transaction: isActive turns false.
        EXPECT_FALSE(tx.isActive());
    }
    EXPECT_EQ(other->query(count).rows[0][0].toInt(), 1);
    {
        // tx goes out of scope while still active. The other attachment still counting 1 shows the
        // DELETE was rolled back.
        fb::Transaction tx(*att);
        att->execute(QStringLiteral("DELETE FROM RURAD_TIPOFOLHA"), {}, &tx);
    } // destroyed while active
    EXPECT_EQ(other->query(count).rows[0][0].toInt(), 1);
}

// A move hands a transaction over: the moved-from object ends nothing when
// destroyed, and the new owner commits it, or rolls it back when destroyed
// while active. Assigned over an active transaction, it rolls that one back.
TEST_F(FirebirdTest, AMovedTransactionEndsOnceThroughItsNewOwner)
{
    // Open on `att`, besides the one this look-up runs in.
    const auto abertas = [&] {
        // CURRENT_CONNECTION limits the count to transactions of att.
        return att->query(QStringLiteral("SELECT COUNT(*) - 1 FROM MON$TRANSACTIONS "
                                         "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"))
            .rows[0][0].toInt();
    };
    auto other = db.attach();
    // Reads the committed codes through the other attachment, trimmed of blanks, in code order.
    const auto codigos = [&] {
        QStringList lidos;
        for (const fb::Row &r : other->query(QStringLiteral("SELECT CODIGO FROM RURAD_TIPOFOLHA ORDER BY 1")).rows)
            lidos << r[0].toString().trimmed();
        return lidos;
    };
    const auto insere = [&](const char *codigo, fb::Transaction &tx) {
        att->execute(QStringLiteral("INSERT INTO RURAD_TIPOFOLHA (CODIGO) VALUES (?)"), {QString::fromLatin1(codigo)},
                     &tx);
    };

    std::optional<fb::Transaction> dono;
    {
        fb::Transaction tx(*att);
        insere("01", tx);
        // After the move into dono, tx holds nothing: isActive is false, and commit and
        // attachment() throw fb::Error.
        dono.emplace(std::move(tx));
        EXPECT_FALSE(tx.isActive());
        EXPECT_THROW(tx.commit(), fb::Error);
        EXPECT_THROW(tx.attachment(), fb::Error);
    } // the moved-from one goes: the transaction stays open
    EXPECT_TRUE(dono->isActive());
    // The attachment's own count and the server's count must both show the single transaction that
    // dono now holds.
    EXPECT_EQ(att->liveTransactions(), 1);
    EXPECT_EQ(abertas(), 1);
    insere("02", *dono);
    dono.reset(); // destroyed while active
    EXPECT_EQ(att->liveTransactions(), 0);
    EXPECT_EQ(abertas(), 0);
    // Neither 01 nor 02 was committed, so the other attachment reads no codes.
    EXPECT_TRUE(codigos().isEmpty());

    fb::Transaction primeira(*att);
    insere("03", primeira);
    fb::Transaction segunda(*att);
    insere("04", segunda);
    // Move assignment rolls back primeira's transaction, which holds 03, and takes over segunda's,
    // which holds 04. That leaves one open transaction, so commit makes only 04 visible.
    primeira = std::move(segunda);
    EXPECT_EQ(abertas(), 1);
    EXPECT_EQ(att->liveTransactions(), 1);
    primeira.commit();
    EXPECT_EQ(codigos(), QStringList{QStringLiteral("04")});
    EXPECT_EQ(abertas(), 0);
}

// Another transaction's uncommitted change of the row: waiting a bounded
// time, or not at all, ends in an error that tells a conflict by its codes;
// an error of another kind is none.
TEST_F(FirebirdTest, ARowAnotherTransactionHoldsIsAConflictToldByItsCodes)
{
    // holder keeps an uncommitted update of EMPRESA 1 on another attachment for the rest of the
    // test.
    auto other = db.attach();
    fb::Transaction holder(*other);
    other->execute(QStringLiteral("UPDATE TABEMPRESA SET NOME = 'Outra' WHERE EMPRESA = 1"), {}, &holder);
    fb::TransactionOptions limitada;
    // lockTimeout bounds the wait, and wait = false fails at once. Both runs update the same row,
    // and each must end in an error that isConflict recognises.
    limitada.lockTimeout = 1;
    fb::TransactionOptions semEspera;
    semEspera.wait = false;
    for (const fb::TransactionOptions &opcoes : {limitada, semEspera}) {
        SCOPED_TRACE(opcoes.wait);
        fb::Transaction tx(*att, opcoes);
        try {
            att->execute(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 5 WHERE EMPRESA = 1"), {}, &tx);
            ADD_FAILURE() << "no conflict";
        } catch (const fb::Error &e) {
            EXPECT_TRUE(e.isConflict()) << e.text().toStdString();
        }
    }
    try {
        // EMPRESA 2 already exists, so this is a primary key violation: an error, but not a
        // conflict.
        att->execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA) VALUES (2)"));
        ADD_FAILURE() << "no error";
    } catch (const fb::Error &e) {
        EXPECT_FALSE(e.isConflict()) << e.text().toStdString();
    }
}

TEST_F(FirebirdTest, StatementsOutsideATransactionCommitOnSuccessOnly)
{
    // With no Transaction argument, execute commits on its own and returns the number of rows
    // changed: 2, one per company. The other attachment then sums 7 + 7 = 14.
    EXPECT_EQ(att->execute(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 7")), 2);
    auto other = db.attach();
    EXPECT_EQ(other->query(QStringLiteral("SELECT SUM(CODAUDESP) FROM TABEMPRESA")).rows[0][0].toInt(), 14);
    // For EMPRESA 1 the expression is 1 / -1, but for EMPRESA 2 it divides by zero. The sum
    // staying 14 shows that neither row's change was committed.
    EXPECT_THROW(att->execute(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 1 / (EMPRESA - 2)")), fb::Error);
    EXPECT_EQ(other->query(QStringLiteral("SELECT SUM(CODAUDESP) FROM TABEMPRESA")).rows[0][0].toInt(), 14);
}

TEST_F(FirebirdTest, ScriptCreatesProcedureViewTriggerAndGenerator)
{
    // Semicolons inside a line comment, a quoted default and a block comment must not split
    // statements. Between SET TERM ^ and SET TERM ; the trigger and the procedure end at ^.
    fb::runScript(*att, QStringLiteral(R"(
        -- a comment; with a terminator inside
        CREATE GENERATOR GEN_TESTE;
        CREATE TABLE ITEM (ID INTEGER NOT NULL, NOME VARCHAR(20) DEFAULT 'a;b', CONSTRAINT PK_ITEM PRIMARY KEY (ID));
        CREATE VIEW V_ITEM AS SELECT ID, NOME FROM ITEM;
        SET TERM ^ ;
        CREATE TRIGGER ITEM_BI FOR ITEM BEFORE INSERT AS
        BEGIN
            IF (NEW.ID IS NULL OR NEW.ID = 0) THEN NEW.ID = GEN_ID(GEN_TESTE, 1); /* ; inside */
        END^
        CREATE PROCEDURE DOBRO (X INTEGER) RETURNS (Y INTEGER) AS
        BEGIN
            Y = :X * 2;
            SUSPEND;
        END^
        SET TERM ; ^
        INSERT INTO ITEM (ID) VALUES (0);
        INSERT INTO ITEM (ID, NOME) VALUES (0, 'it''s');
        COMMIT;
    )"));
    // Both inserts pass ID 0, so the trigger gives IDs 1 and 2, and DOBRO(2) returns 4. The
    // default 'a;b' and the doubled quote come back whole.
    const auto r = att->query(QStringLiteral("SELECT ID, NOME, (SELECT Y FROM DOBRO(ID)) FROM V_ITEM ORDER BY ID"));
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][0].toInt(), 1);
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("a;b"));
    EXPECT_EQ(r.rows[1][1].toString(), QStringLiteral("it's"));
    EXPECT_EQ(r.rows[1][2].toInt(), 4);
}

TEST_F(FirebirdTest, AFailingScriptStatementReportsItsLine)
{
    try {
        fb::runScript(*att, QStringLiteral("CREATE TABLE A1 (X INTEGER);\n\n/* two */\nINSERT INTO\n  NADA VALUES (1);\n"),
                      QStringLiteral("teste.sql"));
        FAIL() << "no error";
    } catch (const fb::ScriptError &e) {
        EXPECT_EQ(e.line(), 4);
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("teste.sql, linha 4:"))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("NADA"))) << e.text().toStdString();
    }
}

TEST_F(FirebirdTest, TimestampsAreWallClockValuesWhateverTheLocalZone)
{
    LocalZone zone("America/Sao_Paulo");
    const QDate summerTimeBegins(2018, 11, 4);
    ddl(QStringLiteral("CREATE TABLE TS (ID INTEGER, T TIMESTAMP)"));
    // Row 1 is written as SQL literal text and row 2 through a bound QDateTime. Both must hold the
    // same wall-clock value.
    att->execute(QStringLiteral("INSERT INTO TS VALUES (1, '2018-11-04 00:00:00')"));
    att->execute(QStringLiteral("INSERT INTO TS VALUES (2, ?)"), {QDateTime(summerTimeBegins, QTime(0, 0))});
    att->execute(QStringLiteral("INSERT INTO TS VALUES (3, ?)"), {QDateTime(QDate(2016, 12, 31), QTime(13, 14, 15))});

    // The text cast shows what the server stored, apart from how the client converts the
    // timestamp.
    const auto r = att->query(QStringLiteral("SELECT T, CAST(T AS VARCHAR(30)) FROM TS ORDER BY ID"));
    ASSERT_EQ(r.rows.size(), 3u);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.rows[i][1].toString(), QStringLiteral("2018-11-04 00:00:00.0000")) << "stored";
        // ASSERT, since the date and time checks would be meaningless on a null.
        ASSERT_EQ(r.rows[i][0].kind(), Value::Kind::Timestamp) << "read back as null";
        EXPECT_EQ(r.rows[i][0].toDate(), summerTimeBegins);
        EXPECT_EQ(r.rows[i][0].toTime(), QTime(0, 0));
        EXPECT_TRUE(r.rows[i][0] == Value(QDateTime(summerTimeBegins, QTime(0, 0))));
    }
    EXPECT_TRUE(r.rows[2][0] == Value(QDateTime(QDate(2016, 12, 31), QTime(13, 14, 15))));

    // Dates and texts turned into timestamps on that day.
    EXPECT_EQ(Value(summerTimeBegins).toDateTime().time(), QTime(0, 0));
    EXPECT_TRUE(Value(summerTimeBegins).toDateTime().isValid());
    EXPECT_EQ(Value(QStringLiteral("04/11/2018 00:00:00")).toDateTime().date(), summerTimeBegins);
    EXPECT_EQ(Value(QStringLiteral("04/11/2018")).toDate(), summerTimeBegins);
}

TEST_F(FirebirdTest, ScriptCommentsBeforeSetTermAndSqlSetStatements)
{
    // SET GENERATOR must run as SQL even though it looks like a client command, and a comment on
    // the same line before SET TERM must not hide the terminator change.
    fb::runScript(*att, QStringLiteral(R"(
        CREATE GENERATOR GEN_NUMERO;
        CREATE TABLE NUMERO (ID INTEGER NOT NULL, CONSTRAINT PK_NUMERO PRIMARY KEY (ID));
        /* the generator continues the old numbering */
        SET GENERATOR GEN_NUMERO TO 41;
        -- gatilhos
        SET TERM ^ ;
        CREATE TRIGGER NUMERO_BI FOR NUMERO BEFORE INSERT AS
        BEGIN
            NEW.ID = GEN_ID(GEN_NUMERO, 1);
        END^
        /* back to the usual terminator */ SET TERM ; ^
        SET SQL DIALECT 3;
        INSERT INTO NUMERO (ID) VALUES (0);
    )"));
    const auto r = att->query(QStringLiteral("SELECT ID FROM NUMERO"));
    ASSERT_EQ(r.rows.size(), 1u);
    // The generator starts at 41 and the trigger adds 1.
    EXPECT_EQ(r.rows[0][0].toInt(), 42) << "SET GENERATOR is SQL and must run";
}

TEST(FirebirdClient, WindowsLibraryNamesMeanThePlatformClient)
{
    // Both Windows client names, in any case, must resolve to the same shared Client object, which
    // loads the platform library file.
    const auto a = fb::Client::load(QStringLiteral("gds32.DLL"));
    const auto b = fb::Client::load(QStringLiteral("FBCLIENT.DLL"));
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a->libraryFile(), QStringLiteral("libfbclient.so.2"));
    try {
        // A path that does not exist must fail with an error that quotes the path.
        fb::Client::load(QStringLiteral("/nao/existe/libfbclient.so"));
        FAIL() << "no error";
    } catch (const fb::Error &e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Não foi possível carregar a biblioteca cliente do Firebird "
                                                       "\"/nao/existe/libfbclient.so\"")));
    }
}

TEST(FirebirdAttach, AMissingDatabaseIsAnError)
{
    // Attaching to a database file that does not exist throws from the constructor.
    EXPECT_THROW(fb::Attachment(TestDatabase::client(), TestDatabase::options(QStringLiteral("/nao/existe/X.FDB"))),
                 fb::Error);
}

} // namespace
