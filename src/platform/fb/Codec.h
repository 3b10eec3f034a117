#pragma once

#include <QByteArray>
#include <QString>

namespace fb {

// Windows-1252, the character set of the host system's text, of the court's
// files, of the configuration files and of the older data packets: the one
// codec for all of them, so a text reads and writes the same wherever it goes.
// Per-value conversion is a table look-up, since it runs for every text of
// every fetched row.
//
// Decoding never fails. The five bytes the code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) become the control code of the same number (U+0081,
// ...), as Windows itself and the web's encoding standard decode them: nothing
// is lost, so a host value read and saved back, or an INI file read and
// rewritten, keeps its bytes.
//
// Encoding gives one byte per UTF-16 unit of the text, so a text cut or padded
// to n units is n bytes: the court's fixed widths hold whatever it contains.
// A unit the code page cannot hold becomes "?".
namespace win1252 {

QString decode(const char *bytes, qsizetype size);
inline QString decode(const QByteArray &bytes) { return decode(bytes.constData(), bytes.size()); }

// `exact`, when given, tells whether every unit had its own byte (no "?" was
// put in place of one): a file that must keep the text as typed refuses it
// otherwise.
QByteArray encode(const QString &text, bool *exact = nullptr);
// The same at the end of `out`, for a writer that gathers many texts in one
// buffer without a copy of each.
void encodeAppend(const QString &text, QByteArray &out);
// For the court's files: like encodeAppend, but the five undefined bytes are
// never written; their control codes become "?" too, as every other control
// code of U+0080 to U+009F does.
void encodeAppendDefined(const QString &text, QByteArray &out);

} // namespace win1252
} // namespace fb
