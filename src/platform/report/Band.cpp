/*
 * Band gathers drawable elements through chained builder calls, and layout turns them into a
 * LaidBand. Each memo becomes one text item per wrapped line. Elements below a memo move down by
 * its growth, and any move that memo received passes on with it. Single-line text is marked
 * clipped when wider than its rect. The band grows by how far the laid-out bottom passes the
 * designed one. laidHeight skips the layout when nothing stretches.
 */
#include "platform/report/Band.h"

#include "platform/report/TextMeasure.h"

#include <algorithm>
#include <numeric>

namespace report {
namespace {

// Layout positions are sums of measured heights; this absorbs their rounding.
constexpr double kTolerance = 1e-6;

} // namespace

Band &Band::text(const QRectF &rect, const QString &text, const FontSpec &font, Align align)
{
    // Whether it is cut is measured when the band is laid out: a band may be
    // kept for a page long before that page is drawn, or never drawn at all.
    elements_.push_back({TextItem{rect, text, font, align}, false, true});
    return *this;
}

Band &Band::memo(const QRectF &rect, const QString &text, const FontSpec &font, Align align)
{
    // Marked as stretching: layout replaces it with its wrapped lines and may move the elements
    // below it.
    elements_.push_back({TextItem{rect, text, font, align}, true});
    return *this;
}

Band &Band::pageNumber(const QRectF &rect, const FontSpec &font, Align align, const QString &format)
{
    // The text is left empty and the format kept in pageFormat.
    TextItem item{rect, QString(), font, align};
    item.pageFormat = format;
    elements_.push_back({item, false});
    return *this;
}

Band &Band::line(const QPointF &from, const QPointF &to, double widthMm)
{
    elements_.push_back({LineItem{from, to, widthMm}, false});
    return *this;
}

Band &Band::rect(const QRectF &rect, const QColor &fill, const QColor &border, double borderWidthMm)
{
    elements_.push_back({RectItem{rect, fill, border, borderWidthMm}, false});
    return *this;
}

Band &Band::image(const QRectF &rect, const QImage &image)
{
    elements_.push_back({ImageItem{rect, image}, false});
    return *this;
}

Band::Stretched Band::stretch(const TextItem &memo)
{
    Stretched s;
    // Every wrapped line gets its own rect, one line height tall, stacked from the memo's top.
    const double step = lineHeight(memo.font);
    const QStringList lines = wrapText(memo.text, memo.font, memo.rect.width());
    double y = memo.rect.top();
    for (const QString &line : lines) {
        TextItem item{QRectF(memo.rect.left(), y, memo.rect.width(), step), line, memo.font, memo.align};
        s.lines.emplace_back(std::move(item));
        y += step;
    }
    // For example, three lines of 4 mm in a 10 mm rect give a growth of 2, and two lines give 0.
    s.growth = std::max(0.0, lines.size() * step - memo.rect.height());
    return s;
}

double Band::laidHeight() const
{
    // With no stretching element, the designed height stands and no text has to be measured.
    if (std::none_of(elements_.begin(), elements_.end(), [](const Element &e) { return e.stretches; }))
        return height_;
    return layout().height;
}

LaidBand Band::layout() const
{
    const size_t n = elements_.size();
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t(0));
    // The stable sort keeps insertion order among equal tops. Each element is then handled after
    // every element that sorts above it, so shift[above] is final when it is read.
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        return itemTop(elements_[a].item) < itemTop(elements_[b].item);
    });

    // Top to bottom: an element moves down by the most that any memo ending
    // above it has moved and grown.
    std::vector<double> shift(n, 0.0);
    std::vector<Stretched> stretched(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t e = order[i];
        const double top = itemTop(elements_[e].item);
        for (size_t j = 0; j < i; ++j) {
            const size_t above = order[j];
            // Only a memo whose bottom is at or above this top counts; elements beside or
            // overlapping it do not move. For example, memo A (bottom 10) grows 5 and memo B (top
            // 12) shifts 5 and grows 3, so an element at 20 shifts 8.
            if (elements_[above].stretches && itemBottom(elements_[above].item) <= top + kTolerance)
                shift[e] = std::max(shift[e], shift[above] + stretched[above].growth);
        }
        if (elements_[e].stretches)
            stretched[e] = stretch(std::get<TextItem>(elements_[e].item));
    }

    LaidBand laid;
    laid.items.reserve(n);
    double drawnBottom = 0, laidBottom = 0;
    // This loop runs in insertion order, not sorted order, so the laid items keep the order in
    // which they were added.
    for (size_t e = 0; e < n; ++e) {
        const double bottom = itemBottom(elements_[e].item);
        drawnBottom = std::max(drawnBottom, bottom);
        laidBottom = std::max(laidBottom, bottom + shift[e] + stretched[e].growth);
        if (elements_[e].stretches) {
            for (Item item : stretched[e].lines) {
                translate(item, 0, shift[e]);
                laid.items.push_back(std::move(item));
            }
            continue;
        }
        Item item = elements_[e].item;
        if (elements_[e].cutWhenWider) {
            auto &t = std::get<TextItem>(item);
            // The clip flag is set only when the measured width exceeds the rect's width by more
            // than the tolerance.
            t.clip = textWidth(t.text, t.font) > t.rect.width() + kTolerance;
        }
        translate(item, 0, shift[e]);
        laid.items.push_back(std::move(item));
    }
    // With elements ending at 30 in a 32 mm band and a memo pushed to 36, the height becomes 32 +
    // 6 = 38. Growth that stays above the lowest designed bottom adds nothing.
    laid.height = height_ + std::max(0.0, laidBottom - drawnBottom);
    return laid;
}

} // namespace report
