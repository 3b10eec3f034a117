#pragma once

#include "ApplyUpdates.h"
#include "Field.h"

#include "platform/fb/Params.h"
#include "platform/fb/Result.h"

#include <QObject>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace fb { class Attachment; class Transaction; }

namespace data {

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields };

// The change-log state of a row.
enum class RowStatus { Unmodified, Modified, Inserted, Deleted };

// A named local index: rows ordered by the fields ("A;B"), all ascending or
// all descending. Text is compared with the Portuguese collation, case-sensitive;
// nulls come first (last when descending); equal rows keep their natural order.
struct IndexDef
{
    QString name;
    QString fields;
    bool descending = false;
};

struct LocateOptions
{
    // Text values match when the row's text starts with them.
    bool partialKey = false;
};

// Read-only access to one stored row, for filter predicates.
class RowRef
{
public:
    RowRef(const DataSet &dataSet, const fb::Row &row) : m_ds(&dataSet), m_row(&row) {}
    const fb::Value &operator[](int field) const { return (*m_row)[std::size_t(field)]; }
    // Throws Error when the data set has no such field.
    const fb::Value &value(const QString &field) const;

private:
    const DataSet *m_ds;
    const fb::Row *m_row;
};

using FilterPredicate = std::function<bool(const RowRef &)>;

// An in-memory client data set: all rows of a query (or of an XML data packet,
// or built by code), a cursor, editing with a change log, local indexes and
// filters, and writing the changes back to one table.
//
// Rows are addressed two ways: the cursor (recNo() 1-based, fieldByName() of
// the current row), and visible positions 0..rowCount()-1 in index and filter
// order for grids (value(row, field)). The signals tell a grid model what changed.
class DataSet : public QObject
{
    Q_OBJECT

public:
    explicit DataSet(QObject *parent = nullptr);
    ~DataSet() override;

    // --- definition -------------------------------------------------------
    // Persistent fields: when set before open(), the query must deliver every
    // non-calculated one; otherwise the fields are derived from the query.
    void setFieldDefs(std::vector<FieldDef> fields);
    const std::vector<FieldDef> &fieldDefs() const;
    int fieldCount() const;
    const FieldDef &fieldDef(int index) const;
    int fieldIndex(const QString &name) const;   // case-insensitive; -1 when absent
    Field field(int index);
    Field fieldByName(const QString &name);     // throws Error when absent

    // --- the query ----------------------------------------------------------
    void setConnection(fb::Attachment *attachment);
    fb::Attachment *connection() const;
    void setCommandText(const QString &sql);
    const QString &commandText() const;
    // ":NAME" parameters of the command text.
    void setParam(const QString &name, const fb::Value &value);
    void clearParams();
    const fb::Params &params() const;
    // Closes the data set and gives it another command: the text and its
    // ":NAME" parameters, none of the previous command's kept. The caller then
    // opens it or runs it. A data set shared by several callers is always
    // given its command this way, so no parameter of an earlier one lingers.
    void setCommand(const QString &sql, const fb::Params &params = {});

    // --- opening and closing ------------------------------------------------
    // Runs the command text on the connection (in `tx` when given, else in a
    // transaction of its own) and keeps the whole result.
    void open(fb::Transaction *tx = nullptr);
    // Opens over a result fetched elsewhere; its rows are moved in.
    void open(fb::Result &&result);
    // Opens empty over the defined fields (rows then come by append/post).
    void createDataSet();
    // Opens over the given rows (one value per defined field, calculated ones
    // included or left out), with an empty change log. For data packets.
    void loadRows(std::vector<fb::Row> rows);
    void close();
    [[nodiscard]] bool active() const;
    DataSetState state() const;
    [[nodiscard]] bool isEditing() const; // edit or insert state

    // --- cursor -------------------------------------------------------------
    int recordCount() const;
    [[nodiscard]] bool isEmpty() const { return recordCount() == 0; }
    int recNo() const;                // 1-based; 0 when empty
    void setRecNo(int recNo);
    [[nodiscard]] bool bof() const;
    [[nodiscard]] bool eof() const;
    // Moving the cursor first posts a row being edited (an untouched inserted
    // row is dropped instead), as leaving a row in a grid does.
    void first();
    void last();
    void next();
    void prior();
    // First row (in the current order) whose fields ("A;B") equal the values.
    bool locate(const QString &fields, const std::vector<fb::Value> &values,
                const LocateOptions &options = {});
    // Exact look-up on the leading fields of the current index.
    [[nodiscard]] bool findKey(const std::vector<fb::Value> &values);

