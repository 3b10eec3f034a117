#pragma once

// The register of the spending authorisers of each entity: CPF, name,
// sending date and entity, one at a time, all of them listed. Besides the
// register's own commands: the entity looked up when its box is left or
// searched for, the whole register emptied, and one authoriser registered
// for every entity at once.

#include "relations/JanelaCadastro.h"

#include <memory>
#include <optional>

namespace Ui { class TFrmAgPoliticoOrdenador; }

namespace relations {

class TFrmAgPoliticoOrdenador : public JanelaCadastro
{
    Q_OBJECT

public:
    explicit TFrmAgPoliticoOrdenador(QWidget *parent = nullptr);
    ~TFrmAgPoliticoOrdenador() override;

protected:
    void DefineChave(const ListaRelacao *linha) override;
    [[nodiscard]] bool ConfereEdicao() override;
    void ModoDefinido(bool edicao) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private slots:
    void on_BitExcluirTodos_clicked();
    void on_btnPasta1_clicked();
    void on_btnPasta2_clicked();

private:
    // The entity typed in its box: found, its number and name go into the
    // row when `tomaAchada`; otherwise both are emptied and the user is told.
    // An empty box is left alone (true).
    bool ConfereEntidade(bool tomaAchada);
    void DefineEntidade(const fb::Value &codigo, const fb::Value &nome);
    void MostraDescricao();
    void CopiaParaTodas();

    std::unique_ptr<Ui::TFrmAgPoliticoOrdenador> ui;
};

} // namespace relations
