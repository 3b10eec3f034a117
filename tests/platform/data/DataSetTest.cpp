/*
 * Tests DataSet, the in-memory table behind the grids. The tests cover cursor walking and record
 * numbers, field rules that refuse a post with an exact message while keeping the edit, null
 * versus empty text, parsing of typed text, the change log with cancelUpdates, and inserts. Two
 * fixtures load fixed rows: a register with a required 4-character key, and a code table with a
 * calculated first-letter group, used for Portuguese collation, indexes, look-ups, filters and
 * signals. PostedRowPlacement checks that a row moved by a post ends where a full re-sort puts it,
 * and RangeRule checks a bounded integer field.
 */
#include "platform/data/DataSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace data;

namespace {

// Builds QStrings from UTF-8 literals so that accented test text compares as written.
QString u8(const char *s) { return QString::fromUtf8(s); }

// A small register: code (key, required, 4 characters), name, amount, date.
std::vector<FieldDef> registerFields()
{
    // CODIGO takes at most 4 characters and NOME at most 10; VALOR has two decimals.
    return {FieldDef::text("CODIGO", 4).asRequired().asKey(), FieldDef::text("NOME", 10),
            FieldDef::decimal("VALOR", 2), FieldDef::date("DATA")};
}

std::vector<fb::Row> registerRows()
{
    // B2 has a null NOME and DATA, while C3 has an empty NOME; the tests use these to tell null
    // from empty.
    return {
        {"A1", "Ana", fb::Decimal(1050, 2), QDate(2020, 1, 31)},
        {"B2", fb::Value(), fb::Decimal(0, 2), fb::Value()},
        {"C3", "", fb::Decimal(-5, 2), QDate(2019, 12, 1)},
    };
}

class RegisterDataSet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ds.setFieldDefs(registerFields());
        ds.loadRows(registerRows());
    }

    // Reads one field down every row in view order, writing null as "<null>" so that it differs
    // from empty text.
    QStringList column(const QString &name)
    {
        QStringList values;
        const int f = ds.fieldIndex(name);
        for (int row = 0; row < ds.rowCount(); ++row)
            values << (ds.value(row, f).isNull() ? QStringLiteral("<null>") : ds.value(row, f).toString());
        return values;
    }

    DataSet ds;
};

TEST_F(RegisterDataSet, CursorWalksTheRowsWithRecordNumbersAndEnds)
{
    QStringList seen;
    QList<int> recNos;
    // next() on the last row sets eof without moving, so the loop ends after C3 with recNo still
    // 3.
    for (ds.first(); !ds.eof(); ds.next()) {
        seen << ds.fieldByName("codigo").asString();
        recNos << ds.recNo();
    }
    EXPECT_EQ(seen, QStringList({"A1", "B2", "C3"}));
    EXPECT_EQ(recNos, QList<int>({1, 2, 3}));
    EXPECT_EQ(ds.recNo(), 3) << "next() past the end stays on the last row";

    // last() sets eof by itself. prior() from record 3 gives record 2, and prior() on record 1
    // sets bof without moving.
    ds.last();
    EXPECT_TRUE(ds.eof());
    ds.prior();
    EXPECT_EQ(ds.recNo(), 2);
    ds.prior();
    ds.prior();
    EXPECT_TRUE(ds.bof());
    EXPECT_EQ(ds.recNo(), 1);
    ds.setRecNo(3);
    EXPECT_EQ(ds.fieldByName("CODIGO").asString(), "C3");
    EXPECT_FALSE(ds.bof() || ds.eof());

    // An empty data set is at both bof and eof with record number 0. Its fields read as null,
    // while an unknown field name throws Error.
    DataSet empty;
    empty.setFieldDefs(registerFields());
    empty.createDataSet();
    EXPECT_TRUE(empty.bof() && empty.eof());
    EXPECT_EQ(empty.recNo(), 0);
    EXPECT_TRUE(empty.fieldByName("NOME").isNull());
    EXPECT_THROW(empty.fieldByName("NAO_EXISTE"), Error);
}

