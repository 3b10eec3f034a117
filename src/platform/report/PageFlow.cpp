/*
 * Decides pages from band heights alone and cuts bands that are too tall for what is left.
 * PageFlow::place moves a cursor down each page's body and lays a band out only when it must be
 * cut, recording each cut as the room it was made at. Placement::part later repeats those cuts on
 * the band laid out again, so painting matches the pages decided here.
 */
#include "platform/report/PageFlow.h"

#include <algorithm>

namespace report {
namespace {

// Slack for millimetre sums, so that a band that exactly fits is not pushed to the next page.
constexpr double kTolerance = 1e-6;

// Texts and images must not be cut; lines and rectangles are split at the cut instead.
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
    // The references top and bottom point into part and are ordered by y. A line from (0,0) to
    // (10,20) cut at 5 gives t = 0.25 and the point (2.5, 5). A flat line never crosses a cut, so
    // the division is never by zero.
    const double t = (cut - top.y()) / (bottom.y() - top.y());
    const QPointF at(top.x() + t * (bottom.x() - top.x()), cut);
    (upper ? bottom : top) = at;
    return part;
}

std::optional<double> lowestCut(const LaidBand &band, double room)
{
    // Room and every item edge at or above it are tried from the lowest upward, so as much of the
    // band as possible stays on this page. A cut at the band's top ends the search.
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

LaidBand Placement::part(LaidBand band) const
{
    for (size_t i = 0; i < cuts.size(); ++i) {
        auto parts = splitBand(band, cuts[i]);
        if (!parts)
            break;   // cannot happen: the same band cuts the same way every time
        // An upper piece shows what lies above its last cut; any other piece shows the part below
        // all of its cuts.
        if (upper && i + 1 == cuts.size())
            return std::move(parts->first);
        band = std::move(parts->second);
    }
    return band;
}

PageFlow::PageFlow(const PageSetup &setup, double headerHeight, double footerHeight)
{
    bodyTop_ = setup.margins.top() + headerHeight;
    bodyBottom_ = setup.paperMm().height() - setup.margins.bottom() - footerHeight;
    pages_.emplace_back();
    y_ = bodyTop_;
}

void PageFlow::newPage()
{
    pages_.emplace_back();
    y_ = bodyTop_;
    hasBody_ = false;
}

void PageFlow::place(int band, double height, const std::function<LaidBand()> &laidOut)
{
    Placement piece{band, 0, {}, false};
    std::optional<LaidBand> rest;   // laid out once it must be cut
    for (;;) {
        const double h = rest ? rest->height : height;
        piece.y = y_;
        if (h <= remaining() + kTolerance || (!hasBody_ && h <= kTolerance)) {
            piece.upper = false;
            put(piece);
            y_ += h;
            hasBody_ = true;
            return;
        }
        // A band that would fit whole on a fresh page moves there; only a band taller than a page
        // body is cut.
        if (hasBody_ && h <= bodyHeight() + kTolerance) {
            newPage();
            continue;
        }
        if (!rest)
            rest = laidOut();
        auto parts = splitBand(*rest, remaining());
        if (!parts) {
            if (hasBody_) {
                newPage();
                continue;
            }
            // Even an empty page cannot hold its first line: print it anyway
            // rather than lose it, and go on below on the next page.
            piece.upper = false;
            put(piece);
            hasBody_ = true;
            newPage();
            return;
        }
        // The upper part stays on this page, and the loop goes on with the lower part on a new
        // page.
        piece.cuts.push_back(remaining());
        piece.upper = true;
        put(piece);
        hasBody_ = true;
        newPage();
        rest = std::move(parts->second);
    }
}

std::vector<std::vector<Placement>> PageFlow::finish()
{
    return std::move(pages_);
}

} // namespace report
