/*
 * Creates folders on disk and adds a final separator to folder names, leaving empty names empty in
 * both cases.
 */
#include "platform/Folders.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

QString withTrailingSlash(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder;
    return folder + u'/';
}

bool makeFolder(const QString &folder)
{
    return !folder.isEmpty() && (QFileInfo(folder).isDir() || QDir().mkpath(folder));
}

} // namespace platform
