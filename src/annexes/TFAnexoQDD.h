#pragma once

// ANEXO V, "QUADRO DE DETALHAMENTO DA DESPESA (EXECUÇÃO)": the amounts
// committed up to the reference month per ficha and expense category, net
// of annulments, split by the action type of the project/activity into
// project, activity and special-operation columns, by power, budget unit and
// functional-programmatic code, each group with its sums on its heading.

#include "annexes/RelatorioAnexo.h"

namespace annexes {

// The amount of a row in the project, activity and special-operation
// columns, by the action type (1; 2; 3 or 4): the amount in its column, zero
// in the others. Another type puts it in none, only in the total.
std::vector<fb::Decimal> ValoresPorTipo(const QString &tipo, const fb::Decimal &valor);

class TFAnexoQDD : public TFAnexo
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
