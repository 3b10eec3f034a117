/*
 * Stores a table column by column, packing each column's cells into 64-bit integers while every
 * non-null cell shares one packable kind. A column falls back to keeping whole Values once a cell
 * breaks that rule. Cells::append picks the path, pack and at convert in each direction, and
 * unpackAll switches a column over for good.
 */
#include "Table.h"

#include <bit>

namespace fb {

bool Table::Cells::packable(Value::Kind kind)
{
    switch (kind) {
    case Value::Kind::Bool:
    case Value::Kind::Int:
    case Value::Kind::Decimal:
    case Value::Kind::Double:
    case Value::Kind::Date:
    case Value::Kind::Text:
        return true;
    default:
        return false;
    }
}

qint64 Table::Cells::pack(const Value &v)
{
    const Value::Storage &s = v.storage();
    switch (m_kind) {
    case Value::Kind::Bool: return std::get<bool>(s) ? 1 : 0;
    case Value::Kind::Int: return std::get<qint64>(s);
    case Value::Kind::Decimal: return std::get<Decimal>(s).units();
    // The double's bits are kept as they are, so at() returns exactly the same double.
    case Value::Kind::Double: return std::bit_cast<qint64>(std::get<double>(s));
    case Value::Kind::Date: return std::get<QDate>(s).toJulianDay();
    case Value::Kind::Text: {
        const QString &text = std::get<QString>(s);
        // Equal texts get the same index, so each distinct text is stored once in m_texts.
        const auto known = m_textIndex.constFind(text);
        if (known != m_textIndex.cend())
            return *known;
        const auto index = qint64(m_texts.size());
        m_texts.push_back(text);
        m_textIndex.insert(text, index);
        return index;
    }
    default: return 0;
    }
}

void Table::Cells::append(const Value &v)
{
    if (!m_plain && !v.isNull()) {
        // The first non-null cell fixes the column's kind. A cell of a kind that cannot be packed
        // leaves m_kind at Null, so the check below fails and the column switches to plain values.
        if (m_kind == Value::Kind::Null && packable(v.kind())) {
            m_kind = v.kind();
            if (m_kind == Value::Kind::Decimal)
                m_scale = std::get<Decimal>(v.storage()).scale();
        }
        const bool fits = v.kind() == m_kind
            && (m_kind != Value::Kind::Decimal || std::get<Decimal>(v.storage()).scale() == m_scale);
        if (!fits)
            unpackAll();
    }
    if (m_plain) {
        m_values.push_back(v);
        return;
    }
    m_null.push_back(v.isNull());
    // Null cells still take a slot, packed as 0, so row indexes stay aligned with m_null.
    m_packed.push_back(v.isNull() ? 0 : pack(v));
}

Value Table::Cells::at(std::size_t row) const
{
    if (m_plain)
        return m_values[row];
    if (m_null[row])
        return Value();
    const qint64 p = m_packed[row];
    switch (m_kind) {
    case Value::Kind::Bool: return Value(p != 0);
    case Value::Kind::Int: return Value(p);
    case Value::Kind::Decimal: return Value(Decimal(p, m_scale));
    case Value::Kind::Double: return Value(std::bit_cast<double>(p));
    case Value::Kind::Date: return Value(QDate::fromJulianDay(p));
    case Value::Kind::Text: return Value(m_texts[std::size_t(p)]);
    default: return Value();
    }
}

// Every cell is decoded through at() before m_plain is set and the packed storage is cleared,
// since at() reads the packed form until then.
void Table::Cells::unpackAll()
{
    m_values.reserve(m_packed.size());
    for (std::size_t r = 0; r < m_packed.size(); ++r)
        m_values.push_back(at(r));
    m_plain = true;
    m_packed = {};
    m_null = {};
    m_texts = {};
    m_textIndex = {};
}

// Each column gets its own empty Cells, so m_cells stays the same size as m_columns.
Table::Table(std::vector<Column> columns) : m_columns(std::move(columns)), m_cells(m_columns.size()) {}

Table::Table(const Result &result) : Table(result.columns)
{
    for (const Row &row : result.rows)
        append(row);
}

void Table::append(const Row &row)
{
    // Static, so a short row can pass a reference to it without building a temporary for each
    // cell.
    static const Value null;
    for (std::size_t c = 0; c < m_cells.size(); ++c)
        m_cells[c].append(c < row.size() ? row[c] : null);
    ++m_rows;
}

Value Table::value(std::size_t row, std::size_t column) const
{
    return m_cells[column].at(row);
}

void Table::addColumn(const Column &column, const std::function<Value(std::size_t)> &valueOf)
{
    Cells cells;
    // The new column is filled for every row already present, so it starts with the same row count
    // as the others.
    for (std::size_t r = 0; r < m_rows; ++r)
        cells.append(valueOf(r));
    m_columns.push_back(column);
    m_cells.push_back(std::move(cells));
}

} // namespace fb
