/*
 * Keeps named values in the order they were first set and finds them by a linear, case-insensitive
 * scan.
 */
#include "Params.h"

#include "Error.h"

namespace fb {

// Setting a name twice in any case replaces the value in place: set("Id", 1) then set("ID", 2)
// leaves one entry, "Id" with 2.
Params &Params::set(const QString &name, Value v)
{
    for (auto &[n, value] : m_named) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            value = std::move(v);
            return *this;
        }
    }
    m_named.emplace_back(name, std::move(v));
    return *this;
}

const Value &Params::byName(const QString &name) const
{
    for (const auto &[n, value] : m_named)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    throw Error(QStringLiteral("Parâmetro não informado: %1").arg(name));
}

} // namespace fb