TEST_F(RegisterDataSet, FieldRulesFailThePostWithTheExactMessageAndKeepTheEdit)
{
    struct Case { const char *field; fb::Value value; QString message; };
    // Each case breaks one rule: null in the required key, 13 characters in the 10-character NOME,
    // and 5 characters in the 4-character CODIGO.
    const Case cases[] = {
        {"CODIGO", fb::Value(), "Field 'CODIGO' must have a value"},
        {"NOME", "Nome comprido", u8("O campo 'NOME' aceita no máximo 10 caracteres; o valor informado tem 13")},
        {"CODIGO", "ABCDE", u8("O campo 'CODIGO' aceita no máximo 4 caracteres; o valor informado tem 5")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        QStringList hooked;
        // A fresh hook for each case must get the message exactly once before post throws.
        ds.setPostErrorHandler([&](const QString &m) { hooked << m; });
        ds.first();
        ds.edit();
        ds.fieldByName(c.field).setValue(c.value);
        try {
            ds.post();
            ADD_FAILURE() << "post accepted a value the rules refuse";
        } catch (const Error &e) {
            EXPECT_EQ(e.text(), c.message);
        }
        EXPECT_EQ(hooked, QStringList{c.message}) << "the hook sees the message before the post fails";
        // A refused post leaves the row in Edit with the refused value in its buffer; cancel then
        // drops it, so nothing is logged.
        EXPECT_EQ(ds.state(), DataSetState::Edit);
        EXPECT_EQ(ds.fieldByName(c.field).value(), c.value) << "the typed value is not lost";
        ds.cancel();
        EXPECT_EQ(ds.changeCount(), 0);
        // Cleared so that the later posts in this test run with no hook.
        ds.setPostErrorHandler({});
    }

    // Exactly the width, accents counted as one character each, passes.
    ds.edit();
    // "Conceição!" is exactly ten characters, so it fits NOME.
    ds.fieldByName("NOME").setValue(u8("Conceição!"));
    ds.post();
    EXPECT_EQ(ds.fieldByName("NOME").asString(), u8("Conceição!"));

    // A new row must get its code, too.
    ASSERT_TRUE(ds.append());
    ds.fieldByName("NOME").setValue("Novo");
    EXPECT_THROW(ds.post(), Error);
    // The refused post keeps the new row in Insert.
    EXPECT_EQ(ds.state(), DataSetState::Insert);
}

TEST_F(RegisterDataSet, NullAndEmptyTextStayApartThroughEditPostAndUndo)
{
    ds.first();                      // NOME "Ana"
    ds.edit();
    ds.fieldByName("NOME").setValue("");
    ds.post();
    ds.next();                       // NOME null
    ds.edit();
    ds.fieldByName("NOME").clear();
    ds.fieldByName("VALOR").setValue("");   // an empty text on a number is null
    ds.post();
    ds.next();                       // NOME ""
    ds.edit();
    ds.fieldByName("NOME").clear();
    ds.post();

    // Setting "" keeps empty text, while clear() gives null whether the field held text or null:
    // row 0 is "", and rows 1 and 2 are null. An empty string on a number also gives null.
    EXPECT_EQ(column("NOME"), QStringList({"", "<null>", "<null>"}));
    EXPECT_EQ(ds.value(0, 1).kind(), fb::Value::Kind::Text);
    EXPECT_TRUE(ds.value(1, 2).isNull());
    EXPECT_EQ(ds.rowStatus(0), RowStatus::Modified);

    // cancelUpdates restores the fetched values, keeping C3's empty NOME apart from B2's null.
    ds.cancelUpdates();
    EXPECT_EQ(column("NOME"), QStringList({"Ana", "<null>", ""}));
    EXPECT_EQ(ds.changeCount(), 0);
}

TEST_F(RegisterDataSet, ValuesAreReadAsTheFieldsTypes)
{
    ds.first();
    ds.edit();
    // Text on a decimal is read with a comma separator, so "12,5" becomes Decimal(1250, 2); dates
    // are read day first.
    ds.fieldByName("VALOR").setValue("12,5");
    ds.fieldByName("DATA").setValue("05/03/2021");
    EXPECT_EQ(ds.fieldByName("VALOR").asDecimal(), fb::Decimal(1250, 2));
    EXPECT_EQ(ds.fieldByName("DATA").asDate(), QDate(2021, 3, 5));
    // Empty text on a date field makes it null.
    ds.fieldByName("DATA").setValue("");
    EXPECT_TRUE(ds.fieldByName("DATA").isNull());

    // The words agree with the kind of value the field takes.
    struct Recusado { const char *campo, *texto, *mensagem; };
    // Refused text throws with a message that names both the text and the field; 31/02/2021 is not
    // a real date.
    const Recusado recusados[] = {
        {"VALOR", "doze", "'doze' não é um número válido para o campo 'VALOR'"},
        {"DATA", "31/02/2021", "'31/02/2021' não é uma data válida para o campo 'DATA'"},
    };
    for (const Recusado &r : recusados) {
        try {
            ds.fieldByName(r.campo).setValue(r.texto);
            ADD_FAILURE() << r.texto << " was accepted";
        } catch (const Error &e) {
            EXPECT_EQ(e.text(), u8(r.mensagem));
        }
    }
    // After cancel the data set is in Browse, where setValue throws.
    ds.cancel();
    EXPECT_THROW(ds.fieldByName("NOME").setValue("x"), Error) << "browse state refuses writes";
}

TEST_F(RegisterDataSet, ChangeLogCountsRowsAndCancelUpdatesRestoresTheFetchedRows)
{
    // Two posts to A1, the removal of B2, the insert of N1 and an edit of N1 that changes nothing
    // log three changes, one per row touched.
    ds.first();
    ds.edit();
    ds.fieldByName("NOME").setValue("Outra");
    ds.post();
    ds.edit();
    ds.fieldByName("NOME").setValue("De novo");  // a second edit of the same row
    ds.post();
    ds.setRecNo(2);
    ASSERT_TRUE(ds.remove());
    // insert() places the new row at the current position, so N1 takes B2's place in the order.
    ASSERT_TRUE(ds.insert());
    ds.fieldByName("CODIGO").setValue("N1");
    ds.post();
    ds.edit();                                   // editing without change logs nothing
    ds.post();

    EXPECT_EQ(ds.changeCount(), 3);
    EXPECT_EQ(column("CODIGO"), QStringList({"A1", "N1", "C3"}));
    EXPECT_EQ(ds.rowStatus(1), RowStatus::Inserted);

    // cancelUpdates drops the insert, brings back the removed row and restores A1's name.
    ds.cancelUpdates();
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(column("CODIGO"), QStringList({"A1", "B2", "C3"}));
    EXPECT_EQ(column("NOME"), QStringList({"Ana", "<null>", ""}));
}

TEST_F(RegisterDataSet, InsertsGoWhereAskedAndAnUntouchedOneIsDroppedWhenLeft)
{
    // insert() at record 2 places the new row there, so the count becomes 4. Leaving it with
    // nothing typed drops it without logging a change.
    ds.setRecNo(2);
    ASSERT_TRUE(ds.insert());
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_EQ(ds.recordCount(), 4);
    ds.next();                        // nothing typed: the new row goes away
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(ds.changeCount(), 0);

    // An appended row with a code typed is posted by moving away, and it lands at the end.
    ASSERT_TRUE(ds.append());
    ds.fieldByName("CODIGO").setValue("Z9");
    ds.first();                       // typed: leaving posts it
    EXPECT_EQ(column("CODIGO"), QStringList({"A1", "B2", "C3", "Z9"}));
    EXPECT_EQ(ds.changeCount(), 1);

    // A before-insert handler that returns false makes append() refuse: no row is added and the
    // state stays Browse.
    ds.setBeforeInsertHandler([](DataSet &) { return false; });
    EXPECT_FALSE(ds.append());
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(ds.state(), DataSetState::Browse);
}

// --- order, look-ups, filters -------------------------------------------------------

class CodeTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The handler fills GRUPO with the first letter of DESCRICAO. The load order below is the
        // natural order the tests compare against.
        ds.setFieldDefs({FieldDef::text("ELEMENTO", 2), FieldDef::text("SUB", 3),
                         FieldDef::text("DESCRICAO", 40), FieldDef::text("GRUPO", 1).asCalculated()});
        ds.setCalcFieldsHandler([](DataSet &d) {
            d.fieldByName("GRUPO").setValue(d.fieldByName("DESCRICAO").asString().left(1));
        });
        ds.loadRows({
            {"30", "02", u8("Bolo")},
            {"30", "01", u8("ação")},
            {"31", "01", u8("Ação")},
            {"30", "10", u8("bala")},
            {"31", "02", u8("acao")},
            {"30", "03", u8("Baú")},
        });
    }

    // Walks the cursor in view order and returns ELEMENTO/field for each row.
    QStringList order(const char *field = "SUB")
    {
        QStringList values;
        for (ds.first(); !ds.eof(); ds.next())
            values << ds.fieldByName("ELEMENTO").asString() + u'/' + ds.fieldByName(field).asString();
        return values;
    }

    DataSet ds;
};

