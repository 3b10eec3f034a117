#pragma once

#include "Field.h"
#include "Record.h"

#include <QCollatorSortKey>

#include <functional>
#include <optional>
#include <vector>

namespace data {

// The order of a local index over a data set's stored rows. Rows are sorted
// as positions (the rows themselves never move); the collation keys of text
// fields are computed once per row and kept until the row changes.
class RowOrder
{
public:
    void set(const std::vector<int> &fields, bool descending, const std::vector<FieldDef> &defs);
    void clear() { m_columns.clear(); }
    [[nodiscard]] bool active() const { return !m_columns.empty(); }
    std::vector<int> fields() const;
    [[nodiscard]] bool descending() const { return m_descending; }

    void forgetAll();          // the stored rows were replaced
    void forget(int record);   // one row's values changed

    // Stable: rows that compare equal keep their order in `view`.
    void sort(std::vector<int> &view, const std::vector<Record> &records);
    // The first position of the sorted `view` whose leading fields are not
    // before `values` (values already of the fields' types).
    std::size_t lowerBound(const std::vector<int> &view, const std::vector<Record> &records,
                           const std::vector<fb::Value> &values);
    // Whether the record's leading fields sort equal to `values`.
    [[nodiscard]] bool matches(int record, const std::vector<Record> &records,
                               const std::vector<fb::Value> &values);
    // Where `record` goes in the sorted `view` (which does not hold it) so
    // that the view is what sort() would make of it with the record added:
    // after the rows that sort before it and, among rows that sort equal,
    // in natural order (`naturalRank` gives a record's place in it). Only
    // the rows a binary search visits are compared.
    std::size_t placeOf(int record, const std::vector<int> &view, const std::vector<Record> &records,
                        const std::function<int(int)> &naturalRank);

private:
    struct Column
    {
        int field = 0;
        bool text = false;
        std::vector<std::optional<QCollatorSortKey>> keys;
        std::vector<bool> known;
    };
    struct Operand
    {
        const fb::Value *value;
        const QCollatorSortKey *key;
    };

    void prepare(Column &c, int record, const std::vector<Record> &records);
    Operand operand(const Column &c, int record, const std::vector<Record> &records) const;
    static int compare(const Operand &a, const Operand &b);
    // Two stored rows in index order (descending applied); <0, 0 or >0.
    int compareRecords(int a, int b, const std::vector<Record> &records);
    int compareToValues(int record, const std::vector<Record> &records,
                        const std::vector<fb::Value> &values,
                        const std::vector<std::optional<QCollatorSortKey>> &keys) const;
    std::vector<std::optional<QCollatorSortKey>> keysOf(const std::vector<fb::Value> &values) const;

    std::vector<Column> m_columns;
    bool m_descending = false;
};

} // namespace data
