#include "Decimal.h"

#include "Error.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <cstdlib>

namespace fb {

namespace {

qint64 pow10(int n)
{
    qint64 p = 1;
    while (n-- > 0) {
        if (__builtin_mul_overflow(p, 10, &p))
            throw Error(QStringLiteral("Valor numérico fora do limite (mais de 18 dígitos)."));
    }
    return p;
}

// Divides by 10^n rounding half away from zero. Only the first dropped digit
// decides that rounding, so any n works without overflowing, and a value
// that has become zero stops the loop whatever n is.
qint64 divideRounded(qint64 v, qint64 n)
{
    for (; n > 1 && v != 0; --n)
        v /= 10;
    const qint64 q = v / 10;
    const qint64 r = v % 10;
    if (r >= 5)
        return q + 1;
    if (r <= -5)
        return q - 1;
    return q;
}

} // namespace

std::optional<Decimal> Decimal::parse(const QString &text)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    qint64 units = 0;
    int scale = 0;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128) {
            if (units > (std::numeric_limits<qint64>::max() - 9) / 10)
                return std::nullopt;
            units = units * 10 + (c.unicode() - '0');
            digits = true;
            if (point)
                ++scale;
        } else if ((c == u'.' || c == u',') && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    return Decimal(negative ? -units : units, scale);
}

Decimal Decimal::fromDouble(double v, int scale)
{
    // Through the shortest decimal text of the double, so 0.125 stays 0.125
    // and rounds to 0.13 instead of suffering the binary representation.
    const auto exact = parse(QString::number(v, 'f', QLocale::FloatingPointShortest));
    return exact ? exact->rescaled(scale) : Decimal(qint64(std::llround(v * double(pow10(scale)))), scale);
}

Decimal Decimal::rescaled(int scale) const
{
    if (scale == m_scale)
        return *this;
    if (scale > m_scale) {
        qint64 units = 0;
        if (qint64(scale) - m_scale > 18 ? m_units != 0
                                         : __builtin_mul_overflow(m_units, pow10(scale - m_scale), &units))
            throw Error(QStringLiteral("Valor numérico fora do limite (mais de 18 dígitos)."));
        return Decimal(units, scale);
    }
    return Decimal(divideRounded(m_units, qint64(m_scale) - scale), scale);
}

double Decimal::toDouble() const
{
    return double(m_units) / double(pow10(m_scale));
}

QString Decimal::toString(QChar decimalSeparator) const
{
    QString digits = QString::number(m_units < 0 ? -(m_units + 1) + 1ULL : quint64(m_units));
    if (m_scale > 0) {
        if (digits.size() <= m_scale)
            digits.prepend(QString(m_scale - digits.size() + 1, u'0'));
        digits.insert(digits.size() - m_scale, decimalSeparator);
    }
    if (m_units < 0)
        digits.prepend(u'-');
    return digits;
}

Decimal Decimal::operator+(const Decimal &o) const
{
    const int s = std::max(m_scale, o.m_scale);
    return Decimal(rescaled(s).m_units + o.rescaled(s).m_units, s);
}

Decimal Decimal::operator-(const Decimal &o) const
{
    return *this + (-o);
}

// Never throws: rescaling to the larger scale could overflow, so the units of
// the smaller scale are widened instead. Past 18 more decimals, any non-zero
// value outweighs every 64-bit count of units of the other.
int Decimal::compare(const Decimal &o) const
{
    auto sign = [](__int128 a, __int128 b) { return a < b ? -1 : a > b ? 1 : 0; };
    if (m_scale == o.m_scale)
        return sign(m_units, o.m_units);
    const bool mineFewer = m_scale < o.m_scale;
    const Decimal &fewer = mineFewer ? *this : o;
    const Decimal &more = mineFewer ? o : *this;
    const qint64 extra = qint64(more.m_scale) - fewer.m_scale;
    __int128 widened = fewer.m_units;
    if (extra > 18 && widened != 0) {
        widened = widened > 0 ? 1 : -1;
        return mineFewer ? sign(widened, 0) : -sign(widened, 0);
    }
    for (qint64 i = 0; i < extra && widened != 0; ++i)
        widened *= 10;
    const int c = sign(widened, more.m_units);
    return mineFewer ? c : -c;
}

} // namespace fb
