#pragma once

// The court's register files at the end of the run: the suppliers the
// municipality dealt with ("Fornecedores.txt", 107 characters), the spending
// authorisers registered in the month ("Ordenador.txt", 73) and the payroll
// groupings registered in the month and used by a liquidation
// ("CodigoAgrupamentoFolhaPagamento.txt", 102).

#include "sagres/ContextoExecucao.h"

#include "foundation/Consulta.h"

#include <QString>

namespace sagres {

class ArquivoSagres;
struct ContextoExecucao;

// The suppliers with a commitment dated up to the end of the period (entity
// condition `filtroCompromisso` on D.EMPRESA), and those that took part in a
// bidding homologated in the period (`filtroLicitacao` on P.EMPRESA).
foundation::Consulta ConsultaFornecedores(const ContextoExecucao &ctx, const QString &filtroCompromisso,
                                          const QString &filtroLicitacao);
// The authorisers registered in the period, with their entity's managing-unit
// code; entity condition on TABEMPRESA.EMPRESA.
foundation::Consulta ConsultaOrdenador(const ContextoExecucao &ctx, const QString &filtroEmpresa);
// The payroll groupings registered in the period, once for each managing-unit
// code whose liquidations use them.
foundation::Consulta ConsultaAgrupamentoFolha(const ContextoExecucao &ctx);

// The writers of the registry.
void Fornecedores(ArquivoSagres &arquivo);
void Ordenador(ArquivoSagres &arquivo);
void CodigoAgrupamentoFolhaPagamento(ArquivoSagres &arquivo);

} // namespace sagres
