#include "platform/report/TextMeasure.h"

#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>

#include <array>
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

// Characters set glyph by glyph: digits, letters but "f" (the start of the
// fi/fl/ff ligatures), Latin-1 letters, the blank between words and common
// punctuation.
bool plainCharacter(char16_t c)
{
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z' && c != u'f'))
        return true;
    if (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7)
        return true;
    return QStringView(u" .,-/:()%\u00BA\u00AA\u00B0+&'*#;=").contains(QChar(c));
}

// Each plain character's glyph and advance in one font, looked up once.
class PlainTable
{
public:
    explicit PlainTable(const QFont &font) : raw_(QRawFont::fromFont(font))
    {
        // A font spaced or stretched by hand, underlined or unknown is left to the painter.
        if (!raw_.isValid() || font.underline() || font.strikeOut() || font.overline()
            || font.letterSpacing() != 0 || font.wordSpacing() != 0 || (font.stretch() > 0 && font.stretch() != 100))
            return;
        QString all;
        for (char16_t c = 0x21; c <= 0xFF; ++c)
            if (plainCharacter(c))
                all += QChar(c);
        all += QStringLiteral(" 0");   // a blank between words
        const QList<quint32> glyphs = raw_.glyphIndexesForString(all);
        const QList<QPointF> advances = raw_.advancesForGlyphIndexes(glyphs, QRawFont::SeparateAdvances);
        if (glyphs.size() != all.size() || advances.size() != all.size() || glyphs.contains(0u))
            return;
        for (qsizetype i = 0; i < all.size(); ++i)
            entries_[all.at(i).unicode()] = {glyphs[i], advances[i].x()};
        // The painter's own layout must set these characters as they are.
        QTextLayout layout(all, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        usable_ = runs.size() == 1 && runs.constFirst().glyphIndexes() == glyphs
            && advance(all) == QFontMetricsF(font).horizontalAdvance(all);
        ascent_ = raw_.ascent();
    }

    // The width the font's metrics give the text, from the same advances;
    // none for a text that is not plain.
    std::optional<double> width(const QString &text) const
    {
        if (!usable_)
            return std::nullopt;
        return advance(text);
    }

    std::optional<PlainGlyphs> glyphs(const QString &text) const
    {
        if (!usable_ || text.isEmpty() || text.front() == u' ' || text.back() == u' ')
            return std::nullopt;
        QList<quint32> indexes(text.size());
        QList<QPointF> positions(text.size());
        double x = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            if (c > 0xFF || entries_[c].glyph == 0)
                return std::nullopt;
            indexes[i] = entries_[c].glyph;
            positions[i] = QPointF(x, ascent_);
            x += entries_[c].advance;
        }
        PlainGlyphs plain;
        plain.glyphs.setRawFont(raw_);
        plain.glyphs.setGlyphIndexes(indexes);
        plain.glyphs.setPositions(positions);
        plain.width = x;
        return plain;
    }

private:
    std::optional<double> advance(const QString &text) const
    {
        double x = 0;
        for (const QChar c : text) {
            if (c.unicode() > 0xFF || entries_[c.unicode()].glyph == 0)
                return std::nullopt;
            x += entries_[c.unicode()].advance;
        }
        return x;
    }

    struct Entry {
        quint32 glyph = 0;   // 0: not a plain character
        double advance = 0;
    };
    QRawFont raw_;
    bool usable_ = false;
    double ascent_ = 0;
    std::array<Entry, 256> entries_{};
};

// A report measures the same few fonts over and over, and many of its texts
// (amounts, dates, names) many times: each font's metrics are made once and
// the widths of the texts it measured are kept, up to a bound.
class Measures
{
public:
    explicit Measures(const FontSpec &font) : metrics_(referenceFont(font)), plain_(referenceFont(font)) {}

    std::optional<PlainGlyphs> plainGlyphs(const QString &text) const { return plain_.glyphs(text); }

    double lineHeight() const { return referenceToMm(metrics_.lineSpacing()); }

    double width(const QString &text)
    {
        if (const auto plain = plain_.width(text))
            return referenceToMm(*plain);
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
    PlainTable plain_;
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

std::optional<PlainGlyphs> plainGlyphs(const QString &text, const FontSpec &font)
{
    return measuresOf(font).plainGlyphs(text);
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
