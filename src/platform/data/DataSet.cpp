/*
 * Keeps the rows of a query result or a data packet in memory and offers cursor movement, search,
 * local ordering and filtering over them. Rows live in records; natural lists their indexes in
 * load order, and view lists the indexes that are visible, filtered and sorted, so a grid row
 * number is a position in view. Opening maps result columns onto field definitions and hands the
 * rows to loadRows, which converts values, fills calculated fields, applies the order settings and
 * rebuilds the view. Wholesale changes are bracketed by aboutToReset and resetDone, and every
 * cursor move first calls leaveRow for the row being left.
 */
#include "DataSet.h"

#include "DataSetImpl.h"

#include "platform/fb/Attachment.h"

namespace data {

namespace {

const fb::Value &nullValue()
{
    // A single default value, handed out by reference wherever a row or field is out of range, so
    // the reference stays valid after the call returns.
    static const fb::Value null;
    return null;
}

fb::Value::Kind storageKind(FieldType type)
{
    using K = fb::Value::Kind;
    switch (type) {
    case FieldType::String:
    case FieldType::Memo: return K::Text;
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt: return K::Int;
    case FieldType::Decimal: return K::Decimal;
    case FieldType::Float: return K::Double;
    case FieldType::Boolean: return K::Bool;
    case FieldType::Date: return K::Date;
    case FieldType::Time: return K::Time;
    case FieldType::Timestamp: return K::Timestamp;
    case FieldType::Blob: return K::Bytes;
    }
    return K::Text;
}

// Values that came in another type than the field's (a persistent field
// declared over a column of another type, a data packet) are converted.
void normalise(fb::Row &row, const std::vector<FieldDef> &fields)
{
    // Null values stay null whatever the field type; only non-null values of another kind go
    // through coerce, which can throw and so refuse the whole load. The row must already hold one
    // value per field.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fb::Value &v = row[i];
        if (!v.isNull() && v.kind() != storageKind(fields[i].type))
            v = fields[i].coerce(v);
    }
}

} // namespace

// --- Impl helpers --------------------------------------------------------------

void DataSet::Impl::indexFields()
{
    // Keys are upper-cased names, so lookups ignore letter case; a later field whose name differs
    // only in case replaces the earlier one's entry.
    fieldIndex.clear();
    for (std::size_t i = 0; i < fields.size(); ++i)
        fieldIndex.insert(fields[i].name.toUpper(), int(i));
}

int DataSet::Impl::requireField(const QString &name) const
{
    // Trimmed and upper-cased like fieldIndex, but a missing name throws with the name as the
    // caller wrote it.
    const int i = fieldIndex.value(name.trimmed().toUpper(), -1);
    if (i < 0)
        throw Error(QStringLiteral("Campo '%1' não encontrado").arg(name));
    return i;
}

std::vector<int> DataSet::Impl::fieldList(const QString &names) const
{
    // Names are resolved in the order given, duplicates included; one unknown name throws, so no
    // partial list is returned.
    std::vector<int> result;
    for (const QString &name : splitFieldNames(names))
        result.push_back(requireField(name));
    return result;
}

void DataSet::Impl::requireActive() const
{
    if (!active)
        throw Error(QStringLiteral("Operação não permitida: o conjunto de dados está fechado"));
}

void DataSet::Impl::rebuildView()
{
    view.clear();
    view.reserve(natural.size());
    for (int r : natural) {
        const Record &rec = records[std::size_t(r)];
        // Records that are no longer live and New records, an insert not yet posted, never get a
        // view position.
        if (!rec.isLive() || rec.status == RecordStatus::New)
            continue;
        // The predicate applies only while filtering is on and one is set; it sees the stored
        // values through a RowRef.
        if (filtered && filter && !filter(RowRef(*q, rec.values)))
            continue;
        view.push_back(r);
    }
    // Sorting happens after filtering, so only visible rows are compared.
    order.sort(view, records);
}

