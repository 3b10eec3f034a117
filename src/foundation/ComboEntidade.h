#pragma once

// The entity combo of the windows that restrict their rows to one entity:
// "00 - CONSOLIDADO" first (every entity), then one item per entity of the
// host, "NN - NOME". Each item keeps its entity's number as its data, so the
// choice is read from there and never from the text shown.

#include <QString>

#include <optional>

class QComboBox;

namespace foundation {

// The item of an entity: its code with at least two digits, " - ", its name
// ("01 - Prefeitura Municipal").
QString ItemEntidade(qint64 empresa, const QString &nome);

inline const QString kItemConsolidado = QStringLiteral("00 - CONSOLIDADO");
// The number the consolidated item keeps: every entity.
inline constexpr qint64 kEmpresaConsolidada = 0;

// Reads the entities again (dm->CdsEntidade: close, open, first row) and
// fills the combo: the consolidated item, then the entities in the data
// set's order. Selects the first item without emitting the combo's signals.
void PreencheEntidades(QComboBox &combo);
// The entity number of the combo's item `indice` (0 for the consolidated
// item); nothing when there is no such item.
[[nodiscard]] std::optional<qint64> EntidadeDoItem(const QComboBox &combo, int indice);
// The same for the current item.
[[nodiscard]] std::optional<qint64> EntidadeEscolhida(const QComboBox &combo);

} // namespace foundation
