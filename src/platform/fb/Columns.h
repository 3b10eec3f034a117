#pragma once

// Reading a result's columns by name without looking the names up at every
// cell: the names are resolved to positions once per result, then each cell
// is read by position.
//
// A reader that knows its columns up front names them by an enumerator:
//
//   enum class C { UNIDADE, FUNCAO, DOTAC };
//   constexpr std::array<const char *, 3> kColunas = {"UNIDADE", "FUNCAO", "DOTAC"};
//   const fb::Columns<C, 3> colunas(result, kColunas);
//   for (const fb::Row &row : result.rows)
//       ... colunas.of(row, C::DOTAC) ...
//
// A reader that gets the names as it goes (a report's bands) keeps a
// ColumnIndex of the result instead.

#include "Error.h"
#include "Result.h"

#include <QHash>
#include <QString>

#include <array>
#include <cstddef>
#include <vector>

namespace fb {

// The thrown text when a reader asks for a column its statement does not give.
QString missingColumnText(const QString &name);

// The positions of a result's columns by name: the alias first, then the
// field name, case-insensitive, as Result::indexOf finds them.
class ColumnIndex
{
public:
    ColumnIndex() = default;
    explicit ColumnIndex(const std::vector<Column> &columns);

    int indexOf(const QString &name) const;   // -1 when absent
    int require(const QString &name) const;   // throws Error when absent

private:
    QHash<QString, int> m_positions;
};

// The positions of the columns a reader names by the enumerator `Key`, found
// once; a name the result lacks throws Error at construction.
template <typename Key, std::size_t N>
class Columns
{
public:
    using Names = std::array<const char *, N>;

    Columns(const Result &result, const Names &names)
        : Columns(names, [&result](const QString &name) { return result.indexOf(name); })
    {
    }
    // `find` gives a name's position, -1 when absent (a data set's fieldIndex).
    template <typename Find>
    Columns(const Names &names, Find find)
    {
        for (std::size_t i = 0; i < N; ++i) {
            const QString name = QString::fromLatin1(names[i]);
            m_positions[i] = find(name);
            if (m_positions[i] < 0)
                throw Error(missingColumnText(name));
        }
    }

    int operator[](Key key) const { return m_positions[std::size_t(key)]; }
    const Value &of(const Row &row, Key key) const { return row[std::size_t((*this)[key])]; }

private:
    std::array<int, N> m_positions{};
};

} // namespace fb
