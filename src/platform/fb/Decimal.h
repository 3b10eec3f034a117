#pragma once

#include <QString>
#include <QtGlobal>

#include <compare>
#include <optional>

namespace fb {

// An exact decimal as Firebird keeps NUMERIC/DECIMAL: an integer count of
// units of 10^-scale. Money never passes through a double here.
class Decimal
{
public:
    constexpr Decimal() = default;
    constexpr Decimal(qint64 units, int scale) : m_units(units), m_scale(scale) {}

    static Decimal fromInt(qint64 v) { return Decimal(v, 0); }
    // Accepts "-1234.5", "1234,50", "+3"; nullopt for anything else.
    [[nodiscard]] static std::optional<Decimal> parse(const QString &text);
    // Rounds half away from zero to the given scale.
    static Decimal fromDouble(double v, int scale);

    qint64 units() const { return m_units; }
    int scale() const { return m_scale; }

    // The same value with another scale; fewer decimals round half away from zero.
    Decimal rescaled(int scale) const;
    double toDouble() const;
    // Plain fixed-point text with exactly scale() decimals, no thousands separator.
    QString toString(QChar decimalSeparator = u'.') const;

    Decimal operator+(const Decimal &o) const;
    Decimal operator-(const Decimal &o) const;
    Decimal operator-() const { return Decimal(-m_units, m_scale); }
    bool operator==(const Decimal &o) const { return compare(o) == 0; }
    std::strong_ordering operator<=>(const Decimal &o) const
    {
        const int c = compare(o);
        return c < 0 ? std::strong_ordering::less
                     : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
    }

private:
    int compare(const Decimal &o) const;

    qint64 m_units = 0;
    int m_scale = 0;
};

} // namespace fb
