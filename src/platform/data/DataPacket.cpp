/*
 * Reads and writes XML data packets, a DATAPACKET holding METADATA field declarations and ROWDATA
 * rows, and moves them in and out of a DataSet. Reading decodes the bytes by their mark,
 * declaration or content, lets checkBounds scan the raw start tags before the XML reader runs,
 * then builds a Packet field by field and row by row. Writing checks the fields and every value
 * against the rules the reader keeps (fieldProblem, fieldTypeOf, parseValue, formatValue), so a
 * value the reader would not give back is refused before any file is touched. loadPacket and
 * savePacket map FieldDef to and from PacketField around these two paths.
 */
#include "DataPacket.h"

#include "DataSet.h"

#include "platform/fb/Codec.h"
#include "platform/fb/Error.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <limits>
#include <optional>

namespace data {

namespace {

// Dates are eight digits, year first; a timestamp adds 'T', the time and the milliseconds.
const QString kDateFormat = QStringLiteral("yyyyMMdd");
const QString kDateTimeFormat = QStringLiteral("yyyyMMdd'T'hh:mm:sszzz");

// The data-set type of a packet field, which also says how its values are
// spelled in ROW attributes; nullopt for a type this program does not keep.
std::optional<FieldType> fieldTypeOf(const PacketField &f)
{
    // Unsigned types go to the next wider signed type so their top values fit: ui2 to Integer, ui4
    // to BigInt, while ui1 fits SmallInt.
    static const QHash<QString, FieldType> types = {
        {QStringLiteral("string"), FieldType::String},    {QStringLiteral("string.uni"), FieldType::String},
        {QStringLiteral("i1"), FieldType::SmallInt},      {QStringLiteral("ui1"), FieldType::SmallInt},
        {QStringLiteral("i2"), FieldType::SmallInt},      {QStringLiteral("ui2"), FieldType::Integer},
        {QStringLiteral("i4"), FieldType::Integer},       {QStringLiteral("ui4"), FieldType::BigInt},
        {QStringLiteral("i8"), FieldType::BigInt},        {QStringLiteral("r8"), FieldType::Float},
        {QStringLiteral("fixed"), FieldType::Decimal},    {QStringLiteral("fixedFMT"), FieldType::Decimal},
        {QStringLiteral("date"), FieldType::Date},        {QStringLiteral("dateTime"), FieldType::Timestamp},
        {QStringLiteral("boolean"), FieldType::Boolean},
    };
    // Only text blobs (memos) are kept in packets here; their value is the text itself.
    if (f.fieldType == QLatin1String("bin.hex"))
        return f.subType == QLatin1String("Text") || f.subType == QLatin1String("WideText")
                   ? std::optional(FieldType::Memo) : std::nullopt;
    // Any other fieldtype, an empty one included, gives nullopt, which fieldProblem turns into the
    // "not supported" message both directions use.
    const auto it = types.find(f.fieldType);
    return it == types.end() ? std::nullopt : std::optional(*it);
}

bool isFixedChar(const PacketField &f) { return f.subType == QLatin1String("FixedChar"); }
bool isFixedPoint(const PacketField &f)
{
    return f.fieldType == QLatin1String("fixed") || f.fieldType == QLatin1String("fixedFMT");
}

// The values an integer type of the packet can spell.
std::pair<qint64, qint64> integerRange(const QString &fieldType)
{
    // Only the narrower types are bounded here; i8 and any other type fall to the full qint64
    // range, so their limit is what toLongLong accepts.
    static const QHash<QString, std::pair<qint64, qint64>> ranges = {
        {QStringLiteral("i1"), {-128, 127}},       {QStringLiteral("ui1"), {0, 255}},
        {QStringLiteral("i2"), {-32768, 32767}},   {QStringLiteral("ui2"), {0, 65535}},
        {QStringLiteral("i4"), {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()}},
        {QStringLiteral("ui4"), {0, std::numeric_limits<quint32>::max()}},
    };
    return ranges.value(fieldType, {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()});
}

// An XML name without a namespace prefix: what a ROW attribute can be called.
bool isXmlName(const QString &name)
{
    // The characters an XML name may start with; later characters may also be digits, '-', '.' and
    // the extra ranges in nameChar.
    auto startChar = [](char32_t c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= 0xC0 && c <= 0xD6)
               || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D)
               || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F)
               || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF)
               || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
    };
    auto nameChar = [&](char32_t c) {
        return startChar(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7
               || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
    };
    // Tested by code point, so a character outside the basic plane is one entry rather than two
    // surrogates.
    const QList<uint> chars = name.toUcs4();
    if (chars.isEmpty() || !startChar(chars.front()))
        return false;
    return std::all_of(chars.begin(), chars.end(), nameChar);
}

