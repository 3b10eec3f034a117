#pragma once

// The budget as planned and as changed: the revenue forecast per court
// revenue code ("ReceitaPrevista.txt", an initial file), the month's credit
// changes per dotation and decree, each with the court's kind of change
// ("AtualizacaoOrcamentaria.txt"), and the month's credit decrees with the
// law that authorises them ("DecretoseOficios.txt").

#include "sagres/ContextoExecucao.h"

#include "foundation/Consulta.h"

#include <QString>

namespace sagres {

class ArquivoSagres;

// The initial forecast of the managing unit's revenue per court code, with
// the deductions sent in its place, with the entity condition
// `filtroEmpresa` on R.EMPRESA.
foundation::Consulta ConsultaReceitaPrevista(const ContextoExecucao &ctx, const QString &filtroEmpresa);
// The period's credit changes per dotation, decree and kind, with the entity
// condition on C.EMPRESA.
foundation::Consulta ConsultaAtualizacaoOrcamentaria(const ContextoExecucao &ctx, const QString &filtroEmpresa);
// The month's decrees, each with its law (the budget law when it names none).
foundation::Consulta ConsultaDecretos(const ContextoExecucao &ctx);

// The writers of the registry.
void ReceitaPrevista(ArquivoSagres &arquivo);
void AtualizacaoOrcamentaria(ArquivoSagres &arquivo);
void Decretos(ArquivoSagres &arquivo);

// The court's kind of change (without its zero padding) from the host's kind
// `IE`, whether the ficha had an initial dotation and the sign of the change:
// supplementation "4" (or "8" without dotation), "11" when negative; "3"/"9",
// "2"/"7", "1"/"6" for kinds 2, 3 and 4; "2" for kind 5; "13" or "12" for the
// transpositions 8 and 9 by the sign. Empty for a kind the court has no
// counterpart of (and for a transposition of zero).
QString TipoAlteracao(const QString &IE, bool semDotacao, int sinalValor);

} // namespace sagres
