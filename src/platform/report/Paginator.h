#pragma once

// Builds a report's pages from its band instances, fed in print order inside
// nested groups. Only the heights of the bands are taken as they come; the
// pages are decided at the end, when the height of every group is known, so a
// group kept together can move to the next page as a whole. A band is laid
// out when its page is drawn: a long report adds its rows as functions that
// make their bands, with the height they will have, and keeps the rows they
// read for as long as the report.
//
//     Paginator p(setup);
//     p.setPageHeader(header);
//     p.beginGroup({.keepTogether = true});
//     p.add(groupHeader); p.add(detail); ...
//     p.endGroup();
//     p.add(summary);
//     Document doc = p.finish(QStringLiteral("Relatório"));
//
//     p.keep(rows);                          // shared_ptr to what the rows are read from
//     p.add(3.4, [&r = *rows, i] { return Detail(r, i); });
//     PagedReport report = p.paginate(QStringLiteral("Relatório"));

#include "platform/report/Band.h"
#include "platform/report/Document.h"
#include "platform/report/PagedReport.h"

#include <functional>
#include <memory>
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
    // A band kept as it is until its page is drawn.
    void add(const Band &band);
    // A band made when its page is drawn, by a function that makes the same
    // band every time; `height` is the height it lays out to (a band without
    // memos: its own height).
    void add(double height, std::function<Band()> make);
    void endGroup();
    // Kept alive for as long as the report: what the functions of add() read.
    void keep(std::shared_ptr<const void> data) { keep_.push_back(std::move(data)); }

    // The pages decided; at least one page, so a report without rows still
    // shows its header. Groups left open are closed. The paginator starts anew.
    PagedReport paginate(const QString &title = QString());
    // The same with every page laid out.
    Document finish(const QString &title = QString()) { return paginate(title).document(); }

private:
    struct Node {
        int band = -1;             // the band's maker; -1: a group
        GroupOptions options;
        std::vector<Node> children;
        double height = 0;
    };
    class Flow;
    class Pages;

    PageSetup setup_;
    LaidBand header_, footer_;
    std::vector<Node> open_;   // the report itself, then every group begun and not ended
    std::vector<std::function<Band()>> bands_;
    std::vector<std::shared_ptr<const void>> keep_;
};

} // namespace report
