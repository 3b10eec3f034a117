#pragma once

#include "Value.h"

#include <QString>

#include <vector>

namespace fb {

// The SQL type of a column or parameter as Firebird describes it.
enum class SqlType {
    Null, Boolean, SmallInt, Integer, BigInt, Float, Double,
    Date, Time, Timestamp, Char, VarChar, Blob
};

struct Column
{
    QString name;      // the field name (empty for expressions)
    QString alias;     // the column label the statement gives
    QString relation;  // the table it comes from, when it does
    SqlType type = SqlType::Null;
    int scale = 0;       // decimals of NUMERIC/DECIMAL (0 for plain integers)
    int length = 0;      // characters of CHAR/VARCHAR, bytes of other types
    int subType = 0;     // blob sub-type (1 = text)
    int charSet = 0;     // Firebird character-set id (1 = OCTETS: binary)
    bool nullable = true;

    [[nodiscard]] bool isExactNumeric() const { return scale > 0; }
    bool isText() const { return type == SqlType::Char || type == SqlType::VarChar
                                 || (type == SqlType::Blob && subType == 1); }
};

using Row = std::vector<Value>;

// A statement's whole result, fetched into memory so no cursor stays open.
struct Result
{
    std::vector<Column> columns;
    std::vector<Row> rows;
    qint64 rowsAffected = -1; // for INSERT/UPDATE/DELETE; -1 when not known

    // Column position by alias (then field name), case-insensitive; -1 when absent.
    int indexOf(const QString &name) const;
    const Value &value(std::size_t row, const QString &column) const;
};

} // namespace fb
