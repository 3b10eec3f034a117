#pragma once

// The court's millennium-goal code (OBJ_MILENIO) of each programme of the
// host's multi-year plan, picked from the court's table with F2.

#include "relations/JanelaRelacao.h"
#include "relations/ListaRelacao.h"

#include <memory>

namespace Ui { class TFrmRelacionarPrograma; }

namespace relations {

class TFrmRelacionarPrograma : public JanelaRelacao
{
    Q_OBJECT

public:
    explicit TFrmRelacionarPrograma(QWidget *parent = nullptr);
    ~TFrmRelacionarPrograma() override;

    ListaRelacao &Lista() { return *m_lista; }

protected:
    void FormShow() override;

private slots:
    void on_btnOK_clicked();
    void on_btncancelar_clicked();

private:
    std::unique_ptr<Ui::TFrmRelacionarPrograma> ui;
    std::unique_ptr<ListaRelacao> m_lista;
};

} // namespace relations
