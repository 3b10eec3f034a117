// INI files: reading never crashes; writing a key either refuses and leaves
// the file's bytes as they were, or changes only that key: every other key
// reads as before, and every other line of the file is still there, in order.

#include "FuzzCheck.h"

#include "platform/ini/IniFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <cstdint>
#include <list>
#include <vector>

namespace {

QTemporaryDir *folder()
{
    static auto *dir = new QTemporaryDir;
    return dir;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

struct Entry {
    QByteArray section, key, value;
};

// Every section and key with the value a reader gets, as SimpleIni reads them.
std::vector<Entry> entries(const QByteArray &bytes)
{
    CSimpleIniA ini(false, true, false);
    ini.LoadData(bytes.constData(), size_t(bytes.size()));
    std::vector<Entry> result;
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    for (const auto &s : sections) {
        CSimpleIniA::TNamesDepend keys;
        ini.GetAllKeys(s.pItem, keys);
        for (const auto &k : keys)
            result.push_back({s.pItem, k.pItem, ini.GetValue(s.pItem, k.pItem, "")});
    }
    return result;
}

QByteArray valueOf(const QByteArray &bytes, const QByteArray &section, const QByteArray &key)
{
    CSimpleIniA ini(false, true, false);
    ini.LoadData(bytes.constData(), size_t(bytes.size()));
    const char *v = ini.GetValue(section.constData(), key.constData(), nullptr);
    return v ? QByteArray(v) : QByteArray("<none>");
}

bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.size() == b.size() && qstrnicmp(a.constData(), a.size(), b.constData(), b.size()) == 0;
}

// The lines, without their line ends.
QList<QByteArray> linesOf(QByteArray bytes)
{
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    return lines;
}

// The new file is the old one with one line replaced, or with a line or a
// section and its line added: every other line is there, in order.
bool keepsLines(const QByteArray &before, const QByteArray &after)
{
    const QList<QByteArray> old = linesOf(before), now = linesOf(after);
    qsizetype prefix = 0;
    while (prefix < old.size() && prefix < now.size() && old[prefix] == now[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < old.size() - prefix && suffix < now.size() - prefix
           && old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix])
        ++suffix;
    const qsizetype kept = prefix + suffix, added = now.size() - kept;
    if (kept == old.size() - 1) // one line replaced
        return added == 1;
    return kept == old.size() && added <= 2; // none when the key already had the value
}

void tryWrite(const QByteArray &original, const QString &section, const QString &key, const QByteArray &sectionBytes,
              const QByteArray &keyBytes, bool utf8)
{
    const QString path = folder()->filePath(QStringLiteral("TESTE.INI"));
    writeFile(path, original);
    const QString value = QStringLiteral("valor novo ção");
    try {
        ini::IniFile file(path);
        file.writeString(section, key, value);
    } catch (const ini::Error &) {
        FUZZ_CHECK(readFile(path) == original, QStringLiteral("a refused write changed the file"));
        return;
    }
    const QByteArray after = readFile(path);
    FUZZ_CHECK(ini::IniFile(path).readString(section, key) == value, QStringLiteral("the written value does not read back"));
    FUZZ_CHECK(keepsLines(original, after),
               QStringLiteral("a write of [%1] %2 lost lines of the file; it became %3")
                   .arg(section, key, QString::fromLatin1(after.toHex())));
    const QByteArray stored = utf8 ? value.toUtf8() : QByteArray("valor novo \xE7\xE3o");
    FUZZ_CHECK(valueOf(after, sectionBytes, keyBytes) == stored, QStringLiteral("SimpleIni reads another value"));
    for (const Entry &e : entries(original)) {
        if (sameName(e.section, sectionBytes) && sameName(e.key, keyBytes))
            continue;
        FUZZ_CHECK(valueOf(after, e.section, e.key) == e.value,
                   QStringLiteral("a write changed another key: [%1] %2")
                       .arg(QString::fromLatin1(e.section), QString::fromLatin1(e.key)));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    new QCoreApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    const QByteArray original(reinterpret_cast<const char *>(bytes), qsizetype(size));
    const bool utf8 = original.startsWith("\xEF\xBB\xBF");
    auto decode = [&](const QByteArray &b) {
        return utf8 ? QString(QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom).decode(b))
                    : QString(QStringDecoder("windows-1252").decode(b));
    };
    const std::vector<Entry> all = entries(original);

    // Reading: any name, present or not, gives a value or the default.
    const QString path = folder()->filePath(QStringLiteral("TESTE.INI"));
    writeFile(path, original);
    try {
        ini::IniFile file(path);
        for (const Entry &e : all)
            file.readString(decode(e.section), decode(e.key));
        // Neither Windows-1252 nor UTF-8 has these characters.
        const QString outside = QStringLiteral("\u0150") + QChar(0xD800);
        FUZZ_CHECK(file.readString(outside, outside, QStringLiteral("<padrão>")) == QStringLiteral("<padrão>"),
                   QStringLiteral("a name outside the encoding matched a key"));
    } catch (const ini::Error &) {
        fuzzFailure(QStringLiteral("reading an existing file failed"));
    }

    // Writing: an existing key, a new key in an existing section, a new section.
    if (!all.empty()) {
        const Entry &e = all[size % all.size()];
        tryWrite(original, decode(e.section), decode(e.key), e.section, e.key, utf8);
        tryWrite(original, decode(e.section), QStringLiteral("CHAVE_NOVA"), e.section, "CHAVE_NOVA", utf8);
    }
    tryWrite(original, QStringLiteral("SECAO_NOVA"), QStringLiteral("Chave"), "SECAO_NOVA", "Chave", utf8);
    return 0;
}
