#pragma once

// Pours laid-out bands down the body of the pages, between the page header at
// the top margin and the page footer at the bottom margin. A band that does not
// fit the rest of a page goes to the next one; a band taller than a whole page
// is cut between its lines.

#include "platform/report/Band.h"

#include <optional>
#include <utility>
#include <vector>

namespace report {

// Cuts a band at the lowest height not above `room` that crosses no text or
// image; lines and rectangles across the cut are cut in two. None when no such
// height above the band's top exists.
std::optional<std::pair<LaidBand, LaidBand>> splitBand(const LaidBand &band, double room);

class PageFlow {
public:
    PageFlow(const PageSetup &setup, LaidBand header, LaidBand footer);

    double bodyHeight() const { return bodyBottom_ - bodyTop_; }
    double remaining() const { return bodyBottom_ - y_; }
    bool pageHasBody() const { return hasBody_; }

    void newPage();
    void place(LaidBand band);

    // The pages, at least one, with "page N of M" resolved.
    std::vector<Page> finish();

private:
    void put(const LaidBand &band, double x, double y, Page &page);
    void openPage();
    void closePage();

    PageSetup setup_;
    LaidBand header_, footer_;
    double bodyTop_, bodyBottom_;
    double y_ = 0;
    bool hasBody_ = false;
    std::vector<Page> pages_;
};

} // namespace report
