/*
 * Sends a PagedReport to a PDF file, to image files or to a printer, setting each device to the
 * report's own page layout and painting through paintPages or renderPage. For printing,
 * applyPageSetup is called before and after the dialog. printDocument then turns the dialog's
 * range and copy count into a list of page indexes.
 */
#include "platform/report/Export.h"

#include "platform/report/PagePainter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>

#include <numeric>

namespace report {
namespace {

std::vector<int> allPages(int count)
{
    // A negative count gives an empty list.
    std::vector<int> pages(size_t(std::max(count, 0)));
    std::iota(pages.begin(), pages.end(), 0);
    return pages;
}

QString numberedPath(const QString &path, int page)
{
    const QFileInfo info(path);
    const QString base = info.path() + QLatin1Char('/') + info.completeBaseName();
    // "out/Rel.png" with page 2 gives "out/Rel-2.png".
    return QStringLiteral("%1-%2.%3").arg(base, QString::number(page), info.suffix());
}

} // namespace

bool exportPdf(const PagedReport &report, const QString &path)
{
    QPdfWriter writer(path);
    writer.setPageLayout(report.setup().deviceLayout());
    writer.setResolution(int(kReferenceDpi));
    writer.setTitle(report.title());
    writer.setCreator(QCoreApplication::applicationName());
    return paintPages(report, writer, allPages(report.pageCount()));
}

QStringList exportImages(const PagedReport &report, const QString &path, double dpi)
{
    const int count = report.pageCount();
    QStringList written;
    for (int p = 0; p < count; ++p) {
        const QString file = count == 1 ? path : numberedPath(path, p + 1);
        // The first page that fails to save stops the export with an empty list, while files
        // already written stay on disk.
        if (!renderPage(report, p, dpi).save(file, nullptr, 90))
            return {};
        written << file;
    }
    return written;
}

void applyPageSetup(QPrinter &printer, const PagedReport &report)
{
    printer.setFullPage(true);
    printer.setPageLayout(report.setup().deviceLayout());
    printer.setDocName(report.title());
}

std::vector<int> pagesToPrint(const QPrinter &printer, int pageCount, int currentPage)
{
    switch (printer.printRange()) {
    case QPrinter::PageRange: {
        if (printer.fromPage() <= 0)
            break;
        const int from = std::max(printer.fromPage(), 1);
        // A to-page of 0 runs to the end; a range of 3 to 99 in a 5-page report gives indexes 2, 3
        // and 4.
        const int to = std::min(printer.toPage() > 0 ? printer.toPage() : pageCount, pageCount);
        std::vector<int> pages;
        for (int p = from; p <= to; ++p)
            pages.push_back(p - 1);
        return pages;
    }
    case QPrinter::CurrentPage:
        if (currentPage >= 0 && currentPage < pageCount)
            return {currentPage};
        break;
    case QPrinter::AllPages:
    case QPrinter::Selection:
        break;
    }
    return allPages(pageCount);
}

bool printDocument(const PagedReport &report, QPrinter &printer, int currentPage)
{
    const std::vector<int> chosen = pagesToPrint(printer, report.pageCount(), currentPage);
    std::vector<int> pages;
    // Copies are repeated here only when the printer cannot make them itself: two copies of pages
    // 0 and 1 paint 0, 1, 0, 1.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(printer.copyCount(), 1);
    for (int c = 0; c < copies; ++c)
        pages.insert(pages.end(), chosen.begin(), chosen.end());
    return paintPages(report, printer, pages);
}

} // namespace report
