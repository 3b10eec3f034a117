/*
 * Exercises DataSet against a real database. The fixture creates two tables whose triggers refuse
 * chosen rows, then opens a data set over the first table keyed by ID; helpers edit, append or
 * delete rows in memory only. applyUpdates runs statements for the pending changes inside a
 * caller's transaction and reports the statements and failures. Only commitAndMerge clears the
 * change log, so a rollback leaves the changes pending. Tests compare the results with tableRows,
 * which reads the table directly on the same attachment.
 */
#include "platform/data/DataSet.h"

#include "platform/fb/Error.h"
#include "platform/fb/Script.h"
#include "platform/fb/Transaction.h"

#include "TestDatabase.h"

#include <gtest/gtest.h>

using namespace data;

namespace {

// A table with a trigger that refuses the name "RUIM" and the deletion of a
// row whose OBS is "FIXO", so single rows can be made to fail.
const char *const kTable = R"(
CREATE TABLE RURAD_TESTE (
    ID INTEGER NOT NULL,
    NOME VARCHAR(20),
    OBS VARCHAR(20),
    VALOR NUMERIC(15,2),
    CONSTRAINT PK_RURAD_TESTE PRIMARY KEY (ID));
CREATE TABLE RURAD_TESTE_GRUPO (ID INTEGER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(30));
CREATE EXCEPTION E_TESTE_RECUSADO 'Registro recusado pelo teste';
SET TERM ^ ;
CREATE TRIGGER RURAD_TESTE_BIU FOR RURAD_TESTE BEFORE INSERT OR UPDATE AS
BEGIN
  IF (NEW.NOME = 'RUIM') THEN EXCEPTION E_TESTE_RECUSADO;
END^
CREATE TRIGGER RURAD_TESTE_BD FOR RURAD_TESTE BEFORE DELETE AS
BEGIN
  IF (OLD.OBS = 'FIXO') THEN EXCEPTION E_TESTE_RECUSADO;
END^
SET TERM ; ^
INSERT INTO RURAD_TESTE VALUES (1, 'Um', NULL, 1.50);
INSERT INTO RURAD_TESTE VALUES (2, 'Dois', '', 2.00);
INSERT INTO RURAD_TESTE VALUES (3, 'Tres', 'x', NULL);
INSERT INTO RURAD_TESTE VALUES (4, 'Quatro', 'FIXO', 4.00);
INSERT INTO RURAD_TESTE_GRUPO VALUES (1, 'Grupo um');
COMMIT;
)";

// The rows as the script inserts them, in tableRows' "ID|NOME|OBS|VALOR" form. Null prints as
// "<null>", so row 2's empty OBS shows as nothing between the bars.
const QStringList kFetched = {"1|Um|<null>|1.50", "2|Dois||2.00", "3|Tres|x|<null>", "4|Quatro|FIXO|4.00"};

// Prints null as "<null>" so it cannot be confused with empty text in the joined rows.
QString text(const fb::Value &v) { return v.isNull() ? QStringLiteral("<null>") : v.toString(); }

class TableDataSet : public ::testing::Test
{
protected:
    // The script creates the tables and rows on this attachment. The data set opens with update
    // settings naming the table and its key, which applyUpdates needs to build statements.
    void SetUp() override
    {
        att = db.attach();
        fb::runScript(*att, QString::fromUtf8(kTable));
        ds.setConnection(att.get());
        ds.setCommandText(QStringLiteral("SELECT ID, NOME, OBS, VALOR FROM RURAD_TESTE ORDER BY ID"));
        UpdateSettings settings;
        settings.tableName = QStringLiteral("RURAD_TESTE");
        settings.keyFields = QStringLiteral("ID");
        ds.setUpdateSettings(settings);
        ds.open();
    }

    // The table as the database holds it, one "ID|NOME|OBS|VALOR" per row.
    QStringList tableRows()
    {
        QStringList rows;
        const fb::Result r = att->query(QStringLiteral("SELECT ID, NOME, OBS, VALOR FROM RURAD_TESTE ORDER BY ID"));
        for (const fb::Row &row : r.rows)
            rows << QStringList{text(row[0]), text(row[1]), text(row[2]), text(row[3])}.join(u'|');
        return rows;
    }

