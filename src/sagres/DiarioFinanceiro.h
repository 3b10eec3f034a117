#pragma once

// "DiarioFinanceiro.txt": the month's day-book entries for the court, one line
// per entry number and entity. It is the one file whose writer changes the
// host database: before writing it numbers the month's postings anew
// (NumeracaoDiario), and "LancamentoContabil.txt", written next, reads those
// numbers.

#include "sagres/ContextoExecucao.h"

#include <QHash>
#include <QString>

namespace sagres {

class ArquivoSagres;
class AvisoGravacao;

// The file's rows: one per entry number, entity, date and type; closing
// entries only in December; the entity condition `filtroEmpresa` on A.UG.
ConsultaSagres ConsultaDiarioFinanceiro(const ContextoExecucao &ctx, const QString &filtroEmpresa);

// Numbers the month's postings (every entity), then writes one 180-character
// line per entry number, entity, date and type of the managing unit's entities
// (all of them in a consolidated export). Closing entries reach the file only
// in December. A failed numbering is thrown before any line is written.
void DiarioFinanceiro(ArquivoSagres &arquivo, AvisoGravacao &aviso);
// The same with the export window's wait notice.
void DiarioFinanceiro(ArquivoSagres &arquivo);

// The history of each entry number of the month: the first of its postings'
// texts in ascending order (empty when every text is null).
using HistoricosDiario = QHash<int, QString>;

// The history field (150) of an entry number: its first 150 characters
// without line breaks, cleaned and padded; "HISTÓRICO NÃO INFORMADO" for a
// number missing from the history set (which is read with the lines, in the
// numbering's own transaction, so that it holds every number they carry).
QString CampoHistorico(const HistoricosDiario &historicos, int numero);

} // namespace sagres
