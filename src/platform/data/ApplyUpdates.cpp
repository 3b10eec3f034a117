/*
 * Turns a data set's pending record changes into INSERT, UPDATE and DELETE statements and runs
 * them in a caller's transaction. UpdateSqlBuilder takes key and written columns from the
 * UpdateSettings lists, or from the field flags when a list is empty, and binds values
 * positionally. applyUpdates runs the statements in the order the changes were made and collects
 * successes and failures in an ApplyResult, changing no record state except for cancelled
 * failures. Only after the commit does mergeApplied mark the applied records as saved, so a
 * rollback leaves every change pending.
 */
#include "ApplyUpdates.h"

#include "DataSet.h"
#include "DataSetImpl.h"

#include "platform/fb/Error.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

#include <algorithm>
#include <map>
#include <memory>

namespace data {

// --- statements --------------------------------------------------------------------

namespace {

// Names match case-insensitively, so "codigo" finds field CODIGO; a name with no field throws
// instead of being skipped.
int findField(const std::vector<FieldDef> &fields, const QString &name)
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    throw Error(QStringLiteral("Campo '%1' não encontrado para gravar as alterações").arg(name));
}

// A field with an empty origin counts as belonging to the table being written.
bool comesFrom(const FieldDef &f, const QString &table)
{
    return f.origin.isEmpty() || f.origin.compare(table, Qt::CaseInsensitive) == 0;
}

bool comparable(const FieldDef &f)
{
    // Blobs cannot be compared in a WHERE clause.
    return f.type != FieldType::Memo && f.type != FieldType::Blob;
}

void addUnique(std::vector<int> &list, int value)
{
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

} // namespace

// A non-empty settings list replaces the field's own flag: with keyFields "ID", only ID counts as
// a key, whatever the key flags say. Calculated fields are never marked.
std::vector<bool> writtenFields(const std::vector<FieldDef> &fields, const UpdateSettings &settings)
{
    const QStringList keys = splitFieldNames(settings.keyFields);
    const QStringList writable = splitFieldNames(settings.writableFields);
    std::vector<bool> written(fields.size(), false);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldDef &f = fields[i];
        if (f.calculated)
            continue;
        const bool key = keys.isEmpty() ? f.key : keys.contains(f.name, Qt::CaseInsensitive);
        const bool writes = writable.isEmpty() ? f.writeBack : writable.contains(f.name, Qt::CaseInsensitive);
        written[i] = key || writes;
    }
    return written;
}

// Keys are merged into the written columns, which are then sorted into field order. With keys [0]
// and writable [3,1], the list ends as [0,1,3], so SET and INSERT columns follow the fields'
// order.
UpdateSqlBuilder::UpdateSqlBuilder(const std::vector<FieldDef> &fields, const UpdateSettings &settings)
    : m_fields(fields), m_settings(settings)
{
    if (!settings.keyFields.trimmed().isEmpty()) {
        for (const QString &name : splitFieldNames(settings.keyFields))
            m_keys.push_back(findField(fields, name));
    } else {
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].key && !fields[i].calculated)
                m_keys.push_back(int(i));
    }
    if (!settings.writableFields.trimmed().isEmpty()) {
        for (const QString &name : splitFieldNames(settings.writableFields))
            m_writable.push_back(findField(fields, name));
    } else {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const FieldDef &f = fields[i];
            if (f.writeBack && !f.calculated && comesFrom(f, settings.tableName))
                m_writable.push_back(int(i));
        }
    }
    for (int k : m_keys)
        addUnique(m_writable, k);
    std::sort(m_writable.begin(), m_writable.end());
}

// A calculated key is caught here too, because the constructor merged the keys into m_writable.
// Without keys, only WhereAll can locate a row.
void UpdateSqlBuilder::validate() const
{
    if (m_settings.tableName.trimmed().isEmpty())
        throw Error(QStringLiteral("Nenhuma tabela foi definida para gravar as alterações"));
    if (m_keys.empty() && m_settings.mode != UpdateMode::WhereAll)
        throw Error(QStringLiteral("Nenhum campo chave foi definido para gravar as alterações na tabela %1")
                        .arg(m_settings.tableName));
    for (int f : m_writable)
        if (m_fields[std::size_t(f)].calculated)
            throw Error(QStringLiteral("O campo calculado '%1' não pode ser gravado")
                            .arg(m_fields[std::size_t(f)].name));
}

