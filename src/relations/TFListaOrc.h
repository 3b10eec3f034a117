#pragma once

// Pick list over the court's budget revenue accounts. Only accounts that take
// entries (ESCRITURADA other than "N") can be related: the window refuses to
// close on a summary account and draws those rows apart.

#include "TFListaBase.h"

#include <memory>

namespace relations {

class TFListaOrc : public TFListaBase
{
    Q_OBJECT

public:
    explicit TFListaOrc(QWidget *parent = nullptr);
    ~TFListaOrc() override;

    QString LISTA; // kept for callers that set it; the list does not read it

protected:
    void FormShow() override;
    void Pesquisa() override;
    [[nodiscard]] bool PodeFechar() override;
    data::CellStyle EstiloCelula(int linha, bool selecionada) const override;

private:
    [[nodiscard]] bool Sintetica(int linha) const;
    void FocaPesquisa();
};

} // namespace relations
