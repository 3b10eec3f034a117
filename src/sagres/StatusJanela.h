#pragma once

// The export window's status list and progress: one row per file with its
// state picture, the caption of the file being written, and the two bars
// (rows of the file, files of the run).

#include "sagres/StatusSagres.h"

#include <QIcon>
#include <QString>

class QLabel;
class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace sagres {

// The state pictures, by the legend's order of the window: the four codes
// and "Não Gerado", which no file reaches.
QIcon IconeEstado(StatusArquivo estado);
QIcon IconeNaoGerado();

// The column of the list that holds the path of a written file.
inline constexpr int kColunaArquivoGeradoEm = 4;

// A row's state; nullopt for a row without one ("Não Gerado").
[[nodiscard]] std::optional<StatusArquivo> EstadoDaLinha(const QTreeWidgetItem &linha);

class StatusJanela : public SaidaStatus
{
public:
    StatusJanela(QTreeWidget &lstStatus, QLabel &lblStatus, QProgressBar &GParte, QProgressBar &GTodos);

    // The start of a run: no rows, both bars at 0, no caption.
    void limpa();
    // The file bar counts the files of the run.
    void iniciaArquivos(int total);
    // The end of a run, however it ended: both bars full, no caption, and
    // the first file with incorrect data chosen and shown at the list's top.
    void completa();
    // The run did not put its files in place: every row it finished shows
    // "Não Gerado" without columns (the folder's file of that name is not
    // this run's, and a double click does not open it). The row of a file
    // that failed stays "Sendo Preenchido".
    void nenhumGerado();
    // The file of row `arq` could not be put in place: the same for its row.
    void naoGerado(const QString &arq);

    void novoArquivo(const QString &arq) override;
    void estadoArquivo(StatusArquivo estado, const std::optional<ColunasStatus> &colunas) override;
    void legenda(const QString &texto) override;
    void iniciaLinhas(int total) override;
    void avancaLinha() override;
    void avancaArquivo() override;
    void processaMensagens() override;

private:
    void marcaNaoGerado(QTreeWidgetItem &linha);

    QTreeWidget &m_lista;
    QLabel &m_legenda;
    QProgressBar &m_parte;
    QProgressBar &m_todos;
    QTreeWidgetItem *m_atual = nullptr;   // ilst, the row of the file being written
};

} // namespace sagres