    // Finds the row by ID, then edits one field and posts it to memory; nothing reaches the
    // database until applyUpdates. If the row is missing, the ASSERT_TRUE ends only this helper,
    // not the test.
    void editRow(int id, const char *field, const fb::Value &value)
    {
        ASSERT_TRUE(ds.locate(QStringLiteral("ID"), {id}));
        ds.edit();
        ds.fieldByName(field).setValue(value);
        ds.post();
    }

    // append must succeed before its fields are set. Only ID and NOME are given, so the other
    // fields stay null.
    void appendRow(int id, const char *nome)
    {
        ASSERT_TRUE(ds.append());
        ds.fieldByName("ID").setValue(id);
        ds.fieldByName("NOME").setValue(nome);
        ds.post();
    }

    // The removed row becomes a pending change, counted in changeCount until it is applied and
    // merged.
    void deleteRow(int id)
    {
        ASSERT_TRUE(ds.locate(QStringLiteral("ID"), {id}));
        ASSERT_TRUE(ds.remove());
    }

    TestDatabase db;
    std::unique_ptr<fb::Attachment> att;
    DataSet ds;
};

// Parameters are bound by name, and each field's definition comes from the result. NOT NULL makes
// ID required; the computed SIGLA and EXCLAMADO are not written back; the CHAR column is marked
// fixed-width. EXCLAMADO's width of 21 is NOME's 20 plus the one character of '!'.
TEST_F(TableDataSet, OpensWithBoundParametersAndFieldsTakenFromTheQuery)
{
    ds.close();
    ds.setCommandText(QStringLiteral(
        "SELECT ID, NOME, VALOR, CAST('AB' AS CHAR(3)) AS SIGLA, NOME || '!' AS EXCLAMADO "
        "FROM RURAD_TESTE WHERE ID >= :DESDE ORDER BY ID"));
    ds.setParam(QStringLiteral("DESDE"), 3);
    ds.open();
    ASSERT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.fieldByName("NOME").asString(), "Tres");

    struct Expected { const char *name; FieldType type; int size; int scale; bool required; bool writeBack; bool fixed; };
    const Expected expected[] = {
        {"ID", FieldType::Integer, 0, 0, true, true, false},
        {"NOME", FieldType::String, 20, 0, false, true, false},
        {"VALOR", FieldType::Decimal, 0, 2, false, true, false},
        {"SIGLA", FieldType::String, 3, 0, false, false, true},
        {"EXCLAMADO", FieldType::String, 21, 0, false, false, false},
    };
    ASSERT_EQ(ds.fieldCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const Expected &e = expected[i];
        const FieldDef &f = ds.fieldDef(i);
        SCOPED_TRACE(e.name);
        EXPECT_EQ(f.name, e.name);
        EXPECT_EQ(f.type, e.type);
        EXPECT_EQ(f.size, e.size);
        EXPECT_EQ(f.scale, e.scale);
        EXPECT_EQ(f.required, e.required);
        EXPECT_EQ(f.writeBack, e.writeBack);
        EXPECT_EQ(f.fixedChar, e.fixed);
    }
    EXPECT_EQ(ds.fieldByName("SIGLA").asString(), "AB ") << "fixed-width text keeps its blanks";
    EXPECT_TRUE(ds.fieldByName("VALOR").isNull());

    // A NOT NULL column is required in memory too.
    ASSERT_TRUE(ds.append());
    ds.fieldByName("NOME").setValue("Sem chave");
    try {
        ds.post();
        ADD_FAILURE() << "a row without its key was posted";
    } catch (const Error &e) {
        EXPECT_EQ(e.text(), "Field 'ID' must have a value");
    }
    ds.cancel();

    // Reopened with another command text, the fields follow the new query.
    ds.close();
    ds.setCommandText(QStringLiteral("SELECT DESCRICAO FROM RURAD_TESTE_GRUPO"));
    ds.clearParams();
    ds.open();
    ASSERT_EQ(ds.fieldCount(), 1);
    EXPECT_EQ(ds.fieldByName("DESCRICAO").asString(), "Grupo um");

    // Persistent fields the query does not deliver are an error, not an empty column.
    DataSet persistent;
    persistent.setFieldDefs({FieldDef::integer("ID"), FieldDef::text("APELIDO", 10)});
    persistent.setConnection(att.get());
    persistent.setCommandText(QStringLiteral("SELECT ID, NOME FROM RURAD_TESTE"));
    try {
        persistent.open();
        ADD_FAILURE() << "opened without the field APELIDO";
    } catch (const Error &e) {
        EXPECT_EQ(e.text(), QString::fromUtf8("Campo 'APELIDO' não encontrado no resultado da consulta"));
    }
    EXPECT_FALSE(persistent.active());
}

