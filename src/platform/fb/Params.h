#pragma once

#include "Value.h"

#include <QString>

#include <utility>
#include <vector>

namespace fb {

// Values for a statement's parameters: by position ("?") or by name (":NAME",
// matched without regard to case). A statement uses one style or the other.
class Params
{
public:
    Params() = default;
    Params(std::initializer_list<Value> positional) : m_positional(positional) {}

    Params &add(Value v) { m_positional.push_back(std::move(v)); return *this; }
    Params &set(const QString &name, Value v);

    const std::vector<Value> &positional() const { return m_positional; }
    const std::vector<std::pair<QString, Value>> &named() const { return m_named; }
    // The value bound to a name; throws fb::Error when the name was never set.
    const Value &byName(const QString &name) const;
    [[nodiscard]] bool empty() const { return m_positional.empty() && m_named.empty(); }

private:
    std::vector<Value> m_positional;
    std::vector<std::pair<QString, Value>> m_named;
};

} // namespace fb
