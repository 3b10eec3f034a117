#pragma once

// Pours laid-out bands down the body of the pages, between the page header at
// the top margin and the page footer at the bottom margin. A band that does not
// fit the rest of a page goes to the next one; a band taller than a whole page
// is cut between its lines.

#include "platform/report/Band.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace report {

// Cuts a band at the lowest height not above `room` that crosses no text or
// image; lines and rectangles across the cut are cut in two. None when no such
// height above the band's top exists.
[[nodiscard]] std::optional<std::pair<LaidBand, LaidBand>> splitBand(const LaidBand &band, double room);

// A band, or a part of one, on a page. Pages are decided from the heights of
// the bands alone; a page is laid out later by laying out its bands again and
// cutting them where they were cut when the pages were decided.
struct Placement {
    int band = 0;               // which band of the report
    double y = 0;               // mm from the paper's top
    std::vector<double> cuts;   // the rooms it was cut at, in order; most bands have none
    bool upper = false;         // with cuts: the part above the last cut, else the part below all of them

    // The part of the laid-out band this placement shows, from its own top.
    LaidBand part(LaidBand band) const;
};

class PageFlow {
public:
    PageFlow(const PageSetup &setup, double headerHeight, double footerHeight);

    double bodyTop() const { return bodyTop_; }
    double bodyBottom() const { return bodyBottom_; }
    double bodyHeight() const { return bodyBottom_ - bodyTop_; }
    double remaining() const { return bodyBottom_ - y_; }
    [[nodiscard]] bool pageHasBody() const { return hasBody_; }

    void newPage();
    // Places the band `band`, `height` mm tall; `laidOut` gives it laid out
    // when it must be cut between pages.
    void place(int band, double height, const std::function<LaidBand()> &laidOut);

    // What every page holds, at least one page.
    std::vector<std::vector<Placement>> finish();

private:
    void put(const Placement &placement) { pages_.back().push_back(placement); }

    double bodyTop_, bodyBottom_;
    double y_ = 0;
    bool hasBody_ = false;
    std::vector<std::vector<Placement>> pages_;
};

} // namespace report