void DataSet::Impl::applyOrderSettings()
{
    // A named index takes precedence over a field list; the first definition whose name matches,
    // ignoring case, wins.
    if (!indexName.isEmpty()) {
        for (const IndexDef &def : indexDefs)
            if (def.name.compare(indexName, Qt::CaseInsensitive) == 0) {
                order.set(fieldList(def.fields), def.descending, fields);
                return;
            }
        // An unknown index name throws here, and a definition naming a missing field throws inside
        // fieldList.
        throw Error(QStringLiteral("Índice '%1' não encontrado").arg(indexName));
    }
    if (!indexFieldNames.isEmpty())
        order.set(fieldList(indexFieldNames), false, fields);
    else
        order.clear();
}

int DataSet::Impl::positionOf(int record) const
{
    // A linear search through the view; a record that is filtered out or not visible gives -1.
    for (std::size_t i = 0; i < view.size(); ++i)
        if (view[i] == record)
            return int(i);
    return -1;
}

void DataSet::Impl::calculate(Record &record)
{
    if (!onCalcFields)
        return;
    const DataSetState saved = state;
    // During the handler calcRow points at the record's own values, so currentValue reads and
    // writes that row instead of the cursor's.
    state = DataSetState::CalcFields;
    calcRow = &record.values;
    try {
        onCalcFields(*q);
    } catch (...) {
        // State and calcRow are restored before rethrowing; otherwise a failing handler would
        // leave the data set in CalcFields with calcRow pointing into a record.
        calcRow = nullptr;
        state = saved;
        throw;
    }
    calcRow = nullptr;
    state = saved;
}

void DataSet::Impl::calculateAll()
{
    if (!onCalcFields)
        return;
    // Runs over every record, including those the view does not show.
    for (Record &r : records)
        calculate(r);
}

// --- RowRef --------------------------------------------------------------------

const fb::Value &RowRef::value(const QString &field) const
{
    // Uses the data set's case-insensitive lookup; m_row is the row under test, not the current
    // row.
    const int i = m_ds->fieldIndex(field);
    if (i < 0)
        throw Error(QStringLiteral("Campo '%1' não encontrado").arg(field));
    return (*m_row)[std::size_t(i)];
}

// --- definition ----------------------------------------------------------------

DataSet::DataSet(QObject *parent) : QObject(parent), d(std::make_unique<Impl>(this)) {}

DataSet::~DataSet() = default;

void DataSet::setFieldDefs(std::vector<FieldDef> fields)
{
    // Closing first keeps open rows from being read through definitions of another shape;
    // persistentFields makes open map result columns onto these definitions by name and makes
    // close keep them.
    if (d->active)
        close();
    d->fields = std::move(fields);
    d->persistentFields = true;
    d->indexFields();
}

const std::vector<FieldDef> &DataSet::fieldDefs() const { return d->fields; }

int DataSet::fieldCount() const { return int(d->fields.size()); }

// Uses at, so a bad index throws std::out_of_range rather than the Error that field() throws.
const FieldDef &DataSet::fieldDef(int index) const { return d->fields.at(std::size_t(index)); }

int DataSet::fieldIndex(const QString &name) const
{
    return d->fieldIndex.value(name.trimmed().toUpper(), -1);
}

Field DataSet::field(int index)
{
    if (index < 0 || index >= fieldCount())
        throw Error(QStringLiteral("Campo número %1 não existe").arg(index));
    return Field(*this, index);
}

Field DataSet::fieldByName(const QString &name) { return Field(*this, d->requireField(name)); }

// --- query ---------------------------------------------------------------------

void DataSet::setConnection(fb::Attachment *attachment) { d->connection = attachment; }
fb::Attachment *DataSet::connection() const { return d->connection; }
void DataSet::setCommandText(const QString &sql) { d->commandText = sql; }
const QString &DataSet::commandText() const { return d->commandText; }
void DataSet::setParam(const QString &name, const fb::Value &value) { d->params.set(name, value); }
void DataSet::clearParams() { d->params = fb::Params(); }
const fb::Params &DataSet::params() const { return d->params; }

