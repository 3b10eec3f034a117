#pragma once

// Field helpers for the court's fixed-width TXT files: cut or pad a value to
// its width, and clean texts of what the court's format does not accept.
// The court compares the files character by character, so these functions
// must give exactly the same characters for the same input.
//
// Dates: the host's date system counts from day zero, 30/12/1899. A null or
// invalid QDate/QDateTime stands for that zero date (a NULL date column, or a
// caller with no date), so FormataData writes it as "30121899" and DataValida
// rejects it.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace foundation {

// Upper-cases the letters a to z only; accented and other letters keep their
// form, as the court's layouts expect.
QString UpperAscii(const QString &text);
// Removes characters with codes 0 to 32 from both ends; unlike
// QString::trimmed, a no-break space or other Unicode space is kept.
QString TrimControl(const QString &text);

// Exactly width characters: cut on the right or padded with blanks; empty for
// a width of 0 or less.
QString FormataTexto(int width, const QString &text);
// Without ".", "-" and blanks, cleaned by LimpaTexto and zero-padded on the
// left to width; a comma and other characters stay, and a longer text is not cut.
QString FormataNumero(const QString &text, int width);
// "0" prepended up to width; a text of width characters or more is unchanged.
QString ZerosEsquerda(const QString &text, int width);
// Blanks prepended up to width; a text of width characters or more is unchanged.
QString EspacosEsquerda(const QString &text, int width);

// "ddmmyyyy"; the zero date (and so a null date) gives "30121899".
QString FormataData(const QDate &date);
QString FormataData(const QDateTime &dateTime);
// False for the zero date (a null date included) and for years outside
// 1 to 9999. A timestamp is zero only at midnight of day zero.
[[nodiscard]] bool DataValida(const QDate &date);
[[nodiscard]] bool DataValida(const QDateTime &dateTime);

// Quotes, "\", "/" and carriage returns become blanks (line feeds stay), "-"
// goes, accents are folded, a to z upper-cased and control characters and
// blanks trimmed from both ends.
QString LimpaTexto(const QString &text);
// Accented Latin letters folded to their base letter, keeping the case;
// anything else (ª, º, Ÿ, ...) is unchanged.
QString RemoveAcentos(const QString &text);
// Without line feeds and carriage returns.
QString RemoveQuebras(const QString &text);
// Without ".".
QString RemovePontos(const QString &text);
// Only the characters 0 to 9, in order.
QString SoNumeros(const QString &text);
// Only the ASCII letters, in order.
QString SoLetras(const QString &text);
// True when the text is empty or made of blanks (code 32) only.
[[nodiscard]] bool SoEspacos(const QString &text);

} // namespace foundation
