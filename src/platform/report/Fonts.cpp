#include "platform/report/Fonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace report {
namespace {

// Metric twins: the same advance widths as the fonts the layouts were drawn
// with, so a line holds the same words as on the workstations of old.
struct Twin { const char *windows; const char *installed; };
constexpr Twin kTwins[] = {
    {"Times New Roman", "Liberation Serif"},
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Tahoma", "DejaVu Sans"},
};

// Printer fonts and unknown names fall back to fonts we ship with the program,
// never to whatever the workstation happens to substitute.
constexpr const char *kFixedPitch = "Liberation Mono";
constexpr const char *kFallback = "Liberation Sans";

QFont baseFont(const FontSpec &wanted)
{
    QFont font(installedFamily(wanted.family));
    font.setPixelSize(std::max(1, int(std::lround(wanted.pointSize * kReferenceDpi / 72.0))));
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    font.setUnderline(wanted.underline);
    // Hinting would snap advances to whole device pixels, which differ per device.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

// A printer font keeps the height of its point size and the width of its
// pitch: narrow the glyphs to about the pitch, then space them to it exactly.
void fitPitch(QFont &font, double cpi)
{
    const double pitch = kReferenceDpi / cpi;
    const double natural = QFontMetricsF(font).horizontalAdvance(QLatin1Char('M'));
    if (natural <= 0)
        return;
    font.setStretch(std::clamp(int(std::lround(100.0 * pitch / natural)), 1, 4000));
    const double stretched = QFontMetricsF(font).horizontalAdvance(QLatin1Char('M'));
    font.setLetterSpacing(QFont::AbsoluteSpacing, pitch - stretched);
}

QString cacheKey(const FontSpec &s)
{
    return QStringLiteral("%1|%2|%3%4%5")
        .arg(s.family, QString::number(s.pointSize, 'g', QLocale::FloatingPointShortest),
             QString::number(int(s.bold)), QString::number(int(s.italic)), QString::number(int(s.underline)));
}

} // namespace

double charactersPerInch(const QString &family)
{
    static const QRegularExpression cpi(QStringLiteral("(\\d+(?:[.,]\\d+)?)\\s*cpi\\s*$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const auto m = cpi.match(family);
    if (!m.hasMatch())
        return 0;
    return m.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

QString installedFamily(const QString &family)
{
    for (const Twin &t : kTwins)
        if (family.compare(QLatin1String(t.windows), Qt::CaseInsensitive) == 0)
            return QLatin1String(t.installed);
    for (const Twin &t : kTwins)
        if (family.compare(QLatin1String(t.installed), Qt::CaseInsensitive) == 0)
            return QLatin1String(t.installed);
    return QLatin1String(charactersPerInch(family) > 0 ? kFixedPitch : kFallback);
}

QFont referenceFont(const FontSpec &wanted)
{
    // Layouts use a handful of fonts thousands of times; the pitch fitting measures.
    static QHash<QString, QFont> cache;
    const QString key = cacheKey(wanted);
    if (auto it = cache.constFind(key); it != cache.cend())
        return *it;
    QFont font = baseFont(wanted);
    if (const double cpi = charactersPerInch(wanted.family); cpi > 0)
        fitPitch(font, cpi);
    cache.insert(key, font);
    return font;
}

} // namespace report