TEST_F(CodeTable, TextSortsByThePortugueseCollationCaseSensitive)
{
    ds.setIndexFieldNames("DESCRICAO");
    // Letters first, then accents, then case (lower before upper).
    EXPECT_EQ(order("DESCRICAO"), QStringList({"31/acao", u8("30/ação"), u8("31/Ação"), "30/bala",
                                               u8("30/Baú"), "30/Bolo"}));
}

TEST_F(CodeTable, SortingByACalculatedFieldKeepsTiesInNaturalOrder)
{
    ds.setIndexFieldNames("GRUPO");
    // "a" < "A" < "b" < "B"; rows of one group keep the order they were loaded in.
    EXPECT_EQ(order(), QStringList({"30/01", "31/02", "31/01", "30/10", "30/02", "30/03"}));

    // Descending reverses the groups to B, b, A, a, but rows of one group still keep their load
    // order: Bolo comes before Baú.
    ds.addIndex({"idxGRUPODec", "GRUPO", true});
    ds.setIndexName("idxGRUPODec");
    EXPECT_EQ(order(), QStringList({"30/02", "30/03", "30/10", "31/01", "30/01", "31/02"}));
    EXPECT_TRUE(ds.activeIndexDescending());
    EXPECT_EQ(ds.activeIndexFields(), QStringList{"GRUPO"});
    // Selecting a named index empties the index field names.
    EXPECT_TRUE(ds.indexFieldNames().isEmpty());
}

