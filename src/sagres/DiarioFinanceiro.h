#pragma once

// "DiarioFinanceiro.txt": the month's day-book entries for the court, one line
// per entry number and entity. It is the one file that needs the host database
// changed: the run numbers the month's postings anew (NumeracaoDiario) before
// it reads anything, and this file and "LancamentoContabil.txt" read those
// numbers in the run's snapshot.

#include "sagres/ContextoExecucao.h"

#include "foundation/Consulta.h"

#include <QHash>
#include <QString>

namespace fb { class Transaction; }

namespace sagres {

class ArquivoSagres;
class AvisoGravacao;
class SaidaStatus;

// The file's rows: one per entry number, entity, date and type; closing
// entries only in December; the entity condition `filtroEmpresa` on A.UG.
foundation::Consulta ConsultaDiarioFinanceiro(const ContextoExecucao &ctx, const QString &filtroEmpresa);
// The history texts of the month's entry numbers (CampoHistorico), read
// before the rows.
foundation::Consulta ConsultaHistoricosDiario(const ContextoExecucao &ctx);

// Numbers the month's postings (every entity) in the run's transaction of
// writes, the row bar following the postings, the status line counting them
// (TextoProgressoNumeracao) and `aviso` shown while each block is stored. The
// window answers meanwhile; when the user has pressed "Cancelar" the numbering
// stops with AbortoSilencioso. A failed or stopped numbering is thrown: the
// caller's rollback leaves the month's numbers as they were.
void NumeraDiario(fb::Transaction &tx, const ContextoExecucao &ctx, SaidaStatus &status, AvisoGravacao &aviso);
// The same with the export window's wait notice.
void NumeraDiario(fb::Transaction &tx, const ContextoExecucao &ctx, SaidaStatus &status);

// The status line during the numbering: "Numerando os lançamentos do mês: 1500 de 3000".
QString TextoProgressoNumeracao(int numerados, int total);

// Writes one 180-character line per entry number, entity, date and type of the
// managing unit's entities (all of them in a consolidated export), as the
// run's numbering left them. Closing entries reach the file only in December.
void DiarioFinanceiro(ArquivoSagres &arquivo);

// The history of each entry number of the month: the first of its postings'
// texts in ascending order (empty when every text is null).
using HistoricosDiario = QHash<int, QString>;

// The history field (150) of an entry number: its first 150 characters
// without line breaks, cleaned and padded; "HISTÓRICO NÃO INFORMADO" for a
// number missing from the history set (which is read with the lines, in the
// run's snapshot, so that it holds every number they carry).
QString CampoHistorico(const HistoricosDiario &historicos, int numero);

} // namespace sagres