void DataSet::setCommand(const QString &sql, const fb::Params &params)
{
    // Closing first means open rows never belong to a command other than commandText.
    close();
    d->commandText = sql;
    d->params = params;
}

// --- opening and closing ---------------------------------------------------------

void DataSet::open(fb::Transaction *tx)
{
    if (!d->connection)
        throw Error(QStringLiteral("Nenhuma conexão foi definida para abrir a consulta"));
    if (d->commandText.trimmed().isEmpty())
        throw Error(QStringLiteral("Nenhuma consulta foi definida para abrir o conjunto de dados"));
    // Both checks happen before any query runs; the result is handed to the overload taking an
    // fb::Result.
    open(d->connection->query(d->commandText, d->params, tx));
}

namespace {

// Position of each field's column in the result (-1 for calculated fields).
std::vector<int> columnsFor(std::vector<FieldDef> &fields, const fb::Result &result)
{
    // Fills in origin and, for widthless text fields, size as a side effect; open passes a copy,
    // so the data set's own definitions change only once mapping succeeds.
    std::vector<int> columns;
    for (FieldDef &f : fields) {
        if (f.calculated) {
            columns.push_back(-1);
            continue;
        }
        // Matched by name, so a persistent field missing from the result refuses the open before
        // anything is closed.
        const int c = result.indexOf(f.name);
        if (c < 0)
            throw Error(QStringLiteral("Campo '%1' não encontrado no resultado da consulta").arg(f.name));
        const fb::Column &column = result.columns[std::size_t(c)];
        if (f.origin.isEmpty())
            f.origin = column.relation;
        // A persistent text field declared without a width takes the column's.
        if (f.type == FieldType::String && f.size == 0
            && (column.type == fb::SqlType::Char || column.type == fb::SqlType::VarChar))
            f.size = column.length;
        columns.push_back(c);
    }
    return columns;
}

bool isIdentity(const std::vector<int> &columns, std::size_t columnCount)
{
    // For example, columns {0, 1, 2} over a three-column result means the rows can be moved as
    // they are; a calculated field (-1) or a reordered field forces a copy.
    if (columns.size() != columnCount)
        return false;
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i] != int(i))
            return false;
    return true;
}

} // namespace

void DataSet::open(fb::Result &&result)
{
    std::vector<FieldDef> fields;
    // Without persistent definitions every result column becomes a field, so the mapping is always
    // the identity.
    if (d->persistentFields) {
        fields = d->fields;
    } else {
        for (const fb::Column &c : result.columns)
            fields.push_back(FieldDef::fromColumn(c));
    }
    const std::vector<int> columns = columnsFor(fields, result);
    std::vector<fb::Row> rows;
    if (isIdentity(columns, result.columns.size())) {
        rows = std::move(result.rows); // the common case: no copy at all
    } else {
        rows.reserve(result.rows.size());
        for (fb::Row &source : result.rows) {
            // Slots of calculated fields keep the default value until the calculation handler
            // fills them.
            fb::Row row(fields.size());
            for (std::size_t i = 0; i < columns.size(); ++i)
                if (columns[i] >= 0)
                    row[i] = std::move(source[std::size_t(columns[i])]);
            rows.push_back(std::move(row));
        }
    }
    // Closing waits until the mapping is done, so a result that does not fit leaves an open data
    // set as it was.
    if (d->active)
        close();
    d->fields = std::move(fields);
    d->indexFields();
    loadRows(std::move(rows));
}

void DataSet::createDataSet()
{
    // Opens with no rows over the current field definitions.
    loadRows({});
}