// A shared data set given one command after another: each runs with its own
// values only, never with one left over from the command before.
TEST_F(TableDataSet, ANewCommandRunsWithItsOwnParametersOnly)
{
    // The first command binds ID=1. The second needs both DESDE and ID but is given only DESDE, so
    // open must throw fb::Error instead of reusing ID=1. setCommand also leaves the data set
    // closed, as active() shows.
    fb::Params primeiro;
    primeiro.set(QStringLiteral("ID"), 1);
    ds.setCommand(QStringLiteral("SELECT NOME FROM RURAD_TESTE WHERE ID = :ID"), primeiro);
    ds.open();
    EXPECT_EQ(ds.fieldByName("NOME").asString(), "Um");

    fb::Params outro;
    outro.set(QStringLiteral("DESDE"), 3);
    ds.setCommand(QStringLiteral("SELECT NOME FROM RURAD_TESTE WHERE ID >= :DESDE AND ID <> :ID ORDER BY ID"), outro);
    EXPECT_FALSE(ds.active());
    EXPECT_THROW(ds.open(), fb::Error) << "the previous command's ID must not be taken";

    // A command set without parameters runs with none; value(0, 0) is the first row's first
    // column.
    ds.setCommand(QStringLiteral("SELECT COUNT(*) FROM RURAD_TESTE"));
    ds.open();
    EXPECT_EQ(ds.value(0, 0).toInt(), 4);
}

// Six edits to four rows give four pending changes: two updates, one insert and one delete. Both
// edits of row 1 merge into one UPDATE. Each UPDATE lists only the changed columns, in column
// order, and the INSERT names only the non-null columns. The text "2,25" is stored as 2.25.
TEST_F(TableDataSet, SaveRoundTripLeavesExactlyTheNewStateAndAnEmptyChangeLog)
{
    editRow(1, "NOME", "Um editado");
    editRow(1, "OBS", "");            // null becomes empty text
    editRow(2, "OBS", fb::Value());   // empty text becomes null
    editRow(2, "VALOR", "2,25");
    appendRow(5, "Cinco");
    deleteRow(3);

    fb::Transaction tx(*att);
    ApplyResult applied = ds.applyUpdates(tx);
    EXPECT_EQ(applied.errorCount(), 0);
    EXPECT_EQ(applied.statements(), std::vector<QString>({
        "UPDATE RURAD_TESTE SET NOME = ?, OBS = ? WHERE ID = ?",
        "UPDATE RURAD_TESTE SET OBS = ?, VALOR = ? WHERE ID = ?",
        "INSERT INTO RURAD_TESTE (ID, NOME) VALUES (?, ?)",   // null columns keep their defaults
        "DELETE FROM RURAD_TESTE WHERE ID = ?",
    }));
    // applyUpdates alone clears nothing; commitAndMerge commits the transaction and then empties
    // the log and resets each row to Unmodified.
    EXPECT_EQ(ds.changeCount(), 4) << "nothing is merged before the commit";
    applied.commitAndMerge(tx);

    const QStringList expected = {"1|Um editado||1.50", "2|Dois|<null>|2.25", "4|Quatro|FIXO|4.00",
                                  "5|Cinco|<null>|<null>"};
    EXPECT_EQ(tableRows(), expected);
    EXPECT_EQ(ds.changeCount(), 0);
    for (int row = 0; row < ds.rowCount(); ++row)
        EXPECT_EQ(ds.rowStatus(row), RowStatus::Unmodified);

    // Reopened, the data set reads back what it wrote, null and empty apart.
    ds.close();
    ds.open();
    QStringList reread;
    for (ds.first(); !ds.eof(); ds.next())
        reread << QStringList{ds.fieldByName("ID").asString(), text(ds.fieldByName("NOME").value()),
                              text(ds.fieldByName("OBS").value()), text(ds.fieldByName("VALOR").value())}
                      .join(u'|');
    EXPECT_EQ(reread, expected);
}

