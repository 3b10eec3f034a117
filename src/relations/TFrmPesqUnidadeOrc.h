#pragma once

// The search of an entity (TABEMPRESA) for the authoriser register: by its
// number, by the start of its name or by words its name holds. The list is
// empty until the first search; "&OK" (or a double-click, or Enter on the
// list) ends it with the current row chosen.

#include "relations/JanelaRelacao.h"
#include "relations/ListaRelacao.h"

#include <memory>

namespace Ui { class TFrmPesqUnidadeOrc; }

namespace relations {

class TFrmPesqUnidadeOrc : public JanelaRelacao
{
    Q_OBJECT

public:
    enum class Opcao { Codigo, ComecaCom, Contem };

    explicit TFrmPesqUnidadeOrc(QWidget *parent = nullptr);
    ~TFrmPesqUnidadeOrc() override;

    ListaRelacao &Query1() { return *m_lista; }
    void DefineOpcao(Opcao opcao);
    // "&Pesquisar" with the option chosen and the search box's text.
    void Pesquisa();

protected:
    void FormShow() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private slots:
    void on_BitBtn3_clicked();
    void on_BitBtn5_clicked();
    void on_BitBtn6_clicked();
    void on_BitBtn7_clicked();
    void on_BitBtn8_clicked();
    void on_BitBtn1_clicked();
    void on_BitBtn2_clicked();

private:
    Opcao OpcaoEscolhida() const;
    void OpcaoMudou();
    void Move(void (data::DataSet::*passo)());
    void AtualizaStatus();

    std::unique_ptr<Ui::TFrmPesqUnidadeOrc> ui;
    std::unique_ptr<ListaRelacao> m_lista;
};

} // namespace relations
