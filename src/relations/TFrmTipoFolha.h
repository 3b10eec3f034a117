#pragma once

// The register of the payroll groupings the liquidations name: code,
// description and registration date, one at a time, all of them listed.

#include "relations/JanelaCadastro.h"

#include <memory>

namespace Ui { class TFrmTipoFolha; }

namespace relations {

class TFrmTipoFolha : public JanelaCadastro
{
    Q_OBJECT

public:
    explicit TFrmTipoFolha(QWidget *parent = nullptr);
    ~TFrmTipoFolha() override;

protected:
    void DefineChave(const ListaRelacao *linha) override;
    [[nodiscard]] bool ConfereEdicao() override;

private:
    std::unique_ptr<Ui::TFrmTipoFolha> ui;
};

} // namespace relations