// The trigger refuses row 2's name, so one of four changes fails and three are applied. Rolling
// back undoes those three in the database, while the data set still holds all four. After row 2 is
// fixed in memory, a second apply writes every change.
TEST_F(TableDataSet, RolledBackSaveKeepsEveryEditPendingAndTheNextSaveWritesThemAll)
{
    editRow(1, "NOME", "Um novo");
    editRow(2, "NOME", "RUIM");
    appendRow(6, "Seis");
    deleteRow(3);

    {
        fb::Transaction tx(*att);
        const ApplyResult applied = ds.applyUpdates(tx);
        ASSERT_EQ(applied.errorCount(), 1);
        const ApplyFailure &failure = applied.failures().front();
        EXPECT_EQ(failure.kind, ChangeKind::Modify);
        EXPECT_TRUE(failure.message.contains("Registro recusado pelo teste")) << failure.message.toStdString();
        // current holds the row's values as they stand in memory; index 1 is NOME.
        EXPECT_EQ(failure.current[1], fb::Value("RUIM"));
        EXPECT_EQ(applied.appliedCount(), 3);
        tx.rollback();
    }
    EXPECT_EQ(tableRows(), kFetched);
    EXPECT_EQ(ds.changeCount(), 4) << "the rows the database accepted before the rollback are still pending";

    editRow(2, "NOME", "Dois bom");
    fb::Transaction tx(*att);
    ApplyResult applied = ds.applyUpdates(tx);
    EXPECT_EQ(applied.errorCount(), 0);
    applied.commitAndMerge(tx);
    EXPECT_EQ(tableRows(), QStringList({"1|Um novo|<null>|1.50", "2|Dois bom||2.00", "4|Quatro|FIXO|4.00",
                                        "6|Seis|<null>|<null>"}));
    EXPECT_EQ(ds.changeCount(), 0);
}

