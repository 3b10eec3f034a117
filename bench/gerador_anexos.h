#pragma once

// What the annexes read besides the export's tables: the powers, organs and
// units of the budget units and fichas (with their functional code and
// resource source), the source and link names, the commitments still to be
// paid from the year before (what the host's procedure returns), the
// extra-budget ledger of the year, the asset register with a year of
// incorporations and some write-offs; and the court's chart of the
// day-book's accounts, which the accounting-entry file reads.

#include "gerador_municipio.h"

namespace gerador {

void GeraAnexos(fb::Attachment &att, const Ano &ano, const Opcoes &opcoes);

} // namespace gerador