TEST_F(CodeTable, TwoFieldIndexOrdersAndAnIndexChangeMakesTheFirstRowCurrent)
{
    // A change of index makes record 1 current, whatever was current before (record 4 here).
    ds.setRecNo(4);
    ds.addIndex({"idxDesc", "ELEMENTO;SUB", true});
    ds.setIndexName("idxDesc");
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(ds.fieldByName("SUB").asString(), "02");
    EXPECT_EQ(order(), QStringList({"31/02", "31/01", "30/10", "30/03", "30/02", "30/01"}));

    ds.setIndexFieldNames("ELEMENTO;SUB");
    EXPECT_EQ(order(), QStringList({"30/01", "30/02", "30/03", "30/10", "31/01", "31/02"}));
    // An empty field list returns to the natural order.
    ds.setIndexFieldNames("");
    const QStringList natural = {"30/02", "30/01", "31/01", "30/10", "31/02", "30/03"};
    EXPECT_EQ(order(), natural);

    ds.setIndexFieldNames("SUB");
    // An unknown field in the list throws and also drops the earlier SUB order, leaving the
    // natural order.
    EXPECT_THROW(ds.setIndexFieldNames("SUB;NADA"), Error);
    EXPECT_TRUE(ds.indexFieldNames().isEmpty()) << "a bad index leaves the natural order";
    EXPECT_EQ(order(), natural);
}

