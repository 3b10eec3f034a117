#pragma once

// What real host databases hold and a tidy year would not: a decree typed
// twice, an authoriser whose entity is stored zero-padded, a supplier with
// commitments in two entities of the managing unit, carried-over payments
// whose keys are longer than the court's field; and, in March (the
// benchmark's month), register rows exported that month (budget units,
// programmes, actions, dotations, an authoriser, payroll groupings), so that
// every file of the month has lines.

namespace fb { class Attachment; }

namespace gerador {

struct Ano;

// The month of the register rows above.
constexpr int kMesDosCasos = 3;

void GeraCasosDoHost(fb::Attachment &att, const Ano &ano);

} // namespace gerador