// With quoteChar '"', the identifier a"b becomes "a""b".
QString UpdateSqlBuilder::quoted(const QString &identifier) const
{
    if (!m_settings.quoteIdentifiers)
        return identifier;
    const QString q(m_settings.quoteChar);
    return q + QString(identifier).replace(q, q + q) + q;
}

// The key columns come first, then the comparable extra columns that are not keys. A null original
// gives IS NULL with no parameter, because = ? bound to null never matches. Parameters are
// appended after any already in params, in the order of the ? marks.
void UpdateSqlBuilder::addWhere(QString &sql, fb::Params &params, const fb::Row &original,
                                const std::vector<int> &extraColumns) const
{
    std::vector<int> columns = m_keys;
    for (int c : extraColumns)
        if (comparable(m_fields[std::size_t(c)]))
            addUnique(columns, c);
    QStringList terms;
    for (int c : columns) {
        const fb::Value &v = original[std::size_t(c)];
        const QString name = quoted(m_fields[std::size_t(c)].name);
        if (v.isNull()) {
            terms << name + QStringLiteral(" IS NULL");
        } else {
            terms << name + QStringLiteral(" = ?");
            params.add(v);
        }
    }
    // This throws instead of sending a statement without WHERE, which would reach every row: for
    // example WhereAll with no keys and only blob columns written.
    if (terms.isEmpty())
        throw Error(QStringLiteral("Não há campos para localizar o registro na tabela %1")
                        .arg(m_settings.tableName));
    sql += QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
}

// When no written column differs from its original, the command comes back empty, and applyUpdates
// counts it as done without running anything.
SqlCommand UpdateSqlBuilder::update(const fb::Row &original, const fb::Row &current) const
{
    std::vector<int> changed;
    for (int c : m_writable)
        if (!(original[std::size_t(c)] == current[std::size_t(c)]))
            changed.push_back(c);
    SqlCommand cmd;
    if (changed.empty())
        return cmd;
    QStringList sets;
    for (int c : changed) {
        sets << quoted(m_fields[std::size_t(c)].name) + QStringLiteral(" = ?");
        cmd.params.add(current[std::size_t(c)]);
    }
    cmd.sql = QStringLiteral("UPDATE ") + quoted(m_settings.tableName) + QStringLiteral(" SET ")
              + sets.join(QStringLiteral(", "));
    // Under WhereChanged with key ID and changed column NOME, the command is UPDATE T SET NOME = ?
    // WHERE ID = ? AND NOME = ?, with parameters new NOME, ID, old NOME. A row another user
    // altered then matches nothing.
    const std::vector<int> extra = m_settings.mode == UpdateMode::WhereAll       ? m_writable
                                   : m_settings.mode == UpdateMode::WhereChanged ? changed
                                                                                 : std::vector<int>();
    addWhere(cmd.sql, cmd.params, original, extra);
    return cmd;
}

SqlCommand UpdateSqlBuilder::insert(const fb::Row &current) const
{
    // Null columns are left out, so the table's defaults apply to them.
    QStringList names;
    QStringList marks;
    SqlCommand cmd;
    for (int c : m_writable) {
        const fb::Value &v = current[std::size_t(c)];
        if (v.isNull())
            continue;
        names << quoted(m_fields[std::size_t(c)].name);
        marks << QStringLiteral("?");
        cmd.params.add(v);
    }
    cmd.sql = QStringLiteral("INSERT INTO ") + quoted(m_settings.tableName);
    if (names.isEmpty())
        cmd.sql += QStringLiteral(" DEFAULT VALUES");
    else
        cmd.sql += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                   + marks.join(QStringLiteral(", ")) + u')';
    return cmd;
}

SqlCommand UpdateSqlBuilder::remove(const fb::Row &original) const
{
    SqlCommand cmd;
    cmd.sql = QStringLiteral("DELETE FROM ") + quoted(m_settings.tableName);
    // Deletes compare the keys only, unless the mode is WhereAll.
    addWhere(cmd.sql, cmd.params, original,
             m_settings.mode == UpdateMode::WhereAll ? m_writable : std::vector<int>());
    return cmd;
}

