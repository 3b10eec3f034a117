/*
 * Tests the report's outputs. A three-page Document built by Paginator is exported to PDF, printed
 * through a QPrinter that writes PDF, saved as page images and rendered to a QImage. The PDFs are
 * read back with testpdf::read, the images with QImageReader, and the rendered page is checked by
 * sampling pixels. The paper and orientation always come from the report's PageSetup, not from the
 * device.
 */
#include "PdfReader.h"
#include "ReportFixtures.h"

#include "platform/report/Export.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Paginator.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;

namespace {

const FontSpec kBody{QStringLiteral("Times New Roman"), 10};
const QColor kShade(200, 200, 200);

// A three-page report with accented texts, a shaded bar and rules on every page.
Document threePages(const PageSetup &setup = PageSetup())
{
    Paginator p(setup);
    // The header band is repeated on every page and carries the "Página n de total" number.
    Band header(20);
    header.text(QRectF(0, 0, 150, 6), QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"),
                FontSpec{"Times New Roman", 12, true})
        .pageNumber(QRectF(150, 0, 47, 5), FontSpec{"Times New Roman", 8});
    p.setPageHeader(header);
    for (int n = 1; n <= 3; ++n) {
        // Each group asks for a new page, so the three groups give three pages.
        p.beginGroup({.newPage = true});
        Band bar(8);
        bar.rect(QRectF(0, 1, 197, 6), kShade)
            .text(QRectF(2, 2, 150, 5), QStringLiteral("Tipo: PPA/LDO  ID: %1").arg(n), kBody);
        Band detail(12);
        detail.text(QRectF(0, 1, 20, 5), QStringLiteral("Solução:"), kBody)
            .memo(QRectF(20, 1, 170, 5), QStringLiteral("Corrija o cadastro número %1 e gere de novo.").arg(n), kBody)
            .line(QPointF(0, 11), QPointF(197, 11));
        p.add(bar);
        p.add(detail);
        p.endGroup();
    }
    // The title passed here becomes the PDF's title.
    return p.finish(QStringLiteral("Relatório de Erros"));
}

class Export : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
};

} // namespace