const QString kRowState = QStringLiteral("RowState");

// What is wrong with a field that the reader and the writer both refuse;
// empty when nothing is.
QString fieldProblem(const PacketField &f)
{
    // The checks run in this order and only the first problem is reported, so an empty name hides
    // a bad type on the same field.
    if (f.name.isEmpty())
        return QStringLiteral("um FIELD não tem attrname");
    if (f.name == kRowState)
        return QStringLiteral("o nome de campo %1 é reservado ao estado da linha").arg(kRowState);
    if (!fieldTypeOf(f))
        return QStringLiteral("o campo %1 tem o tipo \"%2\"%3, que não é suportado")
            .arg(f.name, f.fieldType,
                 f.subType.isEmpty() ? QString() : QStringLiteral(" (SUBTYPE \"%1\")").arg(f.subType));
    if (f.width < 0)
        return QStringLiteral("o campo %1 tem WIDTH %2, que é negativo").arg(f.name, QString::number(f.width));
    // DECIMALS must lie in 0..maxDecimals and be nonzero only for fixed or fixedFMT: an i4 field
    // with DECIMALS 2 is refused. The reader reads DECIMALS for those types alone, so the last
    // condition matters when writing.
    if (f.decimals < 0 || f.decimals > PacketLimits::maxDecimals || (f.decimals != 0 && !isFixedPoint(f)))
        return QStringLiteral("o campo %1 tem DECIMALS %2, fora da faixa de 0 a %3")
            .arg(f.name, QString::number(f.decimals), QString::number(PacketLimits::maxDecimals));
    return {};
}

// The key under which two names count as one: the data set and the look-ups
// find fields without regard to letter case.
QString caseKey(const QString &name) { return name.toUpper(); }

// Drops only trailing U+0020 spaces; leading spaces and other whitespace stay.
QString rightTrimmedBlanks(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    s.truncate(n);
    return s;
}

std::optional<fb::Value> parseValue(FieldType type, const PacketField &f, const QString &text)
{
    bool ok = true;
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        // A FixedChar value loses its trailing blanks, so "AB   " is read as "AB"; other text is
        // kept exactly.
        return fb::Value(isFixedChar(f) ? rightTrimmedBlanks(text) : text);
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt: {
        const qint64 v = text.toLongLong(&ok);
        // The number must also fit the packet type: "300" in a ui1 field parses but lies outside
        // 0..255 and gives nullopt.
        const auto [low, high] = integerRange(f.fieldType);
        return ok && v >= low && v <= high ? std::optional(fb::Value(v)) : std::nullopt;
    }
    case FieldType::Float: {
        const double v = text.toDouble(&ok);
        return ok ? std::optional(fb::Value(v)) : std::nullopt;
    }
    case FieldType::Decimal: {
        const auto d = fb::Decimal::parse(text);
        if (!d)
            return std::nullopt;
        try {
            // Rescaled to the field's DECIMALS before it is kept; an fb::Error from that step
            // refuses the value instead of escaping the reader.
            return fb::Value(d->rescaled(f.decimals));
        } catch (const fb::Error &) { // more digits than an exact number keeps
            return std::nullopt;
        }
    }
    case FieldType::Date: {
        const QDate d = QDate::fromString(text, kDateFormat);
        return d.isValid() ? std::optional(fb::Value(d)) : std::nullopt;
    }
    case FieldType::Timestamp: {
        // Parsed as local time, a midnight skipped by summer time is invalid
        // though its date and time are right; the value keeps just those.
        auto parsed = [](const QDateTime &dt) { return dt.date().isValid() && dt.time().isValid(); };
        // The format with milliseconds is tried first; text without them, such as a time written
        // as hh:mm:ss, falls back to the shorter format.
        QDateTime dt = QDateTime::fromString(text, kDateTimeFormat);
        if (!parsed(dt))
            dt = QDateTime::fromString(text, QStringLiteral("yyyyMMdd'T'hh:mm:ss"));
        return parsed(dt) ? std::optional(fb::Value(dt)) : std::nullopt;
    }
    case FieldType::Boolean:
        // TRUE and FALSE in any letter case; "1", "0" or "yes" give nullopt.
        if (text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
            return fb::Value(true);
        if (text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
            return fb::Value(false);
        return std::nullopt;
    // fieldTypeOf never yields Time or Blob, so these have no spelling and end in nullopt.
    case FieldType::Time:
    case FieldType::Blob: break;
    }
    return std::nullopt;
}

QString formatValue(FieldType type, const PacketField &f, const fb::Value &v)
{
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt: return QString::number(v.toInt64());
    // FloatingPointShortest writes the fewest digits that read back as the same double, which the
    // round trip in valueText relies on.
    case FieldType::Float: return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    // Formatted at the field's DECIMALS with '.' whatever the locale, the form parseValue reads
    // back.
    case FieldType::Decimal: return v.toDecimal(f.decimals).toString(u'.');
    case FieldType::Date: return v.toDate().toString(kDateFormat);
    case FieldType::Timestamp: {
        // By its parts: a local time skipped by summer time makes the whole
        // invalid, and it would be written as nothing.
        const QDateTime dt = v.toDateTime();
        return dt.date().toString(kDateFormat) + u'T' + dt.time().toString(QStringLiteral("hh:mm:sszzz"));
    }
    case FieldType::Boolean: return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    // Strings and memos are written as their text.
    default: return v.toString();
    }
}