void DataSet::loadRows(std::vector<fb::Row> rows)
{
    std::vector<int> dataFields;
    for (std::size_t i = 0; i < d->fields.size(); ++i)
        if (!d->fields[i].calculated)
            dataFields.push_back(int(i));
    for (fb::Row &row : rows) {
        // A row may hold a value per field or one per non-calculated field; for fields A, C
        // (calculated), B, the row {a, b} becomes {a, default, b}. Without calculated fields both
        // sizes are equal and this branch is skipped.
        if (row.size() == dataFields.size() && row.size() != d->fields.size()) {
            fb::Row full(d->fields.size());
            for (std::size_t i = 0; i < dataFields.size(); ++i)
                full[std::size_t(dataFields[i])] = std::move(row[i]);
            row = std::move(full);
        } else if (row.size() != d->fields.size()) {
            throw Error(QStringLiteral("Linha com %1 valores para %2 campos")
                            .arg(row.size()).arg(d->fields.size()));
        }
        // Conversion happens before aboutToReset, so a value that cannot be converted throws while
        // the old records are still in place.
        normalise(row, d->fields);
    }

    emit aboutToReset();
    d->records.clear();
    d->records.reserve(rows.size());
    d->natural.resize(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        d->records.push_back(Record{std::move(rows[i]), {}, RecordStatus::Unmodified, 0, 0});
        d->natural[i] = int(i);
    }
    d->naturalChanged();
    // generation changes on every load and every close.
    ++d->generation;
    d->active = true;
    d->state = DataSetState::Browse;
    // Cached order data is dropped before the calculated fields and order settings run over the
    // new rows.
    d->order.forgetAll();
    try {
        d->calculateAll();
        d->applyOrderSettings();
    } catch (...) {
        // A failing calculation handler or order setting leaves the data set closed and empty,
        // with resetDone pairing the earlier aboutToReset, and the error goes to the caller.
        d->records.clear();
        d->natural.clear();
        d->naturalChanged();
        d->active = false;
        d->state = DataSetState::Inactive;
        d->view.clear();
        d->cur = -1;
        emit resetDone();
        throw;
    }
    d->rebuildView();
    d->resetCursor();
    emit stateChanged(d->state);
}

void DataSet::close()
{
    // Closing an inactive data set emits no signals.
    if (!d->active)
        return;
    emit aboutToReset();
    d->records.clear();
    d->natural.clear();
    d->naturalChanged();
    d->view.clear();
    d->buffer.clear();
    d->order.forgetAll();
    d->cur = -1;
    d->bof = d->eof = true;
    d->active = false;
    d->state = DataSetState::Inactive;
    ++d->generation;
    // Field definitions built from a result go with the rows; persistent ones survive for the next
    // open.
    if (!d->persistentFields) {
        d->fields.clear();
        d->indexFields();
    }
    emit resetDone();
    emit stateChanged(d->state);
}

bool DataSet::active() const { return d->active; }
DataSetState DataSet::state() const { return d->state; }
bool DataSet::isEditing() const { return d->isEditing(); }

// --- cursor ----------------------------------------------------------------------

int DataSet::recordCount() const { return int(d->view.size()); }
// One-based: with no current row (-1) this gives 0.
int DataSet::recNo() const { return d->cur + 1; }
void DataSet::setRecNo(int recNo) { setCurrentRow(recNo - 1); }
bool DataSet::bof() const { return d->bof; }
bool DataSet::eof() const { return d->eof; }
int DataSet::currentRow() const { return d->cur; }

void DataSet::setCurrentRow(int row)
{
    d->requireActive();
    d->leaveRow();
    if (d->view.empty())
        return;
    // Clamped into the view: with 10 rows, 15 becomes 9 and -3 becomes 0. With an empty view the
    // function returns early, leaving the cursor as it was.
    row = std::clamp(row, 0, int(d->view.size()) - 1);
    d->bof = d->eof = false;
    if (row != d->cur) {
        d->cur = row;
        emit currentRowChanged(row);
    }
}

