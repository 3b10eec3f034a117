/*
 * Runs one registry entry's writer and lends it the run's services. ExecutaEscritor marks the file
 * as being filled, runs the entry's body or skips it, closes the shared query set and the file,
 * then records the result and checks for a stop. ArquivoSagres sends every query through the run's
 * one auxiliary dataset, keeps the entity condition in the context, counts lines and turns a
 * logged error into the file's result.
 */
#include "sagres/EscritorSagres.h"

#include "sagres/ContextoExecucao.h"
#include "sagres/ErroSagres.h"
#include "sagres/LogErros.h"

namespace sagres {

ExecucaoSagres::ExecucaoSagres(ContextoExecucao &ctx, SaidaStatus &status, LogErros &log,
                               fb::Attachment &conexao)
    : ctx(ctx), status(status), log(log), conexao(conexao)
{
}

void ExecutaEscritor(const EntradaRegistro &entrada, ExecucaoSagres &execucao)
{
    ContextoExecucao &ctx = execucao.ctx;
    // No condition is carried from one writer to the next.
    ctx.FILTRO_EMPRESA.clear();

    // The status shows the prefixed name, while the file itself is created under CaminhoTXT with
    // the bare name.
    const QString ARQ = ctx.PREFIXO + entrada.arquivo;
    ESCREVE_ESTATUS(ctx, execucao.status, ARQ, StatusArquivo::SendoPreenchido);
    ArquivoTXT txt(ctx.CaminhoTXT + entrada.arquivo);
    execucao.status.legenda(entrada.legenda);

    ArquivoSagres arquivo(entrada, execucao, txt);
    if (entrada.construido())
        entrada.corpo(arquivo);
    else
        arquivo.pula();
    // One auxiliary dataset serves the queries of every writer, so it is closed here after each
    // one.
    execucao.cdsAux.close();

    execucao.status.avancaArquivo();
    txt.fecha();
    ctx.FILTRO_EMPRESA.clear();
    ESCREVE_ESTATUS(ctx, execucao.status, ARQ, arquivo.resultado());

    execucao.status.processaMensagens();
    // A stop is seen only once a file is closed and its result recorded, so no file is left half
    // written.
    if (ctx.Parar)
        throw AbortoSilencioso{};
}

ArquivoSagres::ArquivoSagres(const EntradaRegistro &entrada, ExecucaoSagres &execucao, ArquivoTXT &txt)
    : m_entrada(entrada), m_exec(execucao), m_txt(txt)
{
}

const QString &ArquivoSagres::filtroEmpresa(const QString &coluna)
{
    // Returns the context's field itself, so the next call overwrites it. A caller that needs two
    // conditions copies the first before asking for the second.
    return m_exec.ctx.FILTRO_EMPRESA = CondicaoEmpresa(m_exec.ctx, coluna);
}

data::DataSet &ArquivoSagres::consulta(const QString &sql,
                                       const fb::Params &parametros)
{
    // Each query reuses this same dataset, so opening a new query replaces the rows of the
    // previous one.
    data::DataSet &cds = m_exec.cdsAux;
    cds.setCommand(sql, parametros);
    cds.setConnection(&m_exec.conexao);
    cds.open();
    return cds;
}

int ArquivoSagres::porLinha(const QString &sql, const std::function<void(data::DataSet &)> &linha,
                            const fb::Params &parametros)
{
    data::DataSet &cds = consulta(sql, parametros);
    // With no rows the loop body never runs, and the file's result becomes NenhumaInformacao.
    const int total = cds.recordCount();
    iniciaLinhas(total);
    for (cds.first(); !cds.eof(); cds.next()) {
        linha(cds);
        avancaLinha();
    }
    return total;
}

void ArquivoSagres::iniciaLinhas(int total)
{
    if (total == 0) {
        m_resultado = StatusArquivo::NenhumaInformacao;
        return;
    }
    // This flag is set only when a file has rows, and nothing here sets it back to false.
    m_exec.ctx.ARQUIVOEXPORTAR = true;
    m_exec.status.iniciaLinhas(total);
}

void ArquivoSagres::avancaLinha()
{
    m_exec.status.avancaLinha();
}

void ArquivoSagres::erro(int SEQ, const QString &TIPO, const QString &ID, const QString &Erro,
                         const QString &Solucao)
{
    m_exec.log.ESCREVE_ERRO(SEQ, TIPO, ID, Erro, Solucao);
    // Any logged error marks the whole file DadosIncorretos, and the writer still goes on writing
    // its lines.
    m_resultado = StatusArquivo::DadosIncorretos;
}

} // namespace sagres
