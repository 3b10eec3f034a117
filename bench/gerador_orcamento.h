#pragma once

// The budget part of the generated year: the classification and initial
// dotation of every budget ficha, the budget per unit and action, the
// programmes and actions, the multi-year plan with amendments, the year's
// credit decrees and about twenty changes per budget ficha, a third of them
// in December.

namespace fb { class Attachment; }

namespace gerador {

struct Ano;

void GeraOrcamento(fb::Attachment &att, Ano &ano);

} // namespace gerador
