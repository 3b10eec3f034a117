/*
 * Shows one page of a report at a time in a scrollable label, with a toolbar for printing, export,
 * navigation and zoom. showPage clamps the page, updates the page box without re-entering itself
 * and renders. render lays out only that page, at the resolution zoomDpi derives from the zoom
 * choice and the viewport. Print and export hand the whole report to the printing and export
 * functions, and a failure shows a warning box.
 */
#include "platform/report/PreviewWindow.h"

#include "platform/report/Export.h"
#include "platform/report/PagePainter.h"
#include "platform/ui/Seams.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

namespace report {
namespace {

// The fit choices are negative while the percentages are positive, so resizeEvent tells them apart
// by sign alone.
constexpr double kFitWidth = -1;
constexpr double kFitPage = -2;

const QString kCaption = QStringLiteral("Atenção");

QPushButton *button(const QString &text, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Without auto-default, a button that had focus in this dialog does not become the one Enter
    // presses.
    b->setAutoDefault(false);
    return b;
}

// The file's suffix chosen by the filter when the user typed none.
QString withSuffix(const QString &path, const QString &filter)
{
    // A typed suffix is kept as it is. Otherwise "vendas" with the PNG filter becomes
    // "vendas.png", and any filter without png or jpg becomes ".pdf".
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    if (filter.contains(QLatin1String("*.png")))
        return path + QLatin1String(".png");
    if (filter.contains(QLatin1String("*.jpg")))
        return path + QLatin1String(".jpg");
    return path + QLatin1String(".pdf");
}

} // namespace

PreviewWindow::PreviewWindow(const PagedReport &report, QWidget *parent) : QDialog(parent), report_(report)
{
    setWindowTitle(report_.title().isEmpty() ? QStringLiteral("Visualizar Impressão") : report_.title());
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    // scroll_ and sheet_ must exist before the toolbar, since any render needs the viewport for
    // the fit zooms and the label to show.
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    sheet_ = new QLabel(scroll_);
    sheet_->setObjectName(QStringLiteral("sheet"));
    scroll_->setWidget(sheet_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildToolBar());
    layout->addWidget(scroll_, 1);
    // PageDown and PageUp go through the same clamped showPage as the buttons, so they stop at
    // either end.
    new QShortcut(QKeySequence(Qt::Key_PageDown), this, this, &PreviewWindow::nextPage);
    new QShortcut(QKeySequence(Qt::Key_PageUp), this, this, &PreviewWindow::previousPage);
    resize(1024, 768);
    // The first render happens here, after every widget the render and the page box need exists.
    showPage(0);
}

QWidget *PreviewWindow::buildToolBar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    auto add = [&](QPushButton *b, void (PreviewWindow::*slot)()) {
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
    };
    add(button(QStringLiteral("Imprimir"), QStringLiteral("btnImprimir"), bar), &PreviewWindow::print);
    add(button(QStringLiteral("Exportar"), QStringLiteral("btnExportar"), bar), &PreviewWindow::exportFile);
    row->addSpacing(16);
    add(button(QStringLiteral("|<"), QStringLiteral("btnPrimeira"), bar), &PreviewWindow::firstPage);
    add(button(QStringLiteral("<"), QStringLiteral("btnAnterior"), bar), &PreviewWindow::previousPage);
    pageBox_ = new QSpinBox(bar);
    // The box keeps a range of at least 1 to 1, so a report with no pages still has a valid value.
    pageBox_->setRange(1, std::max<int>(1, report_.pageCount()));
    row->addWidget(pageBox_);
    pageCount_ = new QLabel(QStringLiteral("de %1").arg(report_.pageCount()), bar);
    row->addWidget(pageCount_);
    // The box counts from 1 and pages from 0, hence v - 1.
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int v) { showPage(v - 1); });
    add(button(QStringLiteral(">"), QStringLiteral("btnProxima"), bar), &PreviewWindow::nextPage);
    add(button(QStringLiteral(">|"), QStringLiteral("btnUltima"), bar), &PreviewWindow::lastPage);
    row->addSpacing(16);
    zoomBox_ = new QComboBox(bar);
    for (int percent : {50, 75, 100, 125, 150, 200})
        zoomBox_->addItem(QStringLiteral("%1 %").arg(percent), double(percent));
    zoomBox_->addItem(QStringLiteral("Largura da página"), kFitWidth);
    zoomBox_->addItem(QStringLiteral("Página inteira"), kFitPage);
    // Index 2 is the 100 % entry. It is chosen before the signal is connected, so no render runs
    // while the toolbar is still being built.
    zoomBox_->setCurrentIndex(2);
    connect(zoomBox_, &QComboBox::currentIndexChanged, this, [this] { render(); });
    row->addWidget(zoomBox_);
    row->addStretch(1);
    add(button(QStringLiteral("Fechar"), QStringLiteral("btnFechar"), bar), &PreviewWindow::reject);
    return bar;
}