TEST_F(Export, pdfHasTheReportsPagesPaperAndAccentedText)
{
    const Document doc = threePages();
    ASSERT_EQ(doc.pages.size(), 3u);
    ASSERT_TRUE(exportPdf(doc, path("r.pdf")));
    const testpdf::Pdf pdf = testpdf::read(path("r.pdf"));
    EXPECT_EQ(pdf.title, QStringLiteral("Relatório de Erros"));
    ASSERT_EQ(pdf.pages.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        const testpdf::Page &page = pdf.pages[size_t(n - 1)];
        // A4 portrait in PDF points is 595 × 842 (210 × 297 mm at 72 points per inch).
        EXPECT_NEAR(page.size.width(), 595, 0.5);
        EXPECT_NEAR(page.size.height(), 842, 0.5);
        EXPECT_TRUE(page.text.contains(QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"))) << page.text.toStdString();
        EXPECT_TRUE(page.text.contains(QStringLiteral("Solução:")));
        EXPECT_TRUE(page.text.contains(QStringLiteral("Corrija o cadastro número %1 e gere de novo.").arg(n)));
        // The total page count is already known when the first page is drawn.
        EXPECT_TRUE(page.text.contains(QStringLiteral("Página %1 de 3").arg(n)));
    }
}

TEST_F(Export, thePaperAndOrientationAreTheReportsOwn)
{
    struct { QPageSize::PageSizeId size; QPageLayout::Orientation orientation; QSizeF points; } cases[] = {
        {QPageSize::A4, QPageLayout::Landscape, {842, 595}},
        {QPageSize::Letter, QPageLayout::Portrait, {612, 792}},
    };
    for (const auto &c : cases) {
        PageSetup setup;
        setup.size = QPageSize(c.size);
        setup.orientation = c.orientation;
        ASSERT_TRUE(exportPdf(threePages(setup), path("p.pdf")));
        const auto pdf = testpdf::read(path("p.pdf"));
        ASSERT_FALSE(pdf.pages.empty());
        EXPECT_NEAR(pdf.pages[0].size.width(), c.points.width(), 0.5);
        EXPECT_NEAR(pdf.pages[0].size.height(), c.points.height(), 0.5);
    }
}

TEST_F(Export, printingPagesTwoToThreeGivesTwoPagesOnTheReportsPaper)
{
    const Document doc = threePages();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("impresso.pdf"));
    // The device's own paper is ignored: the report sets it.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(20, 20, 20, 20)));
    applyPageSetup(printer, doc);
    printer.setPrintRange(QPrinter::PageRange);
    // From and to count from 1 here; the printed pages keep their own numbers.
    printer.setFromTo(2, 3);
    ASSERT_TRUE(printDocument(doc, printer));
    const auto pdf = testpdf::read(path("impresso.pdf"));
    ASSERT_EQ(pdf.pages.size(), 2u);
    EXPECT_TRUE(pdf.pages[0].text.contains(QStringLiteral("Página 2 de 3")));
    EXPECT_TRUE(pdf.pages[1].text.contains(QStringLiteral("Página 3 de 3")));
    EXPECT_NEAR(pdf.pages[0].size.width(), 595, 0.5);
    EXPECT_NEAR(pdf.pages[0].size.height(), 842, 0.5);
}

TEST_F(Export, thePrintRangeChoosesThePages)
{
    QPrinter printer;
    struct { QPrinter::PrintRange range; int from, to; std::vector<int> pages; } cases[] = {
        {QPrinter::AllPages, 0, 0, {0, 1, 2, 3, 4}},
        {QPrinter::PageRange, 2, 3, {1, 2}},
        {QPrinter::PageRange, 4, 9, {3, 4}},     // past the end: up to the last page
        {QPrinter::PageRange, 0, 0, {0, 1, 2, 3, 4}},
        {QPrinter::CurrentPage, 0, 0, {2}},
    };
    for (const auto &c : cases) {
        printer.setPrintRange(c.range);
        printer.setFromTo(c.from, c.to);
        // The document has 5 pages and current page 2; the result holds zero-based indexes. A
        // range of 0 to 0 means all pages, and a "to" past the end stops at the last page.
        EXPECT_EQ(pagesToPrint(printer, 5, 2), c.pages) << int(c.range) << " " << c.from;
    }
}

TEST_F(Export, pageImagesHaveThePagesProportionsOnePerPage)
{
    const Document doc = threePages();
    // With more than one page, "-n" is put before the extension and counts from 1.
    const QStringList jpegs = exportImages(doc, path("pagina.jpg"), 100);
    ASSERT_EQ(jpegs, (QStringList{path("pagina-1.jpg"), path("pagina-2.jpg"), path("pagina-3.jpg")}));
    QImageReader reader(jpegs[1]);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QSize size = reader.size();
    EXPECT_NEAR(double(size.height()) / size.width(), 297.0 / 210.0, 0.005);
    // At 100 dpi a 210 mm page is 210 / 25.4 × 100 ≈ 827 pixels wide.
    EXPECT_NEAR(size.width(), 210 / 25.4 * 100, 1);

    Paginator one;
    // A one-page document keeps the chosen name unchanged, and the image format follows the
    // extension.
    const QStringList pngs = exportImages(one.finish(), path("unica.png"));
    EXPECT_EQ(pngs, QStringList{path("unica.png")});
    EXPECT_EQ(QImageReader(pngs[0]).format(), QByteArray("png"));
}

// The user's folder and file name are kept as typed, markers of text
// formatting included.
TEST_F(Export, pageImagesAreNamedAfterTheChosenNameWhateverItHolds)
{
    const Document doc = threePages();
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("%1 anexos")));
    // The folder and file names contain '%' sequences, which must pass through unchanged when the
    // page suffix is added.
    const struct { QString escolhido, pagina2; } casos[] = {
        {path("erros %1.png"), path("erros %1-2.png")},
        {path("%2 de %3.png"), path("%2 de %3-2.png")},
        {path("%1 anexos/100% pronto.png"), path("%1 anexos/100% pronto-2.png")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.escolhido.toStdString());
        const QStringList escritos = exportImages(doc, c.escolhido, 30);
        ASSERT_EQ(escritos.size(), 3);
        EXPECT_EQ(escritos[1], c.pagina2);
        EXPECT_TRUE(QFileInfo::exists(c.pagina2));
    }
}

TEST_F(Export, aFileThatCannotBeWrittenIsReportedAsSuch)
{
    const Document doc = threePages();
    const QString missing = path("pasta-inexistente/r");
    // A missing folder makes exportPdf return false and exportImages return an empty list.
    EXPECT_FALSE(exportPdf(doc, missing + ".pdf"));
    EXPECT_TRUE(exportImages(doc, missing + ".png").isEmpty());
}

TEST_F(Export, aRenderedPageShowsTheShadedBarTheTextAndTheRuleWhereTheyWere)
{
    const Document doc = threePages();
    const double dpi = 100;
    const QImage page = renderPage(doc, 0, dpi);
    // Millimetres to pixels, truncated: for example, px(196.35) = int(773.03) = 773.
    auto px = [dpi](double mm) { return int(mm * dpi / 25.4); };
    // The body starts at the 6.35 mm margin and below the 20 mm header.
    const double left = 6.35, top = 6.35 + 20;   // body origin
    // Inside the bar, right of its text: the shade.
    EXPECT_EQ(QColor(page.pixel(px(left + 190), px(top + 4))), kShade);
    // The bar's text darkens some pixel of its first line.
    bool dark = false;
    // Scans from the bar text's left edge to 40 mm and from 2 to 6 mm down, inside its first line.
    for (int x = px(left + 2); x < px(left + 40) && !dark; ++x)
        for (int y = px(top + 2); y < px(top + 6) && !dark; ++y)
            dark = qGray(page.pixel(x, y)) < 100;
    EXPECT_TRUE(dark);
    // The rule at the foot of the detail, and white paper below it.
    EXPECT_LT(qGray(page.pixel(px(left + 100), px(top + 8 + 11))), 128);
    // 40 mm down lies past both bands, which end at 20 mm, and only one group is on page 1.
    EXPECT_EQ(page.pixel(px(left + 100), px(top + 40)), QColor(Qt::white).rgb());
}