TEST_F(CodeTable, LookUpsFindTheFirstMatchInIndexOrder)
{
    ds.setIndexFieldNames("ELEMENTO;SUB");
    struct Case { const char *fields; std::vector<fb::Value> values; bool partial; QString found; };
    const Case cases[] = {
        {"ELEMENTO;SUB", {"30", "1"}, true, "30/10"},      // prefix on both fields
        {"ELEMENTO;SUB", {"30", "0"}, true, "30/01"},       // first in the index (30/02 was loaded first)
        {"ELEMENTO;SUB", {"31", "01"}, false, "31/01"},
        {"ELEMENTO;SUB", {"30", "1"}, false, ""},          // exact: "1" is no code
        {"DESCRICAO", {u8("AÇÃO")}, false, ""},            // case and accents matter
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fields);
        // Starts each case on the last row, 31/02, so that a failed look-up can be seen to leave
        // the cursor there.
        ds.setRecNo(6);
        const bool found = ds.locate(c.fields, c.values, LocateOptions{c.partial});
        EXPECT_EQ(found, !c.found.isEmpty());
        const QString at = ds.fieldByName("ELEMENTO").asString() + u'/' + ds.fieldByName("SUB").asString();
        EXPECT_EQ(at, c.found.isEmpty() ? QStringLiteral("31/02") : c.found)
            << "a failed look-up leaves the cursor where it was";
    }

    // findKey matches against the active index fields. Fewer values than fields match a leading
    // part of the key, and the first row of that run is found; values are compared exactly, so "1"
    // finds no SUB.
    EXPECT_TRUE(ds.findKey({"31", "01"}));
    EXPECT_EQ(ds.fieldByName("DESCRICAO").asString(), u8("Ação"));
    EXPECT_TRUE(ds.findKey({"30"}));
    EXPECT_EQ(ds.fieldByName("SUB").asString(), "01") << "a partial key finds the first of its run";
    EXPECT_FALSE(ds.findKey({"30", "04"}));
    EXPECT_FALSE(ds.findKey({"30", "1"}));
}

TEST_F(CodeTable, FilterShowsMatchingRowsAndAPostedRowLeavesWhenItNoLongerMatches)
{
    ds.setRecNo(5);
    // The predicate has no effect until setFiltered(true). Then only the four ELEMENTO 30 rows
    // remain, in natural order, and the cursor goes to record 1.
    ds.setFilter([](const RowRef &row) { return row.value("ELEMENTO").toString() == "30"; });
    EXPECT_EQ(ds.recordCount(), 6) << "the predicate waits for Filtered";
    ds.setFiltered(true);
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(order(), QStringList({"30/02", "30/01", "30/10", "30/03"}));

    ds.setRecNo(2);
    // Posting a value the filter rejects removes the row from view, and the row after it, 30/10,
    // becomes current. The change stays logged after the filter is lifted.
    ds.edit();
    ds.fieldByName("ELEMENTO").setValue("32");
    ds.post();
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(ds.fieldByName("SUB").asString(), "10") << "the next row becomes current";

    ds.setFiltered(false);
    EXPECT_EQ(ds.recordCount(), 6);
    EXPECT_EQ(ds.changeCount(), 1);
}

