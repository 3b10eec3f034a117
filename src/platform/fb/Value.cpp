/*
 * Converts between the variant a Value holds and the type a caller asks for. Each to* method
 * visits the stored alternative with one lambda per kind: null gives an empty or zero result, text
 * is parsed, and a kind that cannot be read that way throws Error through notA with the value's
 * printed text. Timestamps are kept as UTC QDateTime built from their own date and time fields, so
 * no zone ever shifts them. Both the constructor and parseDateTime build them through wallClock.
 */
#include "Value.h"

#include "Codec.h"
#include "Error.h"

#include <cmath>

namespace fb {

namespace {

// In UTC nothing is skipped, so any date and time stay as given.
QDateTime wallClock(QDate date, QTime time)
{
    // An invalid time, such as a default QTime, becomes midnight, so a date alone still gives a
    // valid timestamp.
    return QDateTime(date, time.isValid() ? time : QTime(0, 0), Qt::UTC);
}

// Merges several lambdas into one visitor for std::visit; the deduction guide below lets
// overloaded{...} be built without naming the lambda types.
template<class... Ts> struct overloaded : Ts... { using Ts::operator()...; };
template<class... Ts> overloaded(Ts...) -> overloaded<Ts...>;

[[noreturn]] void notA(const QString &what, const QString &text)
{
    throw Error(QStringLiteral("'%1' não é um valor %2 válido").arg(text, what));
}

QDateTime parseDateTime(const QString &text)
{
    const QString t = text.trimmed();
    // The first format that gives a valid date and time wins, so the day-first forms take
    // precedence over the ISO ones.
    for (const char *format : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "yyyy-MM-ddTHH:mm:ss",
                               "yyyy-MM-dd HH:mm:ss", "dd.MM.yyyy HH:mm:ss"}) {
        // A parsed local time can be invalid only for being skipped by
        // summer time; its date and time are still the text's.
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(format));
        if (dt.date().isValid() && dt.time().isValid())
            return wallClock(dt.date(), dt.time());
    }
    // Date-only forms are tried only after every date-and-time form has failed; the result is at
    // midnight.
    for (const char *format : {"dd/MM/yyyy", "yyyy-MM-dd", "dd.MM.yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(format));
        if (d.isValid())
            return wallClock(d, QTime(0, 0));
    }
    // An invalid QDateTime means that no format matched; toDateTime decides whether that is an
    // error.
    return {};
}

} // namespace

Value::Value(const QDateTime &v)
{
    // A valid UTC value is kept as it is. Any other value with a valid date is rebuilt from its
    // own date and time fields, so its wall-clock reading survives unconverted. An invalid date
    // leaves the value null.
    if (v.timeSpec() == Qt::UTC && v.isValid())
        m_v = v;
    else if (v.date().isValid())
        m_v = wallClock(v.date(), v.time());
}

QString Value::toString() const
{
    return std::visit(overloaded{
        [](std::monostate) { return QString(); },
        [](bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); },
        [](qint64 v) { return QString::number(v); },
        [](const Decimal &v) { return v.toString(); },
        [](double v) { return QString::number(v, 'g', 15); },
        [](const QDate &v) { return v.toString(QStringLiteral("dd/MM/yyyy")); },
        [](const QTime &v) { return v.toString(QStringLiteral("HH:mm:ss")); },
        [](const QDateTime &v) {
            // A timestamp at exactly midnight prints as the date alone, in the same form that a
            // QDate prints.
            return v.time() == QTime(0, 0) ? v.date().toString(QStringLiteral("dd/MM/yyyy"))
                                           : v.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        },
        [](const QString &v) { return v; },
        [](const QByteArray &v) { return win1252::decode(v); },
    }, m_v);
}

// A Decimal is rescaled to zero decimals. A double is rounded half away from zero, so 2.5 gives 3
// and -2.5 gives -3. Dates, times, timestamps and bytes reach the last lambda and throw.
qint64 Value::toInt64() const
{
    return std::visit(overloaded{
        [](std::monostate) -> qint64 { return 0; },
        [](bool v) -> qint64 { return v ? 1 : 0; },
        [](qint64 v) { return v; },
        [](const Decimal &v) { return v.rescaled(0).units(); },
        [](double v) -> qint64 { return std::llround(v); },
        [](const QString &v) -> qint64 {
            bool ok = false;
            // Surrounding blanks are allowed, so " 42 " reads as 42; "4.2" fails to parse and
            // throws.
            const qint64 n = v.trimmed().toLongLong(&ok);
            if (!ok)
                notA(QStringLiteral("inteiro"), v);
            return n;
        },
        [this](const auto &) -> qint64 { notA(QStringLiteral("inteiro"), toString()); },
    }, m_v);
}

