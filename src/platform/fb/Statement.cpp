/*
 * Prepares one SQL statement through the Firebird object interfaces and runs it, converting
 * between Value and the byte layout of Firebird messages. prepare reads the input and output
 * metadata once and turns it into Column descriptions and Slot offsets. Each run orders the
 * caller's values and builds a send message whose types follow the values' own kinds. It packs the
 * values into a buffer, then either executes once or opens a cursor and decodes each fetched row.
 * Text travels as Windows-1252 and is refused when a character has no byte; blobs are written
 * before the statement runs and read while a row is decoded, both in the run's transaction.
 */
#include "Statement.h"

#include "Attachment.h"
#include "Client.h"
#include "Codec.h"
#include "Status.h"
#include "Transaction.h"

#include <cstring>
#include <optional>

using namespace Firebird;

namespace fb {

namespace {

// Character-set ids: a column in OCTETS is read and sent as raw bytes, and text parameters are
// declared in the set that matches the win1252 codec used for their bytes.
constexpr int CharSetOctets = 1;
constexpr int CharSetWin1252 = 53;

// Firebird counts days from 17 November 1858, Julian day 2400001.
constexpr qint64 FirebirdEpochJulianDay = 2400001;

// The low bit of a Firebird type code is its nullable flag; it is masked off so that both forms
// map alike, and any code not listed becomes Null.
SqlType sqlTypeOf(unsigned type)
{
    switch (type & ~1u) {
    case SQL_BOOLEAN: return SqlType::Boolean;
    case SQL_SHORT: return SqlType::SmallInt;
    case SQL_LONG: return SqlType::Integer;
    case SQL_INT64: return SqlType::BigInt;
    case SQL_FLOAT: return SqlType::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return SqlType::Double;
    case SQL_TYPE_DATE: return SqlType::Date;
    case SQL_TYPE_TIME: return SqlType::Time;
    case SQL_TIMESTAMP: return SqlType::Timestamp;
    case SQL_TEXT: return SqlType::Char;
    case SQL_VARYING: return SqlType::VarChar;
    case SQL_BLOB: return SqlType::Blob;
    default: return SqlType::Null;
    }
}

// Turns a CHAR/VARCHAR byte length into characters: a length of 40 bytes in set 4 gives 10. Every
// other set counts one byte per character.
int bytesPerChar(int charSet)
{
    switch (charSet) {
    case 3: return 3;  // UNICODE_FSS
    case 4: return 4;  // UTF8
    default: return 1;
    }
}

// One parameter or column of a message: where its value and null flag sit.
struct Slot
{
    // The nullable bit is stripped so the type compares directly with the SQL_* codes.
    unsigned type = 0; // without the nullable bit
    int subType = 0;
    // Firebird's own sign: negative for decimals, -2 for two decimal places.
    int scale = 0;
    unsigned length = 0;
    int charSet = 0;
    // Byte positions, within the message buffer, of the value and of its 16-bit null flag.
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

// How one parameter of the send message is declared; the list of these for an execution decides
// whether the cached message can be reused.
struct SendType
{
    unsigned type = 0;
    unsigned length = 0;
    int scale = 0;
    int charSet = 0;
    bool operator==(const SendType &) const = default;
};

// Reads the raw byte layout of each item and keeps Firebird's negative scale, whereas columnsOf
// gives the caller-facing view of the same metadata.
std::vector<Slot> slotsOf(IUtil *util, IStatus *status, IMessageMetadata *meta)
{
    return detail::guarded(util, status, [&](auto *st) {
        std::vector<Slot> out(meta->getCount(st));
        for (unsigned i = 0; i < out.size(); ++i) {
            Slot &s = out[i];
            s.type = meta->getType(st, i) & ~1u;
            s.subType = meta->getSubType(st, i);
            s.scale = meta->getScale(st, i);
            s.length = meta->getLength(st, i);
            s.charSet = int(meta->getCharSet(st, i));
            s.offset = meta->getOffset(st, i);
            s.nullOffset = meta->getNullOffset(st, i);
        }
        return out;
    });
}

// Describes each item for callers: names are decoded from Windows-1252, the scale is made
// positive, and text lengths are turned from bytes into characters.
std::vector<Column> columnsOf(IUtil *util, IStatus *status, IMessageMetadata *meta)
{
    return detail::guarded(util, status, [&](auto *st) {
        std::vector<Column> columns(meta->getCount(st));
        for (unsigned i = 0; i < columns.size(); ++i) {
            Column &c = columns[i];
            c.name = win1252::decode(QByteArray(meta->getField(st, i)));
            c.alias = win1252::decode(QByteArray(meta->getAlias(st, i)));
            c.relation = win1252::decode(QByteArray(meta->getRelation(st, i)));
            const unsigned type = meta->getType(st, i);
            c.type = sqlTypeOf(type);
            // Firebird reports the scale as negative; Column holds the number of decimals, so a
            // column with two decimal places gives 2 and isExactNumeric is true.
            c.scale = -meta->getScale(st, i);
            c.subType = meta->getSubType(st, i);
            c.charSet = int(meta->getCharSet(st, i));
            c.nullable = meta->isNullable(st, i);
            const int bytes = int(meta->getLength(st, i));
            // Only CHAR and VARCHAR are measured in characters; every other type keeps its length
            // in bytes.
            c.length = (c.type == SqlType::Char || c.type == SqlType::VarChar)
                           ? bytes / bytesPerChar(c.charSet) : bytes;
        }
        return columns;
    });
}

// Replaces ":NAME" outside quotes and comments by "?" and collects the names.
QString mapNamedParameters(const QString &sql, std::vector<QString> &names)
{
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    // A name must start with a letter or an underscore, so ":1" stays as written; the characters
    // after it may also be digits or "$".
    auto isIdentStart = [](QChar c) { return c.isLetter() || c == u'_'; };
    auto isIdent = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        // Quoted texts and quoted identifiers are copied unchanged up to their closing quote, or
        // to the end when unclosed; a doubled quote reads as two quoted texts back to back, which
        // keeps the copy in step.
        if (c == u'\'' || c == u'"') {
            const qsizetype end = sql.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? n : end + 1;
            out += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? n : end;
            out += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            out += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == u':' && i + 1 < n && isIdentStart(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isIdent(sql[j]))
                ++j;
            names.push_back(sql.mid(i + 1, j - i - 1));
            out += u'?';
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// The first character of `text` the code page has no byte for.
QString firstUnmappable(const QString &text)
{
    // Walks by character, not by UTF-16 unit, so a character outside the Basic Multilingual Plane
    // is tested and reported whole, never as half of a surrogate pair.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        bool exact = true;
        // Each character is encoded on its own only to learn whether it maps.
        win1252::encode(character, &exact);
        if (!exact)
            return character;
        i += pair ? 1 : 0;
    }
    return QString();
}

// The bytes a text parameter sends. A character the code page has no byte
// for would be stored as "?", and what was typed lost without a word: the
// statement is refused instead, naming the character, and the caller keeps
// the text to mend it.
QByteArray textBytes(const Value &v)
{
    // Bytes values are sent as they are; only text passes through the code page.
    if (v.kind() == Value::Kind::Bytes)
        return v.toBytes();
    const QString text = v.toString();
    bool exact = true;
    QByteArray bytes = win1252::encode(text, &exact);
    if (!exact) {
        // The quoted text is cut to 60 characters plus "..." so a long value still gives a
        // readable message; the offending character is named in full.
        const QString shown = text.size() > 60 ? text.left(60) + QStringLiteral("...") : text;
        throw Error(QStringLiteral("O texto \"%1\" tem o caractere \"%2\", que o banco de dados não guarda "
                                   "(ele só guarda os caracteres do Windows-1252). Troque-o por outro e tente de novo.")
                        .arg(shown, firstUnmappable(text)));
    }
    return bytes;
}

} // namespace

// Holds the prepared statement, its metadata and the send message cached between executions; every
// call uses the attachment's util and status.
struct Statement::Impl
{
    Attachment &att;
    IUtil *util;
    IStatus *status;
    detail::Owned<IStatement> stmt;
    detail::Owned<IMessageMetadata> inMeta;
    detail::Owned<IMessageMetadata> outMeta;
    std::vector<Column> inputs, outputs;
    std::vector<Slot> inSlots, outSlots;
    // Parameter names in the order their markers appear; filled only when named parameters are
    // mapped.
    std::vector<QString> names;
    // The statement type Firebird reports at prepare; isSelectType and isDdl read it.
    unsigned type = 0;

