#include "platform/report/Paginator.h"

#include "platform/report/PageFlow.h"

namespace report {

// Walks the groups in print order, deciding page breaks before each group.
class Paginator::Flow {
public:
    explicit Flow(PageFlow &pages) : pages_(pages) {}

    void place(Node &node)
    {
        if (!node.group) {
            pages_.place(std::move(node.band));
            return;
        }
        if (node.children.empty())
            return;
        if (node.options.newPage && pages_.pageHasBody())
            pages_.newPage();
        if (node.options.keepTogether && pages_.pageHasBody() && node.height > pages_.remaining()
            && node.height <= pages_.bodyHeight())
            pages_.newPage();
        for (Node &child : node.children)
            place(child);
    }

private:
    PageFlow &pages_;
};

Paginator::Paginator(const PageSetup &setup) : setup_(setup)
{
    open_.push_back(Node{{}, true, {}, {}, 0});
}

void Paginator::setPageHeader(const Band &band) { header_ = band.layout(); }

void Paginator::setPageFooter(const Band &band) { footer_ = band.layout(); }

void Paginator::beginGroup(const GroupOptions &options)
{
    open_.push_back(Node{{}, true, options, {}, 0});
}

void Paginator::add(const Band &band)
{
    Node node;
    node.band = band.layout();
    node.height = node.band.height;
    open_.back().height += node.height;
    open_.back().children.push_back(std::move(node));
}

void Paginator::endGroup()
{
    if (open_.size() < 2)
        return;
    Node group = std::move(open_.back());
    open_.pop_back();
    open_.back().height += group.height;
    open_.back().children.push_back(std::move(group));
}

Document Paginator::finish(const QString &title)
{
    while (open_.size() > 1)
        endGroup();
    PageFlow pages(setup_, header_, footer_);
    Flow(pages).place(open_.front());
    Document doc{setup_, title, pages.finish()};
    open_.assign(1, Node{{}, true, {}, {}, 0});
    return doc;
}

} // namespace report