// Each case sets up the same three changes: an update that succeeds, a delete the trigger refuses
// (row 4's OBS is FIXO) and an insert it refuses (name RUIM). On commitAndMerge, the policy
// decides each failure's fate. A cancelled delete brings row 4 back and a cancelled insert drops
// row 7; a kept failure stays in the log and row 4 stays hidden.
TEST_F(TableDataSet, FailedRowsFollowTheReconcilePolicyAndTheRestMergesOnCommit)
{
    struct Case { const char *name; ReconcilePolicy policy; QStringList shown; int pendingAfterCommit; };
    const Case cases[] = {
        // The relation windows' rule: the refused delete comes back, the refused insert stays pending.
        {"delete cancelled", reconcileDeleteCancelled, {"1", "2", "3", "4", "7"}, 1},
        {"all kept pending", {}, {"1", "2", "3", "7"}, 2},
        {"all cancelled", [](const ApplyFailure &) { return ReconcileAction::Cancel; },
         {"1", "2", "3", "4"}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Reopening reads the table again, so each case starts from what the previous commit left.
        // The UPDATE at the end restores row 1's name for the next case.
        ds.close();
        ds.open();
        editRow(1, "NOME", "Um mais");
        deleteRow(4);
        appendRow(7, "RUIM");

        fb::Transaction tx(*att);
        ApplyResult applied = ds.applyUpdates(tx, c.policy);
        ASSERT_EQ(applied.errorCount(), 2);
        EXPECT_EQ(applied.failures()[0].kind, ChangeKind::Delete);
        EXPECT_EQ(applied.failures()[1].kind, ChangeKind::Insert);
        // Only the successful update of row 1 reaches the table, which keeps its four rows.
        applied.commitAndMerge(tx);

        QStringList shown;
        for (ds.first(); !ds.eof(); ds.next())
            shown << ds.fieldByName("ID").asString();
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(ds.changeCount(), c.pendingAfterCommit);
        EXPECT_EQ(tableRows()[0], "1|Um mais|<null>|1.50");
        EXPECT_EQ(tableRows().size(), 4);
        att->execute(QStringLiteral("UPDATE RURAD_TESTE SET NOME = 'Um' WHERE ID = 1"));
    }
}

// Rows another transaction holds: the first one that cannot wait long enough
// ends the apply, with the conflict's codes; the rows after it are not tried
// (each would wait for the same transaction) and stay pending.
TEST_F(TableDataSet, ARowAnotherTransactionHoldsEndsTheApplyAsAConflict)
{
    // A second attachment updates rows 2 and 3 in its own open transaction, so writing those rows
    // from att must wait for it.
    auto other = db.attach();
    fb::Transaction holder(*other);
    other->execute(QStringLiteral("UPDATE RURAD_TESTE SET OBS = 'outro' WHERE ID IN (2, 3)"), {}, &holder);
    editRow(1, "NOME", "Um novo");
    editRow(2, "NOME", "Dois novo");
    editRow(3, "NOME", "Tres novo");

    // lockTimeout limits how long the apply waits for the other transaction before the conflict
    // error comes back.
    fb::TransactionOptions espera;
    espera.lockTimeout = 1;
    fb::Transaction tx(*att, espera);
    const ApplyResult applied = ds.applyUpdates(tx);
    ASSERT_EQ(applied.errorCount(), 1);
    EXPECT_TRUE(fb::Error(applied.failures()[0].message, applied.failures()[0].codes).isConflict())
        << applied.failures()[0].message.toStdString();
    // The failure is for row 2. Row 1's statement ran, row 2's failed, and row 3's was never run,
    // which gives two statements.
    EXPECT_EQ(applied.failures()[0].current[0], fb::Value(qint64(2)));
    EXPECT_EQ(applied.statements().size(), 2u) << "row 3 was not tried";
    tx.rollback();
    // After the rollback, all three edits are still pending.
    EXPECT_EQ(ds.changeCount(), 3);
}

// Each mode decides the WHERE clause. WhereKeyOnly uses only the key, so a concurrent change is
// overwritten. WhereAll uses every fetched column's original value, with IS NULL for null, so any
// concurrent change leaves no row to match. WhereChanged uses the key and the changed columns, so
// only a change to NOME is caught. quoteIdentifiers wraps the names in double quotes.
TEST_F(TableDataSet, WhereModesBuildTheirStatementsAndCatchConcurrentChanges)
{
    const QString noRow = QString::fromUtf8("O registro não foi gravado: ele não foi encontrado na tabela "
                                            "ou foi alterado por outro usuário.");
    struct Case
    {
        UpdateMode mode;
        bool quote;
        const char *concurrentColumn; // changed meanwhile by another attachment
        QString sql;
        bool fails;
    };
    const Case cases[] = {
        {UpdateMode::WhereKeyOnly, false, "OBS", "UPDATE RURAD_TESTE SET NOME = ? WHERE ID = ?", false},
        {UpdateMode::WhereAll, false, "OBS",
         "UPDATE RURAD_TESTE SET NOME = ? WHERE ID = ? AND NOME = ? AND OBS IS NULL AND VALOR = ?", true},
        {UpdateMode::WhereAll, false, nullptr,
         "UPDATE RURAD_TESTE SET NOME = ? WHERE ID = ? AND NOME = ? AND OBS IS NULL AND VALOR = ?", false},
        {UpdateMode::WhereChanged, false, "OBS", "UPDATE RURAD_TESTE SET NOME = ? WHERE ID = ? AND NOME = ?", false},
        {UpdateMode::WhereChanged, false, "NOME", "UPDATE RURAD_TESTE SET NOME = ? WHERE ID = ? AND NOME = ?", true},
        {UpdateMode::WhereKeyOnly, true, "OBS", R"(UPDATE "RURAD_TESTE" SET "NOME" = ? WHERE "ID" = ?)", false},
    };
    auto other = db.attach();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql.toStdString() + " / " + (c.concurrentColumn ? c.concurrentColumn : "-"));
        // Resets row 1 through att and reopens, so the data set's original values match the table
        // at the start of each case.
        att->execute(QStringLiteral("UPDATE RURAD_TESTE SET NOME = 'Um', OBS = NULL WHERE ID = 1"));
        UpdateSettings settings = ds.updateSettings();
        settings.mode = c.mode;
        settings.quoteIdentifiers = c.quote;
        ds.setUpdateSettings(settings);
        ds.close();
        ds.open();
        editRow(1, "NOME", "Novo");
        EXPECT_EQ(ds.updateCommand(ds.currentRow()).sql, c.sql);

        // The other attachment changes one column of row 1 before the apply, so a WHERE clause
        // that includes that column finds no row.
        if (c.concurrentColumn)
            other->execute(QStringLiteral("UPDATE RURAD_TESTE SET %1 = 'outro' WHERE ID = 1")
                               .arg(QString::fromLatin1(c.concurrentColumn)));
        fb::Transaction tx(*att);
        ApplyResult applied = ds.applyUpdates(tx);
        EXPECT_EQ(applied.statements(), std::vector<QString>{c.sql});
        ASSERT_EQ(applied.errorCount(), c.fails ? 1 : 0);
        if (c.fails) {
            // A statement that matches no row is reported as this failure rather than passing
            // unnoticed.
            EXPECT_EQ(applied.failures().front().message, noRow);
        }
        applied.commitAndMerge(tx);
        // The table holds "Novo" only when the statement did not fail, and a failed change stays
        // in the log.
        EXPECT_EQ(tableRows()[0].section(u'|', 1, 1) == "Novo", !c.fails);
        EXPECT_EQ(ds.changeCount(), c.fails ? 1 : 0);
    }
}

