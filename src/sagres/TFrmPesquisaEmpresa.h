#pragma once

// The entity picker of the export window: the accounting entities by name in
// a read-only grid; "&Ok" or a double click takes the current row, "&Voltar"
// none. The opener opens cdsLocEmpresa before showing the window, so that a
// database error reaches the opener's handler.

#include "foundation/ClientDataSet.h"

#include <QDialog>

#include <memory>

namespace Ui { class FrmPesquisaEmpresa; }
namespace data { class DataSetModel; }

namespace sagres {

class TFrmPesquisaEmpresa : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmPesquisaEmpresa(QWidget *dono = nullptr);
    ~TFrmPesquisaEmpresa() override;

    // EMPRESA, NOME, CODAUDESP and TIPO of every entity, by name.
    foundation::TClientDataSet cdsLocEmpresa;

private slots:
    void on_gridpesquisa_doubleClicked();
    void on_btnOk_clicked();
    void on_BitBtn1_clicked();

private:
    std::unique_ptr<Ui::FrmPesquisaEmpresa> m_ui;
};

} // namespace sagres