// ---- reading ------------------------------------------------------------

// The names a declaration gives Windows-1252, which the program's own codec
// reads (any other goes to Qt's converters).
bool isWindows1252(const QByteArray &encoding)
{
    // Compared without regard to case, so "CP1252" matches too.
    for (const char *name : {"windows-1252", "cp1252", "x-cp1252"}) {
        if (encoding.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString decodeAs(const QByteArray &bytes, const QByteArray &encoding, const QString &fileName)
{
    if (isWindows1252(encoding))
        return fb::win1252::decode(bytes);
    // Stateless: a sequence cut short at the end is an error, not kept for more bytes.
    QStringDecoder decoder(encoding.constData(), QStringDecoder::Flag::Stateless);
    // An encoding name Qt does not know leaves the decoder invalid, and the file is refused
    // instead of being read as something else.
    if (!decoder.isValid())
        throw PacketError(QStringLiteral("O arquivo \"%1\" declara a codificação \"%2\", que não é conhecida.")
                              .arg(fileName, QString::fromLatin1(encoding)));
    QString text = decoder(bytes);
    // Any byte sequence invalid in the declared encoding refuses the whole file; no replacement
    // characters reach the data.
    if (decoder.hasError())
        throw PacketError(QStringLiteral("O arquivo \"%1\" contém bytes que não são da codificação %2.")
                              .arg(fileName, QString::fromLatin1(encoding)));
    return text;
}

QByteArray declaredEncoding(const QByteArray &bytes)
{
    // Only a declaration at the very first byte counts; its encoding attribute is searched just
    // between "<?xml" and the first "?>", read as Latin-1.
    if (!bytes.startsWith("<?xml"))
        return {};
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0)
        return {};
    static const QRegularExpression encodingAttr(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    const auto m = encodingAttr.match(QString::fromLatin1(bytes.left(end)));
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}

// The encoding is chosen in this order: byte-order mark, then the declared encoding, then UTF-8
// when every byte is valid UTF-8, then Windows-1252.
QString decodePacketText(const QByteArray &bytes, const QString &fileName)
{
    // A UTF-8 byte-order mark wins over any declaration: its three bytes are dropped and the rest
    // must be valid UTF-8.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodeAs(bytes.mid(3), "UTF-8", fileName);
    const QByteArray declared = declaredEncoding(bytes);
    if (!declared.isEmpty())
        return decodeAs(bytes, declared, fileName);
    // Files written without a declaration by the older platform are in the
    // Windows code page; text that is valid UTF-8 is taken as such.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return fb::win1252::decode(bytes);
}

// One parse per instance: parse moves m_packet out. m_text is kept beside the reader so
// checkBounds can scan the raw characters before the reader reads any.
class PacketParser
{
public:
    PacketParser(const QString &text, const QString &fileName)
        : m_text(text), m_xml(text), m_fileName(fileName), m_isEmpty(text.trimmed().isEmpty())
    {
    }

    // Throws PacketError at the first problem; nothing partial is returned.
    Packet parse()
    {
        // Whitespace alone counts as empty and gets this message instead of the XML reader's
        // error.
        if (m_isEmpty)
            fail(QStringLiteral("o arquivo está vazio"));
        checkBounds();
        if (!m_xml.readNextStartElement())
            fail(m_xml.errorString());
        if (m_xml.name() != QLatin1String("DATAPACKET"))
            fail(QStringLiteral("o elemento principal deveria ser DATAPACKET"));
        // METADATA must come once and before ROWDATA, ROWDATA once; any other child of DATAPACKET
        // is skipped unread.
        bool sawMetadata = false, sawRows = false;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("METADATA")) {
                // Fields declared after rows were read would leave those rows short.
                if (sawMetadata)
                    fail(QStringLiteral("a seção METADATA aparece mais de uma vez"));
                if (sawRows)
                    fail(QStringLiteral("METADATA aparece depois de ROWDATA"));
                readMetadata();
                sawMetadata = true;
            } else if (m_xml.name() == QLatin1String("ROWDATA")) {
                if (!sawMetadata)
                    fail(QStringLiteral("ROWDATA aparece antes de METADATA"));
                if (sawRows)
                    fail(QStringLiteral("a seção ROWDATA aparece mais de uma vez"));
                readRowData();
                sawRows = true;
            } else {
                m_xml.skipCurrentElement();
            }
        }
        // readNextStartElement stops at the end of DATAPACKET; reading on to the end of the
        // document turns malformed trailing content into an error too.
        while (!m_xml.atEnd())
            m_xml.readNext();
        if (m_xml.hasError())
            fail(m_xml.errorString());
        // A packet without a ROWDATA element is refused even with zero rows; an empty ROWDATA is
        // accepted.
        if (!sawMetadata || !sawRows)
            fail(QStringLiteral("faltam as seções METADATA e ROWDATA"));
        return std::move(m_packet);
    }

private:
    // fail reports the reader's current line; failAt takes a line of its own for checkBounds,
    // which runs before the reader has moved.
    [[noreturn]] void fail(const QString &what) const { failAt(m_xml.lineNumber(), what); }

    [[noreturn]] void failAt(qint64 line, QString what) const
    {
        while (what.endsWith(u'.')) // the XML reader's own texts end with one
            what.chop(1);
        // Every parse problem surfaces as this one PacketError, naming the file and the line.
        throw PacketError(QStringLiteral("O arquivo \"%1\" não é um pacote de dados XML válido (linha %2): %3.")
                              .arg(m_fileName, QString::number(line), what));
    }

    // Walks the start tags before the XML reader does, which takes time
    // growing with the square of an element's attributes: an element beyond
    // PacketLimits, or a document type declaration (which a packet never has
    // and which could define entities), stops the reading here.
    void checkBounds() const
    {
        const QStringView text(m_text);
        // Lines are counted from the start only when a failure is reported, so the scan itself
        // stays linear.
        auto lineAt = [&](qsizetype pos) { return qint64(text.left(pos).count(u'\n')) + 1; };
        qsizetype pos = 0;
        auto skipPast = [&](QLatin1StringView end) {
            const qsizetype found = text.indexOf(end, pos);
            // A missing terminator moves pos to the end, so an unclosed comment or CDATA ends the
            // scan and is left to the reader.
            pos = found < 0 ? text.size() : found + end.size();
        };
        // Comments, CDATA sections and processing instructions are jumped over whole, so a '=' or
        // '>' inside them is never counted.
        while ((pos = text.indexOf(u'<', pos)) >= 0) {
            const QStringView rest = text.mid(pos);
            if (rest.startsWith(QLatin1StringView("<!--"))) {
                skipPast(QLatin1StringView("-->"));
            } else if (rest.startsWith(QLatin1StringView("<![CDATA["))) {
                skipPast(QLatin1StringView("]]>"));
            } else if (rest.startsWith(QLatin1StringView("<?"))) {
                skipPast(QLatin1StringView("?>"));
            } else if (rest.startsWith(QLatin1StringView("<!"))) {
                failAt(lineAt(pos), QStringLiteral("um pacote de dados não tem declaração de tipo de documento (<!)"));
            } else {
                // A start or end tag: outside quoted values, one '=' per attribute.
                const qsizetype start = pos;
                int attributes = 0;
                QChar quote;
                // Inside quotes neither '=' nor '>' counts: <ROW A="x=y" B="1"> has two
                // attributes.
                for (++pos; pos < text.size(); ++pos) {
                    const QChar c = text[pos];
                    if (!quote.isNull()) {
                        if (c == quote)
                            quote = QChar();
                    } else if (c == u'"' || c == u'\'') {
                        quote = c;
                    } else if (c == u'=') {
                        ++attributes;
                    } else if (c == u'>') {
                        break;
                    }
                    // The length is checked at every character, so a tag with no closing '>' still
                    // fails once it passes elementChars.
                    if (pos - start >= PacketLimits::elementChars)
                        failAt(lineAt(start), QStringLiteral("um elemento passa de %1 caracteres")
                                                  .arg(PacketLimits::elementChars));
                }
                if (attributes > PacketLimits::attributesPerElement)
                    failAt(lineAt(start), QStringLiteral("um elemento tem %1 atributos, mais que os %2 aceitos")
                                              .arg(attributes).arg(PacketLimits::attributesPerElement));
            }
        }
    }

    // An absent attribute gives an empty string: fieldProblem reports that for attrname, and an
    // empty fieldtype is unsupported.
    QString attribute(const char *name) const { return m_xml.attributes().value(QLatin1String(name)).toString(); }

    // An attribute holding a whole number within [low, high]; 0 when absent.
    int numberAttribute(const char *name, const QString &field, int low, int high) const
    {
        // WIDTH="-1" or WIDTH="abc" fails with the field's name; an absent WIDTH is 0, which
        // writeField also leaves out.
        if (!m_xml.attributes().hasAttribute(QLatin1String(name)))
            return 0;
        const QString text = attribute(name);
        bool ok = false;
        const qint64 v = text.toLongLong(&ok);
        if (!ok || v < low || v > high)
            fail(QStringLiteral("o campo %1 tem %2 \"%3\", fora da faixa de %4 a %5")
                     .arg(field, QLatin1String(name), text, QString::number(low), QString::number(high)));
        return int(v);
    }

    void readMetadata()
    {
        // Inside FIELDS only FIELD elements are read; skipCurrentElement after each moves the
        // reader past its end tag whatever it held.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("FIELDS")) {
                m_xml.skipCurrentElement(); // PARAMS: nothing in it is used
                continue;
            }
            while (m_xml.readNextStartElement()) {
                if (m_xml.name() == QLatin1String("FIELD"))
                    readField();
                m_xml.skipCurrentElement();
            }
        }
        // The hasError test keeps a reader error, reported later by parse, from showing up as "no
        // field".
        if (m_packet.fields.empty() && !m_xml.hasError())
            fail(QStringLiteral("METADATA não declara nenhum campo"));
    }

    void readField()
    {
        // Checked before the field is added, so the count never passes PacketLimits::fields.
        if (m_packet.fields.size() >= std::size_t(PacketLimits::fields))
            fail(QStringLiteral("o arquivo declara mais de %1 campos").arg(PacketLimits::fields));
        PacketField f;
        f.name = attribute("attrname");
        f.fieldType = attribute("fieldtype");
        f.subType = attribute("SUBTYPE");
        f.width = numberAttribute("WIDTH", f.name, 0, std::numeric_limits<int>::max());
        // Only an exact number has decimals; other types ignore the attribute.
        if (isFixedPoint(f))
            f.decimals = numberAttribute("DECIMALS", f.name, 0, PacketLimits::maxDecimals);
        f.required = attribute("required").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        // The same check checkedFieldTypes applies before writing.
        if (const QString problem = fieldProblem(f); !problem.isEmpty())
            fail(problem);
        // Exact duplicates are reported first; then a case-only variant, such as Nome after NOME,
        // is refused with both names in the message.
        if (m_index.contains(f.name))
            fail(QStringLiteral("o campo %1 está declarado duas vezes").arg(f.name));
        const auto same = m_caseKeys.constFind(caseKey(f.name));
        if (same != m_caseKeys.cend())
            fail(QStringLiteral("os campos %1 e %2 diferem só em maiúsculas e minúsculas").arg(*same, f.name));
        m_caseKeys.insert(caseKey(f.name), f.name);
        m_index.insert(f.name, int(m_packet.fields.size()));
        // fieldProblem already refused any type fieldTypeOf does not know, so the optional here
        // holds a value.
        m_types.push_back(*fieldTypeOf(f));
        m_packet.fields.push_back(std::move(f));
    }

    void readRowData()
    {
        while (m_xml.readNextStartElement()) {
            // Only ROW elements become rows; skipCurrentElement then moves past the end of each,
            // and other elements are passed over.
            if (m_xml.name() == QLatin1String("ROW"))
                readRow();
            m_xml.skipCurrentElement();
        }
    }

    void readRow()
    {
        // One value per declared field; a field the ROW does not name keeps its
        // default-constructed fb::Value. The writer leaves out null values.
        std::vector<fb::Value> row(m_packet.fields.size());
        for (const QXmlStreamAttribute &a : m_xml.attributes()) {
            const QString name = a.name().toString();
            if (name == kRowState) {
                checkRowState(a.value().toString());
                continue;
            }
            // Attribute names match exactly; a case-only variant of a declared field counts as an
            // unknown attribute.
            const auto it = m_index.constFind(name);
            if (it == m_index.cend())
                fail(QStringLiteral("um ROW tem o atributo %1, que não é um campo declarado").arg(name));
            const PacketField &f = m_packet.fields[*it];
            auto v = parseValue(m_types[*it], f, a.value().toString());
            if (!v)
                fail(QStringLiteral("o valor \"%1\" do campo %2 não é do tipo %3")
                         .arg(a.value().toString(), f.name, f.fieldType));
            row[*it] = std::move(*v);
        }
        m_packet.rows.push_back(std::move(row));
    }

    // A row appended before the packet was saved carries RowState 4 and is an
    // ordinary row. Originals, modifications and deletions of a change log
    // would need the log to be replayed; rather than show them as plain rows
    // (duplicates, deleted rows back again) the file is refused.
    void checkRowState(const QString &state) const
    {
        bool ok = false;
        const int v = state.toInt(&ok);
        // "0" and "4" pass; "1", "8" or "x" stop the read.
        if (!ok || (v != 0 && v != 4))
            fail(QStringLiteral("um ROW traz uma alteração pendente (RowState %1), que não pode ser lida").arg(state));
    }

    QString m_text;
    QXmlStreamReader m_xml;
    QString m_fileName;
    bool m_isEmpty;
    Packet m_packet;
    // m_types[i] and the positions in m_index refer to m_packet.fields[i]; readField grows all
    // three together.
    std::vector<FieldType> m_types;
    QHash<QString, int> m_index;
    QHash<QString, QString> m_caseKeys; // caseKey -> the name as declared
};

