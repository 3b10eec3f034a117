#pragma once

// The court's resource-source code (VINCODIGO_TCE) of each resource link of
// the host, picked from the court's table with F2.

#include "relations/JanelaRelacao.h"
#include "relations/ListaRelacao.h"

#include <memory>

namespace Ui { class TFrmRelacionarFonte; }

namespace relations {

class TFrmRelacionarFonte : public JanelaRelacao
{
    Q_OBJECT

public:
    explicit TFrmRelacionarFonte(QWidget *parent = nullptr);
    ~TFrmRelacionarFonte() override;

    ListaRelacao &Lista() { return *m_lista; }

protected:
    void FormShow() override;

private slots:
    void on_btnOK_clicked();
    void on_btncancelar_clicked();
    void on_spHelp_clicked();

private:
    std::unique_ptr<Ui::TFrmRelacionarFonte> ui;
    std::unique_ptr<ListaRelacao> m_lista;
};

} // namespace relations
