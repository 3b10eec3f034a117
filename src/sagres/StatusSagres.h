#pragma once

// The status list of the export window: one row per file, born "being filled"
// when its writer starts and ending with the file's outcome. Writers report
// through the SaidaStatus interface, which the window implements and tests record.

#include <QString>

#include <optional>

namespace sagres {

struct ContextoExecucao;

// A file's outcome, also the state image of its row. The value is the code.
enum class StatusArquivo : char {
    DadosIncorretos = '0',     // "Dados incorretos": lines written, some check failed
    GeradoComSucesso = '1',    // "Gerado com Sucesso": lines written, every check passed
    SendoPreenchido = '2',     // "Sendo Preenchido": the file is being written
    NenhumaInformacao = '3',   // "Nenhuma Informação": no lines, or the file was skipped
};

// The columns of a finished file's row, in the list's order.
struct ColunasStatus
{
    QString Linhas;
    QString Data;
    QString Tamanho;
    QString ArquivoGeradoEm;   // "Arquivo Gerado em..."

    bool operator==(const ColunasStatus &) const = default;
};

class SaidaStatus
{
public:
    virtual ~SaidaStatus() = default;

    // A new row captioned `arq` in state 2, which becomes the current row; the
    // list scrolls to it, pending messages are processed and the list gets focus.
    virtual void novoArquivo(const QString &arq) = 0;
    // The current row's state image; its columns when the file has lines.
    virtual void estadoArquivo(StatusArquivo estado, const std::optional<ColunasStatus> &colunas) = 0;
    // The caption of the file being written (lblStatus), repainted at once.
    virtual void legenda(const QString &texto) = 0;
    // The row bar (GParte): maximum `total`, position 0.
    virtual void iniciaLinhas(int total) = 0;
    virtual void avancaLinha() = 0;
    // The file bar (GTodos) one step on.
    virtual void avancaArquivo() = 0;
    // Lets the window handle pending messages; "Cancelar" is noticed here.
    virtual void processaMensagens() = 0;
};

// Reports a file's state: "2" adds its row; "3" marks the row empty; "0" and
// "1" count the lines of the file as written (`escrito`, the temporary name
// the run writes it under; the output folder's ARQ when empty) and fill the
// row's columns, which name the file where the run puts it (a file without
// lines shows state 3, or state 0 without columns when its checks refused
// rows: the log says why the file is empty).
void ESCREVE_ESTATUS(const ContextoExecucao &ctx, SaidaStatus &saida, const QString &ARQ,
                     StatusArquivo CONDICAO, const QString &escrito = QString());

// A file size for the status list: bytes / 1024 rounded to two decimals,
// without trailing zeros, with the workstation's decimal separator, + " Kb".
QString TamanhoKb(qint64 bytes, QChar separadorDecimal);

} // namespace sagres