// Only the update table's columns are written. A joined column from another table is left out of
// the statement, and so is a persistent field marked read-only.
TEST_F(TableDataSet, OnlyTheUpdateTablesColumnsAreWritten)
{
    const QString join = QStringLiteral(
        "SELECT T.ID, T.NOME, G.DESCRICAO FROM RURAD_TESTE T "
        "LEFT JOIN RURAD_TESTE_GRUPO G ON G.ID = T.ID ORDER BY T.ID");

    // Fields taken from the query: the joined column comes from another table.
    ds.close();
    ds.setCommandText(join);
    ds.open();
    ASSERT_TRUE(ds.locate(QStringLiteral("ID"), {1}));
    ds.edit();
    ds.fieldByName("NOME").setValue("Um alterado");
    ds.fieldByName("DESCRICAO").setValue("Grupo alterado");
    ds.post();
    // Row index 0 is ID 1, the first in ID order.
    EXPECT_EQ(ds.updateCommand(0).sql, "UPDATE RURAD_TESTE SET NOME = ? WHERE ID = ?");

    // Persistent fields: the column flagged as never written back is left alone.
    DataSet persistent;
    // Here the key comes from the field marked asKey, since the settings name only the table.
    persistent.setFieldDefs({FieldDef::integer("ID").asRequired().asKey(), FieldDef::text("NOME", 20),
                             FieldDef::text("DESCRICAO", 30).asReadOnly()});
    persistent.setConnection(att.get());
    persistent.setCommandText(join);
    UpdateSettings settings;
    settings.tableName = QStringLiteral("RURAD_TESTE");
    persistent.setUpdateSettings(settings);
    persistent.open();
    persistent.edit();
    persistent.fieldByName("DESCRICAO").setValue("Outro");
    persistent.fieldByName("NOME").setValue("Um persistente");
    persistent.post();
    fb::Transaction tx(*att);
    ApplyResult applied = persistent.applyUpdates(tx);
    EXPECT_EQ(applied.statements(), std::vector<QString>{"UPDATE RURAD_TESTE SET NOME = ? WHERE ID = ?"});
    applied.commitAndMerge(tx);
    EXPECT_EQ(tableRows()[0], "1|Um persistente|<null>|1.50");

    // Settings that cannot write are refused before any statement runs.
    UpdateSettings noKey;
    noKey.tableName = QStringLiteral("RURAD_TESTE_GRUPO");
    ds.setUpdateSettings(noKey);
    fb::Transaction tx2(*att);
    EXPECT_THROW(ds.applyUpdates(tx2), Error);
    ds.setUpdateSettings({});
    EXPECT_THROW(ds.applyUpdates(tx2), Error);
    // ds's NOME edit from the join is therefore still pending.
    EXPECT_EQ(ds.changeCount(), 1);
}

