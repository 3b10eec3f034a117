#pragma once

// ANEXO IV, "BENS INCORPORADOS": the assets incorporated in the period, real
// estate first, then movable goods, each asset once with the date of its first
// incorporation in the period and its value at the period's end. An asset
// written off within the period is left out.

#include "annexes/RelatorioAnexo.h"

namespace annexes {

class TFAnexoBens : public TFAnexo
{
public:
    using TFAnexo::TFAnexo;

protected:
    QString Titulo() const override;
    Grade Colunas() const override;
    QString Comando() const override;
    void Corpo(report::Paginator &paginas, const Grade &grade, const Dados &dados) const override;
};

} // namespace annexes
