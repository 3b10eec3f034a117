#pragma once

// The export month (DT_INSERIR) of the bank accounts of one entity or of
// all: typed per account or set on every listed one, then saved together.

#include "relations/JanelaRelacao.h"
#include "relations/ListaRelacao.h"

#include <memory>

namespace Ui { class TfrmContaCorrentePI; }

namespace relations {

class TfrmContaCorrentePI : public JanelaRelacao
{
    Q_OBJECT

public:
    explicit TfrmContaCorrentePI(QWidget *parent = nullptr);
    ~TfrmContaCorrentePI() override;

    ListaRelacao &Lista() { return *m_lista; }
    data::CellStyle Estilo(int linha, int coluna, bool selecionada) const;

protected:
    void FormShow() override;

private slots:
    void on_BitAplicar_clicked();
    void on_BitAlterar_clicked();
    void on_btnOK_clicked();
    void on_btncancelar_clicked();
    void on_spHelp_clicked();

private:
    void Abre();

    std::unique_ptr<Ui::TfrmContaCorrentePI> ui;
    std::unique_ptr<ListaRelacao> m_lista;
    // The entity of "Aplicar"; 0: every entity.
    qint64 m_empresa = 0;
};

} // namespace relations
