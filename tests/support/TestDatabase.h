#pragma once

#include "platform/fb/Attachment.h"
#include "platform/fb/Client.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// A test's own database: a copy of a template built once from the SQL scripts
// of tests/fixtures/<fixture>/ (in name order), embedded, owner MLBFVVD1,
// default character set WIN1252. The template is cached on disk by the
// scripts' contents, so it is rebuilt only when a script changes.
class TestDatabase
{
public:
    explicit TestDatabase(const QString &fixture = QStringLiteral("host"),
                          const QString &fileName = QStringLiteral("TESTE.FDB"));

    const QString &path() const { return m_path; }
    QString folder() const { return m_dir.path(); }
    std::unique_ptr<fb::Attachment> attach() const;

    static std::shared_ptr<fb::Client> client();
    static fb::AttachmentOptions options(const QString &location);
    // The template of a fixture, built if needed.
    static QString templatePath(const QString &fixture);
    // Copies a fixture's template to a file of the caller's choosing.
    static void copyTemplate(const QString &fixture, const QString &destination);

    // A folder of files that `build` fills once and the test programs then
    // share: cached on disk under `name` and `key` (a digest of whatever
    // the files depend on), built again only when the key changes. Test
    // programs run in parallel: one builds while the others wait, and the
    // folder appears complete or not at all.
    static QString cachedFolder(const QString &name, const QByteArray &key,
                                const std::function<void(const QString &folder)> &build);
    // The SHA-1 of a file's bytes (a program's, a library's).
    static QByteArray fileDigest(const QString &path);
    // Copies a file of the cache to a writable file of the caller's choosing.
    static void copyFile(const QString &source, const QString &destination);

private:
    QTemporaryDir m_dir;
    QString m_path;
};
