#pragma once

// The report preview: one page at a time at the chosen zoom (100 % at first),
// page navigation, printing through the print dialog (the chosen page range is
// honoured, the paper and orientation stay the report's) and export to PDF or
// to PNG and JPEG page images. Only the page shown is laid out.

#include "platform/report/PagedReport.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;

namespace report {

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreviewWindow(const PagedReport &report, QWidget *parent = nullptr);

    int currentPage() const { return page_; }   // from 0
    double zoomDpi() const;                     // resolution the page is shown at

public slots:
    void showPage(int index);                   // clamped to the report's pages
    void firstPage() { showPage(0); }
    void previousPage() { showPage(page_ - 1); }
    void nextPage() { showPage(page_ + 1); }
    void lastPage() { showPage(report_.pageCount() - 1); }
    void print();
    void exportFile();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildToolBar();
    void render();

    PagedReport report_;
    int page_ = 0;
    QSpinBox *pageBox_ = nullptr;
    QLabel *pageCount_ = nullptr;
    QComboBox *zoomBox_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QLabel *sheet_ = nullptr;
};

} // namespace report
