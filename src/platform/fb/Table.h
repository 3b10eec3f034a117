#pragma once

#include "Result.h"

#include <QHash>
#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

namespace fb {

// A large result held column by column, for a reader that keeps many rows
// for long (a report lays its pages out from them while it is shown). A row
// of values costs a vector and a text of its own per cell; here integers,
// amounts, dates and flags take eight bytes a cell and each distinct text of
// a column is kept once, shared by the cells that hold it. A column whose
// cells are of another kind, or of more than one, keeps its values as they
// are. Reading gives the values the rows had.
class Table
{
public:
    Table() = default;
    explicit Table(std::vector<Column> columns);
    explicit Table(const Result &result);

    const std::vector<Column> &columns() const { return m_columns; }
    std::size_t rowCount() const { return m_rows; }

    // A row at the end; cells beyond the columns are ignored, missing ones are null.
    void append(const Row &row);
    Value value(std::size_t row, std::size_t column) const;

    // A column at the end, its value for each row given by `valueOf`.
    void addColumn(const Column &column, const std::function<Value(std::size_t row)> &valueOf);

private:
    // The cells of one column.
    class Cells
    {
    public:
        void append(const Value &v);
        Value at(std::size_t row) const;

    private:
        static bool packable(Value::Kind kind);
        qint64 pack(const Value &v);
        void unpackAll();   // keeps the values themselves from now on

        Value::Kind m_kind = Value::Kind::Null;   // of every cell not null so far
        int m_scale = 0;                          // of the amounts
        bool m_plain = false;                     // the values themselves in m_values
        std::vector<qint64> m_packed;
        std::vector<bool> m_null;
        std::vector<QString> m_texts;
        QHash<QString, qint64> m_textIndex;
        std::vector<Value> m_values;
    };

    std::vector<Column> m_columns;
    std::vector<Cells> m_cells;
    std::size_t m_rows = 0;
};

} // namespace fb