TEST_F(CodeTable, CalculatedFieldsFollowEachPostAndRefuseDirectWrites)
{
    ds.setIndexFieldNames("GRUPO");
    // Finds 30/10 ("bala", group "b") under the GRUPO index.
    ASSERT_TRUE(ds.locate("SUB;ELEMENTO", {"10", "30"}));
    ds.edit();
    ds.fieldByName("DESCRICAO").setValue("Zebra");
    // A calculated field refuses direct writes; its value comes from the handler when the row is
    // posted.
    EXPECT_THROW(ds.fieldByName("GRUPO").setValue("Q"), Error);
    ds.post();
    EXPECT_EQ(ds.fieldByName("GRUPO").asString(), "Z");
    EXPECT_EQ(ds.recNo(), 6) << "the posted row moves to its place in the index and stays current";
    // cancelUpdates restores "bala", and the handler recomputes group "b".
    ds.cancelUpdates();
    ASSERT_TRUE(ds.locate("SUB;ELEMENTO", {"10", "30"}));
    EXPECT_EQ(ds.fieldByName("GRUPO").asString(), "b");
}

TEST_F(CodeTable, SignalsTellAGridWhatChanged)
{
    QStringList events;
    QObject::connect(&ds, &DataSet::aboutToReset, [&] { events << "aboutToReset"; });
    QObject::connect(&ds, &DataSet::resetDone, [&] { events << "reset"; });
    QObject::connect(&ds, &DataSet::rowInserted, [&](int r) { events << QStringLiteral("inserted %1").arg(r); });
    QObject::connect(&ds, &DataSet::rowRemoved, [&](int r) { events << QStringLiteral("removed %1").arg(r); });
    QObject::connect(&ds, &DataSet::rowChanged, [&](int r) { events << QStringLiteral("changed %1").arg(r); });

    // Signals use zero-based rows, so record 2 is row 1, and this edit and post send rowChanged
    // twice for it.
    ds.setRecNo(2);
    ds.edit();
    ds.fieldByName("SUB").setValue("09");
    ds.post();
    EXPECT_EQ(events, QStringList({"changed 1", "changed 1"}));

    events.clear();
    // Cancelling an insert removes its row, so insert, cancel and remove give one insertion and
    // two removals, all at row 1.
    ASSERT_TRUE(ds.insert());
    ds.cancel();
    ASSERT_TRUE(ds.remove());
    EXPECT_EQ(events, QStringList({"inserted 1", "removed 1", "removed 1"}));

    events.clear();
    // Setting the index resets the rows. A post that moves a row within the index sends rowChanged
    // and then another reset.
    ds.setIndexFieldNames("SUB");
    ds.setRecNo(1);
    ds.edit();
    ds.fieldByName("SUB").setValue("99");   // moves to the end of the index
    ds.post();
    EXPECT_EQ(events, QStringList({"aboutToReset", "reset", "changed 0", "aboutToReset", "reset"}));
}

