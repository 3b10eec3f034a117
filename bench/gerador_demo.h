#pragma once

// What the demo installation adds to a generated year so that every window
// of the program has something to show: the rows a register or relation
// window reads and the big year leaves empty, a few codes still missing (the
// windows mark them in red), the commitments of the year still to be paid on
// budget fichas (the remainders' annexes), and the court's budget revenue
// table for the generated revenue codes.

#include "gerador_municipio.h"

#include <QString>
#include <QStringList>

namespace fb { class Attachment; }

namespace gerador {

// Gives the faults left on purpose, one sentence each.
QStringList CompletaDemo(fb::Attachment &att, const Ano &ano);

// The court's budget revenue table for the generated revenue and deduction
// codes, a few of them left out, and its extra-budget revenue and expense
// tables, written into `pasta` (the auxiliary-tables folder, ending with "/").
void GravaReceitasOrcamentariasTce(const QString &pasta);

} // namespace gerador
