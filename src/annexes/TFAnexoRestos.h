#pragma once

// ANEXO II, "RELAÇÃO DE RESTOS A PAGAR DO EXERCÍCIO": the commitments of the
// budget still to be paid at the period's end, one line each, with the
// grand total.

#include "annexes/TFAnexoValoresEmpenho.h"

namespace annexes {

class TFAnexoRestos : public TFAnexoValoresRestos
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