// A posted row is put in its place without the view being sorted again: the
// order it leaves must be the one a full sort of the same rows gives.
TEST(PostedRowPlacement, LandsWhereAFullSortPutsItAndStaysCurrent)
{
    struct Case
    {
        const char *name;
        const char *index;            // index fields
        bool descending;
        bool filtered;                // only rows whose GRUPO is not "x"
        int row;                      // visible row edited (1-based); 0: a row appended
        const char *field;
        fb::Value value;
    };
    const Case cases[] = {
        {"equal group: among its ties by load order", "GRUPO", false, false, 6, "GRUPO", "b"},
        {"equal group, descending", "GRUPO", true, false, 1, "GRUPO", "a"},
        {"tie on the first field, second decides", "GRUPO;VALOR", false, false, 1, "VALOR", 15},
        {"to the first place", "NOME", false, false, 5, "NOME", "Aardvark"},
        {"to the last place", "NOME", false, false, 1, "NOME", "Zz"},
        {"null goes first ascending", "VALOR", false, false, 4, "VALOR", fb::Value()},
        {"null goes last descending", "VALOR", true, false, 1, "VALOR", fb::Value()},
        {"accents and case by the collation", "NOME", false, false, 6, "NOME", u8("ação")},
        {"upper case after lower", "NOME", true, false, 2, "NOME", u8("Ação")},
        {"stays put, value changed", "VALOR", false, false, 3, "NOME", "Outro"},
        {"filtered and indexed: moves", "NOME", false, true, 1, "NOME", "Zz"},
        {"filtered: leaves the view", "NOME", false, true, 2, "GRUPO", "x"},
        {"appended row into a run of ties", "GRUPO", false, false, 0, "GRUPO", "a"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet ds;
        ds.setFieldDefs({FieldDef::integer("ID"), FieldDef::text("GRUPO", 1), FieldDef::text("NOME", 10),
                         FieldDef::integer("VALOR")});
        // Groups a and b hold ties in load order, and row 3 has a null VALOR.
        ds.loadRows({
            {1, "b", u8("Baú"), 20},
            {2, "a", "acao", 10},
            {3, "b", u8("ação"), fb::Value()},
            {4, "a", u8("Ação"), 10},
            {5, "c", "bala", 30},
            {6, "a", "Bolo", 20},
            {7, "b", "Zebra", 10},
        });
        // The filter is set in every case but applied only where filtered is true.
        ds.setFilter([](const RowRef &r) { return r.value("GRUPO").toString() != "x"; });
        ds.setFiltered(c.filtered);
        if (c.descending) {
            ds.addIndex({"idx", c.index, true});
            ds.setIndexName("idx");
        } else {
            ds.setIndexFieldNames(c.index);
        }
        // A row of 0 appends row ID 8; otherwise the visible row at that record number is edited.
        if (c.row == 0) {
            ASSERT_TRUE(ds.append());
            ds.fieldByName("ID").setValue(8);
            ds.fieldByName("NOME").setValue("Novo");
            ds.fieldByName("VALOR").setValue(1);
        } else {
            ds.setRecNo(c.row);
            ds.edit();
        }
        const int id = c.row == 0 ? 8 : ds.fieldByName("ID").asInteger();
        ds.fieldByName(c.field).setValue(c.value);
        ds.post();
        // Only a filtered case that sets GRUPO to "x" takes the row out of view, so it can no
        // longer be current.
        const bool left = c.filtered && c.value == fb::Value("x");
        if (!left) {
            EXPECT_EQ(ds.fieldByName("ID").asInteger(), id) << "the posted row stays current";
        }

        // IDs in the order the post left.
        QList<int> placed;
        for (int r = 0; r < ds.rowCount(); ++r)
            placed << ds.value(r, 0).toInt();
        // The same rows sorted from scratch.
        ds.setIndexFieldNames("");
        if (c.descending)
            ds.setIndexName("idx");
        else
            ds.setIndexFieldNames(c.index);
        QList<int> sorted;
        for (int r = 0; r < ds.rowCount(); ++r)
            sorted << ds.value(r, 0).toInt();
        EXPECT_EQ(placed, sorted);
        // The posted row is present unless the filter took it out.
        EXPECT_EQ(placed.contains(id), !left);
    }
}

// Posts that follow one another among ties, with a row inserted in the middle
// of the natural order and the rows read again between them: each leaves the
// order a full sort gives.
TEST(PostedRowPlacement, EachOfManyPostsAmongTiesLandsWhereAFullSortPutsIt)
{
    DataSet ds;
    ds.setFieldDefs({FieldDef::integer("ID"), FieldDef::text("GRUPO", 1)});
    // Odd IDs go to group "a" and even IDs to "b", in the order given, which becomes the natural
    // order.
    const auto carrega = [&](const std::vector<int> &ids) {
        std::vector<fb::Row> linhas;
        for (int id : ids)
            linhas.push_back({id, id % 2 ? "a" : "b"});
        ds.loadRows(std::move(linhas));
    };
    carrega({1, 2, 3, 4, 5, 6});
    ds.setIndexFieldNames("GRUPO");
    const auto ids = [&] {
        QList<int> lista;
        for (int r = 0; r < ds.rowCount(); ++r)
            lista << ds.value(r, 0).toInt();
        return lista;
    };
    // Sorts from scratch by clearing and setting the index again, then reads the IDs.
    const auto ordenados = [&] {
        ds.setIndexFieldNames("");
        ds.setIndexFieldNames("GRUPO");
        return ids();
    };
    // Finds a row by ID and posts a new GRUPO, which moves the row among the ties.
    const auto muda = [&](int id, const char *grupo) {
        ASSERT_TRUE(ds.locate("ID", {fb::Value(id)}));
        ds.edit();
        ds.fieldByName("GRUPO").setValue(grupo);
        ds.post();
    };
    struct Passo
    {
        const char *nome;
        std::function<void()> faz;
    };
    const Passo passos[] = {
        {"a row joins the ties", [&] { muda(2, "a"); }},
        {"another joins them", [&] { muda(6, "a"); }},
        {"a row inserted before the third joins them", [&] {
             // The new row is inserted at 3's position in the view, before ID 3 among the "a"
             // ties.
             ASSERT_TRUE(ds.locate("ID", {fb::Value(3)}));
             ASSERT_TRUE(ds.insert());
             ds.fieldByName("ID").setValue(7);
             ds.fieldByName("GRUPO").setValue("a");
             ds.post();
         }},
        {"a row after the inserted one leaves and comes back", [&] {
             muda(5, "b");
             muda(5, "a");
         }},
        {"the rows read again in another order", [&] {
             // Reloading in reverse order changes the natural order that breaks the ties.
             carrega({6, 5, 4, 3, 2, 1});
             ds.setIndexFieldNames("GRUPO");
             muda(4, "a");
             muda(1, "b");
         }},
    };
    for (const Passo &passo : passos) {
        SCOPED_TRACE(passo.nome);
        passo.faz();
        // The order the posts left is read before ordenados() sorts again.
        const QList<int> postos = ids();
        EXPECT_EQ(postos, ordenados());
    }
}

} // namespace