double Value::toDouble() const
{
    return std::visit(overloaded{
        [](std::monostate) { return 0.0; },
        [](bool v) { return v ? 1.0 : 0.0; },
        [](qint64 v) { return double(v); },
        [](const Decimal &v) { return v.toDouble(); },
        [](double v) { return v; },
        [](const QString &v) {
            // Text goes through Decimal::parse, so it accepts exactly what Decimal accepts.
            const auto d = Decimal::parse(v);
            if (!d)
                notA(QStringLiteral("numérico"), v);
            return d->toDouble();
        },
        [this](const auto &) -> double { notA(QStringLiteral("numérico"), toString()); },
    }, m_v);
}

Decimal Value::toDecimal(int scale) const
{
    // A double becomes a Decimal at the requested scale, or at 4 decimals when the scale is -1;
    // every other kind keeps its own scale here.
    const Decimal d = std::visit(overloaded{
        [](std::monostate) { return Decimal(); },
        [](bool v) { return Decimal(v ? 1 : 0, 0); },
        [](qint64 v) { return Decimal(v, 0); },
        [](const Decimal &v) { return v; },
        [scale](double v) { return Decimal::fromDouble(v, scale < 0 ? 4 : scale); },
        [](const QString &v) {
            const auto p = Decimal::parse(v);
            if (!p)
                notA(QStringLiteral("numérico"), v);
            return *p;
        },
        [this](const auto &) -> Decimal { notA(QStringLiteral("numérico"), toString()); },
    }, m_v);
    // With scale -1 the value keeps its own scale; otherwise it is rescaled, so toDecimal(2) on
    // Int 5 rescales Decimal(5, 0) to 2 decimals.
    return scale < 0 ? d : d.rescaled(scale);
}

bool Value::toBool() const
{
    return std::visit(overloaded{
        [](std::monostate) { return false; },
        [](bool v) { return v; },
        [](qint64 v) { return v != 0; },
        [](const QString &v) {
            // After trimming and upper-casing, only S, T, TRUE and 1 are true: " s " is true,
            // "yes" is false.
            const QString t = v.trimmed().toUpper();
            return t == u"S" || t == u"T" || t == u"TRUE" || t == u"1";
        },
        [this](const auto &) { return toInt64() != 0; },
    }, m_v);
}

QDate Value::toDate() const
{
    if (auto d = std::get_if<QDate>(&m_v))
        return *d;
    // Any kind other than QDate goes through toDateTime: a timestamp gives its date, text is
    // parsed, and other kinds give an invalid date.
    return toDateTime().date();
}

QTime Value::toTime() const
{
    if (auto t = std::get_if<QTime>(&m_v))
        return *t;
    // A bare date gives midnight here, because toDateTime places it at 00:00.
    return toDateTime().time();
}

QDateTime Value::toDateTime() const
{
    return std::visit(overloaded{
        [](const QDate &v) { return wallClock(v, QTime(0, 0)); },
        [](const QDateTime &v) { return v; },
        [](const QString &v) {
            const QDateTime dt = parseDateTime(v);
            // Blank text is read like null and gives an invalid QDateTime; only non-blank text
            // that matches no format throws.
            if (!dt.isValid() && !v.trimmed().isEmpty())
                notA(QStringLiteral("de data"), v);
            return dt;
        },
        [](const auto &) { return QDateTime(); },
    }, m_v);
}

QByteArray Value::toBytes() const
{
    if (auto b = std::get_if<QByteArray>(&m_v))
        return *b;
    // Anything other than stored bytes is printed with toString and encoded as Windows-1252.
    return win1252::encode(toString());
}

bool Value::operator==(const Value &o) const
{
    // An Int and a Decimal are both converted with toDecimal and compared by Decimal's operator==.
    // A Double is left out of this, so a Double 5.0 and an Int 5 compare as unequal.
    const bool numeric = (kind() == Kind::Int || kind() == Kind::Decimal)
                         && (o.kind() == Kind::Int || o.kind() == Kind::Decimal);
    if (numeric)
        return toDecimal() == o.toDecimal();
    // Variant equality: different alternatives are never equal, so Bool true and Int 1 differ.
    return m_v == o.m_v;
}

} // namespace fb
