/*
 * Tests two folder helpers. withTrailingSlash adds one "/" unless the name already ends in "/" or
 * "\\", and leaves empty text empty. makeFolder reports whether a folder exists afterwards: it
 * creates any missing parents and fails where a file is in the way.
 */
#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(Folders, AFolderNameEndsWithOneSeparator)
{
    const struct { const char *folder, *withSlash; } cases[] = {
        {"/dados/SAGRES", "/dados/SAGRES/"},
        {"/dados/SAGRES/", "/dados/SAGRES/"},
        {"C:\\SAGRES\\", "C:\\SAGRES\\"},   // typed the Windows way: already ends with one
        {"C:\\SAGRES", "C:\\SAGRES/"},
        {"/", "/"},
        {"", ""},                           // no folder, not the root
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::withTrailingSlash(QString::fromUtf8(c.folder)), QString::fromUtf8(c.withSlash))
            << c.folder;
}

// Each result is checked against the file system, so true must mean a directory now exists. The
// repeated "a/b/c" case shows that an existing folder also counts as made. The file "arquivo" is
// created first, so both the file and a path under it fail.
TEST(Folders, MakingAFolderSaysWhetherItIsThere)
{
    QTemporaryDir tmp;
    const QString base = tmp.path() + QStringLiteral("/");
    {
        QFile file(base + QStringLiteral("arquivo"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const struct { QString folder; bool made; } cases[] = {
        {base + QStringLiteral("a/b/c"), true},    // every missing folder above it too
        {base + QStringLiteral("a/b/c"), true},    // already there
        {base + QStringLiteral("arquivo"), false},  // a file in the way
        {base + QStringLiteral("arquivo/sub"), false},
        {QString(), false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(platform::makeFolder(c.folder), c.made) << c.folder.toStdString();
        EXPECT_EQ(QFileInfo(c.folder).isDir(), c.made) << c.folder.toStdString();
    }
}

} // namespace
