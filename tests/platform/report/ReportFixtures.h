#pragma once

// Small builders shared by the report engine's tests: bands of a known height
// tagged with a text, and where such a tag ended up in a document.

#include "platform/report/Band.h"
#include "platform/report/Document.h"

#include <QString>

#include <optional>

namespace reporttest {

inline const report::FontSpec kFont{QStringLiteral("Arial"), 8};

// A band `height` mm tall holding one line of text, the tag.
inline report::Band tagged(const QString &tag, double height)
{
    report::Band band(height);
    band.text(QRectF(0, 0, 60, 4), tag, kFont);
    return band;
}

struct Where {
    int page = -1;   // from 1
    double top = 0;  // mm from the paper's top
    bool operator==(const Where &) const = default;
};

inline std::optional<report::TextItem> findText(const report::Page &page, const QString &text)
{
    for (const report::Item &item : page.items)
        if (const auto *t = std::get_if<report::TextItem>(&item); t && t->text == text)
            return *t;
    return std::nullopt;
}

inline Where whereIs(const report::Document &doc, const QString &tag)
{
    for (size_t p = 0; p < doc.pages.size(); ++p)
        if (const auto t = findText(doc.pages[p], tag))
            return {int(p) + 1, t->rect.top()};
    return {};
}

// All texts of a page, in the order they were placed.
inline QStringList texts(const report::Page &page)
{
    QStringList all;
    for (const report::Item &item : page.items)
        if (const auto *t = std::get_if<report::TextItem>(&item))
            all << t->text;
    return all;
}

} // namespace reporttest