// ---- writing ------------------------------------------------------------

bool isXmlChar(char32_t c)
{
    // The characters an XML 1.0 document may contain.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
           || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

[[noreturn]] void notWritten(const QString &fileName, const QString &why)
{
    // Every writing problem is this PacketError naming the file; packetBytes builds the whole text
    // in memory first, so the error comes before any file is opened.
    throw PacketError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.").arg(fileName, why));
}

// The first character XML cannot carry (a control character other than TAB,
// CR and LF, or half of a surrogate pair). The writer would drop it, or the
// whole value, silently.
std::optional<char32_t> firstNonXmlChar(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A valid high-low pair is passed over as one character; a lone half of either kind is
        // returned as its code unit.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate() || !isXmlChar(c.unicode()))
            return c.unicode();
    }
    return std::nullopt;
}

void checkXmlText(const QString &text, const QString &what, const QString &fileName)
{
    // Shown as four upper-case hex digits: an ESC character gives U+001B.
    if (const auto c = firstNonXmlChar(text))
        notWritten(fileName, QStringLiteral("%1 contém o caractere U+%2, que o XML não aceita")
                                 .arg(what, QStringLiteral("%1").arg(uint(*c), 4, 16, QLatin1Char('0')).toUpper()));
}

// The field list as the reader will accept it, or PacketError.
std::vector<FieldType> checkedFieldTypes(const Packet &packet, const QString &fileName)
{
    // The reader's field checks plus the XML name and SUBTYPE text checks, in one pass; the first
    // failing field stops the write.
    if (packet.fields.empty())
        notWritten(fileName, QStringLiteral("a tabela não tem nenhum campo"));
    if (packet.fields.size() > std::size_t(PacketLimits::fields))
        notWritten(fileName, QStringLiteral("a tabela tem %1 campos, mais que os %2 que um pacote aceita")
                                 .arg(packet.fields.size()).arg(PacketLimits::fields));
    std::vector<FieldType> types;
    QHash<QString, QString> caseKeys;
    for (const PacketField &f : packet.fields) {
        if (const QString problem = fieldProblem(f); !problem.isEmpty())
            notWritten(fileName, problem);
        // The reader gets names from the XML parser, so only the writer has to test that a name
        // can be an attribute: "2A" or "Nome Cliente" are refused.
        if (!isXmlName(f.name))
            notWritten(fileName, QStringLiteral("o nome de campo \"%1\" não é um nome XML válido").arg(f.name));
        checkXmlText(f.subType, QStringLiteral("o SUBTYPE do campo %1").arg(f.name), fileName);
        const auto same = caseKeys.constFind(caseKey(f.name));
        if (same != caseKeys.cend())
            notWritten(fileName, QStringLiteral("os campos %1 e %2 diferem só em maiúsculas e minúsculas")
                                     .arg(*same, f.name));
        caseKeys.insert(caseKey(f.name), f.name);
        types.push_back(*fieldTypeOf(f));
    }
    return types;
}

