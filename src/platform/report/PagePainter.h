#pragma once

// Paints built pages on any device: screen images, printers, PDF, page images.
// Drawing happens in reference-resolution pixels scaled to the device, so every
// device shows the same lines at the same places.

#include "platform/report/Document.h"
#include "platform/report/PagedReport.h"

#include <QImage>

#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace report {

// Paints the page on a painter whose device is the paper, origin at its top-left corner.
void paintPage(QPainter &painter, const Page &page);

// One page as a picture of the paper at this resolution (dots per inch), on white.
QImage renderPage(const PagedReport &report, int index, double dpi);

// Paints the listed pages (indexes from 0), one device page each, laying out
// each one as it comes and dropping it after; false when none
// of them exists or the device cannot be painted on (a file that cannot be written).
[[nodiscard]] bool paintPages(const PagedReport &report, QPagedPaintDevice &device, const std::vector<int> &pages);

} // namespace report
