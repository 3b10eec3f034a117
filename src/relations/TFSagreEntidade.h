#pragma once

// The court's managing-unit code (CODAUDESP) of each accounting entity of
// the host. Its save frees the host's lock dates inside the save's own
// transaction and puts them back before the commit.

#include "relations/JanelaRelacao.h"
#include "relations/ListaRelacao.h"

#include <memory>

namespace Ui { class TFSagreEntidade; }

namespace relations {

class TFSagreEntidade : public JanelaRelacao
{
    Q_OBJECT

public:
    explicit TFSagreEntidade(QWidget *parent = nullptr);
    ~TFSagreEntidade() override;

    ListaRelacao &Lista() { return *m_entidades; }

protected:
    void FormShow() override;

private slots:
    void on_btnOK_clicked();
    void on_btncancelar_clicked();
    void on_spHelp_clicked();

private:
    std::unique_ptr<Ui::TFSagreEntidade> ui;
    std::unique_ptr<ListaRelacao> m_entidades;
};

} // namespace relations
