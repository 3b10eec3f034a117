/*
 * Tests the report preview: the output() a RecordingOutput installs while in scope, PreviewWindow
 * navigation and zoom, printing through the print dialog, and exporting to an image or a PDF.
 * Modal dialogs go through RecordingSeams.onModal, which receives the dialog, sets it up as a user
 * would and returns the modal result. Messages shown to the user are recorded in seams.messages.
 * Printed and exported PDFs are read back with testpdf::read to check pages, text and size.
 */
#include "PdfReader.h"
#include "ReportFixtures.h"

#include "platform/report/Paginator.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/RecordingOutput.h"
#include "platform/ui/RecordingSeams.h"

#include <QComboBox>
#include <QFileDialog>
#include <QImageReader>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QLabel>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace report;

namespace {

// Each band sits in its own new-page group, so page n of the result carries the text "página n".
Document pages(int count)
{
    Paginator p;
    for (int i = 0; i < count; ++i) {
        p.beginGroup({.newPage = true});
        p.add(reporttest::tagged(QStringLiteral("página %1").arg(i + 1), 10));
        p.endGroup();
    }
    return p.finish(QStringLiteral("Teste"));
}

} // namespace

TEST(Output, aRecorderKeepsThePreviewedDocumentsAndPutsBackTheOutputInForce)
{
    // Each RecordingOutput takes over output() while it lives and puts back the one before when
    // destroyed. preview() therefore reaches only the innermost recorder.
    Output *before = &output();
    {
        RecordingOutput outer;
        {
            RecordingOutput inner;
            preview(pages(2));
            ASSERT_EQ(inner.previewed.size(), 1u);
            EXPECT_EQ(inner.previewed[0].pages.size(), 2u);
        }
        EXPECT_EQ(&output(), &outer);
        EXPECT_TRUE(outer.previewed.empty());
    }
    EXPECT_EQ(&output(), before);
}

TEST(PreviewWindow, opensOnTheFirstPageAtFullSizeAndNavigatesWithinTheReport)
{
    PreviewWindow window(pages(3));
    EXPECT_EQ(window.currentPage(), 0);
    EXPECT_DOUBLE_EQ(window.zoomDpi(), window.logicalDpiX());
    const auto *sheet = window.findChild<QLabel *>(QStringLiteral("sheet"));
    ASSERT_TRUE(sheet);
    // Worked value: a 210 mm sheet is 210 / 25.4 ≈ 8.27 inches, about 794 px at 96 dpi when shown
    // at full size.
    EXPECT_NEAR(sheet->pixmap().width(), 210 / 25.4 * window.logicalDpiX(), 1);

    // Moving before the first page or past the last leaves the page unchanged. The spin box shows
    // the page counted from 1.
    struct { void (PreviewWindow::*move)(); int expected; } steps[] = {
        {&PreviewWindow::previousPage, 0}, {&PreviewWindow::nextPage, 1}, {&PreviewWindow::nextPage, 2},
        {&PreviewWindow::nextPage, 2}, {&PreviewWindow::firstPage, 0}, {&PreviewWindow::lastPage, 2},
    };
    for (const auto &s : steps) {
        (window.*s.move)();
        EXPECT_EQ(window.currentPage(), s.expected);
        EXPECT_EQ(window.findChild<QSpinBox *>()->value(), s.expected + 1);
    }
    // The spin box is counted from 1, so a value of 2 selects page index 1.
    window.findChild<QSpinBox *>()->setValue(2);
    EXPECT_EQ(window.currentPage(), 1);

    auto *zoom = window.findChild<QComboBox *>();
    zoom->setCurrentIndex(zoom->findText(QStringLiteral("200 %")));
    EXPECT_DOUBLE_EQ(window.zoomDpi(), 2.0 * window.logicalDpiX());
    EXPECT_NEAR(sheet->pixmap().width(), 2 * 210 / 25.4 * window.logicalDpiX(), 2);
}

TEST(PreviewWindow, printsTheRangeChosenInThePrintDialogAndKeepsTheReportsOrientation)
{
    QTemporaryDir dir;
    ui::RecordingSeams seams;
    // Acts as the user: prints to a PDF file, turns the page to landscape and asks for pages 2 to
    // 3 only.
    seams.onModal = [&](QDialog &dialog) {
        QPrinter *printer = dynamic_cast<QPrintDialog &>(dialog).printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(dir.filePath("impresso.pdf"));
        printer->setPageOrientation(QPageLayout::Landscape);   // the user tries to turn the page
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(2, 3);
        return int(ui::mrOk);
    };
    PreviewWindow window(pages(4));
    window.print();
    // The one modal recorded is the print dialog.
    EXPECT_EQ(seams.modals, std::vector<QString>{"dlgImprimir"});
    const auto pdf = testpdf::read(dir.filePath("impresso.pdf"));
    ASSERT_EQ(pdf.pages.size(), 2u);
    EXPECT_TRUE(pdf.pages[0].text.contains(QStringLiteral("página 2")));
    EXPECT_TRUE(pdf.pages[1].text.contains(QStringLiteral("página 3")));
    // 595 points is the width of a 210 mm page (210 / 25.4 × 72). This shows the landscape choice
    // did not rotate the printed page.
    EXPECT_NEAR(pdf.pages[1].size.width(), 595, 0.5);
    EXPECT_TRUE(seams.messages.empty());
}

TEST(PreviewWindow, exportsInTheFormatChosenAndSaysWhenTheFileCannotBeWritten)
{
    QTemporaryDir dir;
    ui::RecordingSeams seams;
    QString chosen, filter;
    seams.onModal = [&](QDialog &dialog) {
        auto &files = dynamic_cast<QFileDialog &>(dialog);
        // The non-native dialog lets selectNameFilter and selectFile act on the dialog itself.
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.selectNameFilter(filter);
        files.selectFile(chosen);
        return int(ui::mrOk);
    };
    PreviewWindow window(pages(2));

    // With no suffix the chosen filter's suffix is used. Each page goes to its own image with "-n"
    // appended, so page 2 becomes paginas-2.jpg.
    chosen = dir.filePath("paginas");                     // no suffix: the filter's
    filter = QStringLiteral("Imagens JPEG (*.jpg *.jpeg)");
    window.exportFile();
    EXPECT_EQ(QImageReader(dir.filePath("paginas-2.jpg")).format(), QByteArray("jpeg"));

    chosen = dir.filePath("relatorio.pdf");
    filter = QStringLiteral("Documento PDF (*.pdf)");
    window.exportFile();
    EXPECT_EQ(testpdf::read(chosen).pages.size(), 2u);
    EXPECT_TRUE(seams.messages.empty());

    // The folder does not exist, so writing fails and exactly one "Atenção" box names the native
    // path.
    chosen = dir.filePath("sem-pasta/relatorio.pdf");
    window.exportFile();
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].caption, QStringLiteral("Atenção"));
    EXPECT_TRUE(seams.messages[0].text.startsWith(
        QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(QDir::toNativeSeparators(chosen))));
}
