/*
 * Converts a page setup to the paper's size in millimetres and to the margin-free layout handed to
 * devices. It also measures and moves any Item by visiting the variant with one small functor per
 * kind of item, so adding a kind to Item needs an overload in each of the three functors.
 */
#include "platform/report/Document.h"

#include <algorithm>

namespace report {

QSizeF PageSetup::paperMm() const
{
    // QPageSize gives the portrait size, so landscape swaps it: A4 at 210 x 297 becomes 297 x 210.
    const QSizeF portrait = size.size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

QPageLayout PageSetup::deviceLayout() const
{
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

namespace {

struct Top {
    double operator()(const TextItem &t) const { return t.rect.top(); }
    // A line may run upward, so its top is the smaller y of its two ends.
    double operator()(const LineItem &l) const { return std::min(l.from.y(), l.to.y()); }
    double operator()(const RectItem &r) const { return r.rect.top(); }
    double operator()(const ImageItem &i) const { return i.rect.top(); }
};

struct Bottom {
    double operator()(const TextItem &t) const { return t.rect.bottom(); }
    double operator()(const LineItem &l) const { return std::max(l.from.y(), l.to.y()); }
    double operator()(const RectItem &r) const { return r.rect.bottom(); }
    double operator()(const ImageItem &i) const { return i.rect.bottom(); }
};

struct Translate {
    QPointF d;
    void operator()(TextItem &t) const { t.rect.translate(d); }
    void operator()(LineItem &l) const { l.from += d; l.to += d; }
    void operator()(RectItem &r) const { r.rect.translate(d); }
    void operator()(ImageItem &i) const { i.rect.translate(d); }
};

} // namespace

double itemTop(const Item &item) { return std::visit(Top{}, item); }
double itemBottom(const Item &item) { return std::visit(Bottom{}, item); }
void translate(Item &item, double dx, double dy) { std::visit(Translate{QPointF(dx, dy)}, item); }

} // namespace report