// A ready-made policy: a failed delete is cancelled, so the record is reverted after the apply;
// every other failure is marked Correct.
ReconcileAction reconcileDeleteCancelled(const ApplyFailure &failure)
{
    return failure.kind == ChangeKind::Delete ? ReconcileAction::Cancel : ReconcileAction::Correct;
}

// --- applying ------------------------------------------------------------------------

namespace {

ChangeKind kindOf(RecordStatus status)
{
    return status == RecordStatus::Inserted ? ChangeKind::Insert
           : status == RecordStatus::Deleted ? ChangeKind::Delete
                                              : ChangeKind::Modify;
}

// The WHERE of a delete or update is built from rec.fetched(), while the inserted values and the
// SET values come from rec.values.
SqlCommand commandFor(const UpdateSqlBuilder &builder, const Record &rec)
{
    switch (kindOf(rec.status)) {
    case ChangeKind::Insert: return builder.insert(rec.values);
    case ChangeKind::Delete: return builder.remove(rec.fetched());
    case ChangeKind::Modify: break;
    }
    return builder.update(rec.fetched(), rec.values);
}

// Runs the statements of one apply, preparing each distinct text once.
class StatementRunner
{
public:
    explicit StatementRunner(fb::Transaction &tx) : m_tx(tx) {}

    // The failure, or an empty text when exactly one row changed.
    fb::Error run(const SqlCommand &cmd)
    {
        // Database errors come back as the return value and are not thrown, so the apply loop can
        // record them and decide whether to go on.
        try {
            // Statements are cached by SQL text for the runner's life, so repeated updates of the
            // same columns prepare only once.
            auto &stmt = m_prepared[cmd.sql];
            if (!stmt)
                stmt = std::make_unique<fb::Statement>(m_tx.attachment(), cmd.sql,
                                                       fb::StatementOptions{.namedParameters = false});
            const qint64 changed = stmt->execute(cmd.params, &m_tx).rowsAffected;
            // Zero rows means the WHERE matched nothing. More than one row means the key is not
            // unique, and those rows have already changed inside the transaction.
            if (changed == 0)
                return fb::Error(QStringLiteral("O registro não foi gravado: ele não foi encontrado na tabela "
                                                "ou foi alterado por outro usuário."));
            if (changed > 1)
                return fb::Error(QStringLiteral("A gravação alcançou %1 registros em vez de um: a chave da "
                                                "tabela não identifica o registro.").arg(changed));
            return fb::Error(QString());
        } catch (const fb::Error &e) {
            return e;
        }
    }

private:
    fb::Transaction &m_tx;
    std::map<QString, std::unique_ptr<fb::Statement>> m_prepared;
};

} // namespace

void DataSet::setUpdateSettings(const UpdateSettings &settings) { d->updateSettings = settings; }
const UpdateSettings &DataSet::updateSettings() const { return d->updateSettings; }

// The row is a position in the view. The command is empty when the position is out of range or the
// record has nothing pending, and this throws when validation fails.
SqlCommand DataSet::updateCommand(int row) const
{
    if (row < 0 || row >= int(d->view.size()))
        return {};
    const Record &rec = d->records[std::size_t(d->view[std::size_t(row)])];
    if (!rec.isPending())
        return {};
    UpdateSqlBuilder builder(d->fields, d->updateSettings);
    builder.validate();
    return commandFor(builder, rec);
}

