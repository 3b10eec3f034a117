#pragma once

// The budget and planning files, the first six of a run: the plan and
// guidelines laws ("Orcamento.txt"), the budget units, the programmes, the
// projects and activities, the multi-year plan's values and targets
// ("PPA.txt") and the dotations. None has an entity condition: they describe
// the whole municipality, every line under the typed managing-unit code.

#include "sagres/ContextoExecucao.h"

#include "foundation/Consulta.h"

#include <QString>

namespace sagres {

class ArquivoSagres;

// The plan and guidelines laws of the year (one row at most).
foundation::Consulta ConsultaOrcamento(const ContextoExecucao &ctx);
// The budget units, programmes and projects/activities; in January all of
// them, otherwise those inserted in the run's month.
foundation::Consulta ConsultaUnidadeOrcamentaria(const ContextoExecucao &ctx);
foundation::Consulta ConsultaProgramas(const ContextoExecucao &ctx);
foundation::Consulta ConsultaAcao(const ContextoExecucao &ctx);
// The multi-year plan's four years per entity, programme and project/activity,
// ordered by year, entity, programme and project/activity.
foundation::Consulta ConsultaPPA(const ContextoExecucao &ctx);
// The budget dotations per entity and classification; in January all of
// them, otherwise those whose export month is the run's.
foundation::Consulta ConsultaDotacao(const ContextoExecucao &ctx);

// The writers of the registry.
void Orcamento(ArquivoSagres &arquivo);
void UnidadeOrcamentaria(ArquivoSagres &arquivo);
void Programas(ArquivoSagres &arquivo);
void Acao(ArquivoSagres &arquivo);
void PPA(ArquivoSagres &arquivo);
void Dotacao(ArquivoSagres &arquivo);

} // namespace sagres
