#include "platform/ini/IniFile.h"

#include "platform/fb/Codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

// SimpleIni keeps the bytes as they are (no conversion); we decode them
// ourselves, with the program's one Windows-1252 codec, since SimpleIni's own
// converters know UTF-8 but not Windows-1252.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>


namespace ini {

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

Error readFailed(const QString &path, const QString &reason)
{
    return Error(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2.")
                     .arg(shown(path), reason));
}

Error notWritten(const QString &path, const QString &reason)
{
    return Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.\n"
                                "O arquivo não foi alterado.")
                     .arg(shown(path), reason));
}

} // namespace

QString resolveFileName(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || info.exists())
        return path;
    const QDir folder = info.absoluteDir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &name : names) {
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    }
    return path;
}

namespace {

// One line of the file as SimpleIni reads it, with where its parts lie in the
// bytes, so that a write can change one line and leave every other byte alone.
struct IniLine
{
    enum Kind { Blank, Comment, Section, Key, Ignored, OpenSection };
    Kind kind = Blank;
    qsizetype begin = 0;      // first byte of the line
    qsizetype end = 0;        // its line break (or the end of the data)
    qsizetype valueAt = 0;    // Key: just after its '='
    QByteArray name;          // Section or Key: as SimpleIni keeps it
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

QByteArray trimmedBlanks(const char *from, const char *to)
{
    while (from < to && isBlank(*from))
        ++from;
    while (to > from && isBlank(to[-1]))
        --to;
    return QByteArray(from, to - from);
}

// The lines of the data (after a UTF-8 BOM), classified the way SimpleIni's
// parser does: CR, LF and CR LF end lines; blanks lead nowhere; ';' and '#'
// start comments; "[name]" is a section whatever follows the ']'; "key=value"
// with a non-empty key; any other line is ignored.
std::vector<IniLine> scanLines(const QByteArray &data, qsizetype from)
{
    std::vector<IniLine> lines;
    const char *d = data.constData();
    qsizetype pos = from;
    while (pos < data.size()) {
        IniLine line;
        line.begin = pos;
        qsizetype end = pos;
        while (end < data.size() && d[end] != '\r' && d[end] != '\n')
            ++end;
        line.end = end;
        qsizetype p = pos;
        while (p < end && isBlank(d[p]))
            ++p;
        if (p == end) {
            line.kind = IniLine::Blank;
        } else if (d[p] == ';' || d[p] == '#') {
            line.kind = IniLine::Comment;
        } else if (d[p] == '[') {
            const qsizetype close = QByteArrayView(d + p, end - p).indexOf(']');
            line.kind = close < 0 ? IniLine::OpenSection : IniLine::Section;
            if (close >= 0)
                line.name = trimmedBlanks(d + p + 1, d + p + close);
        } else {
            const qsizetype equals = QByteArrayView(d + p, end - p).indexOf('=');
            if (equals <= 0) {
                line.kind = IniLine::Ignored;
            } else {
                line.kind = IniLine::Key;
                line.name = trimmedBlanks(d + p, d + p + equals);
                line.valueAt = p + equals + 1;
            }
        }
        lines.push_back(line);
        pos = end;
        if (pos < data.size())
            pos += d[pos] == '\r' && pos + 1 < data.size() && d[pos + 1] == '\n' ? 2 : 1;
    }
    return lines;
}

// Names match as SimpleIni matches them: ASCII letters without regard to case.
bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.size() == b.size() && qstrnicmp(a.constData(), a.size(), b.constData(), b.size()) == 0;
}

} // namespace

// The parsed file: SimpleIni with duplicate keys kept, for reading (the first
// one wins), and the bytes themselves, which a write changes in one place.
struct IniFile::Document
{
    CSimpleIniA ini{false, /*multiKey*/ true, /*multiLine*/ false};
    QByteArray data;
    bool utf8 = false;   // the file started with a UTF-8 BOM
    bool crlf = true;    // line ends to write; a new file gets Windows ones

    static std::unique_ptr<Document> load(const QString &path);
    static std::unique_ptr<Document> fromBytes(const QString &path, QByteArray bytes);

