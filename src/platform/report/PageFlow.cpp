#include "platform/report/PageFlow.h"

#include <algorithm>

namespace report {
namespace {

constexpr double kTolerance = 1e-6;

bool isSolid(const Item &item)
{
    return std::holds_alternative<TextItem>(item) || std::holds_alternative<ImageItem>(item);
}

bool crosses(const Item &item, double y)
{
    return itemTop(item) < y - kTolerance && itemBottom(item) > y + kTolerance;
}

// The part of a line or rectangle above (upper) or below the cut.
Item clipped(const Item &item, double cut, bool upper)
{
    if (const auto *r = std::get_if<RectItem>(&item)) {
        RectItem part = *r;
        if (upper)
            part.rect.setBottom(cut);
        else
            part.rect.setTop(cut);
        return part;
    }
    LineItem part = std::get<LineItem>(item);
    QPointF &top = part.from.y() <= part.to.y() ? part.from : part.to;
    QPointF &bottom = part.from.y() <= part.to.y() ? part.to : part.from;
    const double t = (cut - top.y()) / (bottom.y() - top.y());
    const QPointF at(top.x() + t * (bottom.x() - top.x()), cut);
    (upper ? bottom : top) = at;
    return part;
}

std::optional<double> lowestCut(const LaidBand &band, double room)
{
    std::vector<double> candidates{room};
    for (const Item &item : band.items)
        for (double y : {itemTop(item), itemBottom(item)})
            if (y <= room + kTolerance)
                candidates.push_back(y);
    std::sort(candidates.begin(), candidates.end(), std::greater<>());
    for (double cut : candidates) {
        if (cut <= kTolerance)
            break;
        if (std::none_of(band.items.begin(), band.items.end(),
                         [cut](const Item &i) { return isSolid(i) && crosses(i, cut); }))
            return std::min(cut, room);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::pair<LaidBand, LaidBand>> splitBand(const LaidBand &band, double room)
{
    const auto cut = lowestCut(band, room);
    if (!cut)
        return std::nullopt;
    LaidBand upper{*cut, {}}, lower{band.height - *cut, {}};
    for (const Item &item : band.items) {
        if (crosses(item, *cut)) {
            upper.items.push_back(clipped(item, *cut, true));
            lower.items.push_back(clipped(item, *cut, false));
        } else if (itemBottom(item) <= *cut + kTolerance) {
            upper.items.push_back(item);
        } else {
            lower.items.push_back(item);
        }
    }
    for (Item &item : lower.items)
        translate(item, 0, -*cut);
    return std::make_pair(std::move(upper), std::move(lower));
}

PageFlow::PageFlow(const PageSetup &setup, LaidBand header, LaidBand footer)
    : setup_(setup), header_(std::move(header)), footer_(std::move(footer))
{
    bodyTop_ = setup_.margins.top() + header_.height;
    bodyBottom_ = setup_.paperMm().height() - setup_.margins.bottom() - footer_.height;
    openPage();
}

void PageFlow::openPage()
{
    pages_.emplace_back();
    put(header_, setup_.margins.left(), setup_.margins.top(), pages_.back());
    y_ = bodyTop_;
    hasBody_ = false;
}

void PageFlow::closePage()
{
    put(footer_, setup_.margins.left(), bodyBottom_, pages_.back());
}

void PageFlow::newPage()
{
    closePage();
    openPage();
}

void PageFlow::put(const LaidBand &band, double x, double y, Page &page)
{
    for (Item item : band.items) {
        translate(item, x, y);
        page.items.push_back(std::move(item));
    }
}

void PageFlow::place(LaidBand band)
{
    for (;;) {
        if (band.height <= remaining() + kTolerance || (!hasBody_ && band.height <= kTolerance)) {
            put(band, setup_.margins.left(), y_, pages_.back());
            y_ += band.height;
            hasBody_ = true;
            return;
        }
        if (hasBody_ && band.height <= bodyHeight() + kTolerance) {
            newPage();
            continue;
        }
        auto parts = splitBand(band, remaining());
        if (!parts) {
            if (hasBody_) {
                newPage();
                continue;
            }
            // Even an empty page cannot hold its first line: print it anyway
            // rather than lose it, and go on below on the next page.
            put(band, setup_.margins.left(), y_, pages_.back());
            hasBody_ = true;
            newPage();
            return;
        }
        put(parts->first, setup_.margins.left(), y_, pages_.back());
        hasBody_ = true;
        newPage();
        band = std::move(parts->second);
    }
}

std::vector<Page> PageFlow::finish()
{
    closePage();
    const int count = int(pages_.size());
    for (int p = 0; p < count; ++p)
        for (Item &item : pages_[p].items)
            if (auto *text = std::get_if<TextItem>(&item); text && !text->pageFormat.isEmpty())
                text->text = text->pageFormat.arg(p + 1).arg(count);
    return std::move(pages_);
}

} // namespace report
