#pragma once

// The window of the text editor that opens a generated file on a double click
// in the export window's status list: shows the program kept in the settings
// file ([PCEPB] BLOCO_NOTAS), lets the user browse for another and saves it.

#include <QDialog>

#include <memory>

namespace Ui { class frmCaminhoNotas; }

namespace sagres {

class TfrmCaminhoNotas : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmCaminhoNotas(QWidget *dono = nullptr);
    ~TfrmCaminhoNotas() override;

private slots:
    void on_btnAbrir_clicked();
    void on_btnOK_clicked();

private:
    std::unique_ptr<Ui::frmCaminhoNotas> m_ui;
};

} // namespace sagres
