#pragma once

// The validation log of an export run: one entry per faulty subject and key,
// with what is wrong and what the accountant must do. Writers log through
// ESCREVE_ERRO; the window shows the log in its error pane and prints it.

#include "platform/data/DataSet.h"

#include <QSet>
#include <QString>

#include <functional>
#include <utility>

namespace sagres {

// Where "LOG_ERROS.XML" goes, each folder ending with "/": the program folder
// (the empty log at each run start), the working folder (the rows, when the
// log closes), and the user's own data folder of the program for either of
// them when it cannot be written (a program installed read-only). An empty
// folder stands for the real one at the moment of saving.
struct PastasLog
{
    QString programa;   // PastaPrograma()
    QString trabalho;   // the current working folder
    QString reserva;    // the program's per-user data folder
};

// The splitter between the status list and the error pane: the share of the
// upper pane in percent; 100 closes the error pane.
using PainelErros = std::function<void(int percentual)>;

// The export's settings file, "RAVORUZORU.INI" in the year's data folder.
QString ArquivoConfiguracaoSagres();

// The pane's share when the first entry of a run is logged: the share kept
// when the window last closed with the pane open ([RURAD_2014] PNLERRO, 1 to
// 99); else [RURAD] PNLERRO of the settings file when it holds a number other
// than 99; otherwise 70 (also when the key holds no number: the pane's size
// never stops a run). Throws ini::Error when the file exists but cannot be read.
int PercentualPainelErros(const QString &arquivoIni);

class LogErros
{
public:
    static const QString kNomeArquivo;   // "LOG_ERROS.XML"

    explicit LogErros(PastasLog pastas = {});
    // Closes the log (saving its rows in the working folder when they are not
    // saved yet). A failure cannot be told from here and is dropped: the run
    // saves the log when it ends (grava), so only rows it could not save get
    // this far.
    ~LogErros();
    LogErros(const LogErros &) = delete;
    LogErros &operator=(const LogErros &) = delete;

    // The window's splitter, and where the settings file lies (read at each entry).
    void definePainel(PainelErros painel, std::function<QString()> arquivoIni = ArquivoConfiguracaoSagres);

    // At the start of a run: deletes the program folder's file, closes the
    // log, creates it empty, saves it in the program folder and closes the pane.
    void recria();
    // Saves the rows in the working folder when some are not saved there yet
    // (or no file of that name is there yet); the log stays open and on the
    // screen. The run calls it when it ends, so a folder that cannot be
    // written is told while the accountant is there. Throws data::Error when
    // no folder could be written; the rows then stay to be saved again.
    void grava();
    // grava(), then closes the log.
    void fecha();

    // Logs an error unless the log already holds one with the same subject
    // and key (letter case ignored); either way the run now has errors.
    void ESCREVE_ERRO(int SEQ, const QString &TIPO, const QString &ID, const QString &Erro,
                      const QString &Solucao);
    bool COM_ERRO() const { return m_comErro; }

    data::DataSet &cdsXML_Erros() { return m_cds; }
    // Where the log was last saved.
    const QString &ultimoArquivo() const { return m_ultimoArquivo; }

private:
    void define();
    void salva(const QString &pasta);
    void abrePainel();

    PastasLog m_pastas;
    data::DataSet m_cds;
    QSet<std::pair<QString, QString>> m_chaves;   // (TIPO, ID) case-folded
    bool m_comErro = false;
    bool m_painelAberto = false;   // by the run's first entry
    int m_alteracoesGravadas = 0;  // the log's change count when grava last saved it
    PainelErros m_painel;
    std::function<QString()> m_arquivoIni;
    QString m_ultimoArquivo;
};

} // namespace sagres