void DataSet::first()
{
    d->requireActive();
    d->leaveRow();
    const int before = d->cur;
    d->cur = d->view.empty() ? -1 : 0;
    // bof is set even when rows exist, eof only for an empty view; the signal fires only when the
    // position changes.
    d->bof = true;
    d->eof = d->view.empty();
    if (d->cur != before)
        emit currentRowChanged(d->cur);
}

void DataSet::last()
{
    d->requireActive();
    d->leaveRow();
    const int before = d->cur;
    // On an empty view this gives -1, and both bof and eof end up true.
    d->cur = int(d->view.size()) - 1;
    d->eof = true;
    d->bof = d->view.empty();
    if (d->cur != before)
        emit currentRowChanged(d->cur);
}

void DataSet::next()
{
    d->requireActive();
    // When leaving drops the row (an untouched insert), the next row is already current.
    if (d->leaveRow() && d->cur >= 0) {
        d->bof = false;
        emit currentRowChanged(d->cur);
        return;
    }
    if (d->cur + 1 < int(d->view.size())) {
        ++d->cur;
        d->bof = d->eof = false;
        emit currentRowChanged(d->cur);
    } else {
        // At the last row the cursor stays where it is; only eof is raised and no signal fires.
        d->eof = true;
    }
}

void DataSet::prior()
{
    d->requireActive();
    d->leaveRow();
    if (d->cur > 0) {
        --d->cur;
        d->bof = d->eof = false;
        emit currentRowChanged(d->cur);
    } else {
        // At the first row, or with no row, the cursor stays and only bof is raised.
        d->bof = true;
    }
}

namespace {

bool sameValue(const FieldDef &def, const fb::Value &rowValue, const fb::Value &wanted, bool partial)
{
    // A null matches only a null, in either argument.
    if (rowValue.isNull() || wanted.isNull())
        return rowValue.isNull() && wanted.isNull();
    if (isTextType(def.type)) {
        const QString text = rowValue.toString();
        const QString key = wanted.toString();
        // Text is compared case-sensitively; a partial key matches any value that begins with it.
        return partial ? text.startsWith(key) : text == key;
    }
    return rowValue == wanted;
}

} // namespace

// The search values in the fields' types; nullopt when one cannot be one.
std::optional<std::vector<fb::Value>> DataSet::Impl::searchValues(const std::vector<int> &columns,
                                                                  const std::vector<fb::Value> &values) const
{
    // Fewer values than columns is allowed, so findKey can search by a leading part of the key;
    // more throws.
    if (values.size() > columns.size())
        throw Error(QStringLiteral("Foram informados %1 valores para %2 campos de busca")
                        .arg(values.size()).arg(columns.size()));
    std::vector<fb::Value> typed;
    for (std::size_t i = 0; i < values.size(); ++i) {
        try {
            typed.push_back(fields[std::size_t(columns[i])].coerce(values[i]));
        } catch (const Error &) {
            // A value that cannot take the field's type cannot match any row, so the search
            // reports no match instead of an error.
            return std::nullopt;
        }
    }
    return typed;
}

bool DataSet::locate(const QString &fields, const std::vector<fb::Value> &values,
                     const LocateOptions &options)
{
    d->requireActive();
    d->leaveRow();
    const std::vector<int> columns = d->fieldList(fields);
    // Unlike findKey, every listed field needs a value.
    if (values.size() != columns.size())
        throw Error(QStringLiteral("Foram informados %1 valores para %2 campos de busca")
                        .arg(values.size()).arg(columns.size()));
    const auto typed = d->searchValues(columns, values);
    if (!typed)
        return false;
    // A linear scan in view order: the first visible row that matches on every field becomes
    // current.
    for (std::size_t pos = 0; pos < d->view.size(); ++pos) {
        const fb::Row &row = d->records[std::size_t(d->view[pos])].values;
        bool all = true;
        for (std::size_t i = 0; i < columns.size() && all; ++i) {
            const auto f = std::size_t(columns[i]);
            all = sameValue(d->fields[f], row[f], (*typed)[i], options.partialKey);
        }
        if (all) {
            d->moveTo(int(pos));
            return true;
        }
    }
    return false;
}

