#pragma once

// The court's sub-element of expense of each classification the year's
// commitments use: picked from the court's table (F2 or a double click),
// classified automatically, typed or cleared, and saved on every host
// classification of the same element and host sub-element.

#include "relations/JanelaRelacao.h"
#include "relations/ListaRelacao.h"

#include <memory>

class QModelIndex;

namespace Ui { class TFrmRelacionarCATEC; }
namespace fb { class Transaction; }

namespace relations {

class TFrmRelacionarCATEC : public JanelaRelacao
{
    Q_OBJECT

public:
    explicit TFrmRelacionarCATEC(QWidget *parent = nullptr);
    ~TFrmRelacionarCATEC() override;

    ListaRelacao &Lista() { return *m_lista; }

    // Whether a court code is none at all: empty, or the mask's dots and blanks alone.
    [[nodiscard]] static bool SemCodigo(const QString &codigo);
    // The court's sub-element of a code ("3.3.90.30.05" gives "05").
    static QString SubDoCodigo(const QString &codigo);
    // The code of a classification with the court's sub-element.
    static QString ComposicaoCodigo(const QString &catec, const QString &sub);
    // The court's sub-element the automatic classification gives a host
    // classification; empty when the table has no single one for it.
    static QString SubAutomatico(const data::DataSet &tabela, const QString &elemento, const QString &desdobro);

    // How the grid draws a cell (visible row, column, selected).
    data::CellStyle Estilo(int linha, int coluna, bool selecionada);

protected:
    void FormShow() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private slots:
    void on_BitClassificar_clicked();
    void on_btnOK_clicked();
    void on_btncancelar_clicked();
    void on_spHelp_clicked();
    void on_LimparaCategoriaTCE1_triggered();
    void on_DBGrid1_doubleClicked(const QModelIndex &indice);

private:
    friend class DelegadoCodigo;

    void CarregaTabela();
    void Abre();
    void EscolheSubElemento();
    void CodigoAlterado();
    void Calcula(data::DataSet &ds);
    [[nodiscard]] bool TabelaDisponivel() const;
    // The court's description of a row's code; empty when not found.
    QString Descricao(const QString &elemento, const QString &codigo);
    void Grava(fb::Transaction &tx);
    bool Salvar();

    std::unique_ptr<Ui::TFrmRelacionarCATEC> ui;
    std::unique_ptr<ListaRelacao> m_lista;
    bool m_falhaRelatada = false;
};

} // namespace relations
