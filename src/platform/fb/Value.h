#pragma once

#include "Decimal.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <variant>

namespace fb {

// One column value as read from or written to Firebird. Null is its own state,
// distinct from an empty text.
class Value
{
public:
    using Storage = std::variant<std::monostate, bool, qint64, Decimal, double,
                                 QDate, QTime, QDateTime, QString, QByteArray>;
    enum class Kind { Null, Bool, Int, Decimal, Double, Date, Time, Timestamp, Text, Bytes };

    Value() = default;
    Value(bool v) : m_v(v) {}
    Value(int v) : m_v(qint64(v)) {}
    Value(qint64 v) : m_v(v) {}
    Value(Decimal v) : m_v(v) {}
    Value(double v) : m_v(v) {}
    Value(QDate v) : m_v(v.isValid() ? Storage(v) : Storage()) {}
    Value(QTime v) : m_v(v.isValid() ? Storage(v) : Storage()) {}
    // Kept as a wall-clock value (date and time, no zone), as Firebird keeps
    // a TIMESTAMP: a local time that never happened (Brazil's summer time
    // began at midnight) is still the date and time the caller gave.
    Value(const QDateTime &v);
    Value(QString v) : m_v(std::move(v)) {}
    Value(const char *v) : m_v(QString::fromUtf8(v)) {}
    Value(QByteArray v) : m_v(std::move(v)) {}

    Kind kind() const { return Kind(m_v.index()); }
    [[nodiscard]] bool isNull() const { return m_v.index() == 0; }
    const Storage &storage() const { return m_v; }

    // Lenient conversions, the way a field's AsString/AsInteger/... read:
    // null gives the empty/zero value; text is parsed where it makes sense.
    QString toString() const;
    qint64 toInt64() const;
    int toInt() const { return int(toInt64()); }
    double toDouble() const;
    Decimal toDecimal(int scale = -1) const; // scale -1 keeps the value's own
    [[nodiscard]] bool toBool() const;
    QDate toDate() const;
    QTime toTime() const;
    QDateTime toDateTime() const;
    QByteArray toBytes() const;

    // Equal kinds and values; an Int and a Decimal of the same value are equal.
    bool operator==(const Value &o) const;

private:
    Storage m_v;
};

} // namespace fb