bool DataSet::findKey(const std::vector<fb::Value> &values)
{
    d->requireActive();
    d->leaveRow();
    if (!d->order.active())
        throw Error(QStringLiteral("Nenhum índice está ativo para a busca por chave"));
    // The key fields are those of the active order; values may cover only the leading ones.
    const std::vector<int> columns = d->order.fields();
    const auto typed = d->searchValues(columns, values);
    if (!typed)
        return false;
    // The collation may call different texts equal: check exact equality
    // through the run of rows the index puts together.
    for (std::size_t pos = d->order.lowerBound(d->view, d->records, *typed); pos < d->view.size(); ++pos) {
        const int r = d->view[pos];
        // The scan stops at the first row that order.matches rejects after the start position
        // order.lowerBound gives.
        if (!d->order.matches(r, d->records, *typed))
            break;
        const fb::Row &row = d->records[std::size_t(r)].values;
        bool all = true;
        for (std::size_t i = 0; i < typed->size() && all; ++i) {
            const auto f = std::size_t(columns[i]);
            all = sameValue(d->fields[f], row[f], (*typed)[i], false);
        }
        if (all) {
            d->moveTo(int(pos));
            return true;
        }
    }
    return false;
}

void DataSet::Impl::moveTo(int row)
{
    // Leaves bof and eof both false; the signal fires only when the row changes.
    bof = eof = false;
    if (row != cur) {
        cur = row;
        emit q->currentRowChanged(row);
    }
}

// --- grid access -----------------------------------------------------------------

const fb::Value &DataSet::value(int row, int field) const
{
    if (row < 0 || row >= int(d->view.size()) || field < 0 || field >= fieldCount())
        return nullValue();
    // The row being edited shows its edit buffer, so a grid sees unposted changes.
    if (row == d->cur && d->isEditing())
        return d->buffer[std::size_t(field)];
    return d->records[std::size_t(d->view[std::size_t(row)])].values[std::size_t(field)];
}

RowStatus DataSet::rowStatus(int row) const
{
    if (row < 0 || row >= int(d->view.size()))
        return RowStatus::Unmodified;
    // An unposted insert and a posted one both report Inserted; both deleted states report
    // Deleted.
    switch (d->records[std::size_t(d->view[std::size_t(row)])].status) {
    case RecordStatus::Modified: return RowStatus::Modified;
    case RecordStatus::New:
    case RecordStatus::Inserted: return RowStatus::Inserted;
    case RecordStatus::Deleted:
    case RecordStatus::Removed: return RowStatus::Deleted;
    case RecordStatus::Unmodified: break;
    }
    return RowStatus::Unmodified;
}

std::vector<fb::Row> DataSet::rows() const
{
    std::vector<fb::Row> result;
    // Copies the rows in natural order, ignoring the filter and the sort, and leaves out records
    // that are not live and unposted inserts.
    for (int r : d->natural) {
        const Record &rec = d->records[std::size_t(r)];
        if (rec.isLive() && rec.status != RecordStatus::New)
            result.push_back(rec.values);
    }
    return result;
}

const fb::Value &DataSet::currentValue(int field) const
{
    // No bounds check on field: the caller must pass a valid index.
    const auto f = std::size_t(field);
    // During the calculation handler the row being calculated comes first, then the edit buffer,
    // then the stored current record.
    if (d->calcRow)
        return (*d->calcRow)[f];
    if (d->isEditing())
        return d->buffer[f];
    const int r = d->currentRecord();
    return r < 0 ? nullValue() : d->records[std::size_t(r)].values[f];
}

void DataSet::disableControls()
{
    // A counter, so calls can nest; each disable needs its own enable.
    ++d->controlsDisabled;
}

