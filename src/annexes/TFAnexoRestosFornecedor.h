#pragma once

// ANEXO III, "RELAÇÃO DE RESTOS A PAGAR POR FORNCEDOR": the commitments still
// to be paid at the period's end in creditor-name order, budget fichas and
// extra-budget fichas of the 3211 accounts, with the grand total.

#include "annexes/TFAnexoValoresEmpenho.h"

namespace annexes {

class TFAnexoRestosFornecedor : public TFAnexoValoresRestos
{
public:
    using TFAnexoValoresRestos::TFAnexoValoresRestos;

protected:
    QString Titulo() const override;
    Grade Colunas() const override;
    QString Comando() const override;
    void Corpo(report::Paginator &paginas, const Grade &grade, const Dados &dados) const override;
};

} // namespace annexes
