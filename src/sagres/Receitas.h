#pragma once

// The month's money outside the expense cycle: the budget revenue collected
// per court revenue code with its deductions ("ReceitaOrcamentaria.txt", 45
// characters), the extra-budget receipts and payments per court ledger
// account ("ReceitaExtra.txt" and "DespesaExtra.txt", 60 characters, the
// payments with the transfers between entities of the managing unit), and the
// transfers received from and granted to other managing units
// ("TransfRecebida.txt" and "TransfConcedida.txt", 35 characters).

#include "sagres/ContextoExecucao.h"

#include "foundation/Consulta.h"

#include "platform/fb/Value.h"

#include <QString>

namespace sagres {

class ArquivoSagres;
struct ContextoExecucao;

// The revenue collected in the period per entity and court revenue code, then
// the period's deductions under the deductions' court codes; both with the
// entity condition `filtroEmpresa` on R.EMPRESA. A ficha without its court
// code is a line of its own; each line carries the ficha (FICHA, "FICHA DA
// RECEITA 12") the log names it by.
foundation::Consulta ConsultaReceitaOrcamentaria(const ContextoExecucao &ctx, const QString &filtroEmpresa);
// The period's extra-budget receipts per managing unit and court ledger
// account, with the entity condition on B.EMPRESA; a ficha without a court
// ledger account is a line of its own, and each line carries the ficha
// (FICHA) the log names it by.
foundation::Consulta ConsultaReceitaExtra(const ContextoExecucao &ctx, const QString &filtroEmpresa);
// The period's extra-budget payments per managing unit and court ledger
// account (entity condition on B.EMPRESA), then the transfers between the
// entities of the typed managing unit.
foundation::Consulta ConsultaDespesaExtra(const ContextoExecucao &ctx, const QString &filtroEmpresa);
// The period's transfers from other managing units to the typed one, and from
// the typed one to others, per other unit and kind.
foundation::Consulta ConsultaTransfRecebida(const ContextoExecucao &ctx);
foundation::Consulta ConsultaTransfConcedida(const ContextoExecucao &ctx);

// The grouping of a revenue line by court code or ledger account `codigo`
// (after GROUP BY): the fichas `ficha` without one are a line each, so the
// log names every one and no two of them are added up under a code nobody
// knows.
QString PorCodigo(const QString &codigo, const QString &ficha);

// The writers of the registry.
void ReceitaOrcamentaria(ArquivoSagres &arquivo);
void ReceitaExtra(ArquivoSagres &arquivo);
void DespesaExtra(ArquivoSagres &arquivo);
void TransfRecebida(ArquivoSagres &arquivo);
void TransfConcedida(ArquivoSagres &arquivo);

// The kind of a budget revenue line: "3" for a deduction (a court code whose
// digits begin with 9) whatever the sign; otherwise "1" for an amount above
// zero and "2" for any other.
QString TipoReceitaOrcamentaria(const QString &codigo, const fb::Value &valor);
// The kind of an extra-budget line: "1" for an amount above zero, else "2".
QString TipoMovimentoExtra(const fb::Value &valor);

} // namespace sagres
