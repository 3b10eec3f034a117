#pragma once

// A report once laid out: pages of positioned texts, lines, rectangles and
// images, in millimetres from the paper's top-left corner. Every device paints
// the same pages, so the page breaks cannot differ between them.

#include "platform/report/Fonts.h"

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <variant>
#include <vector>

namespace report {

// The paper is the report's own: devices are set to it, never the other way round.
struct PageSetup {
    QPageSize size = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins = QMarginsF(6.35, 6.35, 6.35, 6.35);   // millimetres

    QSizeF paperMm() const;
    // What a printer or PDF writer is given: the paper and orientation, no margins,
    // since every position already counts from the paper's corner.
    QPageLayout deviceLayout() const;

    bool operator==(const PageSetup &o) const
    {
        return size.isEquivalentTo(o.size) && orientation == o.orientation && margins == o.margins;
    }
};

enum class Align { Left, Center, Right };

struct TextItem {
    QRectF rect;          // mm; a line of text drawn from the top of the rectangle
    QString text;
    FontSpec font;
    Align align = Align::Left;
    bool clip = false;    // wider than its box: cut at the box's edges
    QString pageFormat = {};  // not empty: "%1" and "%2" become the page number and count

    bool operator==(const TextItem &) const = default;
};

struct LineItem {
    QPointF from, to;     // mm
    double width = 0.2;   // mm
    QColor color = Qt::black;

    bool operator==(const LineItem &) const = default;
};

struct RectItem {
    QRectF rect;              // mm
    QColor fill;              // invalid: not filled
    QColor border;            // invalid: no border
    double borderWidth = 0.2; // mm

    bool operator==(const RectItem &) const = default;
};

struct ImageItem {
    QRectF rect;          // mm; the picture is scaled into it keeping its proportions
    QImage image;

    bool operator==(const ImageItem &) const = default;
};

using Item = std::variant<TextItem, LineItem, RectItem, ImageItem>;

// Top and bottom of an item, in the same units as its coordinates.
double itemTop(const Item &item);
double itemBottom(const Item &item);
// Moves the item by (dx, dy).
void translate(Item &item, double dx, double dy);

struct Page {
    std::vector<Item> items;
    bool operator==(const Page &) const = default;
};

struct Document {
    PageSetup setup;
    QString title;
    std::vector<Page> pages;

    bool operator==(const Document &) const = default;
};

} // namespace report
