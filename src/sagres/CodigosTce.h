#pragma once

// A writer's copy of a court code table, read through the look-up the
// relation windows use, with a read failure told the way the export tells it.

#include "foundation/CopiaTabelaTce.h"

#include <memory>

namespace sagres {

// Reads the table now. A table whose file is missing stays empty and passes
// every code (Existe() is false, Aceita() true). A file that cannot be read or
// lacks one of the table's columns throws ErroSagres, saying how to mend it.
std::unique_ptr<foundation::CopiaTabelaTce> CarregaCodigosTce(foundation::TabelaTce tabela);

} // namespace sagres
