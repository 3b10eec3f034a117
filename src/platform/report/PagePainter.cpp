/*
 * Paints a Page's items with any QPainter. Positions are turned from millimetres into reference
 * pixels, and the painter is scaled from the reference resolution to the device's, so every device
 * draws the same geometry. paintPages fills a paged device for PDF or printing, while renderPage
 * paints one page into a white image. Both go through paintPage and the Draw visitor.
 */
#include "platform/report/PagePainter.h"

#include "platform/report/TextMeasure.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace report {
namespace {

QRectF toReference(const QRectF &mm)
{
    return QRectF(mmToReference(mm.left()), mmToReference(mm.top()),
                  mmToReference(mm.width()), mmToReference(mm.height()));
}

QPointF toReference(const QPointF &mm) { return QPointF(mmToReference(mm.x()), mmToReference(mm.y())); }

Qt::Alignment horizontal(Align align)
{
    switch (align) {
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    case Align::Left: break;
    }
    return Qt::AlignLeft;
}

struct Draw {
    QPainter &p;

    void operator()(const TextItem &t) const
    {
        if (t.text.isEmpty())
            return;
        const QRectF box = toReference(t.rect);
        p.setPen(Qt::black);
        if (!t.clip) {
            // An unclipped text that plainGlyphs turns into a glyph run is drawn from that run and
            // aligned by hand; any other text goes through drawText.
            if (const auto plain = plainGlyphs(t.text, t.font)) {
                // Placed as the painter aligns a line in its box.
                const double room = box.width() - plain->width;
                // In a box 100 wide, a run 60 wide starts at 40 when right-aligned and at 20 when
                // centred.
                const double x = t.align == Align::Right ? room : t.align == Align::Center ? room / 2 : 0;
                p.drawGlyphRun(QPointF(box.left() + x, box.top()), plain->glyphs);
                return;
            }
        }
        p.setFont(referenceFont(t.font));
        if (t.clip) {
            // Cut at the sides only: descenders may reach below a tight box.
            p.save();
            // The clip reaches one box height above and below, so only the sides cut the text. It
            // adds to any clip already set and is removed by restore.
            p.setClipRect(box.adjusted(0, -box.height(), 0, box.height()), Qt::IntersectClip);
        }
        p.drawText(box, int(Qt::AlignTop | horizontal(t.align)) | Qt::TextSingleLine | Qt::TextDontClip, t.text);
        if (t.clip)
            p.restore();
    }

    void operator()(const LineItem &l) const
    {
        // FlatCap stops the stroke at the line's ends, so a line cut at a page break does not
        // overrun the cut.
        p.setPen(QPen(l.color, mmToReference(l.width), Qt::SolidLine, Qt::FlatCap));
        p.drawLine(toReference(l.from), toReference(l.to));
    }

    void operator()(const RectItem &r) const
    {
        p.setBrush(r.fill.isValid() ? QBrush(r.fill) : QBrush(Qt::NoBrush));
        p.setPen(r.border.isValid() ? QPen(r.border, mmToReference(r.borderWidth)) : QPen(Qt::NoPen));
        p.drawRect(toReference(r.rect));
        p.setBrush(Qt::NoBrush);
    }

    void operator()(const ImageItem &i) const
    {
        if (i.image.isNull())
            return;
        const QRectF box = toReference(i.rect);
        // A 200 x 100 image in a 100 x 100 box becomes 100 x 50, centred in the box.
        QSizeF fitted = QSizeF(i.image.size()).scaled(box.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(0, 0), fitted);
        target.moveCenter(box.center());
        p.drawImage(target, i.image);
    }
};

} // namespace

void paintPage(QPainter &painter, const Page &page)
{
    const QPaintDevice *device = painter.device();
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // On a 150 dpi image the scale is 150/720, about 0.21.
    painter.scale(device->logicalDpiX() / kReferenceDpi, device->logicalDpiY() / kReferenceDpi);
    Draw draw{painter};
    for (const Item &item : page.items)
        std::visit(draw, item);
    painter.restore();
}

QImage renderPage(const PagedReport &report, int index, double dpi)
{
    // Images keep whole dots per inch: painting scales by the image's integral resolution.
    dpi = std::max(1.0, std::round(dpi));
    const QSizeF paper = report.setup().paperMm();
    // A4 portrait at 150 dpi gives 1240 x 1754 pixels.
    const QSize pixels(int(std::lround(paper.width() * dpi / kMmPerInch)),
                       int(std::lround(paper.height() * dpi / kMmPerInch)));
    QImage image(pixels, QImage::Format_RGB32);
    // 150 dpi is stored as 5906 dots per metre, which reads back as 150.
    const int dotsPerMeter = int(std::lround(dpi / kMmPerInch * 1000.0));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (index >= 0 && index < report.pageCount())
        paintPage(painter, report.page(index));
    return image;
}

bool paintPages(const PagedReport &report, QPagedPaintDevice &device, const std::vector<int> &pages)
{
    std::vector<int> valid;
    std::copy_if(pages.begin(), pages.end(), std::back_inserter(valid),
                 [&report](int i) { return i >= 0 && i < report.pageCount(); });
    QPainter painter;
    if (valid.empty() || !painter.begin(&device))
        return false;
    for (size_t i = 0; i < valid.size(); ++i) {
        // begin already opened the first page, so newPage is called only between pages.
        if (i > 0 && !device.newPage())
            return false;
        paintPage(painter, report.page(valid[i]));
    }
    return painter.end();
}

} // namespace report
