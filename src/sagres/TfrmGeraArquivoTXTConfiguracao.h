#pragma once

// What the export window keeps between sessions: the accountant's choices in
// the settings file "RAVORUZORU.INI" of the year's data folder, and the user's
// column layout of the error grid in a file beside the program.

#include <QString>

class QHeaderView;

namespace sagres {

// The choices saved by each run that passes its checks and read when the
// window opens ([PCEPB] of the settings file); absent keys are empty.
struct EscolhasSalvas
{
    QString NOME;      // responsible secretary
    QString CPF;
    QString TIPO;      // kind of legal act, as "2 - Decreto"
    QString CAMINHO;   // output folder
    QString UNIDADE;   // managing-unit code
};

// Throw ini::Error when the file exists but cannot be read or written.
EscolhasSalvas LeEscolhas(const QString &arquivoIni);
void GravaEscolhas(const QString &arquivoIni, const EscolhasSalvas &escolhas);

// The text editor that opens a generated file ([PCEPB] BLOCO_NOTAS).
QString LeEditorTexto(const QString &arquivoIni);
// Saves it as given; throws ini::Error when the file cannot be written.
void GravaEditorTexto(const QString &arquivoIni, const QString &editor);

// The error pane's share when the window closed ([RURAD_2014] PNLERRO), where
// the pane opens again at the next run's first entry.
void GravaPercentualPainel(const QString &arquivoIni, int percentual);

// The program's file name upper-cased without ".EXE": "RURAD".
QString NomeExecutavel();

// The layout file of a grid of the program: program folder + NomeExecutavel()
// + "_" + grid name + ".GRD".
QString ArquivoLayoutGrade(const QString &nomeGrade);

// The columns' order and widths as the user left them. Loading a missing or
// unreadable file changes nothing and gives false. Saving replaces the file
// whole or not at all; a layout that cannot be saved throws
// platform::UserError naming the file and the reason.
[[nodiscard]] bool CarregaLayoutGrade(QHeaderView &cabecalho, const QString &arquivo);
void SalvaLayoutGrade(const QHeaderView &cabecalho, const QString &arquivo);

} // namespace sagres