// The text of a value as the file spells it; PacketError when the reader
// would not give the same value back (a number out of its type's range, a
// date the format cannot hold, a character XML cannot carry).
QString valueText(FieldType type, const PacketField &f, const fb::Value &v, size_t rowNumber,
                  const QString &fileName)
{
    const QString where = QStringLiteral("o campo %1 da linha %2").arg(f.name, QString::number(rowNumber));
    // Text goes out as it is after the character check; every other type takes the round trip
    // below.
    if (isTextType(type)) {
        const QString text = v.toString();
        checkXmlText(text, where, fileName);
        return text;
    }
    QString text;
    try {
        text = formatValue(type, f, v);
    } catch (const fb::Error &e) {
        notWritten(fileName, QStringLiteral("%1 não pode ser gravado como %2 (%3)").arg(where, f.fieldType, e.text()));
    }
    // The text must parse back and format to the same text: 300 in a ui1 field formats as "300",
    // parses to nullopt, and the write stops.
    const auto back = parseValue(type, f, text);
    if (!back || formatValue(type, f, *back) != text)
        notWritten(fileName, QStringLiteral("%1 tem o valor \"%2\", que o tipo %3 não guarda")
                                 .arg(where, text, f.fieldType));
    return text;
}

void writeField(QXmlStreamWriter &w, const PacketField &f)
{
    // DECIMALS is written for every fixed-point field, 0 included, and WIDTH only when positive,
    // since the reader takes an absent WIDTH as 0.
    w.writeEmptyElement(QStringLiteral("FIELD"));
    w.writeAttribute(QStringLiteral("attrname"), f.name);
    w.writeAttribute(QStringLiteral("fieldtype"), f.fieldType);
    if (f.required)
        w.writeAttribute(QStringLiteral("required"), QStringLiteral("true"));
    if (!f.subType.isEmpty())
        w.writeAttribute(QStringLiteral("SUBTYPE"), f.subType);
    if (isFixedPoint(f))
        w.writeAttribute(QStringLiteral("DECIMALS"), QString::number(f.decimals));
    if (f.width > 0)
        w.writeAttribute(QStringLiteral("WIDTH"), QString::number(f.width));
}

