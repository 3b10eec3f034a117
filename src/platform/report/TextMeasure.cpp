#include "platform/report/TextMeasure.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>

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

} // namespace

double lineHeight(const FontSpec &font)
{
    return referenceToMm(QFontMetricsF(referenceFont(font)).lineSpacing());
}

double textWidth(const QString &text, const FontSpec &font)
{
    return referenceToMm(QFontMetricsF(referenceFont(font)).horizontalAdvance(text));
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
