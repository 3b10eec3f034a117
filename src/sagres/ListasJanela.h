#pragma once

// How the export window's two lists use the room they get: every column
// inside the viewport, the status list's texts wrapped in their row, the
// error grid one line per entry with the current entry shown whole beside it.

#include <QString>

class QAbstractItemView;
class QTableView;
class QTreeView;

namespace data { class DataSet; }

namespace sagres {

// The short columns (lines, date, size) as wide as their texts, the file's
// name as wide as it needs up to half of what they leave, and the path the
// rest, broken after its separators when it is longer.
void AjustaColunasStatus(QTreeView &lista);

// Status and sequence as wide as their texts; subject, key and error as wide
// as theirs when all fit, else a share of the room as big as their share of
// the texts, never narrower than their titles; the solution the rest.
void AjustaColunasLog(QTableView &grade);

// The height that shows the titles and the first `linhas` rows of the view;
// rows not there yet count as one line.
int AlturaParaLinhas(QAbstractItemView &vista, int linhas);

// The entry at `linha` of the log, every text whole, titled as the grid's columns.
QString TextoEntrada(const data::DataSet &log, int linha);

} // namespace sagres
