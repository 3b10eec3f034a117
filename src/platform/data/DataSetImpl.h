#pragma once

#include "DataSet.h"
#include "Record.h"
#include "RowOrder.h"

#include <QHash>

#include <optional>

namespace data {

// The state behind a DataSet, shared by its implementation files.
struct DataSet::Impl
{
    explicit Impl(DataSet *owner) : q(owner) {}

    DataSet *q;

    // definition
    std::vector<FieldDef> fields;
    bool persistentFields = false;
    QHash<QString, int> fieldIndex; // upper-case name -> position

    // query
    fb::Attachment *connection = nullptr;
    QString commandText;
    fb::Params params;

    // rows
    bool active = false;
    DataSetState state = DataSetState::Inactive;
    std::vector<Record> records;
    std::vector<int> natural;   // every record ever stored, in natural order
    // Each record's place in `natural`, worked out when first needed and
    // emptied whenever `natural` changes (naturalChanged).
    mutable std::vector<int> naturalRanks;
    std::vector<int> view;      // visible records in index and filter order
    int cur = -1;               // position in view
    bool bof = true;
    bool eof = true;
    quint64 nextChangeSeq = 1;
    quint64 generation = 0;     // bumped by open and close

    // editing
    fb::Row buffer;
    bool bufferModified = false;
    fb::Row *calcRow = nullptr;

    // order and filter
    std::vector<IndexDef> indexDefs;
    QString indexName;
    QString indexFieldNames;
    RowOrder order;
    FilterPredicate filter;
    bool filtered = false;

    UpdateSettings updateSettings;
    int controlsDisabled = 0;

    std::function<void(DataSet &)> onCalcFields;
    std::function<void(const QString &)> onPostError;
    std::function<bool(DataSet &)> beforeInsert;
    std::function<void(DataSet &)> afterInsert;
    std::function<bool(DataSet &)> beforeDelete;

    void indexFields();
    int requireField(const QString &name) const;
    std::vector<int> fieldList(const QString &names) const;

    [[nodiscard]] bool isEditing() const { return state == DataSetState::Edit || state == DataSetState::Insert; }
    int currentRecord() const { return cur >= 0 ? view[std::size_t(cur)] : -1; }
    void requireActive() const;

    // Rebuilds the visible rows from the natural order, filter and index.
    void rebuildView();
    void applyOrderSettings();
    int positionOf(int record) const;
    void calculate(Record &record);
    void calculateAll();
    // Undoes a row's pending change (its fetched values come back).
    void revert(int record);
    void placeAfterPost(int record);
    std::function<int(int)> naturalRanker() const;
    void naturalChanged() { naturalRanks.clear(); }
    // A row changed again after it was applied, once the apply committed.
    void rebase(Record &record, ChangeKind applied, const fb::Row &written);

    // Cursor and order work that tells the grid through the owner's signals.
    // Posts (or drops an untouched insert of) the row being edited; true
    // when the current row went away.
    bool leaveRow();
    [[nodiscard]] bool startInsert(bool atEnd);
    void moveTo(int row);
    void reorder();
    void resetCursor();
    [[nodiscard]] std::optional<std::vector<fb::Value>> searchValues(const std::vector<int> &columns,
                                                                     const std::vector<fb::Value> &values) const;
};

} // namespace data
