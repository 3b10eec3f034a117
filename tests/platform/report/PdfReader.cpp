/*
 * Reads back PDF files produced during tests. objects() splits the file into numbered indirect
 * objects and inflates Flate streams with zlib. read() follows the trailer's Root to the Pages
 * tree, and collectPages walks its Kids depth-first in listed order, passing MediaBox down. For
 * each leaf page, pageText decodes the Contents stream with glyph maps built by pageFonts and
 * toUnicode. Text comes only from hex-string Tj runs, and each ET ends a line. Everything is found
 * by regular expressions and byte searches over the raw file.
 */
#include "PdfReader.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <zlib.h>

namespace testpdf {
namespace {

// dict holds the bytes before "stream", or the whole body when the object has no stream. stream
// holds the data, already inflated when the dict names FlateDecode.
struct Object {
    QByteArray dict;
    QByteArray stream;
};

// Runs zlib in 64 KiB steps, appending each step's output, until inflate returns anything but
// Z_OK. That is stream end or an error, and after an error the output produced so far is returned.
// A failed init gives an empty result.
QByteArray inflate(const QByteArray &data)
{
    QByteArray out;
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return out;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    z.avail_in = uInt(data.size());
    char buffer[65536];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef *>(buffer);
        z.avail_out = sizeof buffer;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
    }
    inflateEnd(&z);
    return out;
}

QHash<int, Object> objects(const QByteArray &file)
{
    QHash<int, Object> all;
    // Only generation-0 objects are matched. Matching on the Latin-1 conversion keeps character
    // offsets equal to byte offsets, so capturedEnd can index the QByteArray.
    static const QRegularExpression start(QStringLiteral("(\\d+) 0 obj\\b"));
    const QString latin = QString::fromLatin1(file);
    for (auto it = start.globalMatch(latin); it.hasNext();) {
        const auto m = it.next();
        const qsizetype begin = m.capturedEnd();
        const qsizetype end = file.indexOf("endobj", begin);
        // A header without a following "endobj" ends the whole scan.
        if (end < 0)
            break;
        QByteArray body = file.mid(begin, end - begin);
        Object o;
        const qsizetype s = body.indexOf("stream");
        if (s >= 0 && body.indexOf("endstream") > s) {
            o.dict = body.left(s);
            // Skips the 6-byte "stream" keyword, then one CR and/or LF, where the stream data
            // begins.
            qsizetype dataStart = s + 6;
            if (body.at(dataStart) == '\r')
                ++dataStart;
            if (body.at(dataStart) == '\n')
                ++dataStart;
            // The data runs to the body's last "endstream", so an end-of-line before it stays in
            // the data.
            QByteArray data = body.mid(dataStart, body.lastIndexOf("endstream") - dataStart);
            o.stream = o.dict.contains("/FlateDecode") ? inflate(data) : data;
        } else {
            o.dict = body;
        }
        // A later object with the same number replaces an earlier one.
        all.insert(m.captured(1).toInt(), o);
    }
    return all;
}

// Returns N from "/Key N 0 R", or -1 when absent. The callers' all.value(-1) then yields an empty
// Object.
int reference(const QByteArray &dict, const char *key)
{
    const QRegularExpression re(QStringLiteral("/%1\\s+(\\d+) 0 R").arg(QLatin1String(key)));
    const auto m = re.match(QString::fromLatin1(dict));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Worked value: [0 0 595 842] gives 595 × 842. Without a MediaBox the result is an invalid QSizeF,
// which collectPages treats as "use the parent's".
QSizeF mediaBox(const QByteArray &dict)
{
    static const QRegularExpression re(QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)"));
    const auto m = re.match(QString::fromLatin1(dict));
    if (!m.hasMatch())
        return {};
    return QSizeF(m.captured(3).toDouble() - m.captured(1).toDouble(), m.captured(4).toDouble() - m.captured(2).toDouble());
}

QString fromHex(const QString &hex)
{
    QString s;
    // Each four hex digits form one UTF-16 unit, so "00410042" gives "AB". A trailing group
    // shorter than four digits is dropped.
    for (qsizetype i = 0; i + 4 <= hex.size(); i += 4) {
        const QChar c(char16_t(hex.mid(i, 4).toUInt(nullptr, 16)));
        s += c == QLatin1Char('\t') ? QChar(u' ') : c;   // Qt maps the blank glyph to TAB
    }
    return s;
}

QStringList sections(const QString &cmap, const QString &begin, const QString &end)
{
    QStringList found;
    for (qsizetype at = cmap.indexOf(begin); at >= 0; at = cmap.indexOf(begin, at + 1)) {
        const qsizetype stop = cmap.indexOf(end, at);
        found << cmap.mid(at + begin.size(), stop - at - begin.size());
    }
    return found;
}

// Glyph code -> text, from the bfchar and bfrange sections of a ToUnicode map.
QHash<uint, QString> toUnicode(const QByteArray &cmap)
{
    QHash<uint, QString> map;
    const QString text = QString::fromLatin1(cmap);
    static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]+)>"));
    // A bfrange line "<from> <to> <dst>" maps each code g in the range to dst + (g - from). For
    // example, <0003> <0005> <0041> maps 3, 4 and 5 to A, B and C. With a '[' list, code g takes
    // the (g - from)th listed string instead.
    for (const QString &section : sections(text, QStringLiteral("beginbfrange"), QStringLiteral("endbfrange"))) {
        for (const QString &line : section.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            QStringList codes;
            for (auto it = hex.globalMatch(line); it.hasNext();)
                codes << it.next().captured(1);
            // Lines with fewer than three hex tokens are not range entries and are skipped.
            if (codes.size() < 3)
                continue;
            const uint from = codes[0].toUInt(nullptr, 16), to = codes[1].toUInt(nullptr, 16);
            for (uint g = from; g <= to; ++g) {
                const bool listed = line.contains(QLatin1Char('['));
                // In the non-list form the destination is offset, reformatted as four hex digits,
                // and decoded.
                map.insert(g, listed ? fromHex(codes.value(int(2 + g - from)))
                                     : fromHex(QStringLiteral("%1").arg(codes[2].toUInt(nullptr, 16) + g - from, 4, 16, QLatin1Char('0'))));
            }
        }
    }
    // bfchar entries are read after the ranges, so a code present in both keeps its bfchar text.
    for (const QString &section : sections(text, QStringLiteral("beginbfchar"), QStringLiteral("endbfchar"))) {
        for (const QString &line : section.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const auto m = QRegularExpression(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>")).match(line);
            if (m.hasMatch())
                map.insert(m.captured(1).toUInt(nullptr, 16), fromHex(m.captured(2)));
        }
    }
    return map;
}

using Fonts = QHash<QString, QHash<uint, QString>>;

Fonts pageFonts(const QHash<int, Object> &all, const QByteArray &pageDict)
{
    Fonts fonts;
    // Resources may be an indirect object or inline in the page dictionary.
    const int res = reference(pageDict, "Resources");
    const QByteArray resources = res >= 0 ? all.value(res).dict : pageDict;
    const qsizetype at = resources.indexOf("/Font");
    if (at < 0)
        return fonts;
    // The font dictionary is taken as the text from "/Font" to the first ">>" after it.
    const QByteArray fontDict = resources.mid(at, resources.indexOf(">>", at) - at);
    static const QRegularExpression entry(QStringLiteral("/(\\w+)\\s+(\\d+) 0 R"));
    for (auto it = entry.globalMatch(QString::fromLatin1(fontDict)); it.hasNext();) {
        const auto m = it.next();
        // A font without a ToUnicode entry resolves to an empty stream, so it gets an empty map.
        const int cmap = reference(all.value(m.captured(2).toInt()).dict, "ToUnicode");
        fonts.insert(m.captured(1), toUnicode(all.value(cmap).stream));
    }
    return fonts;
}

QString pageText(const QByteArray &content, const Fonts &fonts)
{
    // "/Name size Tf" selects a font, "<hex> Tj" shows glyph codes of four hex digits each, and
    // "ET" closes a text object and becomes a newline.
    static const QRegularExpression token(
        QStringLiteral("/(\\w+)\\s+[-\\d.]+\\s+Tf|<([0-9A-Fa-f]*)>\\s*Tj|\\bET\\b"));
    QString text;
    // The map stays empty until the first Tf, and a code missing from the current map prints as
    // "?".
    QHash<uint, QString> font;
    for (auto it = token.globalMatch(QString::fromLatin1(content)); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            font = fonts.value(m.captured(1));
        } else if (m.captured(0) == QLatin1String("ET")) {
            text += QLatin1Char('\n');
        } else {
            const QString hex = m.captured(2);
            for (qsizetype i = 0; i + 4 <= hex.size(); i += 4)
                text += font.value(hex.mid(i, 4).toUInt(nullptr, 16), QStringLiteral("?"));
        }
    }
    return text;
}

