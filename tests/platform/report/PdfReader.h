#pragma once

// Reads back the PDF files the report engine writes, far enough for tests:
// the pages in order, each with its size in points and its text, decoded
// through the fonts' ToUnicode maps. Only what Qt's PDF writer produces is
// understood (indirect objects, Flate streams, hex-string glyph runs).

#include <QSizeF>
#include <QString>

#include <vector>

namespace testpdf {

struct Page {
    QSizeF size;     // points
    QString text;    // every text run of the page, one per line
};

struct Pdf {
    QString title;
    std::vector<Page> pages;
};

// Empty pages and title when the file cannot be read.
Pdf read(const QString &path);

} // namespace testpdf
