#pragma once

// A register window: one row of a host table edited at a time in an edit
// panel bound to a data set of the data module, and every row of the table
// in a list below it. Browse mode (BloqueiaCampos) locks the panel and
// leaves "&Inserir", "&Alterar" and "&Excluir" usable; edit mode
// (LiberaCampos) is the reverse; a double click on the list loads its row
// only while browsing, never over an entry being typed. In the panel's inputs Enter and Down go to
// the next input, Up to the previous one.
//
// "&Ok" saves the row in one transaction (JanelaRelacao::Salva): on success
// the list is read again and the window browses; a refused post, a row the
// database refuses or any error is shown, everything is rolled back and the
// window stays in edit mode with the entry as typed.

#include "relations/JanelaRelacao.h"
#include "relations/ListaRelacao.h"

#include <memory>
#include <vector>

class QPushButton;
class QTableView;

namespace relations {

// The components the register frame works with, named as in the forms.
struct ComponentesCadastro
{
    QTableView *DBGrid1 = nullptr;
    QPushButton *BitInsirir = nullptr;
    QPushButton *BitAlterar = nullptr;
    QPushButton *BitExcluir = nullptr;
    QPushButton *BitOk = nullptr;
    QPushButton *BitCancelar = nullptr;
    QPushButton *BitSair = nullptr;
    // The panel's inputs in tab order; the first gets the focus on Inserir
    // and Alterar.
    std::vector<QWidget *> campos;

    template <class Ui>
    static ComponentesCadastro De(const Ui &ui, std::vector<QWidget *> campos)
    {
        return {ui.DBGrid1, ui.BitInsirir, ui.BitAlterar, ui.BitExcluir,
                ui.BitOk,   ui.BitCancelar, ui.BitSair, std::move(campos)};
    }
};

class JanelaCadastro : public JanelaRelacao
{
    Q_OBJECT

public:
    ~JanelaCadastro() override;

    // The row being edited or the last one loaded (the data module's set).
    foundation::TClientDataSet &registro() const { return m_registro; }
    ListaRelacao &lista() { return *m_lista; }
    [[nodiscard]] bool EmEdicao() const { return m_edicao; }

protected:
    // `registro`: the data module's data set of one row, by key parameters.
    JanelaCadastro(QWidget *parent, foundation::TClientDataSet &registro);

    // Called by the window once its form is set up. `sqlLista` reads every row.
    void Monta(const ComponentesCadastro &componentes, ConfigLista lista, const QString &sqlLista);

    // The key parameters of the edit data set: those of the list's current
    // row, or empty texts for a new row.
    virtual void DefineChave(const ListaRelacao *linha) = 0;
    // Checks the row being edited before it is posted; false stops the save
    // (the window has told the user why) and the window keeps editing.
    [[nodiscard]] virtual bool ConfereEdicao() { return true; }
    // After each change of mode, for components the modes leave alone.
    virtual void ModoDefinido(bool /*edicao*/) {}

    void ModoNavegacao();
    void ModoEdicao();
    // Reads the list again (close, open, first row).
    void RecarregaLista();
    // The save of "&Ok"; true when it committed (the list is then read again).
    bool Grava();
    // Focus on the first input of the panel.
    void FocaPrimeiro();

    void FormShow() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Carrega();
    void Inserir();
    void Alterar();
    void Excluir();
    void Cancelar();
    [[nodiscard]] bool TemLinha() const;

    foundation::TClientDataSet &m_registro;
    ComponentesCadastro m_c;
    QString m_sqlLista;
    std::unique_ptr<ListaRelacao> m_lista;
    bool m_edicao = false;
};

} // namespace relations
