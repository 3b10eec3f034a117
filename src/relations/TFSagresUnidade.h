#pragma once

// The court's code (CODAUDESP) and legal-nature type (CODTCE) of each budget
// unit in use in the fiscal year: the units of the budget fichas and of the
// commitments carried over from the year before.

#include "relations/JanelaRelacao.h"
#include "relations/ListaRelacao.h"

#include <memory>

namespace Ui { class TFSagresUnidade; }

namespace relations {

class TFSagresUnidade : public JanelaRelacao
{
    Q_OBJECT

public:
    explicit TFSagresUnidade(QWidget *parent = nullptr);
    ~TFSagresUnidade() override;

    ListaRelacao &Lista() { return *m_unidades; }

    // The nine legal-nature types of the "Tipo" column.
    static const QStringList &Tipos();

protected:
    void FormShow() override;

private slots:
    void on_btnOK_clicked();
    void on_btncancelar_clicked();

private:
    std::unique_ptr<Ui::TFSagresUnidade> ui;
    std::unique_ptr<ListaRelacao> m_unidades;
};

} // namespace relations
