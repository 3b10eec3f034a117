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
#include <optional>

class QModelIndex;
namespace Ui { class TfrmAnexosTCE; }

namespace annexes {

class TfrmAnexosTCE : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmAnexosTCE(QWidget *parent = nullptr);
    ~TfrmAnexosTCE() override;

    // The picture of a list row, kept under this role of its first column:
    // 0 not printed, 2 printed.
    static constexpr int kPapelImagem = Qt::UserRole;

    qint64 CodEmp = 0;   // the chosen entity; 0: every entity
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
    // What the accountant chose; throws the message of a fiscal year that is
    // not one.
    EscolhaAnexo Escolha() const;
    int Ano() const;

    std::unique_ptr<Ui::TfrmAnexosTCE> ui;
    // The fiscal year as the client row keeps it, read when the window is shown.
    QString m_exercicio;
    std::optional<int> m_ano;
};

} // namespace annexes
