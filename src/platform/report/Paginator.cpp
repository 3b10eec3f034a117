/*
 * Turns bands fed in print order into a page plan, then lays each page out on request. beginGroup,
 * add and endGroup build a tree of nodes whose heights add up toward the root. paginate() closes
 * any open groups and walks the tree with Flow over a PageFlow, which decides the breaks. It then
 * hands the band makers, the plan, the header, the footer and the kept data to Pages. Pages lays
 * out a page when asked, and the paginator is emptied so it can build another report.
 */
#include "platform/report/Paginator.h"

#include "platform/report/PageFlow.h"

namespace report {

// Walks the groups in print order, deciding page breaks before each group.
class Paginator::Flow {
public:
    Flow(PageFlow &pages, const std::vector<std::function<Band()>> &bands) : pages_(pages), bands_(bands) {}

    void place(const Node &node)
    {
        if (node.band >= 0) {
            // PageFlow gets the band's maker index, its summed height and a function that lays the
            // band out when called; the heights alone decide the breaks.
            pages_.place(node.band, node.height, [&] { return bands_[size_t(node.band)]().layout(); });
            return;
        }
        if (node.children.empty())
            return;
        // A newPage group on a page with nothing in its body yet stays there, so no blank page is
        // left before it.
        if (node.options.newPage && pages_.pageHasBody())
            pages_.newPage();
        // For example, with a 250 mm body and 40 mm left, a 60 mm group moves to a new page. A 300
        // mm group starts where it is and breaks, since it cannot fit any page.
        if (node.options.keepTogether && pages_.pageHasBody() && node.height > pages_.remaining()
            && node.height <= pages_.bodyHeight())
            pages_.newPage();
        for (const Node &child : node.children)
            place(child);
    }

private:
    PageFlow &pages_;
    const std::vector<std::function<Band()>> &bands_;
};

// The pages once decided: each laid out from its bands when asked for.
class Paginator::Pages : public PagedReport::Source {
public:
    // keep holds what the makers read, so that data lives exactly as long as these pages.
    Pages(const PageSetup &setup, LaidBand header, LaidBand footer, double bodyBottom,
          std::vector<std::function<Band()>> bands, std::vector<std::vector<Placement>> plan,
          std::vector<std::shared_ptr<const void>> keep)
        : setup_(setup), header_(std::move(header)), footer_(std::move(footer)), bodyBottom_(bodyBottom),
          bands_(std::move(bands)), plan_(std::move(plan)), keep_(std::move(keep))
    {
    }

    int count() const override { return int(plan_.size()); }

    Page page(int index) const override
    {
        Page page;
        const double left = setup_.margins.left();
        put(header_, left, setup_.margins.top(), page);
        // Each placement makes its band again from the maker, lays it out and keeps only the part
        // planned for this page, at the planned height.
        for (const Placement &placed : plan_[size_t(index)])
            put(placed.part(bands_[size_t(placed.band)]().layout()), left, placed.y, page);
        put(footer_, left, bodyBottom_, page);
        // Texts with a page format get the page number and the count: index 2 of a 10-page report
        // fills %1 with 3 and %2 with 10.
        for (Item &item : page.items)
            if (auto *text = std::get_if<TextItem>(&item); text && !text->pageFormat.isEmpty())
                text->text = text->pageFormat.arg(index + 1).arg(count());
        return page;
    }

private:
    static void put(const LaidBand &band, double x, double y, Page &page)
    {
        // Items are copied, so the stored header, footer and bands stay at their own origin for
        // the next page.
        for (Item item : band.items) {
            translate(item, x, y);
            page.items.push_back(std::move(item));
        }
    }

    PageSetup setup_;
    LaidBand header_, footer_;
    double bodyBottom_;
    std::vector<std::function<Band()>> bands_;
    std::vector<std::vector<Placement>> plan_;
    std::vector<std::shared_ptr<const void>> keep_;
};

Paginator::Paginator(const PageSetup &setup) : setup_(setup)
{
    // The root node is the report itself; endGroup never pops it, so open_ is never empty.
    open_.push_back(Node{});
}

void Paginator::setPageHeader(const Band &band) { header_ = band.layout(); }

void Paginator::setPageFooter(const Band &band) { footer_ = band.layout(); }

void Paginator::beginGroup(const GroupOptions &options)
{
    open_.push_back(Node{-1, options, {}, 0});
}

void Paginator::add(const Band &band)
{
    // The band is copied into the maker, which returns that same copy every time its page is
    // drawn.
    add(band.laidHeight(), [band] { return band; });
}

void Paginator::add(double height, std::function<Band()> make)
{
    bands_.push_back(std::move(make));
    // Only the innermost open node grows here; endGroup adds a finished group's total to its
    // parent.
    open_.back().height += height;
    open_.back().children.push_back(Node{int(bands_.size()) - 1, {}, {}, height});
}

void Paginator::endGroup()
{
    // With only the root open, an endGroup without a matching beginGroup does nothing.
    if (open_.size() < 2)
        return;
    Node group = std::move(open_.back());
    open_.pop_back();
    open_.back().height += group.height;
    open_.back().children.push_back(std::move(group));
}

PagedReport Paginator::paginate(const QString &title)
{
    while (open_.size() > 1)
        endGroup();
    PageFlow pages(setup_, header_.height, footer_.height);
    Flow(pages, bands_).place(open_.front());
    // Flow holds a reference to bands_, so placing must end before bands_ is moved into Pages.
    auto source = std::make_shared<Pages>(setup_, header_, footer_, pages.bodyBottom(), std::move(bands_),
                                          pages.finish(), std::move(keep_));
    // The reset leaves one empty root, as the constructor does, ready for a new report.
    open_.assign(1, Node{});
    bands_.clear();
    keep_.clear();
    return PagedReport(setup_, title, std::move(source));
}

} // namespace report
