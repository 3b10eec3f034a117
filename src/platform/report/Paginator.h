#pragma once

// Builds a report's pages from its band instances, fed in print order inside
// nested groups. Bands are laid out as they come; the pages are decided at the
// end, when the height of every group is known, so a group kept together can
// move to the next page as a whole.
//
//     Paginator p(setup);
//     p.setPageHeader(header);
//     p.beginGroup({.keepTogether = true});
//     p.add(groupHeader); p.add(detail); ...
//     p.endGroup();
//     p.add(summary);
//     Document doc = p.finish(QStringLiteral("Relatório"));

#include "platform/report/Band.h"
#include "platform/report/Document.h"

#include <vector>

namespace report {

struct GroupOptions {
    // Start on the next page when the group does not fit the rest of this one;
    // a group taller than a whole page starts where it is and breaks.
    bool keepTogether = false;
    // Start every group on a page of its own.
    bool newPage = false;
};

class Paginator {
public:
    explicit Paginator(const PageSetup &setup = PageSetup());

    // Printed at the top margin and above the bottom margin of every page.
    void setPageHeader(const Band &band);
    void setPageFooter(const Band &band);

    void beginGroup(const GroupOptions &options = GroupOptions());
    void add(const Band &band);
    void endGroup();

    // The document; at least one page, so a report without rows still shows its
    // header. Groups left open are closed.
    Document finish(const QString &title = QString());

private:
    struct Node {
        LaidBand band;
        bool group = false;
        GroupOptions options;
        std::vector<Node> children;
        double height = 0;
    };
    class Flow;

    PageSetup setup_;
    LaidBand header_, footer_;
    std::vector<Node> open_;   // the report itself, then every group begun and not ended
};

} // namespace report
