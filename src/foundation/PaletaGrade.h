#pragma once

// The colours of the relation, register and pick-list grids. Colour numbers
// are kept as the host system stores them: low byte red, then green, then
// blue.

#include "platform/data/DataSetModel.h"

#include <QColor>

namespace foundation {

enum class PaletaGrade { Padrao, Clara };

QColor CorDoNumero(int numero);

// Background and black text of a row: odd and even record numbers (the first
// row is 1) alternate, a selected or focused cell has the selection colour.
data::CellStyle EstiloLinha(PaletaGrade paleta, int registro, bool selecionada);

} // namespace foundation
