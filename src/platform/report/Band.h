#pragma once

// A band is one horizontal strip of a layout (page header, group header,
// detail, footer, summary) filled for one instance: its elements sit at
// millimetre positions relative to the band's top-left corner. Laying it out
// measures its memos; a memo that needs more room than drawn grows downward and
// pushes down every element that starts below it, and the band grows with them.

#include "platform/report/Document.h"

#include <vector>

namespace report {

struct LaidBand {
    double height = 0;          // mm
    std::vector<Item> items;    // positions relative to the band's top
};

class Band {
public:
    explicit Band(double heightMm = 0) : height_(heightMm) {}

    // One line of text in its box, cut at the box's edges when wider.
    Band &text(const QRectF &rect, const QString &text, const FontSpec &font, Align align = Align::Left);
    // Text wrapped to the box's width, stretching downward as needed.
    Band &memo(const QRectF &rect, const QString &text, const FontSpec &font, Align align = Align::Left);
    // "Página N de M", or another format with %1 (page) and %2 (page count).
    Band &pageNumber(const QRectF &rect, const FontSpec &font, Align align = Align::Right,
                     const QString &format = QStringLiteral("Página %1 de %2"));
    Band &line(const QPointF &from, const QPointF &to, double widthMm = 0.2);
    Band &rect(const QRectF &rect, const QColor &fill, const QColor &border = QColor(),
               double borderWidthMm = 0.2);
    Band &image(const QRectF &rect, const QImage &image);

    double height() const { return height_; }
    // The height it will have once laid out; measures only when it has memos.
    double laidHeight() const;

    // The band with its memos broken into lines and everything below them moved down,
    // and a text wider than its box marked to be cut.
    LaidBand layout() const;

private:
    struct Element {
        Item item;
        bool stretches = false;
        bool cutWhenWider = false;
    };
    // Growth of a memo and the lines it prints, relative to its own top.
    struct Stretched {
        double growth = 0;
        std::vector<Item> lines;
    };

    static Stretched stretch(const TextItem &memo);

    double height_;
    std::vector<Element> elements_;
};

} // namespace report
