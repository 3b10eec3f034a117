/*
 * Keeps the order of a local index as a list of record numbers over a data set's stored rows,
 * comparing one or more fields with an ascending or descending sign. set() picks the columns and
 * marks which are text; text columns cache one collation sort key per record, filled lazily by
 * prepare() and invalidated by forget() or forgetAll(). sort() orders a view stably, and
 * lowerBound(), matches() and placeOf() then search that sorted view with binary searches. Each
 * comparison uses the cached keys when both sides have one and the raw values otherwise.
 */
#include "RowOrder.h"

#include "Collation.h"

#include <algorithm>

namespace data {

// Rebuilds the columns from scratch, so every cached key is dropped; `defs` must hold an entry for
// every index in `fields`.
void RowOrder::set(const std::vector<int> &fields, bool descending, const std::vector<FieldDef> &defs)
{
    m_columns.clear();
    for (int f : fields) {
        Column c;
        c.field = f;
        // Only text columns get collation keys; other types always compare through
        // compareValues().
        c.text = isTextType(defs[std::size_t(f)].type);
        m_columns.push_back(std::move(c));
    }
    m_descending = descending;
}

std::vector<int> RowOrder::fields() const
{
    std::vector<int> result;
    for (const Column &c : m_columns)
        result.push_back(c.field);
    return result;
}

void RowOrder::forgetAll()
{
    for (Column &c : m_columns) {
        c.keys.clear();
        c.known.clear();
    }
}

// A record past the end of `known` was never prepared, so there is nothing to clear; a cleared
// slot keeps its old key until prepare() overwrites it.
void RowOrder::forget(int record)
{
    for (Column &c : m_columns)
        if (std::size_t(record) < c.known.size())
            c.known[std::size_t(record)] = false;
}

// The caches grow to the record count the first time a higher record index appears, so rows
// appended to the store need no separate notice. A null value is cached as an empty key but still
// marked known, so it is not recomputed.
void RowOrder::prepare(Column &c, int record, const std::vector<Record> &records)
{
    if (!c.text)
        return;
    const auto r = std::size_t(record);
    if (c.known.size() < records.size()) {
        c.known.resize(records.size(), false);
        c.keys.resize(records.size());
    }
    if (c.known[r])
        return;
    const fb::Value &v = records[r].values[std::size_t(c.field)];
    if (v.isNull())
        c.keys[r].reset();
    else
        c.keys[r].emplace(portugueseCollator().sortKey(v.toString()));
    c.known[r] = true;
}

// The key is handed out only when it was prepared and the value is not null; otherwise compare()
// falls back to the value itself.
RowOrder::Operand RowOrder::operand(const Column &c, int record, const std::vector<Record> &records) const
{
    const auto r = std::size_t(record);
    const fb::Value *v = &records[r].values[std::size_t(c.field)];
    // A row without a prepared key (one being inserted) compares by its text.
    const bool prepared = c.text && r < c.known.size() && c.known[r] && c.keys[r];
    const QCollatorSortKey *key = prepared ? &*c.keys[r] : nullptr;
    return {v, key};
}

// When not both sides have keys, nulls sort first: a null against "x" gives 0 - 1 = -1, two nulls
// give 0, and in descending order the sign flips so nulls come last.
int RowOrder::compare(const Operand &a, const Operand &b)
{
    if (a.key && b.key)
        return a.key->compare(*b.key);
    if (a.value->isNull() || b.value->isNull())
        return int(!a.value->isNull()) - int(!b.value->isNull());
    return compareValues(*a.value, *b.value);
}

// An index without columns leaves the view untouched.
void RowOrder::sort(std::vector<int> &view, const std::vector<Record> &records)
{
    if (!active())
        return;
    for (Column &c : m_columns)
        for (int r : view)
            prepare(c, r, records);
    // The operands of each row side by side, so comparing touches little memory.
    const std::size_t width = m_columns.size();
    std::vector<Operand> operands;
    operands.reserve(view.size() * width);
    for (int r : view)
        for (const Column &c : m_columns)
            operands.push_back(operand(c, r, records));
    // Positions into `operands` are sorted rather than record numbers, so position p finds its
    // operands at p * width up to p * width + width - 1.
    std::vector<int> positions(view.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        positions[i] = int(i);
    const int sign = m_descending ? -1 : 1;
    std::stable_sort(positions.begin(), positions.end(), [&](int a, int b) {
        const Operand *x = &operands[std::size_t(a) * width];
        const Operand *y = &operands[std::size_t(b) * width];
        for (std::size_t i = 0; i < width; ++i) {
            const int cmp = compare(x[i], y[i]);
            if (cmp != 0)
                return sign * cmp < 0;
        }
        // Rows equal on every column are not "less", so stable_sort keeps their order from the
        // incoming view.
        return false;
    });
    std::vector<int> sorted;
    sorted.reserve(view.size());
    for (int p : positions)
        sorted.push_back(view[std::size_t(p)]);
    view = std::move(sorted);
}

// values[i] pairs with column i; values beyond the column count are ignored, and non-text or null
// values get no key.
std::vector<std::optional<QCollatorSortKey>> RowOrder::keysOf(const std::vector<fb::Value> &values) const
{
    std::vector<std::optional<QCollatorSortKey>> keys(values.size());
    for (std::size_t i = 0; i < values.size() && i < m_columns.size(); ++i)
        if (m_columns[i].text && !values[i].isNull())
            keys[i].emplace(portugueseCollator().sortKey(values[i].toString()));
    return keys;
}

// Only as many leading columns as `values` holds are compared, so a shorter `values` matches a
// prefix: on an index over two fields, one value compares the first field only and every row equal
// there gives 0.
int RowOrder::compareToValues(int record, const std::vector<Record> &records,
                              const std::vector<fb::Value> &values,
                              const std::vector<std::optional<QCollatorSortKey>> &keys) const
{
    for (std::size_t i = 0; i < values.size() && i < m_columns.size(); ++i) {
        const Column &c = m_columns[i];
        const Operand search{&values[i], keys[i] ? &*keys[i] : nullptr};
        const int cmp = compare(operand(c, record, records), search);
        if (cmp != 0)
            return m_descending ? -cmp : cmp;
    }
    return 0;
}

std::size_t RowOrder::lowerBound(const std::vector<int> &view, const std::vector<Record> &records,
                                 const std::vector<fb::Value> &values)
{
    // sort() prepared every row of the view.
    const auto keys = keysOf(values);
    // Needs `view` sorted so that the rows before `values` come first; the result is the first row
    // that is not before them.
    const auto it = std::partition_point(view.begin(), view.end(), [&](int r) {
        return compareToValues(r, records, values, keys) < 0;
    });
    return std::size_t(it - view.begin());
}

// Prepares the record itself, so it also works for a row that sort() never saw.
bool RowOrder::matches(int record, const std::vector<Record> &records,
                       const std::vector<fb::Value> &values)
{
    for (Column &c : m_columns)
        prepare(c, record, records);
    return compareToValues(record, records, values, keysOf(values)) == 0;
}

// Prepares both rows first, so their keys are current even after forget().
int RowOrder::compareRecords(int a, int b, const std::vector<Record> &records)
{
    for (Column &c : m_columns) {
        prepare(c, a, records);
        prepare(c, b, records);
        const int cmp = compare(operand(c, a, records), operand(c, b, records));
        if (cmp != 0)
            return m_descending ? -cmp : cmp;
    }
    return 0;
}

// With no columns the record goes at the end. Two binary searches find the run [first, last) of
// rows that sort equal to the record; an empty run means it goes at `first`.
std::size_t RowOrder::placeOf(int record, const std::vector<int> &view, const std::vector<Record> &records,
                              const std::function<int(int)> &naturalRank)
{
    if (!active())
        return view.size();
    const auto first = std::partition_point(view.begin(), view.end(), [&](int r) {
        return compareRecords(r, record, records) < 0;
    });
    const auto last = std::partition_point(first, view.end(), [&](int r) {
        return compareRecords(r, record, records) == 0;
    });
    if (first == last)
        return std::size_t(first - view.begin());
    // The sort is stable over the natural order, so equal rows stand in it.
    const int rank = naturalRank(record);
    // Within the run the rows must already stand by natural rank: with ranks 2, 5, 9 there, a
    // record of rank 6 goes after 5 and before 9.
    const auto it = std::partition_point(first, last, [&](int r) { return naturalRank(r) < rank; });
    return std::size_t(it - view.begin());
}

} // namespace data