    QString decode(const char *stored) const;
    // The text in the file's encoding; *ok is false when a character has no
    // byte there.
    QByteArray encode(const QString &text, bool *ok = nullptr) const;
    // What keeps a write from changing just its key: empty when nothing does.
    QString unfaithful(const std::vector<IniLine> &lines) const;
    // The bytes with the key set, everything else as it was.
    QByteArray withValue(const QString &path, const QString &section, const QString &key,
                         const QString &value) const;
};

std::unique_ptr<IniFile::Document> IniFile::Document::load(const QString &path)
{
    if (!QFileInfo::exists(path))
        return fromBytes(path, QByteArray());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw readFailed(path, file.errorString());
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw readFailed(path, file.errorString());
    return fromBytes(path, std::move(data));
}

std::unique_ptr<IniFile::Document> IniFile::Document::fromBytes(const QString &path, QByteArray bytes)
{
    auto doc = std::make_unique<Document>();
    doc->ini.SetSpaces(false);
    doc->data = std::move(bytes);
    doc->utf8 = doc->data.startsWith("\xEF\xBB\xBF");
    doc->crlf = doc->data.contains("\r\n") || !doc->data.contains('\n');
    if (doc->ini.LoadData(doc->data.constData(), size_t(doc->data.size())) < 0)
        throw readFailed(path, QStringLiteral("memória insuficiente"));
    return doc;
}

QString IniFile::Document::decode(const char *stored) const
{
    if (utf8) // a value may start with the bytes of a BOM; they are part of it
        return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom)
            .decode(QByteArrayView(stored));
    return fb::win1252::decode(stored, qstrlen(stored));
}

QByteArray IniFile::Document::encode(const QString &text, bool *ok) const
{
    if (!utf8)
        return fb::win1252::encode(text, ok);
    QStringEncoder encoder(QStringEncoder::Utf8);
    const QByteArray bytes = encoder.encode(text);
    if (ok)
        *ok = !encoder.hasError();
    return bytes;
}

// SimpleIni reads such files differently from what they say (it stops at a
// NUL byte, sees UTF-16 as a few bytes, files the keys after an unclosed
// "[section" under a name no one can ask for), so a write through it would
// lose what it did not read; the file is left alone instead.
QString IniFile::Document::unfaithful(const std::vector<IniLine> &lines) const
{
    if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF"))
        return QStringLiteral("o arquivo está em UTF-16, e só se gravam arquivos em Windows-1252 ou UTF-8");
    if (data.contains('\0'))
        return QStringLiteral("o arquivo contém um byte nulo, e não é um arquivo de texto");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const IniLine &line = lines[i];
        const qsizetype number = qsizetype(i) + 1;
        if (line.kind == IniLine::OpenSection)
            return QStringLiteral("a linha %1 abre uma seção com \"[\" sem fechá-la com \"]\"").arg(number);
        if (utf8 && (line.kind == IniLine::Section || line.kind == IniLine::Key)) {
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString decoded = decoder.decode(line.name); // decoding happens on conversion
            Q_UNUSED(decoded);
            if (decoder.hasError())
                return QStringLiteral("o nome na linha %1 não é texto UTF-8, a codificação do arquivo").arg(number);
        }
    }
    return {};
}

