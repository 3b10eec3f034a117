#pragma once

// ANEXO VI, "DEMONSTRATIVO DA ORIGEM E APLICAÇÃO DE RECURSOS NÃO CONSIGNADOS
// NO ORÇAMENTO": the extra-budget ledger of the period from the host's
// RAZAO_EXTRA, one line per entity and extra-budget ficha with its opening
// balance, receipts, payments and closing balance, each entity with its sums
// on its heading.

#include "annexes/RelatorioAnexo.h"

namespace annexes {

// The title both extra-budget annexes start with.
inline const QString kTituloExtra =
    QStringLiteral("DEMONSTRATIVO DA ORIGEM E APLICAÇÃO DE RECURSOS NÃO CONSIGNADOS NO ORÇAMENTO");

// A ficha or entity code as the extra-budget annexes print it: four digits.
QString CodigoExtra(qint64 codigo);

class TFAnexoExtra : public TFAnexo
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