// Rows changed again after their statements ran and before the commit: the
// database then holds what was written, and the next save starts from there.
TEST_F(TableDataSet, RowsChangedBetweenApplyAndCommitAreSavedFromWhatWasWritten)
{
    // WhereAll makes each statement check the row's original values, so a second save must use the
    // values the first save wrote, not the values first fetched.
    UpdateSettings settings = ds.updateSettings();
    settings.mode = UpdateMode::WhereAll;
    ds.setUpdateSettings(settings);
    appendRow(10, "Dez");
    appendRow(11, "Onze");
    editRow(1, "NOME", "Uno");
    {
        fb::Transaction tx(*att);
        ApplyResult applied = ds.applyUpdates(tx);
        ASSERT_EQ(applied.errorCount(), 0);
        // These changes come after the statements ran but before commitAndMerge. The merge keeps
        // them as new pending changes whose originals are the written values: "Dez" for row 10, a
        // delete of the inserted row 11, and "Uno" for row 1.
        editRow(10, "NOME", "Dez!");
        deleteRow(11);
        editRow(1, "NOME", "Uno!");
        applied.commitAndMerge(tx);
    }
    // Three changes stay pending: the updates of rows 10 and 1 and the delete of row 11.
    EXPECT_EQ(ds.changeCount(), 3);
    fb::Transaction tx(*att);
    ApplyResult second = ds.applyUpdates(tx);
    // Each failure is reported with its statement, which shows which WHERE clause matched no row.
    for (const ApplyFailure &f : second.failures())
        ADD_FAILURE() << f.sql.toStdString() << ": " << f.message.toStdString();
    second.commitAndMerge(tx);
    EXPECT_EQ(tableRows(), QStringList({"1|Uno!|<null>|1.50", "2|Dois||2.00", "3|Tres|x|<null>",
                                        "4|Quatro|FIXO|4.00", "10|Dez!|<null>|<null>"}));
    EXPECT_EQ(ds.changeCount(), 0);
}

} // namespace

// A relation list declares the joined name and a composed code as its own
// fields, with widths that need not match the host's. Only what is written
// back (the keys and the writable fields) is held to the field rules; a text
// field declared without a width takes the query's.
TEST_F(TableDataSet, FieldRulesHoldOnlyForWhatIsWrittenAndAWidthCanComeFromTheQuery)
{
    // The declared fields take over from the query's. NOME, declared with width 0, takes the
    // query's width of 20. ID is the key and NOME the only writable field, so the read-only
    // COMPOSTO and DESCRICAO, which is not listed, are not checked on post.
    ds.close();
    ds.setFieldDefs({FieldDef::integer("ID").asKey().asRequired(), FieldDef::text("NOME", 0),
                     FieldDef::text("COMPOSTO", 5).asRequired().asReadOnly(),
                     FieldDef::text("DESCRICAO", 10).asRequired()});
    ds.setCommandText(QStringLiteral(
        "SELECT T.ID, T.NOME, T.NOME || ' ' || T.ID AS COMPOSTO, G.DESCRICAO FROM RURAD_TESTE T "
        "LEFT JOIN RURAD_TESTE_GRUPO G ON G.ID = T.ID ORDER BY T.ID"));
    UpdateSettings settings;
    settings.tableName = QStringLiteral("RURAD_TESTE");
    settings.writableFields = QStringLiteral("NOME");
    ds.setUpdateSettings(settings);
    ds.open();
    EXPECT_EQ(ds.fieldByName("NOME").def().size, 20);

    // Row 2: COMPOSTO "Dois 2" is wider than 5 and DESCRICAO is null, yet
    // neither is written, so the name can be changed.
    ds.setRecNo(2);
    ds.edit();
    ds.fieldByName("NOME").setValue("Dois novo");
    EXPECT_NO_THROW(ds.post());

    struct Caso { const char *campo; fb::Value valor; bool recusado; };
    // A 21-character name exceeds the width of 20 and is refused, and a null ID breaks the
    // required key. cancel after each case drops the edit, so row 3 stays unchanged.
    const Caso casos[] = {
        {"NOME", QString(21, u'x'), true},    // the query's width, 20
        {"NOME", QString(20, u'x'), false},
        {"ID", fb::Value(), true},            // the key is written (in the where)
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.campo);
        ds.setRecNo(3);
        ds.edit();
        ds.fieldByName(c.campo).setValue(c.valor);
        if (c.recusado)
            EXPECT_THROW(ds.post(), Error);
        else
            EXPECT_NO_THROW(ds.post());
        ds.cancel();
    }

    // Only row 2's new name was posted, so the apply runs one update and the table then holds
    // "Dois novo".
    fb::Transaction tx(*att);
    ApplyResult r = ds.applyUpdates(tx);
    ASSERT_EQ(r.errorCount(), 0);
    r.commitAndMerge(tx);
    EXPECT_EQ(att->query(QStringLiteral("SELECT NOME FROM RURAD_TESTE WHERE ID = 2")).rows.at(0)[0].toString(),
              QStringLiteral("Dois novo"));
}
