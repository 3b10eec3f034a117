#include "platform/report/TextMeasure.h"

#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>

#include <memory>
#include <utility>
#include <vector>

namespace report {
namespace {

QStringList paragraphs(const QString &text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList parts = text.split(breaks);
    if (parts.size() > 1 && parts.constLast().isEmpty())
        parts.removeLast();
    return parts;
}

QString withoutTrailingBlanks(QString line)
{
    qsizetype n = line.size();
    while (n > 0 && line.at(n - 1).isSpace())
        --n;
    line.truncate(n);
    return line;
}

void wrapParagraph(const QString &paragraph, const QFont &font, double widthPx, QStringList &lines)
{
    if (paragraph.isEmpty()) {
        lines << QString();
        return;
    }
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(widthPx);
        lines << withoutTrailingBlanks(paragraph.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
}

// A report measures the same few fonts over and over, and many of its texts
// (amounts, dates, names) many times: each font's metrics are made once and
// the widths of the texts it measured are kept, up to a bound.
class Measures
{
public:
    explicit Measures(const FontSpec &font) : metrics_(referenceFont(font)) {}

    double lineHeight() const { return referenceToMm(metrics_.lineSpacing()); }

    double width(const QString &text)
    {
        if (auto it = widths_.constFind(text); it != widths_.cend())
            return *it;
        if (widths_.size() >= kMaxWidths)
            widths_.clear();
        const double w = referenceToMm(metrics_.horizontalAdvance(text));
        widths_.insert(text, w);
        return w;
    }

private:
    static constexpr qsizetype kMaxWidths = 20000;
    QFontMetricsF metrics_;
    QHash<QString, double> widths_;
};

Measures &measuresOf(const FontSpec &font)
{
    // A handful of fonts: a list searched in order beats hashing each font.
    static std::vector<std::pair<FontSpec, std::unique_ptr<Measures>>> fonts;
    for (auto &[known, measures] : fonts)
        if (known == font)
            return *measures;
    fonts.emplace_back(font, std::make_unique<Measures>(font));
    return *fonts.back().second;
}

} // namespace

double lineHeight(const FontSpec &font)
{
    return measuresOf(font).lineHeight();
}

double textWidth(const QString &text, const FontSpec &font)
{
    return measuresOf(font).width(text);
}

QStringList wrapText(const QString &text, const FontSpec &font, double widthMm)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    const QFont f = referenceFont(font);
    const double widthPx = mmToReference(widthMm);
    for (const QString &paragraph : paragraphs(text))
        wrapParagraph(paragraph, f, widthPx, lines);
    return lines;
}

} // namespace report
