#include "DataPacket.h"

#include "DataSet.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <optional>

namespace data {

namespace {

const QString kDateFormat = QStringLiteral("yyyyMMdd");
const QString kDateTimeFormat = QStringLiteral("yyyyMMdd'T'hh:mm:sszzz");

// The data-set type of a packet field, which also says how its values are
// spelled in ROW attributes; nullopt for a type this program does not keep.
std::optional<FieldType> fieldTypeOf(const PacketField &f)
{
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
    const auto it = types.find(f.fieldType);
    return it == types.end() ? std::nullopt : std::optional(*it);
}

bool isFixedChar(const PacketField &f) { return f.subType == QLatin1String("FixedChar"); }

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
        return fb::Value(isFixedChar(f) ? rightTrimmedBlanks(text) : text);
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt: {
        const qint64 v = text.toLongLong(&ok);
        return ok ? std::optional(fb::Value(v)) : std::nullopt;
    }
    case FieldType::Float: {
        const double v = text.toDouble(&ok);
        return ok ? std::optional(fb::Value(v)) : std::nullopt;
    }
    case FieldType::Decimal: {
        const auto d = fb::Decimal::parse(text);
        return d ? std::optional(fb::Value(d->rescaled(f.decimals))) : std::nullopt;
    }
    case FieldType::Date: {
        const QDate d = QDate::fromString(text, kDateFormat);
        return d.isValid() ? std::optional(fb::Value(d)) : std::nullopt;
    }
    case FieldType::Timestamp: {
        // Parsed as local time, a midnight skipped by summer time is invalid
        // though its date and time are right; the value keeps just those.
        auto parsed = [](const QDateTime &dt) { return dt.date().isValid() && dt.time().isValid(); };
        QDateTime dt = QDateTime::fromString(text, kDateTimeFormat);
        if (!parsed(dt))
            dt = QDateTime::fromString(text, QStringLiteral("yyyyMMdd'T'hh:mm:ss"));
        return parsed(dt) ? std::optional(fb::Value(dt)) : std::nullopt;
    }
    case FieldType::Boolean:
        if (text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
            return fb::Value(true);
        if (text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
            return fb::Value(false);
        return std::nullopt;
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
    case FieldType::Float: return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case FieldType::Decimal: return v.toDecimal(f.decimals).toString(u'.');
    case FieldType::Date: return v.toDate().toString(kDateFormat);
    case FieldType::Timestamp: return v.toDateTime().toString(kDateTimeFormat);
    case FieldType::Boolean: return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default: return v.toString();
    }
}

// ---- reading ------------------------------------------------------------

QString decodeAs(const QByteArray &bytes, const QByteArray &encoding, const QString &fileName)
{
    QStringDecoder decoder(encoding.constData());
    if (!decoder.isValid())
        throw PacketError(QStringLiteral("O arquivo \"%1\" declara a codificação \"%2\", que não é conhecida.")
                              .arg(fileName, QString::fromLatin1(encoding)));
    QString text = decoder(bytes);
    if (decoder.hasError())
        throw PacketError(QStringLiteral("O arquivo \"%1\" contém bytes que não são da codificação %2.")
                              .arg(fileName, QString::fromLatin1(encoding)));
    return text;
}

QByteArray declaredEncoding(const QByteArray &bytes)
{
    if (!bytes.startsWith("<?xml"))
        return {};
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0)
        return {};
    static const QRegularExpression encodingAttr(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    const auto m = encodingAttr.match(QString::fromLatin1(bytes.left(end)));
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}

QString decodePacketText(const QByteArray &bytes, const QString &fileName)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodeAs(bytes.mid(3), "UTF-8", fileName);
    const QByteArray declared = declaredEncoding(bytes);
    if (!declared.isEmpty())
        return decodeAs(bytes, declared, fileName);
    // Files written without a declaration by the older platform are in the
    // Windows code page; text that is valid UTF-8 is taken as such.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return QStringDecoder("windows-1252")(bytes);
}

class PacketParser
{
public:
    PacketParser(const QString &text, const QString &fileName)
        : m_xml(text), m_fileName(fileName), m_isEmpty(text.trimmed().isEmpty())
    {
    }

