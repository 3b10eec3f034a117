/*
 * Puts a report's paper, title and pages behind one interface. A Document's finished pages are
 * held in a private vector. Any other Source lays out each page when asked. page() checks the
 * index before asking the source, and document() asks for every page in order.
 */
#include "platform/report/PagedReport.h"

namespace report {
namespace {

class LaidPages : public PagedReport::Source {
public:
    explicit LaidPages(std::vector<Page> pages) : pages_(std::move(pages)) {}
    int count() const override { return int(pages_.size()); }
    Page page(int index) const override { return pages_[size_t(index)]; }

private:
    std::vector<Page> pages_;
};

} // namespace

PagedReport::PagedReport(Document doc)
    : setup_(doc.setup), title_(doc.title), source_(std::make_shared<LaidPages>(std::move(doc.pages)))
{
}

PagedReport::PagedReport(const PageSetup &setup, const QString &title, std::shared_ptr<const Source> source)
    : setup_(setup), title_(title), source_(std::move(source))
{
}

Page PagedReport::page(int index) const
{
    // Any index outside 0..count-1 gets an empty page here, because neither source checks the
    // index itself.
    if (index < 0 || index >= pageCount())
        return {};
    return source_->page(index);
}

Document PagedReport::document() const
{
    Document doc{setup_, title_, {}};
    doc.pages.reserve(size_t(pageCount()));
    for (int p = 0; p < pageCount(); ++p)
        doc.pages.push_back(source_->page(p));
    return doc;
}

} // namespace report