namespace {

// A unit code that the court numbers from 0 to 99999.
TEST(RangeRule, AValueOutsideTheRangeIsRefusedWhenEnteredAndTheRowKeepsItsValue)
{
    DataSet ds;
    // CODAUDESP accepts 0 to 99999, inclusive at both ends; text is read as a number before the
    // range is checked.
    ds.setFieldDefs({FieldDef::text("CODLO", 8).asKey(), FieldDef::integer("CODAUDESP").withRange(0, 99999)});
    ds.loadRows({{"01.001", qint64(7)}});
    struct Caso { fb::Value valor; bool aceito; qint64 guardado; };
    // Both ends are accepted. 100000 and -1, given as numbers or as text, are refused when set,
    // and the stored 7 remains.
    const Caso casos[] = {
        {qint64(0), true, 0},
        {qint64(99999), true, 99999},
        {QStringLiteral("123"), true, 123},
        {qint64(100000), false, 7},
        {qint64(-1), false, 7},
        {QStringLiteral("100000"), false, 7},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor.toString().toStdString());
        ds.edit();
        if (c.aceito) {
            EXPECT_NO_THROW(ds.fieldByName("CODAUDESP").setValue(c.valor));
        } else {
            try {
                ds.fieldByName("CODAUDESP").setValue(c.valor);
                ADD_FAILURE() << "accepted";
            } catch (const Error &e) {
                EXPECT_TRUE(e.text().contains(u8("de 0 a 99999"))) << e.text().toStdString();
            }
        }
        // The field holds the accepted value, or 7 after a refusal.
        EXPECT_EQ(ds.fieldByName("CODAUDESP").asLargeInt(), c.guardado);
        // Cancelled so that every case starts again from 7.
        ds.cancel();
    }
    ds.edit();
    EXPECT_NO_THROW(ds.fieldByName("CODAUDESP").clear()) << "an empty value is not out of range";
    ds.cancel();
}

} // namespace
