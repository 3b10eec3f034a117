#pragma once

// The frame every court file is written in. The run calls ExecutaEscritor for
// each file of the registry; it reports the file's row, recreates the file,
// shows its caption, lets the file's own writer query and write its lines,
// then reports the outcome and gives "Cancelar" its chance:
//
//   void Orcamento(ArquivoSagres &arquivo)
//   {
//       if (arquivo.ctx().janela.chINICIAL)
//           return arquivo.pula();
//       const CondicaoSql periodo = CondicaoMesExportacao(arquivo.ctx(), "A.DT_INSERIR");
//       const QString sql = "SELECT ... WHERE ..." + arquivo.filtroEmpresa("A.EMPRESA") + periodo.texto;
//       arquivo.porLinha(sql, [&](data::DataSet &ds) {
//           if (...) arquivo.erro(1, "PPA/LDO", "", "...", "...");
//           arquivo.escreve(arquivo.linha().ug(0).ano()...zeros());
//       }, periodo.parametros);
//   }

#include "sagres/ArquivoTXT.h"
#include "sagres/CamposSagres.h"
#include "sagres/ContextoExecucao.h"
#include "sagres/LinhasOmitidas.h"
#include "sagres/LoteArquivos.h"
#include "sagres/StatusSagres.h"

#include "platform/data/DataSet.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace fb { class Attachment; class Snapshot; class Transaction; }

namespace sagres {

class ArquivoSagres;
class LogErros;

// What the writers of one run share: the run context, the status list, the
// error log, the run's files (written under temporary names until the run
// puts them in place: lote.substitui; else they go with this object), the
// run's one picture of the host database and the data set of the writers'
// main queries. Every statement a writer reads with runs in that
// picture, so the files agree with each other whatever other workstations
// post meanwhile.
class ExecucaoSagres
{
public:
    // Reads in `leitura`, the snapshot the run opened after its own writes.
    ExecucaoSagres(const ContextoExecucao &ctx, SaidaStatus &status, LogErros &log, fb::Snapshot &leitura);
    // Reads in a snapshot of its own on `conexao`, opened now and ended with
    // this object.
    ExecucaoSagres(const ContextoExecucao &ctx, SaidaStatus &status, LogErros &log, fb::Attachment &conexao);
    ~ExecucaoSagres();

    const ContextoExecucao &ctx;
    SaidaStatus &status;
    LogErros &log;
    LoteArquivos lote;
    data::DataSet cdsAux;

    // The run's snapshot, where every statement that reads for the files runs.
    fb::Snapshot &leitura() const { return m_leitura; }

private:
    std::unique_ptr<fb::Snapshot> m_propria;
    fb::Snapshot &m_leitura;

public:
    // The rows of the month the files leave out, checked once per run.
    LinhasOmitidas omissoes{ctx, m_leitura};
};

// What a file needs written before anything is read for the run (the
// day-book's numbering): run by the run in its one transaction of writes,
// after its other writes and before it opens the snapshot the files are read
// from. The run commits the transaction when every write is done.
using GravacaoPrevia = std::function<void(fb::Transaction &tx, const ContextoExecucao &ctx, SaidaStatus &status)>;

// A file's own part of the frame: its skip rule, query, checks and lines.
using CorpoEscritor = std::function<void(ArquivoSagres &)>;

// One file of the registry, in the run's order.
struct EntradaRegistro
{
    int ordem = 0;
    QString escritor;   // Orcamento, Empenhos, ...
    QString arquivo;    // "Orcamento.txt"
    QString legenda;    // the status caption, "1. ORCAMENTO"
    CorpoEscritor corpo;   // empty while the file's writer is not built
    GravacaoPrevia gravacao;   // empty for the files that only read

    [[nodiscard]] bool construido() const { return bool(corpo); }
};

// Writes one file: status row "2", the file created empty under its
// temporary name (the run's lote), the caption shown, the writer's body (an
// entry without one leaves the file empty), the file bar, the outcome
// reported from the file as written, pending messages processed. Throws
// AbortoSilencioso afterwards when the user cancelled. Any exception of the
// body leaves the status row in state "2"; the file of that name keeps what it
// held, since only the run's end puts files in place. Gives whether the file
// had rows to export: a run with none in any file has nothing to send.
bool ExecutaEscritor(const EntradaRegistro &entrada, ExecucaoSagres &execucao);

// The file being written, as its writer's body sees it.
class ArquivoSagres
{
public:
    ArquivoSagres(const EntradaRegistro &entrada, ExecucaoSagres &execucao, ArquivoTXT &txt);

    const ContextoExecucao &ctx() const { return m_exec.ctx; }
    // The run's picture of the host database: a writer's statements run there,
    // each prepared once however many rows ask for it.
    fb::Snapshot &conexao() const { return m_exec.leitura(); }
    const EntradaRegistro &entrada() const { return m_entrada; }
    StatusArquivo resultado() const { return m_resultado; }

    // The skip rule applies: no query, the file stays empty, state "3".
    void pula()
    {
        m_resultado = StatusArquivo::NenhumaInformacao;
        m_pulado = true;
    }
    [[nodiscard]] bool pulado() const { return m_pulado; }
    // Some row was found for the file (iniciaLinhas with rows).
    [[nodiscard]] bool comLinhas() const { return m_comLinhas; }

    // The run's entity condition on `coluna` (CondicaoEmpresa).
    QString filtroEmpresa(const QString &coluna) const;

    // Opens the writers' data set on a query, every row fetched. Values that
    // come from the user or from data go in `parametros`, bound by name.
    data::DataSet &consulta(const QString &sql,
                            const fb::Params &parametros = {});
    // The rows of the query, in its order: no row gives state "3"; otherwise
    // the run has something to export and `linha` runs once per row, the row
    // bar advancing after each. Gives the number of rows. `linha` reads the
    // row from the data set it is given and must not reopen it: look-ups go
    // to data sets of their own.
    int porLinha(const QString &sql, const std::function<void(data::DataSet &)> &linha,
                 const fb::Params &parametros = {});
    // The same steps for rows a writer gathers another way.
    void iniciaLinhas(int total);
    void avancaLinha();

    // A failed check: logged (once per subject and key), the file ends in
    // state "0", and the row is still written.
    void erro(int SEQ, const QString &TIPO, const QString &ID, const QString &Erro, const QString &Solucao);

    // A line of this file: the values it cannot send as they are are logged
    // when the next line is written.
    LinhaSagres linha() { return LinhaSagres(m_exec.ctx, &m_avisos); }
    // Writes the line; each value of it (or of the fields formatted for it)
    // that did not fit or is not a court code is logged under the file, the
    // row named by `chave` (the line's number in the file when empty).
    void escreve(const LinhaSagres &linha, const QString &chave = QString())
    {
        m_txt.escreveLinha(linha.texto());
        ++m_linhas;
        if (!m_avisos.isEmpty())
            registraAvisos(chave);
    }
private:
    void registraAvisos(const QString &chave);

    const EntradaRegistro &m_entrada;
    ExecucaoSagres &m_exec;
    ArquivoTXT &m_txt;
    StatusArquivo m_resultado = StatusArquivo::GeradoComSucesso;
    AvisosCampo m_avisos;
    int m_linhas = 0;
    bool m_pulado = false;
    bool m_comLinhas = false;
};

} // namespace sagres