    Packet parse()
    {
        if (m_isEmpty)
            fail(QStringLiteral("o arquivo está vazio"));
        if (!m_xml.readNextStartElement())
            fail(m_xml.errorString());
        if (m_xml.name() != QLatin1String("DATAPACKET"))
            fail(QStringLiteral("o elemento principal deveria ser DATAPACKET"));
        bool sawMetadata = false, sawRows = false;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("METADATA")) {
                readMetadata();
                sawMetadata = true;
            } else if (m_xml.name() == QLatin1String("ROWDATA")) {
                if (!sawMetadata)
                    fail(QStringLiteral("ROWDATA aparece antes de METADATA"));
                readRowData();
                sawRows = true;
            } else {
                m_xml.skipCurrentElement();
            }
        }
        while (!m_xml.atEnd())
            m_xml.readNext();
        if (m_xml.hasError())
            fail(m_xml.errorString());
        if (!sawMetadata || !sawRows)
            fail(QStringLiteral("faltam as seções METADATA e ROWDATA"));
        return std::move(m_packet);
    }

private:
    [[noreturn]] void fail(QString what) const
    {
        while (what.endsWith(u'.')) // the XML reader's own texts end with one
            what.chop(1);
        throw PacketError(QStringLiteral("O arquivo \"%1\" não é um pacote de dados XML válido (linha %2): %3.")
                              .arg(m_fileName, QString::number(m_xml.lineNumber()), what));
    }

    QString attribute(const char *name) const { return m_xml.attributes().value(QLatin1String(name)).toString(); }

    void readMetadata()
    {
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
        if (m_packet.fields.empty() && !m_xml.hasError())
            fail(QStringLiteral("METADATA não declara nenhum campo"));
    }

    void readField()
    {
        PacketField f;
        f.name = attribute("attrname");
        f.fieldType = attribute("fieldtype");
        f.subType = attribute("SUBTYPE");
        f.width = attribute("WIDTH").toInt();
        f.decimals = attribute("DECIMALS").toInt();
        f.required = attribute("required").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        if (f.name.isEmpty())
            fail(QStringLiteral("um FIELD não tem attrname"));
        if (m_index.contains(f.name))
            fail(QStringLiteral("o campo %1 está declarado duas vezes").arg(f.name));
        const auto type = fieldTypeOf(f);
        if (!type)
            fail(QStringLiteral("o campo %1 tem o tipo \"%2\"%3, que não é suportado")
                     .arg(f.name, f.fieldType,
                          f.subType.isEmpty() ? QString() : QStringLiteral(" (SUBTYPE \"%1\")").arg(f.subType)));
        if (f.fieldType == QLatin1String("string.uni"))
            f.width /= 2; // the width of a wide string is given in bytes
        m_index.insert(f.name, int(m_packet.fields.size()));
        m_types.push_back(*type);
        m_packet.fields.push_back(std::move(f));
    }

    void readRowData()
    {
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("ROW"))
                readRow();
            m_xml.skipCurrentElement();
        }
    }

    void readRow()
    {
        std::vector<fb::Value> row(m_packet.fields.size());
        for (const QXmlStreamAttribute &a : m_xml.attributes()) {
            const QString name = a.name().toString();
            if (name == QLatin1String("RowState")) {
                checkRowState(a.value().toString());
                continue;
            }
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
        if (!ok || (v != 0 && v != 4))
            fail(QStringLiteral("um ROW traz uma alteração pendente (RowState %1), que não pode ser lida").arg(state));
    }

    QXmlStreamReader m_xml;
    QString m_fileName;
    bool m_isEmpty;
    Packet m_packet;
    std::vector<FieldType> m_types;
    QHash<QString, int> m_index;
};

// ---- writing ------------------------------------------------------------

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
           || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// XML cannot carry control characters other than TAB, CR and LF; the writer
