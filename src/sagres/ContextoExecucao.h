#pragma once

// The values that one export run prepares before the first file and that every
// writer reads. It is a plain value: the writers never look at the export
// window nor write into it, so each file can be produced in a test from a
// context built by hand.

#include <QChar>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include "platform/fb/Params.h"

namespace foundation { class TClientDataSet; class TSQLConnection; }
namespace pcasp { class IPCASP; }
namespace fb { class Transaction; }

namespace sagres {

// A piece of a WHERE clause and the values of its ":NAME" parameters.
struct CondicaoSql
{
    QString texto;
    fb::Params parametros;
};

// The export window's fields as they stood when the run started. Texts are
// kept exactly as typed (blanks included).
struct CamposJanela
{
    QString edNome;          // responsible secretary
    QString edCPF;           // the secretary's CPF
    QString cbAto;           // kind of legal act, such as "2 - Decreto"
    QString edEmpresa;       // entity code
    QString edUnidade;       // managing-unit code (the court's code of the entity)
    QString edCaminho;       // output folder
    bool chINICIAL = false;      // "Não Exportar Arquivos Iniciais"
    bool chConsolidado = false;  // "Exportar Dados Consolidados" (grayed counts as unchecked)
    bool chFORNECEDOR = false;   // "Não Exportar Fornecedor"
};

struct ContextoExecucao
{
    CamposJanela janela;

    // What the run works with, lent by whoever starts it for the run's time
    // (the window takes them from the data module when the user starts the
    // run): the host database of the year, the data set of the entities'
    // managing-unit codes and the PCASP engine (null when it did not load).
    // Writers read the database only through their file's snapshot.
    foundation::TSQLConnection *Conexao = nullptr;
    foundation::TClientDataSet *cdsGESTORA = nullptr;
    const pcasp::IPCASP *PCASP_OBJ = nullptr;

    QString AnoExercicio;    // fiscal year as the client row holds it
    int mes = 0;             // the month chosen, 1 to 12; 0 while none is
    // The first and the last day of the month. Null while no month is chosen
    // or while the fiscal year is not valid: a run checks both before any
    // query, and every query binds these dates.
    QDate dtIni;
    QDate dtFim;
    QString COMPETENCIA;     // "MMYYYY"
    QString PREFIXO;         // edUnidade as typed + COMPETENCIA
    QString CaminhoTXT;      // the output folder (see pastaSaida) + PREFIXO
    QString zeros = QStringLiteral("000000");
    QString TipoNEMPG = QStringLiteral("P");   // the entity's commitment-number format
    QString TipoGeracao = QStringLiteral("1");

    // The entities whose managing-unit code is the typed one. Kept as numbers
    // so that the entity condition can only ever hold digits and commas.
    QList<int> LISTA_EMPRESAS;
    // CODAUDESP (as text, empty when null) by EMPRESA, read anew at each run
    // so that a code corrected in the entity window counts at once.
    QHash<int, QString> gestoras;

    QChar separadorDecimal = u',';   // the workstation's, for texts shown to the user
    QDate hoje;                      // today's date when the run started

    bool Parar = false;              // the user pressed "Cancelar"

    // The output folder as typed, with a final separator added when it has
    // none (a folder typed as ".../SAGRES" would otherwise put the files next
    // to it under longer names). An empty folder stays empty.
    QString pastaSaida() const;

    // The day after the period's last one (null like it): the period's rows
    // are those before it, so a timestamp of the last day is in the period.
    QDate dtSeguinte() const { return dtFim.isValid() ? dtFim.addDays(1) : QDate(); }

    // A fiscal year of four digits.
    [[nodiscard]] bool exercicioValido() const;
    // The month (1 to 12) and, with a valid fiscal year, its first and last day.
    void definePeriodo(int mes);
    // COMPETENCIA from the period's end, then PREFIXO and CaminhoTXT.
    void definePrefixo();

    [[nodiscard]] bool janeiro() const { return mes == 1; }
    [[nodiscard]] bool dezembro() const { return mes == 12; }
};

// The entity condition of a writer whose entity column is `coluna` (with its
// table alias): " AND (coluna IN(1,3,7))", or empty for a consolidated export.
QString CondicaoEmpresa(const ContextoExecucao &ctx, const QString &coluna);
// The rows of the run's month on the date column `coluna` (with its table
// alias): " AND (coluna >= :INICIO AND coluna < :SEGUINTE)", INICIO bound to
// the period's first day and SEGUINTE to the next month's first, so a
// timestamp of the last day is in the period. FIM, the last day, is bound too
// for the host's procedures that take the period's days. Every query on the
// period uses it, and a query up to the period's end compares "< :SEGUINTE".
CondicaoSql CondicaoPeriodo(const ContextoExecucao &ctx, const QString &coluna);
// The period condition of a register file on its export-month column: none in
// a January run (every row goes), otherwise the rows of the month.
CondicaoSql CondicaoMesExportacao(const ContextoExecucao &ctx, const QString &coluna);
// The typed managing-unit code, bound as a number (the run refuses a code
// that is not one).
fb::Value UnidadeDigitada(const ContextoExecucao &ctx);

// The managing-unit codes for `gestoras` of the run: reopens the data set over
// "SELECT D.EMPRESA, D.CODAUDESP FROM TABEMPRESA D" (dm.cdsGESTORA), in `tx`
// when given, and reads it.
QHash<int, QString> LeGestoras(foundation::TClientDataSet &cdsGESTORA, fb::Transaction *tx = nullptr);

} // namespace sagres
