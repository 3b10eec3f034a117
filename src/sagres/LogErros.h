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

class LoteArquivos;

// Where "LOG_ERROS.XML" goes, each folder ending with "/": the program folder
// (the empty log), the working folder (the rows), and the user's own data
// folder of the program for either of them when it cannot be written (a
// program installed read-only). An empty folder stands for the real one at
// the moment of saving.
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
    // Closes the log (fecha). A failure cannot be told from here and is
    // dropped: the run has told of a log it could not save.
    ~LogErros();
    LogErros(const LogErros &) = delete;
    LogErros &operator=(const LogErros &) = delete;

    // The window's splitter, and where the settings file lies (read at each entry).
    void definePainel(PainelErros painel, std::function<QString()> arquivoIni = ArquivoConfiguracaoSagres);

    // At the start of a run: the log emptied on the screen and the pane
    // closed. The files stay as the last run that ended left them, until
    // this one ends too (preparaGravacao); rows of that run that could not
    // be saved then are saved first (grava), and a failure is thrown.
    void recria();
    // At the end of a run that puts its files in place: the empty log for the
    // program folder and the rows for the working folder (one file, the rows,
    // when the two are one folder), each written under its temporary name
    // and given to `lote`, which puts them in place with the run's files. A
    // folder that cannot be written gives way to the user's data folder.
    // Throws data::Error when no folder takes the rows: they stay on the
    // screen and are saved by grava.
    void preparaGravacao(LoteArquivos &lote);
    // Saves the rows of the last run that ended, when preparaGravacao could
    // not; the log stays open and on the screen. Throws data::Error when no
    // folder could be written; the rows then stay to be saved again. The rows
    // of a run that did not end are never saved: the folder keeps the log of
    // the files it holds.
    void grava();
    // grava(), then closes the log.
    void fecha();
    // Deletes what a run killed while it put its log in place left under the
    // temporary names.
    void limpaSobras() const;

    // Logs an error unless the log already holds one with the same subject
    // and key (letter case ignored); either way the run now has errors.
    void ESCREVE_ERRO(int SEQ, const QString &TIPO, const QString &ID, const QString &Erro,
                      const QString &Solucao);
    [[nodiscard]] bool COM_ERRO() const { return m_comErro; }

    data::DataSet &cdsXML_Erros() { return m_cds; }
    // Where the log was last saved.
    const QString &ultimoArquivo() const { return m_ultimoArquivo; }

private:
    void define();
    void esvazia();
    // Writes the log under the temporary name of its file in `pasta`, or in
    // the reserve folder when that cannot be written; gives the file's own path.
    QString salvaTemporario(const QString &pasta, data::DataSet &conteudo);
    void abrePainel();

    PastasLog m_pastas;
    data::DataSet m_cds;
    QSet<std::pair<QString, QString>> m_chaves;   // (TIPO, ID) case-folded
    bool m_comErro = false;
    bool m_painelAberto = false;   // by the run's first entry
    bool m_pendente = false;       // rows of a run that ended, not saved yet
    PainelErros m_painel;
    std::function<QString()> m_arquivoIni;
    QString m_ultimoArquivo;
};

} // namespace sagres
