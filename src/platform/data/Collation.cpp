/*
 * Orders field values for local indexes: nulls first, numbers of mixed kinds by value, dates,
 * times, timestamps and bytes of one kind natively, and every other pair by its text under one
 * shared Portuguese collator.
 */
#include "Collation.h"

#include <QLocale>

#include <compare>

namespace data {

const QCollator &portugueseCollator()
{
    // Built once on the first call and shared by every comparison after it; being case-sensitive,
    // "a" and "A" do not compare equal.
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    return collator;
}

namespace {

template<class T>
int order(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool isNumber(fb::Value::Kind k)
{
    return k == fb::Value::Kind::Int || k == fb::Value::Kind::Decimal
           || k == fb::Value::Kind::Double || k == fb::Value::Kind::Bool;
}

int compareNumbers(const fb::Value &a, const fb::Value &b)
{
    using K = fb::Value::Kind;
    // Double outranks Decimal, which outranks Int and Bool: Int 2 against Double 2.5 compares 2.0
    // with 2.5 and gives -1.
    if (a.kind() == K::Double || b.kind() == K::Double)
        return order(a.toDouble(), b.toDouble());
    if (a.kind() == K::Decimal || b.kind() == K::Decimal) {
        const auto c = a.toDecimal() <=> b.toDecimal();
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    return order(a.toInt64(), b.toInt64());
}

} // namespace

int compareValues(const fb::Value &a, const fb::Value &b)
{
    using K = fb::Value::Kind;
    // A null counts as false here, so null against 5 is order(false, true), -1, and two nulls give
    // 0.
    if (a.isNull() || b.isNull())
        return order(!a.isNull(), !b.isNull());
    if (isNumber(a.kind()) && isNumber(b.kind()))
        return compareNumbers(a, b);
    if (a.kind() == b.kind()) {
        switch (a.kind()) {
        case K::Date: return order(a.toDate(), b.toDate());
        case K::Time: return order(a.toTime(), b.toTime());
        case K::Timestamp: return order(a.toDateTime(), b.toDateTime());
        case K::Bytes: return order(a.toBytes(), b.toBytes());
        default: break;
        }
    }
    return portugueseCollator().compare(a.toString(), b.toString());
}

} // namespace data
