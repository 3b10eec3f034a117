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
    const QString folder = configured.isEmpty() ? QDir::temp().filePath(QStringLiteral("rurad-fixture-cache"))
                                                : configured;
    QDir().mkpath(folder);
    return folder;
}

QFileInfoList scriptsOf(const QString &fixture)
{
    QDir dir(QStringLiteral(RURAD_FIXTURES_DIR "/") + fixture);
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
    for (const QFileInfo &script : scriptsOf(fixture)) {
        hash.addData(script.fileName().toUtf8());
        hash.addData(readAll(script.filePath()));
    }
    const QString folder = cacheFolder();
    const QString path = folder + u'/' + fixture + u'-' + QString::fromLatin1(hash.result().toHex().left(16)) + QStringLiteral(".fdb");
    if (QFile::exists(path))
        return path;

    // Test programs run in parallel: one builds, the others wait for it.
    QLockFile lock(folder + u'/' + fixture + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!lock.lock())
        throw std::runtime_error("cannot lock the fixture cache");
    if (!QFile::exists(path)) {
        const QString building = path + QStringLiteral(".building");
        try {
            build(fixture, building);
        } catch (const fb::Error &e) {
            throw std::runtime_error(e.text().toStdString());
        }
        QFile::rename(building, path);
    }
    return path;
}

void TestDatabase::copyTemplate(const QString &fixture, const QString &destination)
{
    QFile::remove(destination);
    if (!QFile::copy(templatePath(fixture), destination))
        throw std::runtime_error("cannot copy the fixture database to " + destination.toStdString());
    QFile::setPermissions(destination, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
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
