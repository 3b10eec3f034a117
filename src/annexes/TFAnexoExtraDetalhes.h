#pragma once

// ANEXO VII, the extra-budget statement entry by entry ("... - DETALHADO"):
// the rows of the host's RAZAO_EXTRA for the period, by entity, then ledger
// account, then date, each entity and each account with its sums on its
// heading.

#include "annexes/RelatorioAnexo.h"

namespace annexes {

class TFAnexoExtraDetalhes : public TFAnexo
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
