#pragma once

// Groups and their sums, worked out over the rows before any band is laid out,
// since layouts print a group's totals in its header, above its rows.

#include "platform/fb/Decimal.h"

#include <vector>

namespace report {

// Rows first .. last-1 of the report's data, in print order.
struct Range {
    int first = 0;
    int last = 0;
    int size() const { return last - first; }
    bool operator==(const Range &) const = default;
};

// The groups of the rows: a group starts whenever the key differs from the
// previous row's, so rows are grouped in the order they come, never sorted.
template <class Key>
std::vector<Range> groupRuns(Range rows, Key key)
{
    std::vector<Range> runs;
    for (int r = rows.first; r < rows.last; ++r) {
        if (runs.empty() || !(key(r) == key(r - 1)))
            runs.push_back({r, r + 1});
        else
            runs.back().last = r + 1;
    }
    return runs;
}

// Exact sum of an amount over the rows; money never goes through a double.
template <class Amount>
fb::Decimal sumOf(Range rows, Amount amount)
{
    fb::Decimal total;
    for (int r = rows.first; r < rows.last; ++r)
        total = total + amount(r);
    return total;
}

} // namespace report
