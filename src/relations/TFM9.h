#pragma once

// The court's codes and export flags of the host's fichas: extra-budget
// revenue, extra-budget expense, budget revenue and budget revenue
// deductions, one tab each. Each menu entry opens the window with one tab
// visible; what the window does follows the visible tab.

#include "relations/JanelaRelacao.h"
#include "relations/ListaRelacao.h"

#include <memory>

class QLabel;
namespace Ui { class TFM9; }

namespace relations {

class TFM9 : public JanelaRelacao
{
    Q_OBJECT

public:
    enum class Aba { Receita, Despesa, Orcamentaria, Deducao };

    explicit TFM9(QWidget *parent = nullptr);
    ~TFM9() override;

    // The title panel the caller sets.
    QLabel *pNome() const;
    // Shows only the tab of that name ("tReceita", "tDespesa",
    // "tabOrcamentaria", "tabDeducao"); the others are hidden.
    void MostraSoPagina(const QString &pagina);
    Aba AbaVisivel() const { return m_aba; }

    ListaRelacao &Lista(Aba aba);

protected:
    void FormShow() override;

private slots:
    void on_BitAplicar_clicked();
    void on_BitClassificar_clicked();
    void on_BitMarcarREC_clicked();
    void on_BitDesmarREC_clicked();
    void on_BitMarcarDESP_clicked();
    void on_BitDesmarDESP_clicked();
    void on_BitMarcar_clicked();
    void on_BitDesmar_clicked();
    void on_MarcarTodososItens1_triggered();
    void on_DesmarcarTodososItens1_triggered();
    void on_btnOK_clicked();
    void on_btncancelar_clicked();
    void on_btnImportar_clicked();
    void on_spHelp_clicked();

private:
    [[nodiscard]] bool AbreAba(const QString &ordem);
    [[nodiscard]] bool CorrigeOrcamentaria(bool cortaPontos);
    int ContaSemCodigo();
    void Atualiza();
    [[nodiscard]] bool SalvaExtraSeFaltarCodigo();
    void DefineExportacao(ListaRelacao &lista, const QString &valor);
    void DefineExportacaoESalva(const QString &valor);
    // The save over the visible tab's list, confirmed or not.
    bool Salvar(bool confirma = true);
    QString Condicao(const QString &tabela) const;

    std::unique_ptr<Ui::TFM9> ui;
    Aba m_aba = Aba::Orcamentaria;
    std::unique_ptr<ListaRelacao> m_receita;
    std::unique_ptr<ListaRelacao> m_despesa;
    std::unique_ptr<ListaRelacao> m_orcamentaria;
    std::unique_ptr<ListaRelacao> m_deducao;
    foundation::TClientDataSet m_contagem;
    // The entity of "Filtrar"; 0: every entity.
    qint64 m_empresa = 0;
};

} // namespace relations
