/*
 * Builds field definitions, converts entered values to a field's type and checks the rules a post
 * applies. FieldDef::fromColumn derives a definition from a query column through typeOf. coerce
 * converts a value through converted, and accept adds the range rule on top of coerce; both throw
 * Error when a value does not fit. checkFieldRules instead returns the message text, or an empty
 * text when the value passes. Field handles hold only a data set pointer and an index, and forward
 * every read and write to the data set.
 */
#include "Field.h"

#include "DataSet.h"

#include "platform/fb/Error.h"

#include <limits>

namespace data {

// Only String and Memo count as text, so they are the only types that skip the blank-to-null rule
// in coerce and the range rule in accept.
bool isTextType(FieldType type)
{
    return type == FieldType::String || type == FieldType::Memo;
}

FieldDef FieldDef::fixedText(const QString &name, int size)
{
    FieldDef f(name, FieldType::String, size);
    f.fixedChar = true;
    return f;
}

FieldDef FieldDef::decimal(const QString &name, int scale)
{
    FieldDef f(name, FieldType::Decimal);
    f.scale = scale;
    return f;
}

FieldDef FieldDef::withLabel(const QString &label, int width) const
{
    FieldDef f = *this;
    f.displayLabel = label;
    f.displayWidth = width;
    return f;
}

namespace {

// Only reached for the three integer SqlTypes; anything other than SmallInt or Integer becomes
// BigInt.
FieldType integerType(fb::SqlType type)
{
    switch (type) {
    case fb::SqlType::SmallInt: return FieldType::SmallInt;
    case fb::SqlType::Integer: return FieldType::Integer;
    default: return FieldType::BigInt;
    }
}

FieldType typeOf(const fb::Column &c)
{
    switch (c.type) {
    case fb::SqlType::SmallInt:
    case fb::SqlType::Integer:
    case fb::SqlType::BigInt:
        // An integer column the driver marks as exact numeric becomes Decimal; otherwise it keeps
        // its own integer width.
        return c.isExactNumeric() ? FieldType::Decimal : integerType(c.type);
    case fb::SqlType::Float:
    case fb::SqlType::Double: return FieldType::Float;
    case fb::SqlType::Boolean: return FieldType::Boolean;
    case fb::SqlType::Date: return FieldType::Date;
    case fb::SqlType::Time: return FieldType::Time;
    case fb::SqlType::Timestamp: return FieldType::Timestamp;
    // A blob of sub-type 1 is read as Memo text; any other sub-type is binary Blob.
    case fb::SqlType::Blob: return c.subType == 1 ? FieldType::Memo : FieldType::Blob;
    case fb::SqlType::Char:
    case fb::SqlType::VarChar:
    // These cases, and any value the switch does not list, fall through to String.
    case fb::SqlType::Null: break;
    }
    return FieldType::String;
}

} // namespace

FieldDef FieldDef::fromColumn(const fb::Column &column)
{
    // The alias takes precedence over the name, so a renamed column is found by its alias.
    FieldDef f(column.alias.isEmpty() ? column.name : column.alias, typeOf(column));
    // Only String takes the column length, so Memo and the other types keep size 0 and get no
    // width rule in checkFieldRules.
    if (f.type == FieldType::String)
        f.size = column.length;
    f.fixedChar = column.type == fb::SqlType::Char;
    f.scale = f.type == FieldType::Decimal ? column.scale : 0;
    // A column the query computes has no table to go back to, and nobody
    // types its value, whatever nullability the server describes for it.
    f.origin = column.relation;
    f.writeBack = !column.relation.isEmpty();
    f.required = f.writeBack && !column.nullable;
    return f;
}

namespace {

// Always throws. The message names the value's text, the expected kind from typeWords and the
// field.
[[noreturn]] void notAValue(const FieldDef &def, const fb::Value &value, const QString &what)
{
    throw Error(QStringLiteral("'%1' não é %2 para o campo '%3'")
                    .arg(value.toString(), what, def.name));
}

fb::Value toInteger(const FieldDef &def, const fb::Value &value)
{
    // The bounds are two's-complement ranges: for SmallInt, 40000 and -32769 throw, while -32768
    // passes because the lower bound is -limit - 1. For BigInt, no qint64 can fail.
    const qint64 n = value.toInt64();
    const qint64 limit = def.type == FieldType::SmallInt ? 32767
                         : def.type == FieldType::Integer ? std::numeric_limits<qint32>::max()
                                                          : std::numeric_limits<qint64>::max();
    if (n > limit || n < -limit - 1)
        throw Error(QStringLiteral("O valor %1 está fora da faixa do campo '%2'")
                        .arg(QString::number(n), def.name));
    return n;
}

fb::Value converted(const FieldDef &def, const fb::Value &value)
{
    // Each type maps to its own conversion; the final return only covers a value outside the enum.
    switch (def.type) {
    case FieldType::String:
    case FieldType::Memo: return value.toString();
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt: return toInteger(def, value);
    case FieldType::Decimal: return value.toDecimal(def.scale);
    case FieldType::Float: return value.toDouble();
    case FieldType::Boolean: return value.toBool();
    case FieldType::Date: return value.toDate();
    case FieldType::Time: return value.toTime();
    case FieldType::Timestamp: return value.toDateTime();
    case FieldType::Blob: return value.toBytes();
    }
    return value;
}

// These words complete notAValue's sentence. String, Memo, Boolean and Blob get the generic
// wording.
QString typeWords(FieldType type)
{
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt: return QStringLiteral("um número inteiro válido");
    case FieldType::Decimal:
    case FieldType::Float: return QStringLiteral("um número válido");
    case FieldType::Date: return QStringLiteral("uma data válida");
    case FieldType::Time: return QStringLiteral("uma hora válida");
    case FieldType::Timestamp: return QStringLiteral("uma data e hora válidas");
    default: return QStringLiteral("um valor válido");
    }
}

} // namespace

