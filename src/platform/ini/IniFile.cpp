#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

// SimpleIni keeps the bytes as they are (no conversion); we decode them
// ourselves, since its own converters know UTF-8 but not Windows-1252.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <string>

namespace ini {

namespace {

const char *const kLegacyEncoding = "windows-1252";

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

// The parsed file: SimpleIni with duplicate keys kept (so the first one can be
// read and every line written back), plus what must survive a rewrite.
struct IniFile::Document
{
    CSimpleIniA ini{false, /*multiKey*/ true, /*multiLine*/ false};
    bool utf8 = false;   // the file started with a UTF-8 BOM
    bool crlf = true;    // line ends to write; a new file gets Windows ones

    static std::unique_ptr<Document> load(const QString &path);

    QString decode(const char *stored) const;
    // The text in the file's encoding; *ok is false when a character has no
    // byte there (lookups don't care: such a name matches nothing).
    QByteArray encode(const QString &text, bool *ok = nullptr) const;
    void set(const QString &path, const QString &section, const QString &key, const QString &value);
    void saveTo(const QString &path) const;
};

std::unique_ptr<IniFile::Document> IniFile::Document::load(const QString &path)
{
    auto doc = std::make_unique<Document>();
    doc->ini.SetSpaces(false);   // "KEY=value", as the Windows functions write
    if (!QFileInfo::exists(path))
        return doc;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw readFailed(path, file.errorString());
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw readFailed(path, file.errorString());
    doc->utf8 = data.startsWith("\xEF\xBB\xBF");
    doc->crlf = data.contains("\r\n") || !data.contains('\n');
    if (doc->ini.LoadData(data.constData(), size_t(data.size())) < 0)
        throw readFailed(path, QStringLiteral("memória insuficiente"));
    return doc;
}

QString IniFile::Document::decode(const char *stored) const
{
    if (utf8)
        return QString::fromUtf8(stored);
    QStringDecoder decoder(kLegacyEncoding);
    return decoder.decode(QByteArrayView(stored));
}

QByteArray IniFile::Document::encode(const QString &text, bool *ok) const
{
    if (ok)
        *ok = true;
    if (utf8)
        return text.toUtf8();
    QStringEncoder encoder(kLegacyEncoding);
    const QByteArray bytes = encoder.encode(text);
    if (ok)
        *ok = !encoder.hasError();
    return bytes;
}

void IniFile::Document::set(const QString &path, const QString &section, const QString &key,
                            const QString &value)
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
                                              "na codificação Windows-1252 do arquivo").arg(where));
    // Without multi-key mode SimpleIni replaces the first occurrence only and
    // leaves later duplicates alone, as the Windows function does.
    ini.SetMultiKey(false);
    const SI_Error rc = ini.SetValue(bytes[0].constData(), bytes[1].constData(), bytes[2].constData());
    ini.SetMultiKey(true);
    if (rc < 0)
        throw notWritten(path, QStringLiteral("memória insuficiente"));
}

void IniFile::Document::saveTo(const QString &path) const
{
    std::string text;
    if (ini.Save(text, /*addSignature: only when UTF-8*/ true) < 0)
        throw notWritten(path, QStringLiteral("memória insuficiente"));
    QByteArray data(text.data(), qsizetype(text.size()));
    if (crlf)
        data.replace("\n", "\r\n");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw notWritten(path, file.errorString());
}

IniFile::IniFile(const QString &path)
    : m_path(resolveFileName(path)), m_doc(Document::load(m_path))
{
}

IniFile::~IniFile() = default;

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const char *stored = m_doc->ini.GetValue(m_doc->encode(section).constData(),
                                              m_doc->encode(key).constData(), nullptr);
    return stored ? m_doc->decode(stored) : defaultValue;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    auto doc = Document::load(m_path);   // the file as it is now, not as we read it
    doc->set(m_path, section, key, value);
    doc->saveTo(m_path);
    m_doc = std::move(doc);
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

} // namespace ini