void collectPages(const QHash<int, Object> &all, int node, QSizeF inherited, Pdf &pdf)
{
    const QByteArray dict = all.value(node).dict;
    // A node's own MediaBox wins; otherwise the size passed down from its parent is used.
    const QSizeF box = mediaBox(dict).isValid() ? mediaBox(dict) : inherited;
    if (dict.contains("/Kids")) {
        const qsizetype at = dict.indexOf("/Kids");
        // The Kids list is the text from "/Kids" to the first ']'. Recursing in that order keeps
        // the pages in document order.
        const QByteArray kids = dict.mid(at, dict.indexOf(']', at) - at);
        static const QRegularExpression ref(QStringLiteral("(\\d+) 0 R"));
        for (auto it = ref.globalMatch(QString::fromLatin1(kids)); it.hasNext();)
            collectPages(all, it.next().captured(1).toInt(), box, pdf);
        return;
    }
    // Contents is read as a single stream reference. Without one, the page's text is empty.
    const QByteArray content = all.value(reference(dict, "Contents")).stream;
    pdf.pages.push_back({box, pageText(content, pageFonts(all, dict))});
}

QString title(const QByteArray &file)
{
    // Reads the first "/Title (" literal string, or returns an empty title when none exists.
    const qsizetype at = file.indexOf("/Title (");
    if (at < 0)
        return {};
    QByteArray raw;
    for (qsizetype i = at + 8; i < file.size() && file.at(i) != ')'; ++i)
        raw += file.at(i) == '\\' ? file.at(++i) : file.at(i);
    // A leading UTF-16 big-endian byte-order mark switches decoding to big-endian byte pairs;
    // otherwise the bytes are read as Latin-1.
    if (raw.startsWith("\xFE\xFF")) {
        QString s;
        for (qsizetype i = 2; i + 1 < raw.size(); i += 2)
            s += QChar(char16_t((uchar(raw.at(i)) << 8) | uchar(raw.at(i + 1))));
        return s;
    }
    return QString::fromLatin1(raw);
}

} // namespace

Pdf read(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened yields an empty Pdf.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray file = f.readAll();
    const auto all = objects(file);
    // The last "trailer" keyword in the file is the one searched for Root.
    const qsizetype trailer = file.lastIndexOf("trailer");
    const int root = reference(file.mid(trailer), "Root");
    Pdf pdf;
    pdf.title = title(file);
    collectPages(all, reference(all.value(root).dict, "Pages"), QSizeF(), pdf);
    return pdf;
}

} // namespace testpdf
