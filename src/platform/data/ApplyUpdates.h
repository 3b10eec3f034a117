#pragma once

#include "Field.h"

#include "platform/fb/Params.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

namespace fb { class Transaction; }

namespace data {

class DataSet;

// How an UPDATE finds its row: by the key alone, by the key and the original
// value of every written column, or by the key and the original values of the
// columns it changes.
enum class UpdateMode { WhereKeyOnly, WhereAll, WhereChanged };

// Where and how a data set's changes are written back. The table is always
// named here: it is never guessed from the query text.
struct UpdateSettings
{
    QString tableName;
    UpdateMode mode = UpdateMode::WhereKeyOnly;
    bool quoteIdentifiers = false;
    QChar quoteChar = u'"';
    // "A;B". Empty: the fields flagged as key.
    QString keyFields;
    // "A;B": the only columns written. Empty: every field that writes back
    // (and, when the query names its table, comes from the updated table).
    QString writableFields;
};

// Which fields go back to the table (the keys included): the writable fields
// the settings name, or else every field that writes back. A post checks the
// field rules of these alone.
std::vector<bool> writtenFields(const std::vector<FieldDef> &fields, const UpdateSettings &settings);

enum class ChangeKind { Modify, Insert, Delete };

// One statement with its values bound as parameters.
struct SqlCommand
{
    QString sql;
    fb::Params params;
};

// Builds the statements that write one row's change to the update table.
// `original` is the row as fetched, `current` the row as it is now.
class UpdateSqlBuilder
{
public:
    UpdateSqlBuilder(const std::vector<FieldDef> &fields, const UpdateSettings &settings);

    // Throws Error when the settings cannot write this data set (no table,
    // no key for a mode that needs one, a named field that does not exist).
    void validate() const;
    // An UPDATE of the changed columns; an empty sql when no written column changed.
    SqlCommand update(const fb::Row &original, const fb::Row &current) const;
    SqlCommand insert(const fb::Row &current) const;
    SqlCommand remove(const fb::Row &original) const;

private:
    QString quoted(const QString &identifier) const;
    void addWhere(QString &sql, fb::Params &params, const fb::Row &original,
                  const std::vector<int> &extraColumns) const;

    const std::vector<FieldDef> &m_fields;
    UpdateSettings m_settings;
    std::vector<int> m_keys;
    std::vector<int> m_writable;
};

// A row whose change the database refused, or whose statement changed no row.
struct ApplyFailure
{
    ChangeKind kind = ChangeKind::Modify;
    QString message;   // Firebird's text, or ours for a statement that changed no row
    std::vector<long> codes;   // Firebird's status codes (none for ours)
    QString sql;
    fb::Row original;  // as fetched (empty for an insert)
    fb::Row current;   // as edited (the fetched values for a delete)
};

// What happens to a failed row in memory: Cancel undoes its change (a deleted
// row comes back, an inserted one goes, a modified one gets its fetched
// values back); Correct keeps the change pending for the next save.
enum class ReconcileAction { Cancel, Correct };
using ReconcilePolicy = std::function<ReconcileAction(const ApplyFailure &)>;

// The relation windows' rule: a failed delete is undone, a failed insert or
// modification stays pending.
ReconcileAction reconcileDeleteCancelled(const ApplyFailure &failure);

// The outcome of DataSet::applyUpdates. The rows that went through stay
// pending in the data set until the caller confirms that the transaction
// committed (mergeCommitted, or commitAndMerge): a save that is rolled back
// keeps every edit pending, so the next save writes them again.
class [[nodiscard]] ApplyResult
{
public:
    ApplyResult() = default;

    int errorCount() const { return int(m_failures.size()); }
    const std::vector<ApplyFailure> &failures() const { return m_failures; }
    int appliedCount() const { return int(m_applied.size()); }
    // The statements run, in order (failed ones included).
    const std::vector<QString> &statements() const { return m_statements; }

    // Call after the transaction committed: the rows that went through become
    // the data set's fetched state. Does nothing when the data set was closed
    // or reopened since. A row changed again since it was applied stays
    // pending, now against the values that were written.
    void mergeCommitted();
    // Commits the transaction, then merges. If the commit throws, nothing is merged.
    void commitAndMerge(fb::Transaction &tx);

private:
    friend class DataSet;
    struct Applied
    {
        int record;
        quint32 version;
        ChangeKind kind;
        fb::Row written; // the row's values as the statement wrote them (not for a delete)
    };

    QPointer<DataSet> m_dataSet;
    quint64 m_generation = 0;
    std::vector<Applied> m_applied;
    std::vector<ApplyFailure> m_failures;
    std::vector<QString> m_statements;
    bool m_merged = false;
};

} // namespace data