    // The message the bound values are sent in; rebuilt only when the kinds
    // or sizes of the values change from one execution to the next.
    detail::Owned<IMessageMetadata> sendMeta;
    std::vector<Slot> sendSlots;
    // The send types the cached sendMeta was built from, compared with those of each new
    // execution.
    std::vector<SendType> sendSignature;

    explicit Impl(Attachment &a)
        : att(a), util(a.client()->util()), status(a.status()) {}

    ~Impl()
    {
        // The messages go before the statement they describe.
        sendMeta.reset();
        inMeta.reset();
        outMeta.reset();
        detail::endQuietly(stmt, status, [](auto *statement, auto *st) { statement->free(st); });
    }

    template<class F> auto call(F &&f) { return detail::guarded(att, std::forward<F>(f)); }

    // Prepares in `tx`, or in a read-only transaction of its own: a
    // transaction started only to prepare costs a write of the database's
    // header page, as much as a small fetch.
    void prepare(const QString &sql, const StatementOptions &options, Transaction *tx)
    {
        // With named parameters the text sent is the mapped one with "?" markers, and names is
        // filled as it is mapped.
        const QString text = options.namedParameters ? mapNamedParameters(sql, names) : sql;
        // Encoded without the exactness check, so a character the code page lacks in the SQL text
        // itself goes as "?" and does not throw.
        const QByteArray bytes = win1252::encode(text);
        std::optional<Transaction> own;
        if (!tx)
            tx = &own.emplace(att, TransactionOptions{.readOnly = true});
        call([&](auto *st) {
            // Prepared in SQL dialect 3, with the metadata prefetched in the same call.
            stmt.reset(att.handle()->prepare(st, tx->handle(), unsigned(bytes.size()), bytes.constData(),
                                             3, IStatement::PREPARE_PREFETCH_METADATA));
            type = stmt->getType(st);
            inMeta.reset(stmt->getInputMetadata(st));
            outMeta.reset(stmt->getOutputMetadata(st));
        });
        // Committed only once the prepare has succeeded; when it throws, own is left to its
        // destructor.
        if (own)
            own->commit();
        // Columns serve callers and Slots serve the byte reading, both taken from the same
        // metadata.
        inputs = columnsOf(util, status, inMeta.get());
        outputs = columnsOf(util, status, outMeta.get());
        inSlots = slotsOf(util, status, inMeta.get());
        outSlots = slotsOf(util, status, outMeta.get());
    }

