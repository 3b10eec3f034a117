/*
 * Checks the Firebird layer against a test database. TIMESTAMP values bound from QDateTime keep
 * their wall-clock date and time on the way back, even when the process's local zone has no
 * midnight on that day. A script keeps working when a comment sits before SET TERM, and SQL-level
 * SET statements such as SET GENERATOR are executed. The fixture opens one attachment from its
 * TestDatabase member for each test.
 */
#include "LocalZone.h"
#include "TestDatabase.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Error.h"
#include "platform/fb/Script.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

#include <gtest/gtest.h>

using fb::Value;

namespace {

class FirebirdReviewTest : public ::testing::Test
{
protected:
    TestDatabase db;
    std::unique_ptr<fb::Attachment> att = db.attach();
};

TEST_F(FirebirdReviewTest, TimestampsAreWallClockValuesWhateverTheLocalZone)
{
    // In this zone summer time begins at midnight on the chosen day, so 00:00 on that day does not
    // exist as local time.
    LocalZone zone("America/Sao_Paulo");
    const QDate summerTimeBegins(2018, 11, 4);
    att->execute(QStringLiteral("CREATE TABLE TS (ID INTEGER, T TIMESTAMP)"));
    att->execute(QStringLiteral("INSERT INTO TS VALUES (1, '2018-11-04 00:00:00')"));
    att->execute(QStringLiteral("INSERT INTO TS VALUES (2, ?)"), {QDateTime(summerTimeBegins, QTime(0, 0))});
    att->execute(QStringLiteral("INSERT INTO TS VALUES (3, ?)"), {QDateTime(QDate(2016, 12, 31), QTime(13, 14, 15))});

    // Casting to VARCHAR makes the server render what it stored, apart from any conversion on the
    // client side.
    const auto r = att->query(QStringLiteral("SELECT T, CAST(T AS VARCHAR(30)) FROM TS ORDER BY ID"));
    ASSERT_EQ(r.rows.size(), 3u);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.rows[i][1].toString(), QStringLiteral("2018-11-04 00:00:00.0000")) << "stored";
        // ASSERT rather than EXPECT, because the remaining checks of this row mean nothing if the
        // value came back null.
        ASSERT_EQ(r.rows[i][0].kind(), Value::Kind::Timestamp) << "read back as null";
        EXPECT_EQ(r.rows[i][0].toDate(), summerTimeBegins);
        EXPECT_EQ(r.rows[i][0].toTime(), QTime(0, 0));
        EXPECT_TRUE(r.rows[i][0] == Value(QDateTime(summerTimeBegins, QTime(0, 0))));
    }
    EXPECT_TRUE(r.rows[2][0] == Value(QDateTime(QDate(2016, 12, 31), QTime(13, 14, 15))));

    // Dates and texts turned into timestamps on that day.
    EXPECT_EQ(Value(summerTimeBegins).toDateTime().time(), QTime(0, 0));
    // A date on that day, turned into a timestamp, must give a valid value at 00:00, not an
    // invalid local time.
    EXPECT_TRUE(Value(summerTimeBegins).toDateTime().isValid());
    // These strings are read in day/month/year order.
    EXPECT_EQ(Value(QStringLiteral("04/11/2018 00:00:00")).toDateTime().date(), summerTimeBegins);
    EXPECT_EQ(Value(QStringLiteral("04/11/2018")).toDate(), summerTimeBegins);
}

TEST_F(FirebirdReviewTest, ScriptCommentsBeforeSetTermAndSqlSetStatements)
{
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
    // The generator is set to 41, and the trigger's GEN_ID adds 1, giving 42. If SET GENERATOR
    // were skipped, the generator would start from 0 and the ID would be 1.
    EXPECT_EQ(r.rows[0][0].toInt(), 42) << "SET GENERATOR is SQL and must run";
}

} // namespace