void DataSet::enableControls()
{
    // An extra enable with the count already at zero does nothing; controlsEnabled fires only when
    // the last disable is undone.
    if (d->controlsDisabled > 0 && --d->controlsDisabled == 0)
        emit controlsEnabled();
}

bool DataSet::controlsDisabled() const
{
    return d->controlsDisabled > 0;
}

// --- local indexes and filters ------------------------------------------------------

void DataSet::Impl::reorder()
{
    // While closed the settings are only stored; loadRows applies them on the next open.
    if (!active)
        return;
    leaveRow();
    emit q->aboutToReset();
    try {
        applyOrderSettings();
    } catch (...) {
        // An index naming a missing field leaves the natural order, not a broken setting.
        indexName.clear();
        indexFieldNames.clear();
        order.clear();
        rebuildView();
        resetCursor();
        throw;
    }
    rebuildView();
    resetCursor();
}

// After the rows changed wholesale: the first visible row becomes current.
void DataSet::Impl::resetCursor()
{
    // An empty view gives -1 with bof and eof both true.
    cur = view.empty() ? -1 : 0;
    bof = true;
    eof = view.empty();
    emit q->resetDone();
    emit q->currentRowChanged(cur);
}

void DataSet::setIndexDefs(std::vector<IndexDef> defs)
{
    d->indexDefs = std::move(defs);
    // A named index may no longer exist in the new definitions, so it is dropped and the view goes
    // back to the natural order.
    if (!d->indexName.isEmpty()) {
        d->indexName.clear();
        d->reorder();
    }
}

// Does not reorder, even when the active index name is this definition's.
void DataSet::addIndex(const IndexDef &def) { d->indexDefs.push_back(def); }

void DataSet::clearIndexDefs() { setIndexDefs({}); }

const std::vector<IndexDef> &DataSet::indexDefs() const { return d->indexDefs; }

void DataSet::setIndexName(const QString &name)
{
    // An index name and a field list exclude each other: setting one clears the other.
    d->indexName = name;
    d->indexFieldNames.clear();
    d->reorder();
}

const QString &DataSet::indexName() const { return d->indexName; }

void DataSet::setIndexFieldNames(const QString &fields)
{
    d->indexFieldNames = fields;
    d->indexName.clear();
    d->reorder();
}

const QString &DataSet::indexFieldNames() const { return d->indexFieldNames; }

QStringList DataSet::activeIndexFields() const
{
    QStringList names;
    for (int f : d->order.fields())
        names << d->fields[std::size_t(f)].name;
    return names;
}

bool DataSet::activeIndexDescending() const { return d->order.active() && d->order.descending(); }

void DataSet::setFilter(FilterPredicate predicate)
{
    d->filter = std::move(predicate);
    // A new predicate takes effect at once only while filtering is on; otherwise it waits for
    // setFiltered(true).
    if (d->filtered)
        d->reorder();
}

void DataSet::setFiltered(bool on)
{
    // Setting the same value again skips the reorder and its reset signals.
    if (on == d->filtered)
        return;
    d->filtered = on;
    d->reorder();
}

bool DataSet::filtered() const { return d->filtered; }

// --- handlers ----------------------------------------------------------------------

void DataSet::setCalcFieldsHandler(std::function<void(DataSet &)> handler) { d->onCalcFields = std::move(handler); }
void DataSet::setPostErrorHandler(std::function<void(const QString &)> handler) { d->onPostError = std::move(handler); }
void DataSet::setBeforeInsertHandler(std::function<bool(DataSet &)> handler) { d->beforeInsert = std::move(handler); }
void DataSet::setAfterInsertHandler(std::function<void(DataSet &)> handler) { d->afterInsert = std::move(handler); }
void DataSet::setBeforeDeleteHandler(std::function<bool(DataSet &)> handler) { d->beforeDelete = std::move(handler); }

} // namespace data