    std::vector<const Value *> orderedValues(const Params &params) const;
    static SendType sendTypeOf(const Value &v, const Slot &declared);
    std::vector<unsigned char> bind(const std::vector<const Value *> &values, Transaction &tx);
    void prepareSendMessage(const std::vector<const Value *> &values);
    Row readRow(const unsigned char *buffer, Transaction &tx);
    Value readBlob(const ISC_QUAD &id, int subType, Transaction &tx);
    ISC_QUAD writeBlob(const QByteArray &bytes, Transaction &tx);
    Result run(const Params &params, Transaction &tx);
    bool isSelectType() const
    {
        return type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
    }
    // Opens the cursor and hands every row to `take` as it comes.
    void select(IMessageMetadata *send, const void *sendBuffer, Transaction &tx,
                const std::function<void(Row &&)> &take);
    void fetch(const Params &params, Transaction &tx, const std::function<void(const Row &)> &take);
};

std::vector<const Value *> Statement::Impl::orderedValues(const Params &params) const
{
    std::vector<const Value *> values;
    // Named values take precedence whenever any are set, and positional ones are then ignored.
    if (!params.named().empty()) {
        // A text prepared without mapping has no names, so named values for a statement with
        // parameters fail here; a statement with no parameters passes, since zero names match zero
        // inputs.
        if (names.size() != inputs.size())
            throw Error(QStringLiteral("O comando não usa parâmetros com nome."));
        for (const QString &name : names)
            values.push_back(&params.byName(name));
    } else {
        for (const Value &v : params.positional())
            values.push_back(&v);
    }
    // For ":A, :A" with one value set, values holds two pointers to it, matching two inputs.
    if (values.size() != inputs.size())
        throw Error(QStringLiteral("O comando espera %1 parâmetro(s) e recebeu %2.")
                        .arg(inputs.size()).arg(values.size()));
    return values;
}

// The message type a value is sent as: its own kind decides, so Firebird
// converts it to the parameter's declared type exactly as it would convert a
// typed literal. Nulls and blobs keep the declared type.
SendType Statement::Impl::sendTypeOf(const Value &v, const Slot &declared)
{
    // A blob parameter keeps its blob type whatever the value, because bind writes the value into
    // a new blob and sends only the blob's id.
    if (declared.type == SQL_BLOB || v.isNull())
        return {declared.type, declared.length, declared.scale, declared.charSet};
    switch (v.kind()) {
    case Value::Kind::Bool: return {SQL_BOOLEAN, 1};
    case Value::Kind::Int: return {SQL_INT64, 8};
    // A Decimal goes as a scaled 64-bit integer: 12.50 with scale 2 is declared with scale -2 and
    // sent as 1250.
    case Value::Kind::Decimal: return {SQL_INT64, 8, -v.toDecimal().scale()};
    case Value::Kind::Double: return {SQL_DOUBLE, 8};
    case Value::Kind::Date: return {SQL_TYPE_DATE, 4};
    case Value::Kind::Time: return {SQL_TYPE_TIME, 4};
    case Value::Kind::Timestamp: return {SQL_TIMESTAMP, 8};
    case Value::Kind::Text:
    case Value::Kind::Bytes: {
        const bool bytes = v.kind() == Value::Kind::Bytes;
        // Text is measured in UTF-16 units, which the codec turns into exactly as many bytes.
        const qsizetype needed = bytes ? v.toBytes().size() : v.toString().size();
        // Lengths grow in powers of two so repeated executions reuse the message.
        unsigned length = 32;
        while (length < needed && length < 32765)
            length *= 2;
        return {SQL_VARYING, std::min(length, 32765u), 0, bytes ? CharSetOctets : CharSetWin1252};
    }
    // Null was handled above; this case only completes the switch over every kind.
    case Value::Kind::Null: break;
    }
    return {declared.type, declared.length, declared.scale, declared.charSet};
}

void Statement::Impl::prepareSendMessage(const std::vector<const Value *> &values)
{
    std::vector<SendType> signature;
    for (std::size_t i = 0; i < values.size(); ++i)
        signature.push_back(sendTypeOf(*values[i], inSlots[i]));
    // The message is rebuilt only when some parameter's send type differs: a text growing from 30
    // to 40 characters moves from 32 to 64 and rebuilds, while one growing from 30 to 31
    // characters does not.
    if (sendMeta && signature == sendSignature)
        return;

    // The builder starts from the statement's own input metadata, so the number of parameters
    // matches; each parameter's type is then overridden.
    const detail::Owned<IMetadataBuilder> builder(call([&](auto *st) { return inMeta->getBuilder(st); }));
    call([&](auto *st) {
        for (unsigned i = 0; i < signature.size(); ++i) {
            const SendType &t = signature[i];
            // The nullable bit is set on every parameter, so any of them can be sent as null.
            builder->setType(st, i, t.type | 1);
            builder->setLength(st, i, t.length);
            builder->setScale(st, i, t.scale);
            if (t.type == SQL_VARYING || t.type == SQL_TEXT)
                builder->setCharSet(st, i, unsigned(t.charSet));
        }
        sendMeta.reset(builder->getMetadata(st));
    });
    // Offsets are read back from the built message, because its layout differs from the declared
    // one.
    sendSlots = slotsOf(util, status, sendMeta.get());
    sendSignature = std::move(signature);
}

std::vector<unsigned char> Statement::Impl::bind(const std::vector<const Value *> &values, Transaction &tx)
{
    prepareSendMessage(values);
    const unsigned size = call([&](auto *st) { return sendMeta->getMessageLength(st); });
    // Zero-filled, so padding and unused bytes have a defined value.
    std::vector<unsigned char> buffer(size, 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Value &v = *values[i];
        const Slot &s = sendSlots[i];
        unsigned char *p = buffer.data() + s.offset;
        // The flag is set to -1 for null and 0 otherwise; readRow treats any non-zero flag as
        // null.
        auto *isNull = reinterpret_cast<short *>(buffer.data() + s.nullOffset);
        *isNull = v.isNull() ? -1 : 0;
        if (v.isNull())
            continue;
        // The switch is on the send type, which follows the value's kind for everything except
        // blobs.
        switch (s.type) {
        case SQL_BLOB: {
            // The value, text or bytes, is first written into a new blob in the same transaction
            // and only its id goes into the message; text is refused if any character has no byte.
            const ISC_QUAD id = writeBlob(textBytes(v), tx);
            std::memcpy(p, &id, sizeof id);
            break;
        }
        case SQL_BOOLEAN: *p = v.toBool() ? 1 : 0; break;
        case SQL_INT64: {
            // Units at the message's scale; since sendTypeOf takes that scale from the Decimal
            // itself, 12.50 goes as 1250.
            const qint64 units = s.scale < 0 ? v.toDecimal(-s.scale).units() : v.toInt64();
            std::memcpy(p, &units, 8);
            break;
        }
        case SQL_DOUBLE: { const double d = v.toDouble(); std::memcpy(p, &d, 8); break; }
        case SQL_TYPE_DATE: {
            // Days since Firebird's epoch: 18 November 1858, Julian day 2400002, is sent as 1.
            const ISC_DATE d = ISC_DATE(v.toDate().toJulianDay() - FirebirdEpochJulianDay);
            std::memcpy(p, &d, 4);
            break;
        }
        case SQL_TYPE_TIME: {
            // The message counts time in tenths of a millisecond, so 00:00:01.5 is 1500 ms and is
            // sent as 15000.
            const ISC_TIME t = ISC_TIME(v.toTime().msecsSinceStartOfDay()) * 10;
            std::memcpy(p, &t, 4);
            break;
        }
        case SQL_TIMESTAMP: {
            // The date and the time are taken as the QDateTime holds them, in its own time spec.
            const QDateTime dt = v.toDateTime();
            const ISC_TIMESTAMP ts{ISC_DATE(dt.date().toJulianDay() - FirebirdEpochJulianDay),
                                   ISC_TIME(dt.time().msecsSinceStartOfDay()) * 10};
            std::memcpy(p, &ts, sizeof ts);
            break;
        }
        case SQL_VARYING: {
            const QByteArray bytes = textBytes(v);
            // Checked against the slot length, which sendTypeOf capped at 32765; the message names
            // the parameter by its 1-based position.
            if (unsigned(bytes.size()) > s.length)
                throw Error(QStringLiteral("Texto longo demais para o parâmetro %1 (%2 caracteres).")
                                .arg(i + 1).arg(bytes.size()));
            // A VARYING value is a 16-bit length followed by that many bytes.
            const unsigned short len = static_cast<unsigned short>(bytes.size());
            std::memcpy(p, &len, 2);
            std::memcpy(p + 2, bytes.constData(), len);
            break;
        }
        default:
            // A declared type kept for a non-null value can't happen: every
            // value kind has its own message type above.
            throw Error(QStringLiteral("Tipo de parâmetro não suportado."));
        }
    }
    return buffer;
}

ISC_QUAD Statement::Impl::writeBlob(const QByteArray &bytes, Transaction &tx)
{
    // The message carries the id that createBlob fills in here.
    ISC_QUAD id{};
    detail::Owned<IBlob> blob(
        call([&](auto *st) { return att.handle()->createBlob(st, tx.handle(), &id, 0, nullptr); }));
    call([&](auto *st) {
        // Written in segments of at most 32768 bytes: 70000 bytes go as 32768, 32768 and 4464. An
        // empty array writes no segment.
        for (qsizetype at = 0; at < bytes.size(); at += 32768) {
            const unsigned len = unsigned(std::min<qsizetype>(32768, bytes.size() - at));
            blob->putSegment(st, len, bytes.constData() + at);
        }
        blob->close(st);
    });
    // A successful close has already given the interface back, so the owner only forgets it.
    blob.ended();
    return id;
}

Value Statement::Impl::readBlob(const ISC_QUAD &id, int subType, Transaction &tx)
{
    // A copy, because openBlob takes a non-const id.
    ISC_QUAD blobId = id;
    detail::Owned<IBlob> blob(
        call([&](auto *st) { return att.handle()->openBlob(st, tx.handle(), &blobId, 0, nullptr); }));
    QByteArray bytes;
    call([&](auto *st) {
        // Read in 32 KiB chunks; RESULT_SEGMENT means a segment was longer than the chunk, and its
        // remainder comes with the next call.
        char chunk[32768];
        unsigned len = 0;
        for (;;) {
            const int r = blob->getSegment(st, sizeof chunk, chunk, &len);
            // Stops at the first result that is neither of these, such as the end of the blob.
            if (r != IStatus::RESULT_OK && r != IStatus::RESULT_SEGMENT)
                break;
            bytes.append(chunk, len);
        }
        blob->close(st);
    });
    blob.ended();
    // Sub-type 1 is text and is decoded from Windows-1252; every other sub-type comes back as
    // bytes.
    if (subType == 1)
        return Value(win1252::decode(bytes));
    return Value(bytes);
}

Row Statement::Impl::readRow(const unsigned char *buffer, Transaction &tx)
{
    // Every column starts as a default Value; a column whose null flag is set is skipped and stays
    // that way.
    Row row(outSlots.size());
    for (std::size_t i = 0; i < outSlots.size(); ++i) {
        const Slot &s = outSlots[i];
        if (*reinterpret_cast<const short *>(buffer + s.nullOffset))
            continue;
        const unsigned char *p = buffer + s.offset;
        auto read = [p](auto v) { std::memcpy(&v, p, sizeof v); return v; };
        // An integer with a scale becomes a Decimal: 12.34 with two decimals arrives as 1234 with
        // scale -2 and becomes Decimal(1234, 2). Without a scale it stays an integer.
        auto integer = [&s](qint64 units) { return s.scale < 0 ? Value(Decimal(units, -s.scale)) : Value(units); };
        switch (s.type) {
        case SQL_TEXT:
            // CHAR has a fixed width, so all s.length bytes are read, padding included; OCTETS
            // columns come back as bytes.
            row[i] = s.charSet == CharSetOctets ? Value(QByteArray(reinterpret_cast<const char *>(p), s.length))
                                                : Value(win1252::decode(reinterpret_cast<const char *>(p), s.length));
            break;
        case SQL_VARYING: {
            // The first two bytes hold the length, and the bytes follow them.
            const auto len = read(static_cast<unsigned short>(0));
            const char *data = reinterpret_cast<const char *>(p + 2);
            row[i] = s.charSet == CharSetOctets ? Value(QByteArray(data, len)) : Value(win1252::decode(data, len));
            break;
        }
        case SQL_SHORT: row[i] = integer(read(qint16(0))); break;
        case SQL_LONG: row[i] = integer(read(qint32(0))); break;
        case SQL_INT64: row[i] = integer(read(qint64(0))); break;
        // FLOAT is widened to double.
        case SQL_FLOAT: row[i] = Value(double(read(0.0f))); break;
        case SQL_DOUBLE:
        case SQL_D_FLOAT: row[i] = Value(read(0.0)); break;
        case SQL_BOOLEAN: row[i] = Value(*p != 0); break;
        case SQL_TYPE_DATE: row[i] = Value(QDate::fromJulianDay(read(ISC_DATE(0)) + FirebirdEpochJulianDay)); break;
        case SQL_TYPE_TIME: row[i] = Value(QTime::fromMSecsSinceStartOfDay(int(read(ISC_TIME(0)) / 10))); break;
        case SQL_TIMESTAMP: {
            // Read as UTC date-times; no zone conversion is applied to the stored value.
            const auto ts = read(ISC_TIMESTAMP{});
            row[i] = Value(QDateTime(QDate::fromJulianDay(ts.timestamp_date + FirebirdEpochJulianDay),
                                     QTime::fromMSecsSinceStartOfDay(int(ts.timestamp_time / 10)), Qt::UTC));
            break;
        }
        // Every blob column is opened and read row by row, in the same transaction as the fetch.
        case SQL_BLOB: row[i] = readBlob(read(ISC_QUAD{}), s.subType, tx); break;
        default: break; // SQL_NULL: stays null
        }
    }
    return row;
}

Result Statement::Impl::run(const Params &params, Transaction &tx)
{
    const auto values = orderedValues(params);
    const std::vector<unsigned char> in = bind(values, tx);
    // With no inputs no message is sent, even though bind still built an empty one.
    IMessageMetadata *send = inputs.empty() ? nullptr : sendMeta.get();
    const void *sendBuffer = inputs.empty() ? nullptr : in.data();

    Result result;
    result.columns = outputs;
    // A select is fetched whole into rows; any other statement executes once and may return a
    // single row of outputs, as EXECUTE PROCEDURE or RETURNING do.
    if (isSelectType()) {
        select(send, sendBuffer, tx, [&result](Row &&row) { result.rows.push_back(std::move(row)); });
    } else {
        const unsigned outSize = call([&](auto *st) { return outMeta->getMessageLength(st); });
        std::vector<unsigned char> out(outSize);
        call([&](auto *st) {
            stmt->execute(st, tx.handle(), send, const_cast<void *>(sendBuffer),
                          outputs.empty() ? nullptr : outMeta.get(), outputs.empty() ? nullptr : out.data());
            // rowsAffected is set only on this path, so for a select it keeps its -1.
            result.rowsAffected = qint64(stmt->getAffectedRecords(st));
        });
        if (!outputs.empty())
            result.rows.push_back(readRow(out.data(), tx));
    }
    return result;
}

void Statement::Impl::select(IMessageMetadata *send, const void *sendBuffer, Transaction &tx,
                             const std::function<void(Row &&)> &take)
{
    const unsigned outSize = call([&](auto *st) { return outMeta->getMessageLength(st); });
    std::vector<unsigned char> out(outSize);
    detail::Owned<IResultSet> rs(call([&](auto *st) {
        return stmt->openCursor(st, tx.handle(), send, const_cast<void *>(sendBuffer), outMeta.get(), 0);
    }));
    // An error while fetching is an error, never a shorter result.
    call([&](auto *st) {
        // The one buffer is reused for every row, so readRow copies each value out before the next
        // fetch; the loop ends at the first result other than RESULT_OK.
        while (rs->fetchNext(st, out.data()) == IStatus::RESULT_OK)
            take(readRow(out.data(), tx));
        rs->close(st);
    });
    // A successful close has already released the cursor.
    rs.ended();
}

void Statement::Impl::fetch(const Params &params, Transaction &tx, const std::function<void(const Row &)> &take)
{
    // Non-selects are refused before any value is bound, so no blob is written for them.
    if (!isSelectType())
        throw Error(QStringLiteral("Somente uma consulta entrega suas linhas uma a uma."));
    const auto values = orderedValues(params);
    const std::vector<unsigned char> in = bind(values, tx);
    IMessageMetadata *send = inputs.empty() ? nullptr : sendMeta.get();
    const void *sendBuffer = inputs.empty() ? nullptr : in.data();
    // Each row is handed over by const reference and dropped once take returns.
    select(send, sendBuffer, tx, [&take](Row &&row) { take(row); });
}

Statement::Statement(Attachment &attachment, const QString &sql, const StatementOptions &options)
    : d(std::make_unique<Impl>(attachment))
{
    // Prepared in a read-only transaction of its own.
    d->prepare(sql, options, nullptr);
}

Statement::Statement(Transaction &tx, const QString &sql, const StatementOptions &options)
    : d(std::make_unique<Impl>(tx.attachment()))
{
    // Prepared in the caller's transaction, so no other transaction is started.
    d->prepare(sql, options, &tx);
}

Statement::~Statement() = default;

Result Statement::execute(const Params &params, Transaction *tx)
{
    if (tx)
        return d->run(params, *tx);
    // The run gets a transaction of its own, committed only when the run returns; if it throws,
    // the transaction is left to its destructor.
    Transaction own(d->att);
    Result result = d->run(params, own);
    own.commit();
    return result;
}

const std::vector<Column> &Statement::inputs() const { return d->inputs; }
const std::vector<Column> &Statement::outputs() const { return d->outputs; }
const std::vector<QString> &Statement::parameterNames() const { return d->names; }

void Statement::fetch(const Params &params, Transaction &tx, const std::function<void(const Row &)> &take)
{
    d->fetch(params, tx, take);
}

// Told by the statement type Firebird reported at prepare; runScript commits after each such
// statement.
bool Statement::isDdl() const { return d->type == isc_info_sql_stmt_ddl; }

} // namespace fb
