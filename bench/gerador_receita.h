#pragma once

// The revenue side of the generated year: budget revenue fichas with the
// month's collection (what the host's revenue procedure returns), deduction
// fichas and a year of deduction entries, extra-budget revenue fichas and
// receipts, payments on the extra-budget expense fichas, transfers between
// the entities and with the other managing unit, and biddings whose
// participants are the generated creditors.

#include "gerador_municipio.h"

namespace gerador {

void GeraReceitas(fb::Attachment &att, const Ano &ano, const Opcoes &opcoes);

} // namespace gerador
