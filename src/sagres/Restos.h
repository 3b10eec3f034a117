#pragma once

// The month's movements on commitments carried over from earlier years (those
// of fichas whose ledger account begins with 3211): their cancellations
// ("CancelamentoRestos.txt"), payments ("PagamentosRestos.txt"), payment
// reversals ("EstornoPagamentoRestos.txt") and retentions ("RetencaoRestos.txt").

#include "sagres/ContextoExecucao.h"

#include "foundation/Consulta.h"

#include <QString>

namespace sagres {

class ArquivoSagres;

// The main queries, with the entity condition `filtroEmpresa` on the ficha's
// entity (B.EMPRESA for the cancellations, C.EMPRESA for the others).
foundation::Consulta ConsultaCancelamentoRestos(const ContextoExecucao &ctx, const QString &filtroEmpresa);
foundation::Consulta ConsultaPagamentosRestos(const ContextoExecucao &ctx, const QString &filtroEmpresa);
foundation::Consulta ConsultaEstornoPagamentoRestos(const ContextoExecucao &ctx, const QString &filtroEmpresa);
foundation::Consulta ConsultaRetencaoRestos(const ContextoExecucao &ctx, const QString &filtroEmpresa);

// The writers of the registry.
void CancelamentoRestos(ArquivoSagres &arquivo);
void PagamentosRestos(ArquivoSagres &arquivo);
void EstornoPagamentoRestos(ArquivoSagres &arquivo);
void RetencaoRestos(ArquivoSagres &arquivo);

} // namespace sagres
