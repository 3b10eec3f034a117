#pragma once

// The host's lock dates (CADCLI.TRAVA and TRAVADIARIO): while they are set
// the host refuses changes to its closed periods, the entities' court codes
// among them. A save that must write such rows frees them inside its own
// transaction and puts them back before it commits, so no other workstation
// ever sees them empty and a failure anywhere leaves them as they were.

#include "platform/fb/Value.h"

namespace fb { class Transaction; }

namespace relations {

class TravasContabeis
{
public:
    // Reads both dates and empties those that are set.
    void Libera(fb::Transaction &tx);
    // Writes back the dates Libera found set, as dates.
    void Restaura(fb::Transaction &tx);

private:
    fb::Value m_trava;
    fb::Value m_travaDiario;
};

} // namespace relations