// would drop them silently, so such a value stops the save instead.
void checkXmlText(const QString &text, const QString &field, size_t rowNumber, const QString &fileName)
{
    for (char32_t c : text.toUcs4()) {
        if (!isXmlChar(c))
            throw PacketError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": o campo %2 da linha %3 "
                                             "contém o caractere de controle U+%4, que o XML não aceita.")
                                  .arg(fileName, field, QString::number(rowNumber),
                                       QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0'))));
    }
}

void writeField(QXmlStreamWriter &w, const PacketField &f)
{
    w.writeEmptyElement(QStringLiteral("FIELD"));
    w.writeAttribute(QStringLiteral("attrname"), f.name);
    w.writeAttribute(QStringLiteral("fieldtype"), f.fieldType);
    if (f.required)
        w.writeAttribute(QStringLiteral("required"), QStringLiteral("true"));
    if (!f.subType.isEmpty())
        w.writeAttribute(QStringLiteral("SUBTYPE"), f.subType);
    if (f.fieldType == QLatin1String("fixed"))
        w.writeAttribute(QStringLiteral("DECIMALS"), QString::number(f.decimals));
    if (f.width > 0)
        w.writeAttribute(QStringLiteral("WIDTH"), QString::number(f.width));
}

QByteArray packetBytes(const Packet &packet, const QString &fileName)
{
    std::vector<FieldType> types;
    for (const PacketField &f : packet.fields) {
        const auto type = fieldTypeOf(f);
        if (!type)
            throw PacketError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": o campo %2 tem o tipo "
                                             "\"%3\", que não é suportado.")
                                  .arg(fileName, f.name, f.fieldType));
        types.push_back(*type);
    }
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("DATAPACKET"));
    w.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    w.writeStartElement(QStringLiteral("METADATA"));
    w.writeStartElement(QStringLiteral("FIELDS"));
    for (const PacketField &f : packet.fields)
        writeField(w, f);
    w.writeEndElement();
    w.writeEmptyElement(QStringLiteral("PARAMS"));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("ROWDATA"));
    for (size_t r = 0; r < packet.rows.size(); ++r) {
        w.writeEmptyElement(QStringLiteral("ROW"));
        for (size_t c = 0; c < packet.fields.size() && c < packet.rows[r].size(); ++c) {
            const fb::Value &v = packet.rows[r][c];
            if (v.isNull())
                continue;
            const QString text = formatValue(types[c], packet.fields[c], v);
            checkXmlText(text, packet.fields[c].name, r + 1, fileName);
            w.writeAttribute(packet.fields[c].name, text);
        }
    }
    w.writeEndDocument();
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
        def.size = f.width;
        def.fixedChar = isFixedChar(f);
    }
    def.scale = def.type == FieldType::Decimal ? f.decimals : 0;
    def.required = f.required;
    return def;
}

PacketField packetFieldOf(const FieldDef &def, const QString &fileName)
{
    PacketField f;
    f.name = def.name;
    f.required = def.required;
    switch (def.type) {
    case FieldType::String:
        f.fieldType = QStringLiteral("string");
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
    return PacketParser(decodePacketText(bytes, fileName), fileName).parse();
}

Packet readPacketFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw PacketError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2.")
                              .arg(fileName, file.errorString()));
    return parsePacket(file.readAll(), fileName);
}

QByteArray packetBytes(const Packet &packet)
{
    return packetBytes(packet, QStringLiteral("pacote de dados"));
}

void writePacketFile(const Packet &packet, const QString &fileName)
{
    const QByteArray bytes = packetBytes(packet, fileName);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw PacketError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.")
                              .arg(fileName, file.errorString()));
}

void loadPacket(DataSet &dataSet, const QString &fileName)
{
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
    if (!dataSet.active())
        throw PacketError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": a tabela está fechada.")
                              .arg(fileName));
    if (dataSet.isEditing())
        dataSet.post();
    Packet packet;
    for (const FieldDef &def : dataSet.fieldDefs())
        packet.fields.push_back(packetFieldOf(def, fileName));
    packet.rows = dataSet.rows();
    writePacketFile(packet, fileName);
}

} // namespace data
