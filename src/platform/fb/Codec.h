#pragma once

#include <QByteArray>
#include <QString>

namespace fb {

// Windows-1252, the character set of the host system's text, of the court's
// files and of the configuration files. The table comes from Qt's codec once;
// per-value conversion is a table look-up, since it runs for every text of
// every fetched row.
namespace win1252 {

QString decode(const char *bytes, qsizetype size);
inline QString decode(const QByteArray &bytes) { return decode(bytes.constData(), bytes.size()); }
// Characters outside Windows-1252 become "?".
QByteArray encode(const QString &text);
// The same at the end of `out`, for a writer that gathers many texts in one
// buffer without a copy of each.
void encodeAppend(const QString &text, QByteArray &out);
// Like encodeAppend, but the five bytes Windows-1252 leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) are never written: their characters become "?" too.
// For files that other programs read; the database keeps them, so a value
// read and written back is unchanged.
void encodeAppendDefined(const QString &text, QByteArray &out);

} // namespace win1252
} // namespace fb
