#pragma once

// "Anexos PB": the accountant picks a reference month or a period and,
// optionally, one entity, then clicks an annex of the list; the annex is
// built behind the wait window and shown in the preview, from which it is
// printed or exported. A row whose annex ran shows the printed sign while
// the window stays open.

#include "annexes/EscolhaAnexo.h"

#include <QDate>
#include <QWidget>

#include <memory>

class QModelIndex;
namespace Ui { class TfrmAnexosTCE; }

class TfrmAnexosTCE : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmAnexosTCE(QWidget *parent = nullptr);
    ~TfrmAnexosTCE() override;

    // The picture of a list row, kept under this role of its first column:
    // 0 not printed, 2 printed.
    static constexpr int kPapelImagem = Qt::UserRole;

    QString CodEmp = QStringLiteral("00");
    QDate DtIni;
    QDate DtFim;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private slots:
    void on_CBMES_currentIndexChanged(int indice);
    void on_cboEnt_currentIndexChanged(int indice);
    void on_lstMunicipais_clicked(const QModelIndex &indice);

private:
    void MontaLista();
    void FormShow();
    // A click on the list: on the row (-1: its empty area).
    void lstMunicipaisClick(int linha);
    void Executa(int linha);
    annexes::EscolhaAnexo Escolha() const;

    std::unique_ptr<Ui::TfrmAnexosTCE> ui;
};
