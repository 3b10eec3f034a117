/*
 * Finds a result's columns by name with two linear scans, every alias before any field name, so an
 * alias hides a field of the same name.
 */
#include "Result.h"

#include "Columns.h"
#include "Error.h"

namespace fb {

int Result::indexOf(const QString &name) const
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].alias.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

const Value &Result::value(std::size_t row, const QString &column) const
{
    const int c = indexOf(column);
    if (c < 0)
        throw Error(missingColumnText(column));
    // at() throws std::out_of_range for a row number past the end.
    return rows.at(row).at(std::size_t(c));
}

} // namespace fb
