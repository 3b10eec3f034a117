#pragma once

// The entity combo of the windows that restrict their rows to one entity:
// "00 - CONSOLIDADO" first (every entity), then one item per entity of the
// host, "NN - NOME".

#include <QString>

class QComboBox;

// The item of an entity: its code with at least two digits, " - ", its name
// ("01 - Prefeitura Municipal").
QString ItemEntidade(qint64 empresa, const QString &nome);
// The entity code of an item: the text before " - " ("00" for the
// consolidated item). Codes from 100 up keep their three digits.
QString CodigoEntidade(const QString &item);

inline const QString kItemConsolidado = QStringLiteral("00 - CONSOLIDADO");

// Reads the entities again (dm->CdsEntidade: close, open, first row) and
// fills the combo: the consolidated item, then the entities in the data
// set's order. Selects the first item without emitting the combo's signals.
void PreencheEntidades(QComboBox &combo);