QByteArray packetBytes(const Packet &packet, const QString &fileName)
{
    const std::vector<FieldType> types = checkedFieldTypes(packet, fileName);
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    // The writer puts an element's bytes out as they come (its closing "/>"
    // waits for the next element), so what an element added is measured as
    // it is written; bytes are never fewer than the characters read back.
    auto checkSize = [&](qsizetype before, const QString &what) {
        // The bytes an element added, plus 2 for the "/>" the writer still holds, must stay within
        // elementChars, the limit checkBounds applies when reading.
        if (bytes.size() - before + 2 > PacketLimits::elementChars)
            notWritten(fileName, QStringLiteral("%1 passa de %2 caracteres, mais do que um pacote aceita")
                                     .arg(what, QString::number(PacketLimits::elementChars)));
    };
    // The second argument marks the document standalone.
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("DATAPACKET"));
    w.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    w.writeStartElement(QStringLiteral("METADATA"));
    w.writeStartElement(QStringLiteral("FIELDS"));
    for (const PacketField &f : packet.fields) {
        const qsizetype before = bytes.size();
        writeField(w, f);
        // The name is cut to 40 characters in the message, which may itself be about an overlong
        // declaration.
        checkSize(before, QStringLiteral("a declaração do campo %1").arg(f.name.left(40)));
    }
    w.writeEndElement();
    w.writeEmptyElement(QStringLiteral("PARAMS"));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("ROWDATA"));
    for (size_t r = 0; r < packet.rows.size(); ++r) {
        const std::vector<fb::Value> &row = packet.rows[r];
        // A short or long row stops the write with both counts in the message.
        if (row.size() != packet.fields.size())
            notWritten(fileName, QStringLiteral("a linha %1 tem %2 valores para %3 campos")
                                     .arg(r + 1).arg(row.size()).arg(packet.fields.size()));
        const qsizetype before = bytes.size();
        w.writeEmptyElement(QStringLiteral("ROW"));
        for (size_t c = 0; c < packet.fields.size(); ++c) {
            // Null values are left out of the ROW, so the reader finds no attribute for them.
            if (row[c].isNull())
                continue;
            w.writeAttribute(packet.fields[c].name, valueText(types[c], packet.fields[c], row[c], r + 1, fileName));
        }
        checkSize(before, QStringLiteral("a linha %1").arg(r + 1));
    }
    w.writeEndDocument();
    if (w.hasError())
        notWritten(fileName, QStringLiteral("o texto não pôde ser codificado em UTF-8"));
    return bytes;
}

