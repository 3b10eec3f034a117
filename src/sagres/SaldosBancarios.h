#pragma once

// The treasury position of the month: the bank reconciliation of every
// account ("ConciliacaoBancaria.txt", 224 characters), the opening balances
// ("SaldoInicial.txt", 40) and the month-end balances ("SaldoMensal.txt", 40).
// A cash account (host ledger account beginning 3111) goes without its own
// number, as "000000000000"; in the balance files its balance is summed with
// the other cash accounts'.

#include "sagres/ContextoExecucao.h"

#include "foundation/Consulta.h"

#include <QString>

namespace sagres {

class ArquivoSagres;

// The reconciliation items of the accounts already exported, with the entity
// condition `filtroEmpresa` on B.EMPRESA, in the file's order.
foundation::Consulta ConsultaConciliacaoBancaria(const ContextoExecucao &ctx, const QString &filtroEmpresa);
// The opening balances: per account, and the cash accounts per entity (on A.EMPRESA).
foundation::Consulta ConsultaSaldoInicial(const ContextoExecucao &ctx, const QString &filtroEmpresa);
// Every account with its cash-book balance up to the period end (on
// A.EMPRESA), the other accounts first.
foundation::Consulta ConsultaSaldoMensal(const ContextoExecucao &ctx, const QString &filtroEmpresa);

// The writers of the registry.
void ConciliacaoBancaria(ArquivoSagres &arquivo);
void SaldoInicial(ArquivoSagres &arquivo);
void SaldoMensal(ArquivoSagres &arquivo);

} // namespace sagres
