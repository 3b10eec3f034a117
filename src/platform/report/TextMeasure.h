#pragma once

// Text is measured once, at the reference resolution, while the pages are
// built; painting only draws the lines decided here.

#include "platform/report/Fonts.h"

#include <QGlyphRun>
#include <QString>
#include <QStringList>

#include <optional>

namespace report {

// Distance from one line of the font to the next, in mm.
double lineHeight(const FontSpec &font);

// Width of one line of text, in mm.
double textWidth(const QString &text, const FontSpec &font);

// The lines a memo shows in a box this wide (mm): every line break of the text
// (CR, LF or CR LF) starts a line, a break at the very end adds none, and longer
// paragraphs wrap at word boundaries (inside a word only when it is wider than
// the box). Blanks at the end of a wrapped line are dropped.
QStringList wrapText(const QString &text, const FontSpec &font, double widthMm);

// A line of text as its glyphs, set from its top-left corner in reference
// pixels, and its width there. Painting them skips the painter's own layout
// of the text, which costs more than writing the page. Only for a text the
// font draws character by character, as the painter's layout would (no blank
// at either end, only characters no ligature or substitution of the font
// touches); nothing for any other, which is drawn as text.
struct PlainGlyphs {
    QGlyphRun glyphs;
    double width = 0;
};
std::optional<PlainGlyphs> plainGlyphs(const QString &text, const FontSpec &font);

} // namespace report