// ---- data sets ------------------------------------------------------------

// Precision written for exact numbers; the data set keeps only their decimals,
// and Firebird's NUMERIC holds at most 18 digits.
constexpr int kFixedPrecision = 18;

// Only called for fields the reader accepted, so the type is known.
FieldDef fieldDefOf(const PacketField &f)
{
    FieldDef def(f.name, fieldTypeOf(f).value_or(FieldType::String));
    if (def.type == FieldType::String) {
        // A wide string's width counts bytes, two to a character.
        def.size = f.fieldType == QLatin1String("string.uni") ? f.width / 2 + f.width % 2 : f.width;
        def.fixedChar = isFixedChar(f);
    }
    // Only Decimal keeps a scale; every other type gets 0 whatever DECIMALS said.
    def.scale = def.type == FieldType::Decimal ? f.decimals : 0;
    def.required = f.required;
    return def;
}

// The reverse of fieldDefOf: each data-set type gets a packet type that fieldTypeOf reads back as
// the same type, e.g. Memo becomes bin.hex with SUBTYPE Text.
PacketField packetFieldOf(const FieldDef &def, const QString &fileName)
{
    PacketField f;
    f.name = def.name;
    f.required = def.required;
    switch (def.type) {
    case FieldType::String:
        f.fieldType = QStringLiteral("string");
        // A plain string's WIDTH counts characters, which fieldDefOf reads back unchanged as the
        // size.
        f.width = def.size;
        if (def.fixedChar)
            f.subType = QStringLiteral("FixedChar");
        break;
    case FieldType::Memo:
        f.fieldType = QStringLiteral("bin.hex");
        f.subType = QStringLiteral("Text");
        break;
    case FieldType::SmallInt: f.fieldType = QStringLiteral("i2"); break;
    case FieldType::Integer: f.fieldType = QStringLiteral("i4"); break;
    case FieldType::BigInt: f.fieldType = QStringLiteral("i8"); break;
    case FieldType::Decimal:
        f.fieldType = QStringLiteral("fixed");
        f.decimals = def.scale;
        f.width = kFixedPrecision;
        break;
    case FieldType::Float: f.fieldType = QStringLiteral("r8"); break;
    case FieldType::Boolean: f.fieldType = QStringLiteral("boolean"); break;
    case FieldType::Date: f.fieldType = QStringLiteral("date"); break;
    case FieldType::Timestamp: f.fieldType = QStringLiteral("dateTime"); break;
    case FieldType::Time:
    // These have no packet type, so saving a data set with such a field fails before any file is
    // touched.
    case FieldType::Blob:
        throw PacketError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": o campo %2 é de um tipo "
                                         "que o pacote de dados XML não guarda.")
                              .arg(fileName, def.name));
    }
    return f;
}

} // namespace

