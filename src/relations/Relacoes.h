#pragma once

// The entry point of the court-code relations: registers the windows it has
// built, so their entries of "Relacionamento das Tabelas" open them.

namespace relations {

void Registra();

} // namespace relations