double PreviewWindow::zoomDpi() const
{
    const double choice = zoomBox_->currentData().toDouble();
    const QSizeF paper = report_.setup().paperMm() / kMmPerInch;   // inches
    // The 16-pixel margin stops the fitted page from exactly filling the viewport.
    const QSize room = scroll_->viewport()->size() - QSize(16, 16);
    if (choice == kFitWidth)
        return room.width() / paper.width();
    if (choice == kFitPage)
        return std::min(room.width() / paper.width(), room.height() / paper.height());
    // A percentage scales the screen's logical dpi: 150 % on a 96 dpi screen draws at 144 dpi.
    return logicalDpiX() * choice / 100.0;
}

void PreviewWindow::showPage(int index)
{
    const int last = report_.pageCount() - 1;
    // Clamping to max(last, 0) keeps the bounds ordered for a report with no pages, where last is
    // -1, and shows index 0.
    page_ = std::clamp(index, 0, std::max(last, 0));
    // Signals are blocked while the box is set, so its valueChanged does not call showPage again.
    const QSignalBlocker block(pageBox_);
    pageBox_->setValue(page_ + 1);
    render();
    // Each newly shown page starts scrolled to its top.
    scroll_->verticalScrollBar()->setValue(0);
}

void PreviewWindow::render()
{
    sheet_->setPixmap(QPixmap::fromImage(renderPage(report_, page_, zoomDpi())));
    sheet_->adjustSize();
}

void PreviewWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Only the fit choices depend on the viewport size; a fixed percentage keeps its picture when
    // the window is resized.
    if (zoomBox_->currentData().toDouble() < 0)
        render();
}

void PreviewWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // The report's page setup goes on the printer before the dialog, so the dialog starts from the
    // report's paper.
    applyPageSetup(printer, report_);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("dlgImprimir"));
    dialog.setMinMax(1, report_.pageCount());
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
                      | QAbstractPrintDialog::PrintCurrentPage | QAbstractPrintDialog::PrintShowPageSize);
    if (ui::showModal(dialog) != ui::mrOk)
        return;
    // It is applied again after the dialog, so the paper and orientation printed stay the report's
    // whatever was picked; the chosen range and printer stay.
    applyPageSetup(printer, report_);
    if (!printDocument(report_, printer, page_))
        ui::messageBox(kCaption, QStringLiteral("Não foi possível imprimir o relatório na impressora \"%1\".")
                                     .arg(printer.printerName()), ui::Icon::Warning, ui::Buttons::Ok, this);
}

void PreviewWindow::exportFile()
{
    QFileDialog dialog(this, QStringLiteral("Exportar"));
    dialog.setObjectName(QStringLiteral("dlgExportar"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({QStringLiteral("Documento PDF (*.pdf)"), QStringLiteral("Imagens PNG (*.png)"),
                           QStringLiteral("Imagens JPEG (*.jpg *.jpeg)")});
    dialog.selectFile((report_.title().isEmpty() ? QStringLiteral("Relatorio") : report_.title()) + QLatin1String(".pdf"));
    if (ui::showModal(dialog) != ui::mrOk || dialog.selectedFiles().isEmpty())
        return;
    const QString path = withSuffix(dialog.selectedFiles().constFirst(), dialog.selectedNameFilter());
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The kind of export follows the final suffix, not the filter. A typed ".jpeg" gives images,
    // and any suffix other than png, jpg or jpeg is written as PDF.
    const bool image = suffix == QLatin1String("png") || suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
    // exportImages reports the files it wrote, and an empty list counts as failure.
    const bool written = image ? !exportImages(report_, path).isEmpty() : exportPdf(report_, path);
    if (!written)
        ui::messageBox(kCaption, QStringLiteral("Não foi possível gravar o arquivo \"%1\".\rVerifique se a pasta existe, "
                                                "se há espaço em disco e se o arquivo não está aberto em outro programa.")
                                     .arg(QDir::toNativeSeparators(path)), ui::Icon::Warning, ui::Buttons::Ok, this);
}

} // namespace report
