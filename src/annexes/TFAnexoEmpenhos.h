#pragma once

// ANEXO I, "RELAÇÃO DE EMPENHOS EMITIDOS": every commitment of the year up to
// the reference month with its annulled, liquidated, paid and outstanding
// amounts, by budget unit, project/activity and expense element, each with
// its totals, and the grand total.

#include "annexes/TFAnexoValoresEmpenho.h"

namespace annexes {

class TFAnexoEmpenhos : public TFAnexoValoresEmpenho
{
public:
    using TFAnexoValoresEmpenho::TFAnexoValoresEmpenho;

protected:
    QString Titulo() const override;
    // "REFERÊNCIA : " with the month's name and the fiscal year.
    QString Referencia(const ClienteAnexo &cliente) const override;
    Grade Colunas() const override;
    QString Comando() const override;
    void Corpo(report::Paginator &paginas, const Grade &grade, const Dados &dados) const override;
};

} // namespace annexes
