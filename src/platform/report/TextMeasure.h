#pragma once

// Text is measured once, at the reference resolution, while the pages are
// built; painting only draws the lines decided here.

#include "platform/report/Fonts.h"

#include <QString>
#include <QStringList>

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

} // namespace report
