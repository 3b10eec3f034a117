#pragma once

// The report layouts name Windows fonts and the fixed-pitch fonts of dot-matrix
// printers. Each is drawn with an installed font of the same metrics, sized in
// pixels of the reference resolution, so that a line measured once breaks the
// same way on the screen, on paper, in PDF and in page images.

#include <QFont>
#include <QString>

namespace report {

// Every position is kept in millimetres; text is measured and drawn in pixels
// of this resolution, chosen so that whole and half point sizes are whole pixels.
inline constexpr double kReferenceDpi = 720.0;
inline constexpr double kMmPerInch = 25.4;

inline constexpr double mmToReference(double mm) { return mm * kReferenceDpi / kMmPerInch; }
inline constexpr double referenceToMm(double px) { return px * kMmPerInch / kReferenceDpi; }

struct FontSpec {
    QString family = QStringLiteral("Times New Roman");   // as the layout names it
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const FontSpec &) const = default;
};

// Characters per inch of a printer font name such as "Draft 10cpi" or
// "Roman 20cpi"; 0 for a proportional or ordinary font.
double charactersPerInch(const QString &family);

// The installed family that stands in for the layout's one.
QString installedFamily(const QString &family);

// The font to measure and draw with, at reference-resolution pixels.
QFont referenceFont(const FontSpec &wanted);

} // namespace report
