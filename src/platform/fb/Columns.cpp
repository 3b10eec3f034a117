#include "Columns.h"

namespace fb {

QString missingColumnText(const QString &name)
{
    return QStringLiteral("Coluna não encontrada no resultado: %1").arg(name);
}

ColumnIndex::ColumnIndex(const std::vector<Column> &columns)
{
    m_positions.reserve(qsizetype(columns.size()) * 2);
    // Filled backwards, aliases last: an alias wins over a field name, and
    // the first of two equal names wins over the second.
    for (std::size_t i = columns.size(); i-- > 0;)
        if (!columns[i].name.isEmpty())
            m_positions.insert(columns[i].name.toUpper(), int(i));
    for (std::size_t i = columns.size(); i-- > 0;)
        if (!columns[i].alias.isEmpty())
            m_positions.insert(columns[i].alias.toUpper(), int(i));
}

int ColumnIndex::indexOf(const QString &name) const
{
    return m_positions.value(name.toUpper(), -1);
}

int ColumnIndex::require(const QString &name) const
{
    const int position = indexOf(name);
    if (position < 0)
        throw Error(missingColumnText(name));
    return position;
}

} // namespace fb
