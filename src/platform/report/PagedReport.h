#pragma once

// A report as devices use it: its paper, title and page count, and each page
// laid out only when it is asked for. A long report is paginated once, keeping
// what each page needs to be laid out again (which bands, where); its pages are
// laid out while they are shown, printed or written, and dropped after, so a
// report of thousands of pages never holds more than one of them.

#include "platform/report/Document.h"

#include <memory>

namespace report {

class PagedReport {
public:
    // Where the pages come from.
    class Source {
    public:
        virtual ~Source() = default;
        virtual int count() const = 0;
        virtual Page page(int index) const = 0;   // index from 0, within count()
    };

    // A report whose pages are already laid out (a short one, or a test's).
    PagedReport(Document doc);   // NOLINT(google-explicit-constructor): every device takes both
    PagedReport(const PageSetup &setup, const QString &title, std::shared_ptr<const Source> source);

    const PageSetup &setup() const { return setup_; }
    const QString &title() const { return title_; }
    int pageCount() const { return source_->count(); }
    // The page laid out now; an empty page outside the report.
    Page page(int index) const;
    // Every page laid out, for what needs the whole report at once.
    Document document() const;

private:
    PageSetup setup_;
    QString title_;
    std::shared_ptr<const Source> source_;
};

} // namespace report