QByteArray IniFile::Document::withValue(const QString &path, const QString &section, const QString &key,
                                        const QString &value) const
{
    const auto where = QStringLiteral("a chave %1 da seção [%2]").arg(key, section);
    // A line break would end the value early and turn the rest into lines of
    // their own, possibly a new section or key.
    for (const QString &text : {section, key, value}) {
        if (text.contains(u'\r') || text.contains(u'\n'))
            throw notWritten(path, QStringLiteral("o valor para %1 contém quebra de linha").arg(where));
    }
    bool ok[3];
    const QByteArray bytes[3] = {encode(section, &ok[0]), encode(key, &ok[1]), encode(value, &ok[2])};
    if (!(ok[0] && ok[1] && ok[2]))
        throw notWritten(path, QStringLiteral("o valor para %1 contém caracteres que não existem "
                                              "na codificação %2 do arquivo")
                                   .arg(where, utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252")));
    const QByteArray &sectionName = bytes[0], &keyName = bytes[1], &valueBytes = bytes[2];
    // Names that would read back as other names, or as no name at all.
    if (sectionName.isEmpty() || sectionName.contains(']') || sectionName.contains('\0')
        || sectionName != trimmedBlanks(sectionName.cbegin(), sectionName.cend()))
        throw notWritten(path, QStringLiteral("o nome da seção de %1 não pode ser gravado como está").arg(where));
    if (keyName.isEmpty() || keyName.contains('=') || keyName.contains('\0') || keyName.startsWith('[')
        || keyName.startsWith(';') || keyName.startsWith('#')
        || keyName != trimmedBlanks(keyName.cbegin(), keyName.cend()))
        throw notWritten(path, QStringLiteral("o nome de %1 não pode ser gravado como está").arg(where));
    if (valueBytes.contains('\0'))
        throw notWritten(path, QStringLiteral("o valor para %1 contém um caractere nulo").arg(where));

    const qsizetype start = utf8 ? 3 : 0;
    const std::vector<IniLine> lines = scanLines(data, start);
    if (const QString why = unfaithful(lines); !why.isEmpty())
        throw notWritten(path, why);

    // The key where a reader finds it: its first line in any block of the
    // section. Without one, a new line after the last entry of the section's
    // first block, or a new section at the end.
    const QByteArray lineEnd = crlf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    QByteArray current; // lines before any section belong to the unnamed one
    const IniLine *firstBlockEnd = nullptr;
    bool inFirstBlock = false, sectionSeen = false;
    for (const IniLine &line : lines) {
        if (line.kind == IniLine::Section) {
            current = line.name;
            inFirstBlock = !sectionSeen && sameName(current, sectionName);
            if (inFirstBlock) {
                sectionSeen = true;
                firstBlockEnd = &line;
            }
            continue;
        }
        if (!sameName(current, sectionName))
            continue;
        if (line.kind == IniLine::Key && sameName(line.name, keyName))
            return data.left(line.valueAt) + valueBytes + data.mid(line.end);
        if (inFirstBlock && (line.kind == IniLine::Key || line.kind == IniLine::Ignored))
            firstBlockEnd = &line;
    }
    const QByteArray entry = keyName + '=' + valueBytes;
    if (firstBlockEnd) {
        qsizetype at = firstBlockEnd->end;
        if (at < data.size()) // after its line break, which stays with it
            at += data.at(at) == '\r' && at + 1 < data.size() && data.at(at + 1) == '\n' ? 2 : 1;
        const bool breakBefore = at == data.size() && at == firstBlockEnd->end;
        return data.left(at) + (breakBefore ? lineEnd : QByteArray()) + entry + lineEnd + data.mid(at);
    }
    QByteArray result = data;
    if (!result.isEmpty() && !result.endsWith('\n') && !result.endsWith('\r'))
        result += lineEnd;
    return result + '[' + sectionName + ']' + lineEnd + entry + lineEnd;
}

namespace {

void saveBytes(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw notWritten(path, file.errorString());
}

} // namespace

IniFile::IniFile(const QString &path)
    : m_path(resolveFileName(path)), m_doc(Document::load(m_path))
{
}

IniFile::~IniFile() = default;

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    // A name with a character the file's encoding lacks is in no key of the
    // file; encoded with a stand-in byte it could match another one.
    bool sectionOk = false, keyOk = false;
    const QByteArray sectionName = m_doc->encode(section, &sectionOk);
    const QByteArray keyName = m_doc->encode(key, &keyOk);
    if (!sectionOk || !keyOk)
        return defaultValue;
    const char *stored = m_doc->ini.GetValue(sectionName.constData(), keyName.constData(), nullptr);
    return stored ? m_doc->decode(stored) : defaultValue;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const auto now = Document::load(m_path);   // the file as it is now, not as we read it
    QByteArray updated = now->withValue(m_path, section, key, value);
    saveBytes(m_path, updated);
    m_doc = Document::fromBytes(m_path, std::move(updated));
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

} // namespace ini
