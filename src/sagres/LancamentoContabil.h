#pragma once

// "LancamentoContabil.txt": the month's double-entry postings for the court,
// one line per entity, entry number, ledger account, conta-corrente key and
// type and financial-surplus indicator, with the balance of credits and
// debits. It reads the entry numbers that "DiarioFinanceiro.txt" has just
// stored, and builds each key with the PCASP engine's expressions.

#include "sagres/ContextoExecucao.h"

#include "foundation/Consulta.h"

#include <QString>

namespace fb { class Snapshot; }
namespace pcasp { class IPCASP; }

namespace sagres {

class ArquivoSagres;

// The conta-corrente types the court's layout knows.
constexpr int kTiposContaCorrente = 11;   // 0 to 10

// Writes the file with the key expressions of `pcasp`. When the engine's chart
// lacks the expression of any type, one error names the chart and the
// missing types, no line is written and the file ends in state "0".
void LancamentoContabil(ArquivoSagres &arquivo, const pcasp::IPCASP &pcasp);
// The file's rows with the key expressions of `pcasp` and the entity
// condition `filtroEmpresa` on CONDIA_TCE.UG (a type without expression gives
// no key).
foundation::Consulta ConsultaLancamentoContabil(const ContextoExecucao &ctx, const QString &filtroEmpresa,
                                                const pcasp::IPCASP &pcasp);
// The same with the run's engine (PCASP_OBJ of the run context).
void LancamentoContabil(ArquivoSagres &arquivo);

// The code that stands for a posting without budget unit ("XXXXX" in its key):
// the lowest court code of the typed entity's budget units, five digits
// ("00000" when it has none). Throws ErroSagres when the entity code is not a number.
QString UnidadePadrao(fb::Snapshot &conexao, const QString &edEmpresa);

} // namespace sagres
