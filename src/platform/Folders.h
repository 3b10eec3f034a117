#pragma once

// Folder names and folders on disk, as every layer handles them.

#include <QString>

namespace platform {

// The folder with a final separator, so that a bare file name can be
// appended: a folder that already ends with "/" or "\" is kept as it is, and
// an empty text stays empty (no folder is not the root).
QString withTrailingSlash(const QString &folder);

// Creates the folder with every missing folder above it, unless it is there.
// Whether the folder exists afterwards: false when the system refuses (a file
// in the way, no permission) or the name is empty.
bool makeFolder(const QString &folder);

} // namespace platform
