#pragma once

#include "platform/UserError.h"

#include "platform/fb/Result.h"
#include "platform/fb/Value.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace data {

class DataSet;

// A failure of the data-set layer: a field rule a post rejects, a value that
// does not fit a field's type, a misuse of the cursor. The text is the message
// shown to the user (through the post-error hook where one is bound).
class Error : public platform::UserError
{
public:
    using UserError::UserError;
};

enum class FieldType {
    String,    // text of `size` characters (fixed width when FieldDef::fixedChar)
    Memo,      // text blob, no width
    SmallInt, Integer, BigInt,
    Decimal,   // exact, `scale` decimals (NUMERIC/DECIMAL)
    Float,
    Boolean,
    Date, Time, Timestamp,
    Blob       // binary
};

[[nodiscard]] bool isTextType(FieldType type);

// What a data set knows about one of its columns. Persistent fields are
// defined before opening; otherwise they are derived from the query's columns.
struct FieldDef
{
    QString name;
    FieldType type = FieldType::String;
    // Characters of String; 0 = no width rule, or, for a persistent field,
    // the width the query gives the column.
    int size = 0;
    int scale = 0;           // decimals of Decimal
    bool required = false;   // a post refuses a null value
    bool key = false;        // identifies the row when changes are written back
    bool writeBack = true;   // false: never written (joined or computed columns)
    bool fixedChar = false;  // fixed-width text (CHAR)
    bool calculated = false; // computed in memory by the calc-fields handler
    QString displayLabel;    // grid title; the name when empty
    int displayWidth = 0;    // grid width in characters; 0 = from size
    QString origin;          // the table the value comes from, when the query says so
    // The values a number field accepts, checked when a value is entered.
    bool hasRange = false;
    qint64 minValue = 0;
    qint64 maxValue = 0;

    FieldDef() = default;
    FieldDef(QString name, FieldType type, int size = 0)
        : name(std::move(name)), type(type), size(size) {}

    // Builders, so persistent field lists read like their declarations:
    // FieldDef::text("CODIGO", 11).asRequired().asKey()
    static FieldDef text(const QString &name, int size) { return FieldDef(name, FieldType::String, size); }
    static FieldDef fixedText(const QString &name, int size);
    static FieldDef integer(const QString &name) { return FieldDef(name, FieldType::Integer); }
    static FieldDef decimal(const QString &name, int scale);
    static FieldDef date(const QString &name) { return FieldDef(name, FieldType::Date); }
    FieldDef asRequired() const { FieldDef f = *this; f.required = true; return f; }
    FieldDef asKey() const { FieldDef f = *this; f.key = true; return f; }
    FieldDef asReadOnly() const { FieldDef f = *this; f.writeBack = false; return f; }
    FieldDef asCalculated() const { FieldDef f = *this; f.calculated = true; f.writeBack = false; return f; }
    FieldDef withLabel(const QString &label, int width = 0) const;
    FieldDef withRange(qint64 min, qint64 max) const
    {
        FieldDef f = *this;
        f.hasRange = true;
        f.minValue = min;
        f.maxValue = max;
        return f;
    }

    // The definition a query column gives (type, width, decimals, table).
    static FieldDef fromColumn(const fb::Column &column);

    QString label() const { return displayLabel.isEmpty() ? name : displayLabel; }

    // The value as this field keeps it: text for String/Memo, qint64 for the
    // integers, fb::Decimal with `scale` decimals, double, QDate, ... An empty
    // text given to a non-text field becomes null. Throws Error (in Portuguese)
    // for a value that cannot be read as the field's type.
    fb::Value coerce(const fb::Value &value) const;
    // coerce, then the range rule: a number outside it throws Error.
    fb::Value accept(const fb::Value &value) const;
};

// The field rules a post applies; an empty text when the value passes.
// A missing required value gives exactly "Field '<NAME>' must have a value".
QString checkFieldRules(const FieldDef &def, const fb::Value &value);

// Splits "A;B" (blanks around names ignored) into names.
QStringList splitFieldNames(const QString &names);

// One field of the data set's current row (the row being edited while in edit
// or insert state). A small handle: copy it freely while the data set lives.
class Field
{
public:
    Field(DataSet &dataSet, int index) : m_ds(&dataSet), m_index(index) {}

    int index() const { return m_index; }
    const FieldDef &def() const;
    const QString &name() const { return def().name; }

    const fb::Value &value() const;
    [[nodiscard]] bool isNull() const { return value().isNull(); }
    QString asString() const { return value().toString(); }
    int asInteger() const { return value().toInt(); }
    qint64 asLargeInt() const { return value().toInt64(); }
    fb::Decimal asDecimal() const { return value().toDecimal(); }
    QDate asDate() const { return value().toDate(); }

    // Needs edit or insert state (or, for calculated fields, the calc-fields
    // handler). The value is converted to the field's type (FieldDef::coerce).
    void setValue(const fb::Value &value);
    void clear() { setValue(fb::Value()); }

private:
    DataSet *m_ds;
    int m_index;
};

} // namespace data
