#pragma once

// XML data packets: the file form in which client data sets keep themselves
// (the court's code tables, the export's error log). A packet is a field list
// (METADATA/FIELDS) and rows whose attributes are the values (ROWDATA/ROW); a
// missing attribute is a null value, an empty one an empty text.

#include "Field.h"

#include "platform/fb/Value.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace data {

class DataSet;

// One FIELD of a packet, as written in the file.
struct PacketField {
    QString name;          // attrname
    QString fieldType;     // "string", "i4", "i2", "i8", "r8", "fixed", "date", "dateTime", "boolean", "bin.hex"
    QString subType;       // "FixedChar" for fixed-width text, "Text" for a memo
    int width = 0;         // characters of a text (bytes of a "string.uni"); digits of a "fixed"
    int decimals = 0;      // "fixed" and "fixedFMT" only: 0 to 18
    bool required = false;
};

// What one packet may hold. Beyond it a file is refused before its XML is
// parsed, so a hostile file costs time in proportion to its size, and a
// packet this program writes always stays within it.
struct PacketLimits {
    static constexpr int fields = 1024;
    static constexpr int attributesPerElement = fields + 16; // a ROW's values and its RowState, with room
    static constexpr int elementChars = 1 << 20;              // one start tag, a ROW with all its values
    static constexpr int maxDecimals = 18;                    // an exact number keeps at most 18 digits
};

struct Packet {
    std::vector<PacketField> fields;
    std::vector<std::vector<fb::Value>> rows; // one value per field, in field order
};

// A packet that cannot be read or written. text() is the Portuguese message
// shown to the user; it names the file and, for a bad file, the line.
class PacketError : public Error
{
public:
    using Error::Error;
};

// Decodes the bytes of a packet file. A UTF-8 byte-order mark or an encoding
// declaration decides the encoding; without either the bytes are taken as
// UTF-8 when they are valid UTF-8 and as Windows-1252 otherwise, the way the
// older platform wrote its files. FixedChar values lose their trailing blanks.
// Every row has one value per field. A packet whose field list is not sound
// (see packetBytes) or that lies beyond PacketLimits is refused as a whole.
// fileName only goes into error messages.
Packet parsePacket(const QByteArray &bytes, const QString &fileName);
Packet readPacketFile(const QString &fileName);

// UTF-8 with the declaration; null values are left out of their ROW. What is
// written reads back identically: a packet that could not (a field name that
// is not an XML name, two names that differ only in letter case, a row that
// does not match the fields, a value its field type cannot spell, beyond
// PacketLimits) is refused with PacketError.
QByteArray packetBytes(const Packet &packet);
// Replaces the file only once the whole packet is written.
void writePacketFile(const Packet &packet, const QString &fileName);

// Loads a packet file into a data set: its fields become the data set's field
// definitions and its rows the rows, opened with an empty change log. A file
// that cannot be read leaves the data set as it was.
void loadPacket(DataSet &dataSet, const QString &fileName);
// Saves every field and the current rows (pending changes included, in the
// rows' natural order). A row being edited is posted first; a closed data set
// is refused rather than written as an empty table.
void savePacket(DataSet &dataSet, const QString &fileName);

} // namespace data
