// Editing a data set's rows and keeping the change log.

#include "DataSet.h"

#include "DataSetImpl.h"

#include <algorithm>

namespace data {

void DataSet::edit()
{
    d->requireActive();
    if (d->isEditing())
        return;
    if (d->view.empty()) {
        // Editing an empty data set starts a new row, as grids expect; one
        // whose before-insert handler refuses new rows has nothing to edit.
        if (!append())
            throw Error(QStringLiteral("Não há registro para alterar: esta lista não aceita registros novos."));
        return;
    }
    d->buffer = d->records[std::size_t(d->currentRecord())].values;
    d->bufferModified = false;
    d->state = DataSetState::Edit;
    emit stateChanged(d->state);
}

namespace {

// Where a new row goes in the natural order: before the current row, or last.
void placeInNaturalOrder(std::vector<int> &natural, int record, int beforeRecord)
{
    const auto it = beforeRecord < 0 ? natural.end()
                                     : std::find(natural.begin(), natural.end(), beforeRecord);
    natural.insert(it, record);
}

} // namespace

bool DataSet::insert()
{
    d->requireActive();
    d->leaveRow();
    return d->startInsert(false);
}

bool DataSet::append()
{
    d->requireActive();
    d->leaveRow();
    return d->startInsert(true);
}

bool DataSet::Impl::startInsert(bool atEnd)
{
    if (beforeInsert && !beforeInsert(*q))
        return false;
    const int record = int(records.size());
    records.push_back(Record{fb::Row(fields.size()), {}, RecordStatus::New, 0, 0});
    const int pos = atEnd || cur < 0 ? int(view.size()) : cur;
    placeInNaturalOrder(natural, record, atEnd ? -1 : currentRecord());
    naturalChanged();

    emit q->rowAboutToBeInserted(pos);
    view.insert(view.begin() + pos, record);
    emit q->rowInserted(pos);

    cur = pos;
    bof = eof = false;
    buffer = fb::Row(fields.size());
    bufferModified = false;
    state = DataSetState::Insert;
    emit q->stateChanged(state);
    emit q->currentRowChanged(pos);
    if (afterInsert)
        afterInsert(*q);
    return true;
}

void DataSet::setCurrentValue(int field, const fb::Value &value)
{
    const FieldDef &def = fieldDef(field);
    const auto f = std::size_t(field);
    if (d->state == DataSetState::CalcFields) {
        if (!def.calculated)
            throw Error(QStringLiteral("O campo '%1' não pode ser alterado durante o cálculo").arg(def.name));
        (*d->calcRow)[f] = def.coerce(value);
        return;
    }
    if (def.calculated)
        throw Error(QStringLiteral("O campo calculado '%1' não pode ser alterado").arg(def.name));
    if (!d->isEditing())
        throw Error(QStringLiteral("O registro não está em edição: o campo '%1' não pode ser alterado")
                        .arg(def.name));
    d->buffer[f] = def.accept(value);
    d->bufferModified = true;
    emit rowChanged(d->cur);
}

void DataSet::post()
{
    if (!d->isEditing())
        return;
    if (d->state == DataSetState::Edit && !d->bufferModified) {
        cancel(); // nothing changed: no entry in the change log
        return;
    }
    // Only what goes back to the table is checked: a joined or computed column
    // shown beside it (a name from another table, a code the query composes)
    // never blocks an edit of the row.
    const std::vector<bool> written = writtenFields(d->fields, d->updateSettings);
    for (std::size_t i = 0; i < d->fields.size(); ++i) {
        if (!written[i])
            continue;
        const QString message = checkFieldRules(d->fields[i], d->buffer[i]);
        if (!message.isEmpty()) {
            if (d->onPostError)
                d->onPostError(message);
            throw Error(message);
        }
    }
    const int r = d->currentRecord();
    Record &rec = d->records[std::size_t(r)];
    if (rec.status == RecordStatus::New) {
        rec.status = RecordStatus::Inserted;
        rec.changeSeq = d->nextChangeSeq++;
    } else if (rec.status == RecordStatus::Unmodified) {
        rec.original = std::move(rec.values);
        rec.status = RecordStatus::Modified;
        rec.changeSeq = d->nextChangeSeq++;
    }
    rec.values = std::move(d->buffer);
    ++rec.version;
    d->buffer.clear();
    d->bufferModified = false;
    d->state = DataSetState::Browse;
    d->order.forget(r);
    emit stateChanged(d->state);
    d->calculate(rec);
    d->placeAfterPost(r);
}

// A posted row may move in the index or leave the filter: it is taken out of
// the view and put back where a full rebuild would put it, found by a binary
// search, so posting row after row of a long list stays cheap. The grid gets
// one row change when nothing else moved, a reset otherwise.
void DataSet::Impl::placeAfterPost(int record)
{
    const bool ordered = order.active() || (filtered && filter);
    if (!ordered) {
        emit q->rowChanged(cur);
        return;
    }
    const int old = cur >= 0 && view[std::size_t(cur)] == record ? cur : positionOf(record);
    if (old >= 0)
        view.erase(view.begin() + old);
    const bool kept = !filtered || !filter || filter(RowRef(*q, records[std::size_t(record)].values));
    int pos = -1;
    if (kept) {
        pos = order.active() ? int(order.placeOf(record, view, records, naturalRanker()))
                             : (old >= 0 ? old : int(view.size()));
        view.insert(view.begin() + pos, record);
    }
    if (kept && pos == old) {
        emit q->rowChanged(cur);
        return;
    }
    // The grid hears of the reset while the view is still as it saw it.
    std::vector<int> after = view;
    if (kept)
        view.erase(view.begin() + pos);
    if (old >= 0)
        view.insert(view.begin() + old, record);
    emit q->aboutToReset();
    view = std::move(after);
    cur = pos >= 0 ? pos : std::min(cur, int(view.size()) - 1);
    eof = view.empty();
    emit q->resetDone();
    emit q->currentRowChanged(cur);
}

// A record's place in the natural order, worked out only when rows that sort
// equal have to be told apart, and then kept until the natural order
// changes: posting row after row among many equal ones stays cheap.
std::function<int(int)> DataSet::Impl::naturalRanker() const
{
    return [this](int record) {
        if (naturalRanks.empty()) {
            naturalRanks.assign(records.size(), -1);
            for (std::size_t i = 0; i < natural.size(); ++i)
                naturalRanks[std::size_t(natural[i])] = int(i);
        }
        return naturalRanks[std::size_t(record)];
    };
}

void DataSet::cancel()
{
    if (d->state == DataSetState::Edit) {
        d->buffer.clear();
        d->bufferModified = false;
        d->state = DataSetState::Browse;
        emit stateChanged(d->state);
        emit rowChanged(d->cur);
        return;
    }
    if (d->state != DataSetState::Insert)
        return;
    const int pos = d->cur;
    d->records[std::size_t(d->currentRecord())].status = RecordStatus::Removed;
    d->buffer.clear();
    d->bufferModified = false;
    d->state = DataSetState::Browse;
    emit rowAboutToBeRemoved(pos);
    d->view.erase(d->view.begin() + pos);
    emit rowRemoved(pos);
    d->cur = std::min(pos, int(d->view.size()) - 1);
    d->eof = d->view.empty();
    d->bof = d->view.empty();
    emit stateChanged(d->state);
    emit currentRowChanged(d->cur);
}

bool DataSet::Impl::leaveRow()
{
    if (state == DataSetState::Edit) {
        q->post();
    } else if (state == DataSetState::Insert) {
        if (!bufferModified) {
            q->cancel();
            return true;
        }
        q->post();
    }
    return false;
}

bool DataSet::remove()
{
    d->requireActive();
    if (d->state == DataSetState::Insert) {
        cancel();
        return true;
    }
    if (d->view.empty())
        return false;
    if (d->beforeDelete && !d->beforeDelete(*this))
        return false;
    if (d->state == DataSetState::Edit) {
        d->buffer.clear();
        d->bufferModified = false;
        d->state = DataSetState::Browse;
        emit stateChanged(d->state);
    }
    Record &rec = d->records[std::size_t(d->currentRecord())];
    if (rec.status == RecordStatus::Inserted) {
        rec.status = RecordStatus::Removed; // never reached the database
    } else {
        if (rec.status == RecordStatus::Unmodified)
            rec.original = rec.values;
        rec.status = RecordStatus::Deleted;
        rec.changeSeq = d->nextChangeSeq++;
    }
    ++rec.version;
    const int pos = d->cur;
    emit rowAboutToBeRemoved(pos);
    d->view.erase(d->view.begin() + pos);
    emit rowRemoved(pos);
    d->cur = std::min(pos, int(d->view.size()) - 1);
    d->bof = d->eof = d->view.empty();
    emit currentRowChanged(d->cur);
    return true;
}

// --- change log ----------------------------------------------------------------------

int DataSet::changeCount() const
{
    return int(std::count_if(d->records.begin(), d->records.end(),
                             [](const Record &r) { return r.isPending(); }));
}

void DataSet::Impl::revert(int record)
{
    Record &rec = records[std::size_t(record)];
    switch (rec.status) {
    case RecordStatus::Modified:
    case RecordStatus::Deleted:
        rec.values = std::move(rec.original);
        rec.original.clear();
        rec.status = RecordStatus::Unmodified;
        calculate(rec);
        break;
    case RecordStatus::Inserted:
    case RecordStatus::New:
        rec.status = RecordStatus::Removed;
        break;
    default:
        return;
    }
    ++rec.version;
    order.forget(record);
}

void DataSet::cancelUpdates()
{
    if (!d->active)
        return;
    if (d->isEditing())
        cancel();
    emit aboutToReset();
    for (std::size_t r = 0; r < d->records.size(); ++r)
        d->revert(int(r));
    d->rebuildView();
    d->cur = std::min(std::max(d->cur, 0), int(d->view.size()) - 1);
    d->bof = d->eof = d->view.empty();
    emit resetDone();
    emit currentRowChanged(d->cur);
}

} // namespace data

namespace data {

bool DataSet::hasPostErrorHandler() const
{
    return bool(d->onPostError);
}

} // namespace data
