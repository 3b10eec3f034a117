#pragma once

// The bank side of the generated year: bank accounts of every entity (one in
// twenty-five a cash account, the odd one without a court ledger account or
// closed in June), a year of cash-book movements spread over the accounts and
// days, and the items the host's reconciliation gives at the year's end.

namespace fb { class Attachment; }

namespace gerador {

struct Opcoes;

// At scale 1: 1,500 accounts, 600,000 movements, 60,000 reconciliation items.
void GeraBancos(fb::Attachment &att, const Opcoes &opcoes);

} // namespace gerador