ApplyResult DataSet::applyUpdates(fb::Transaction &tx, const ReconcilePolicy &policy)
{
    d->requireActive();
    d->leaveRow();
    UpdateSqlBuilder builder(d->fields, d->updateSettings);
    builder.validate();

    // Changes are sorted by changeSeq, not by record position, so a delete of a key made before an
    // insert with the same key runs first.
    std::vector<int> pending;
    for (std::size_t r = 0; r < d->records.size(); ++r)
        if (d->records[r].isPending())
            pending.push_back(int(r));
    std::sort(pending.begin(), pending.end(), [this](int a, int b) {
        return d->records[std::size_t(a)].changeSeq < d->records[std::size_t(b)].changeSeq;
    });

    ApplyResult result;
    result.m_dataSet = this;
    // mergeApplied ignores this result if the data set's generation has changed by then.
    result.m_generation = d->generation;
    StatementRunner runner(tx);
    std::vector<int> cancelled;
    for (int r : pending) {
        const Record &rec = d->records[std::size_t(r)];
        const SqlCommand cmd = commandFor(builder, rec);
        const fb::Error error = cmd.sql.isEmpty() ? fb::Error(QString()) : runner.run(cmd);
        if (!cmd.sql.isEmpty())
            result.m_statements.push_back(cmd.sql);
        if (error.text().isEmpty()) {
            const ChangeKind kind = kindOf(rec.status);
            // The version lets the merge tell whether the record changed again after this
            // statement ran.
            result.m_applied.push_back({r, rec.version, kind, kind == ChangeKind::Delete ? fb::Row() : rec.values});
            continue;
        }
        ApplyFailure failure{kindOf(rec.status), error.text(), error.codes(), cmd.sql,
                             rec.original, rec.values};
        if (policy && policy(failure) == ReconcileAction::Cancel)
            cancelled.push_back(r);
        result.m_failures.push_back(std::move(failure));
        // Another transaction holds what this one needs: the rows after it
        // would each wait for it again. They stay pending, untried.
        if (error.isConflict())
            break;
    }
    if (!cancelled.empty()) {
        emit aboutToReset();
        for (int r : cancelled)
            d->revert(r);
        d->rebuildView();
        // The cursor is clamped into the smaller view: cursor 5 in a view of 3 rows becomes 2, and
        // an empty view gives -1 with bof and eof both set.
        d->cur = std::min(std::max(d->cur, 0), int(d->view.size()) - 1);
        d->bof = d->eof = d->view.empty();
        emit resetDone();
        emit currentRowChanged(d->cur);
    }
    return result;
}

void DataSet::mergeApplied(const ApplyResult &result)
{
    if (result.m_generation != d->generation)
        return;
    std::vector<int> changedRows;
    for (const ApplyResult::Applied &a : result.m_applied) {
        Record &rec = d->records[std::size_t(a.record)];
        if (rec.version != a.version || !rec.isPending()) {
            d->rebase(rec, a.kind, a.written);
            if (rec.isLive())
                changedRows.push_back(a.record); // its state shows differently
            continue;
        }
        // A saved delete becomes Removed; any other saved change becomes Unmodified, with nothing
        // left to compare against.
        if (rec.status == RecordStatus::Deleted) {
            rec.status = RecordStatus::Removed;
        } else {
            rec.status = RecordStatus::Unmodified;
            rec.original.clear();
            changedRows.push_back(a.record);
        }
    }
    if (changedRows.empty())
        return;
    // This maps each record index to its view position, or -1 when the record is not shown, so
    // only visible rows get rowChanged.
    std::vector<int> positions(d->records.size(), -1);
    for (std::size_t pos = 0; pos < d->view.size(); ++pos)
        positions[std::size_t(d->view[pos])] = int(pos);
    for (int r : changedRows)
        if (positions[std::size_t(r)] >= 0)
            emit rowChanged(positions[std::size_t(r)]);
}

// A row changed again (edited, deleted, its change undone) after its
// statement ran: the database now holds what was written, so the row stays
// pending against that, and the next save takes it from there.
void DataSet::Impl::rebase(Record &rec, ChangeKind applied, const fb::Row &written)
{
    // If a delete ran while the user undid it, the row is live but absent from the table, so it
    // goes back as Inserted. An edit that ends equal to what was written needs nothing more.
    const bool live = rec.isLive();
    const bool wasPending = rec.isPending();
    if (applied == ChangeKind::Delete) {
        rec.original.clear();
        rec.status = live ? RecordStatus::Inserted : RecordStatus::Removed;
    } else if (!live) {
        rec.original = written;
        rec.status = RecordStatus::Deleted;
    } else {
        rec.original = written;
        rec.status = RecordStatus::Modified;
        if (rec.values == written) {
            rec.original.clear();
            rec.status = RecordStatus::Unmodified;
        }
    }
    // A record that only now becomes pending gets a new sequence number, so it runs after the
    // changes already pending.
    if (!wasPending && rec.isPending())
        rec.changeSeq = nextChangeSeq++;
}

void ApplyResult::mergeCommitted()
{
    // A result merges at most once.
    if (m_merged || !m_dataSet)
        return;
    m_merged = true;
    m_dataSet->mergeApplied(*this);
}

void ApplyResult::commitAndMerge(fb::Transaction &tx)
{
    // The commit comes first: if it throws, no merge happens and the changes stay pending.
    tx.commit();
    mergeCommitted();
}

} // namespace data
