#pragma once

#include "sagres/ArquivoSagres.h"

#include <vector>

namespace sagres {

// The court files of a run, in the order the run writes them, with each
// writer's name, file name and status caption (trailing blanks belong to the
// captions; the numbers in them are the court's, not the order). A file whose
// writer is not built yet has no body: the run leaves it empty, in state "3".
const std::vector<EntradaRegistro> &RegistroSagres();

} // namespace sagres