fb::Value FieldDef::coerce(const fb::Value &value) const
{
    // A null value passes for every type, so clearing a field never fails conversion.
    if (value.isNull())
        return value;
    // Blank text such as "  " given to a number or date field becomes null, so emptying a box
    // clears the field instead of failing to parse.
    if (!isTextType(type) && value.kind() == fb::Value::Kind::Text
        && value.toString().trimmed().isEmpty())
        return fb::Value();
    try {
        return converted(*this, value);
    } catch (const fb::Error &) {
        notAValue(*this, value, typeWords(type));
    }
}

fb::Value FieldDef::accept(const fb::Value &value) const
{
    fb::Value v = coerce(value);
    // The comparison is done in double after coercion. With a range of 1 to 99, 150 throws, while
    // a null value or a text field is never checked.
    if (hasRange && !v.isNull() && !isTextType(type)) {
        const double n = v.toDouble();
        if (n < double(minValue) || n > double(maxValue))
            throw Error(QStringLiteral("O valor %1 não é válido para o campo '%2': aceita de %3 a %4")
                            .arg(v.toString(), name, QString::number(minValue), QString::number(maxValue)));
    }
    return v;
}

QString checkFieldRules(const FieldDef &def, const fb::Value &value)
{
    // Calculated fields are computed in memory, so no rule applies to them.
    if (def.calculated)
        return {};
    if (def.required && value.isNull())
        return QStringLiteral("Field '%1' must have a value").arg(def.name);
    if (def.type == FieldType::String && def.size > 0 && !value.isNull()) {
        // The length is counted in QString characters: with size 11, a 12-character value gives a
        // message quoting 11 and 12.
        const qsizetype length = value.toString().size();
        if (length > def.size)
            return QStringLiteral("O campo '%1' aceita no máximo %2 caracteres; o valor informado tem %3")
                .arg(def.name, QString::number(def.size), QString::number(length));
    }
    return {};
}

QStringList splitFieldNames(const QString &names)
{
    QStringList result;
    // "A; ;B" gives A and B; an empty text gives an empty list.
    for (const QString &part : names.split(u';')) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            result << name;
    }
    return result;
}

// These read through the data set on every call, so a Field follows the current row instead of
// holding a copy of it.
const FieldDef &Field::def() const
{
    return m_ds->fieldDef(m_index);
}

const fb::Value &Field::value() const
{
    return m_ds->currentValue(m_index);
}

void Field::setValue(const fb::Value &value)
{
    m_ds->setCurrentValue(m_index, value);
}

} // namespace data