    // --- grid access (visible positions, 0-based) ----------------------------
    int rowCount() const { return recordCount(); }
    int currentRow() const;          // -1 when empty
    void setCurrentRow(int row);
    // The row being edited shows its edit buffer.
    const fb::Value &value(int row, int field) const;
    RowStatus rowStatus(int row) const;
    // Every row not deleted, in natural order (fetch order, inserts where made).
    std::vector<fb::Row> rows() const;

    // --- editing ------------------------------------------------------------
    // On an empty data set starts a new row (append); throws Error when the
    // before-insert handler refuses it.
    void edit();
    // New row before the current one / at the end. Returns false when the
    // before-insert handler refused it.
    [[nodiscard]] bool insert();
    [[nodiscard]] bool append();
    // Checks the field rules; on failure runs the post-error handler with the
    // message, then throws Error; the row stays in edit or insert state.
    void post();
    void cancel();
    // Deletes the current row (after posting or cancelling an edit). Returns
    // false when the before-delete handler refused it.
    [[nodiscard]] bool remove();

    // --- change log ---------------------------------------------------------
    int changeCount() const;          // rows inserted, modified or deleted
    void cancelUpdates();             // every row back to its fetched state

    // --- writing back -------------------------------------------------------
    void setUpdateSettings(const UpdateSettings &settings);
    const UpdateSettings &updateSettings() const;
    // Posts a row being edited, then writes every pending change inside `tx`
    // (all rows, whatever fails). Failed rows follow `policy` (default: keep
    // pending). The rows that went through merge only through the result.
    ApplyResult applyUpdates(fb::Transaction &tx, const ReconcilePolicy &policy = {});
    // The statement the pending change of a visible row would run (empty sql
    // for an unchanged row).
    SqlCommand updateCommand(int row) const;

    // --- local indexes and filters -----------------------------------------
    void setIndexDefs(std::vector<IndexDef> defs);
    void addIndex(const IndexDef &def);
    void clearIndexDefs();
    const std::vector<IndexDef> &indexDefs() const;
    void setIndexName(const QString &name);     // "" = natural order
    const QString &indexName() const;
    void setIndexFieldNames(const QString &fields); // "A;B" ascending; clears the index name
    const QString &indexFieldNames() const;
    // The fields and direction the rows are ordered by now (empty: natural order).
    QStringList activeIndexFields() const;
    [[nodiscard]] bool activeIndexDescending() const;

    void setFilter(FilterPredicate predicate);
    void setFiltered(bool on);
    [[nodiscard]] bool filtered() const;

    // --- grids -----------------------------------------------------------------
    // While disabled (calls nest), grids and labels that follow the cursor
    // leave it alone, so a loop over every row does not move the view row by
    // row; they catch up once when the last enable comes (controlsEnabled).
    // Rows still tell the grid when they change.
    void disableControls();
    void enableControls();
    [[nodiscard]] bool controlsDisabled() const;

    // --- handlers -------------------------------------------------------------
    void setCalcFieldsHandler(std::function<void(DataSet &)> handler);
    void setPostErrorHandler(std::function<void(const QString &message)> handler);
    // Whether a failed post is shown by a handler (callers then show nothing more).
    [[nodiscard]] bool hasPostErrorHandler() const;
    // Returning false refuses the insert (or delete) without a message.
    void setBeforeInsertHandler(std::function<bool(DataSet &)> handler);
    void setAfterInsertHandler(std::function<void(DataSet &)> handler);
    void setBeforeDeleteHandler(std::function<bool(DataSet &)> handler);

signals:
    // Fields, rows or their order change wholesale (open, close, sort, filter,
    // cancelUpdates, a reconcile, a posted row moving in the index).
    void aboutToReset();
    void resetDone();
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    // The values of the row at this visible position changed.
    void rowChanged(int row);
    void currentRowChanged(int row);
    void controlsEnabled();
    void stateChanged(data::DataSetState state);

private:
    friend class Field;
    friend class ApplyResult;
    struct Impl;

    const fb::Value &currentValue(int field) const;
    void setCurrentValue(int field, const fb::Value &value);
    void mergeApplied(const ApplyResult &result);

    std::unique_ptr<Impl> d;
};

// Holds a data set's controls disabled for a scope.
class ControlsDisabled
{
public:
    explicit ControlsDisabled(DataSet &dataSet) : m_ds(dataSet) { m_ds.disableControls(); }
    ~ControlsDisabled() { m_ds.enableControls(); }
    ControlsDisabled(const ControlsDisabled &) = delete;
    ControlsDisabled &operator=(const ControlsDisabled &) = delete;

private:
    DataSet &m_ds;
};

} // namespace data
