#pragma once

// What the PCASP rules know per Brazilian state without asking the database.

#include <QString>

#include <initializer_list>

namespace pcasp {

// Position (0 to 26) of the state code in the list of the 27 states, letter
// case ignored; -1 when it is not a state code.
int IndiceUF(const QString &UF);

// Zeros appended to an expense classification without sub-item, and length of
// a revenue code, for the state at this position. A position outside the list
// gets what most states use ("00", 8).
QString MascaraSubdesdobro(int indiceUF);
int DigitosReceita(int indiceUF);

// Whether the code, as stored (letter case matters), is one of these.
[[nodiscard]] bool umDe(const QString &estado, std::initializer_list<const char *> estados);

// Rules that compare the code as stored (letter case matters: "pr" is not "PR").
int QuantidadeNiveis(const QString &estado);
[[nodiscard]] bool UtilizaPlanoEstendido(const QString &estado);

// The fiscal year as a number. Throws ErroPCASP when the text is not one.
int anoDoExercicio(const QString &exercicio);

} // namespace pcasp
