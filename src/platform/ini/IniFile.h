#pragma once

// INI files read and written the way the Windows profile functions do, because
// the host system's programs on Windows share these files with us:
// - section and key names match without regard to case;
// - when a key appears twice, the first occurrence is the one read and written;
// - a value is the rest of its line with the blanks around it removed: no
//   quotes are stripped, no escapes, no lists, no multi-line values;
// - a missing file, section or key gives the caller's default;
// - the text is Windows-1252, or UTF-8 when the file starts with a UTF-8 BOM;
// - a write changes the one line of its key (or adds it at the end of the
//   section's first block, or adds the section at the end of the file) and
//   leaves every other byte as it was: comments, lines without "=", blanks,
//   the keys of a repeated section, the encoding and line ends; it replaces
//   the file in one step;
// - a file that is not read as it stands (a NUL byte, UTF-16, an unclosed
//   "[section", a name that is not text of the file's encoding) is read as
//   far as it goes, but never written.

#include "platform/ini/IniError.h"

#include <QString>

#include <memory>

namespace ini {

// The path of the file that Windows would open for this path: the path itself
// when it exists, otherwise a file of its folder whose name differs only in the
// case of its letters, otherwise the path unchanged (for a file still to be made).
QString resolveFileName(const QString &path);

class IniFile
{
public:
    // Reads the file now (see resolveFileName); throws Error when it exists
    // but cannot be read.
    explicit IniFile(const QString &path);
    ~IniFile();
    IniFile(const IniFile &) = delete;
    IniFile &operator=(const IniFile &) = delete;

    const QString &path() const { return m_path; }

    // The value as the file holds it when this object was made (or last wrote);
    // an empty value ("KEY=") is a value, not the default. A name with a
    // character the file's encoding lacks matches no key.
    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue = QString()) const;

    // Writes through to the file at once, on top of what the file holds at that
    // moment (so keys written meanwhile by another program are kept). Throws
    // Error, leaving the file as it was, when the value cannot be stored (a line
    // break, a character outside the file's encoding, a name that would read
    // back as another), the file is not read as it stands (see above), or it
    // cannot be read or replaced. The message names the file.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);

private:
    struct Document;

    QString m_path;
    std::unique_ptr<Document> m_doc;
};

} // namespace ini
