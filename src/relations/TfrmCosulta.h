#pragma once

// The code search of the general adjuster: every row of the caller's
// SELECT, narrowed by "Pesquisar" to the rows whose code column holds the
// text typed in ED (upper-cased; the user's own % and _ kept).

#include "relations/JanelaRelacao.h"

#include "platform/data/DataSetModel.h"

#include <memory>
#include <optional>

namespace Ui { class TfrmCosulta; }

namespace relations {

class TfrmCosulta : public JanelaRelacao
{
    Q_OBJECT

public:
    explicit TfrmCosulta(QWidget *parent = nullptr);
    ~TfrmCosulta() override;

    // The base SELECT, and the condition on the code column ending with
    // "LIKE ?" that "Pesquisar" adds to it.
    QString filtro;
    QString campo;

    foundation::TClientDataSet &cds() { return m_cds; }
    // The field of the current row; none when the list is empty.
    [[nodiscard]] std::optional<QString> Escolhido(const QString &campo) const;

protected:
    void FormShow() override;

private slots:
    void on_SpeedButton1_clicked();
    void on_btnOK_clicked();
    void on_btncancelar_clicked();

private:
    std::unique_ptr<Ui::TfrmCosulta> ui;
    foundation::TClientDataSet m_cds;
    data::DataSetModel *m_modelo = nullptr;
};

} // namespace relations
