/*
 * Builds fixture databases from SQL scripts, keeps them in an on-disk cache keyed by their
 * content, and copies them for each test. templatePath hashes every script's name and bytes in
 * name order, and cachedFolder uses the first 16 hex digits of that digest to find the folder or
 * build it under a lock file per name. build creates a fresh embedded database and runs the
 * scripts one after another. Each TestDatabase copies the template into its own temporary
 * directory, so tests never write to the cached file.
 */
#include "TestDatabase.h"

#include "platform/fb/Error.h"
#include "platform/fb/Script.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>

#include <stdexcept>

namespace {

QString cacheFolder()
{
    const QString configured = qEnvironmentVariable("RURAD_FIXTURE_CACHE");
    // RURAD_FIXTURE_CACHE overrides the built-in folder, and mkpath creates it when absent.
    const QString folder = configured.isEmpty() ? QStringLiteral(RURAD_FIXTURE_CACHE_DIR) : configured;
    QDir().mkpath(folder);
    return folder;
}

QFileInfoList scriptsOf(const QString &fixture)
{
    QDir dir(QStringLiteral(RURAD_FIXTURES_DIR "/") + fixture);
    // Name order fixes both the order the scripts run in and the order they enter the hash.
    const QFileInfoList scripts = dir.entryInfoList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (scripts.isEmpty())
        throw std::runtime_error("no fixture scripts in " + dir.path().toStdString());
    return scripts;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return f.readAll();
}

void build(const QString &fixture, const QString &target)
{
    QFile::remove(target);
    auto db = fb::Attachment::create(TestDatabase::client(), TestDatabase::options(target));
    for (const QFileInfo &script : scriptsOf(fixture))
        fb::runScript(*db, QString::fromUtf8(readAll(script.filePath())), script.fileName());
    db->detach();
}

} // namespace

std::shared_ptr<fb::Client> TestDatabase::client()
{
    return fb::Client::load();
}

fb::AttachmentOptions TestDatabase::options(const QString &location)
{
    fb::AttachmentOptions o;
    o.location = location;
    return o;
}

QString TestDatabase::templatePath(const QString &fixture)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // Hashing the file names as well as the contents means renaming a script, which can change its
    // run order, also changes the key.
    for (const QFileInfo &script : scriptsOf(fixture)) {
        hash.addData(script.fileName().toUtf8());
        hash.addData(readAll(script.filePath()));
    }
    const QString folder = cachedFolder(fixture, hash.result(), [&](const QString &target) {
        try {
            build(fixture, target + QStringLiteral("/banco.fdb"));
        } catch (const fb::Error &e) {
            throw std::runtime_error(e.text().toStdString());
        }
    });
    return folder + QStringLiteral("/banco.fdb");
}

QString TestDatabase::cachedFolder(const QString &name, const QByteArray &key,
                                   const std::function<void(const QString &folder)> &build)
{
    const QString cache = cacheFolder();
    // For a key whose hex form starts 0123456789abcdef01, the folder is
    // <cache>/host-0123456789abcdef.
    const QString path = cache + u'/' + name + u'-' + QString::fromLatin1(key.toHex().left(16));
    // Checked without the lock because the final folder only appears through the rename, once
    // complete.
    if (QFileInfo::exists(path))
        return path;

    QLockFile lock(cache + u'/' + name + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);   // a holder that died is seen by its process id
    if (!lock.lock())
        throw std::runtime_error("cannot lock the fixture cache");
    // Checked again under the lock, since another program may have finished building while this
    // one waited.
    if (QFileInfo::exists(path))
        return path;
    // A folder half built by a program that died is of no use. Other keys
    // stay: programs of other trees may share the cache and still use them.
    const QString building = path + QStringLiteral(".building");
    QDir(building).removeRecursively();
    QDir().mkpath(building);
    build(building);
    // If build throws, the .building folder stays behind and the next builder removes it first.
    if (!QDir().rename(building, path))
        throw std::runtime_error("cannot put " + path.toStdString() + " in the fixture cache");
    return path;
}

QByteArray TestDatabase::fileDigest(const QString &path)
{
    QFile f(path);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!f.open(QIODevice::ReadOnly) || !hash.addData(&f))
        throw std::runtime_error("cannot read " + path.toStdString());
    return hash.result();
}

void TestDatabase::copyFile(const QString &source, const QString &destination)
{
    QFile::remove(destination);
    if (!QFile::copy(source, destination))
        throw std::runtime_error("cannot copy " + source.toStdString() + " to " + destination.toStdString());
    // Owner and group may read and write, with no other bits, whatever permissions the cached file
    // had.
    QFile::setPermissions(destination, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
}

void TestDatabase::copyTemplate(const QString &fixture, const QString &destination)
{
    copyFile(templatePath(fixture), destination);
}

TestDatabase::TestDatabase(const QString &fixture, const QString &fileName)
    : m_path(m_dir.filePath(fileName))
{
    copyTemplate(fixture, m_path);
}

std::unique_ptr<fb::Attachment> TestDatabase::attach() const
{
    return std::make_unique<fb::Attachment>(client(), options(m_path));
}
