#pragma once

// Writing built pages out: to PDF, to page images, to a printer. The paper and
// orientation always come from the report, whatever the device had before.

#include "platform/report/PagedReport.h"

#include <QStringList>

#include <vector>

class QPrinter;

namespace report {

// False when the file cannot be written.
[[nodiscard]] bool exportPdf(const PagedReport &report, const QString &path);

// One picture per page, its format from the file's suffix (png, jpg, jpeg).
// A one-page report is written to `path` itself; longer ones number their pages
// before the suffix ("Relatorio-1.png", "Relatorio-2.png", ...). Returns the files
// written, or nothing when a page could not be written.
QStringList exportImages(const PagedReport &report, const QString &path, double dpi = 150);

// The paper, orientation and full-page origin of the report; called again after
// the print dialog, so the user cannot turn the page.
void applyPageSetup(QPrinter &printer, const PagedReport &report);

// The pages the printer's range asks for (indexes from 0): all, the range the
// user typed (clamped to the report) or the page being shown.
std::vector<int> pagesToPrint(const QPrinter &printer, int pageCount, int currentPage);

// Prints the chosen pages, as many copies as asked when the printer cannot copy
// by itself; false when printing could not start.
[[nodiscard]] bool printDocument(const PagedReport &report, QPrinter &printer, int currentPage = 0);

} // namespace report