Packet parsePacket(const QByteArray &bytes, const QString &fileName)
{
    // Bytes become text, then a Packet; any decoding or parsing problem is a PacketError.
    return PacketParser(decodePacketText(bytes, fileName), fileName).parse();
}

Packet readPacketFile(const QString &fileName)
{
    QFile file(fileName);
    // An open failure also becomes a PacketError, with Qt's error text.
    if (!file.open(QIODevice::ReadOnly))
        throw PacketError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2.")
                              .arg(fileName, file.errorString()));
    return parsePacket(file.readAll(), fileName);
}

QByteArray packetBytes(const Packet &packet)
{
    // Without a file, messages name the packet itself.
    return packetBytes(packet, QStringLiteral("pacote de dados"));
}

void writePacketFile(const Packet &packet, const QString &fileName)
{
    const QByteArray bytes = packetBytes(packet, fileName);
    // QSaveFile writes to a temporary file and replaces fileName only on commit, so any failure
    // leaves the old file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw PacketError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.")
                              .arg(fileName, file.errorString()));
}

void loadPacket(DataSet &dataSet, const QString &fileName)
{
    // The file is read and checked in full before the data set is closed, so a bad file leaves the
    // data set as it was.
    Packet packet = readPacketFile(fileName);
    std::vector<FieldDef> defs;
    for (const PacketField &f : packet.fields)
        defs.push_back(fieldDefOf(f));
    dataSet.close();
    dataSet.setFieldDefs(std::move(defs));
    dataSet.loadRows(std::move(packet.rows));
}

void savePacket(DataSet &dataSet, const QString &fileName)
{
    // A closed data set is refused with its own message before any field is mapped.
    if (!dataSet.active())
        throw PacketError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": a tabela está fechada.")
                              .arg(fileName));
    // A row still being edited is posted first, so its current values go into the file.
    if (dataSet.isEditing())
        dataSet.post();
    Packet packet;
    for (const FieldDef &def : dataSet.fieldDefs())
        packet.fields.push_back(packetFieldOf(def, fileName));
    packet.rows = dataSet.rows();
    writePacketFile(packet, fileName);
}

} // namespace data
