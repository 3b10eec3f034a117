#pragma once

// The kind of a change of a dotation (DESALD.IE) as the host system types
// it: "1" supplementation, "2" to "5" the other credits and annulments, "8"
// and "9" transpositions. The column is text: it is read as typed, blanks
// and control characters around it left out, never as a number, so a blank
// or a letter is a kind of its own, the unknown kind, not an error. The
// court's files and the decree annex take the kind from here alike.

#include <QString>

namespace foundation {

// The kind of change, 1 to 5, 8 or 9; 0 for a blank, missing or unknown kind.
int NaturezaAlteracao(const QString &IE);

inline constexpr int kSuplementacao = 1;
inline constexpr int kNaturezaDesconhecida = 0;

} // namespace foundation
