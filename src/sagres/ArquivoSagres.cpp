/*
 * Runs one court file per registry entry and gives its writer the means to query and write.
 * ExecucaoSagres holds what the run's files share: the status list, the log, the temporary file
 * batch, one snapshot and the data set cdsAux. ExecutaEscritor creates the file, builds an
 * ArquivoSagres over it, runs the entry's body or skips it, then closes the file and reports.
 * ArquivoSagres sends every query through cdsAux on the run's snapshot, drives the row bar, and
 * turns the field warnings gathered while a line was built into log errors once that line is
 * written.
 */
#include "sagres/ArquivoSagres.h"

#include "sagres/ContextoExecucao.h"
#include "sagres/ErroSagres.h"

#include "foundation/FuncoesTce.h"
#include "sagres/LogErros.h"
#include "sagres/Solucoes.h"

#include "platform/fb/Snapshot.h"

#include <QHash>

namespace sagres {

ExecucaoSagres::ExecucaoSagres(const ContextoExecucao &ctx, SaidaStatus &status, LogErros &log,
                               fb::Snapshot &leitura)
    : ctx(ctx), status(status), log(log), m_leitura(leitura)
{
}

// m_propria is declared before m_leitura, so the snapshot already exists when the reference binds
// to it.
ExecucaoSagres::ExecucaoSagres(const ContextoExecucao &ctx, SaidaStatus &status, LogErros &log,
                               fb::Attachment &conexao)
    : ctx(ctx), status(status), log(log), m_propria(std::make_unique<fb::Snapshot>(conexao)),
      m_leitura(*m_propria)
{
}

ExecucaoSagres::~ExecucaoSagres() = default;

bool ExecutaEscritor(const EntradaRegistro &entrada, ExecucaoSagres &execucao)
{
    const ContextoExecucao &ctx = execucao.ctx;
    const QString ARQ = ctx.PREFIXO + entrada.arquivo;
    ESCREVE_ESTATUS(ctx, execucao.status, ARQ, StatusArquivo::SendoPreenchido);
    const QString definitivo = ctx.CaminhoTXT + entrada.arquivo;
    // The file is created at the batch's temporary path, and the final path only names it in
    // messages.
    ArquivoTXT txt(execucao.lote.inclui(definitivo), definitivo);
    execucao.status.legenda(entrada.legenda);

    ArquivoSagres arquivo(entrada, execucao, txt);
    // An entry without a body ends as a skipped file, in state NenhumaInformacao.
    if (entrada.construido())
        entrada.corpo(arquivo);
    else
        arquivo.pula();
    // Only files whose body ran are checked against the month's omitted rows.
    if (!arquivo.pulado())
        execucao.omissoes.registra(arquivo);
    // Closed here so the next file's writer starts with the shared data set closed.
    execucao.cdsAux.close();

    execucao.status.avancaArquivo();
    txt.fecha();
    ESCREVE_ESTATUS(ctx, execucao.status, ARQ, arquivo.resultado(), txt.caminho());

    execucao.status.processaMensagens();
    // A cancel is seen only between files, after this file's outcome is reported.
    if (ctx.Parar)
        throw AbortoSilencioso{};
    return arquivo.comLinhas();
}

ArquivoSagres::ArquivoSagres(const EntradaRegistro &entrada, ExecucaoSagres &execucao, ArquivoTXT &txt)
    : m_entrada(entrada), m_exec(execucao), m_txt(txt)
{
}

QString ArquivoSagres::filtroEmpresa(const QString &coluna) const
{
    return CondicaoEmpresa(m_exec.ctx, coluna);
}

data::DataSet &ArquivoSagres::consulta(const QString &sql,
                                       const fb::Params &parametros)
{
    data::DataSet &cds = m_exec.cdsAux;
    cds.setCommand(sql, parametros);
    cds.open(m_exec.leitura().query(sql, parametros));
    return cds;
}

int ArquivoSagres::porLinha(const QString &sql, const std::function<void(data::DataSet &)> &linha,
                            const fb::Params &parametros)
{
    data::DataSet &cds = consulta(sql, parametros);
    // The count is taken before the loop, so zero rows set state NenhumaInformacao and the
    // callback never runs.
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
    // m_comLinhas is never cleared once set, so ExecutaEscritor reports rows even if a later call
    // counts none.
    m_comLinhas = true;
    m_exec.status.iniciaLinhas(total);
}

void ArquivoSagres::avancaLinha()
{
    m_exec.status.avancaLinha();
}

namespace {

// Where the user corrects a court code, by the field that sends it.
QString SolucaoCodigo(const QString &campo)
{
    static const QHash<QString, QString> solucoes = {
        {CampoTce::UNIDADE, QStringLiteral("INFORME O CÓDIGO DO TCE DA UNIDADE NO MODULO CONTAS MENU CADASTRO "
                                           "AUXILIARES, TABELA DA DESPESA, UNIDADE ORÇAMENTÁRIA")},
        {CampoTce::FUNCAO, QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA, "
                                          "FUNÇÃO")},
        {CampoTce::SUBFUNCAO, QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA, "
                                             "SUBFUNÇÃO")},
        {CampoTce::PROGRAMA, QStringLiteral("INFORME NO MODULO PPA/LDO MENU CADASTRO, TABELA DE PROGRAMAS")},
        {CampoTce::PROJATIV, QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA, "
                                            "ATIVIDADE")},
        {CampoTce::EMPENHO, kSolucaoEmpenho},
        {CampoTce::FONTE, QStringLiteral("INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO DAS TABELAS\"> "
                                         "\"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO\"")},
        {CampoTce::SUBELEMENTO, QStringLiteral("INFORME NESSE MODULO, MENU RELACIONAMENTO DAS TABELAS, "
                                               ">RELACIONAMENTO DE SUBELEMENTOS")},
        {CampoTce::RECEITA, QStringLiteral("INFORME O CÓDIGO DO TCE DA RECEITA NO MODULO CONTAS MENU CADASTRO "
                                           "AUXILIARES, TABELA DA RECEITA")},
        {CampoTce::CONTA_CONTABIL, QStringLiteral("INFORME A CONTA CONTÁBIL DO TCE DA FICHA NESSE MODULO, MENU "
                                                  "CADASTRO AUXILIARES, RELACIONAMENTO DE RECEITA EXTRA OU DE "
                                                  "DESPESA EXTRA")},
    };
    // A field missing from the table, the empty one included, gets the generic digits-only advice.
    return solucoes.value(campo, QStringLiteral("INFORME SÓ DÍGITOS NO CÓDIGO DO TCE"));
}

} // namespace

void ArquivoSagres::registraAvisos(const QString &chave)
{
    // The log names the file, the row, the field and the whole value.
    const QString arquivo = m_entrada.arquivo.toUpper();
    // With no key, the row is named by the line's number, counting the line just written: the
    // fifth escreve gives LINHA 5.
    const QString linha = chave.isEmpty() ? QStringLiteral("LINHA %1").arg(m_linhas) : chave;
    for (const AvisoCampo &a : std::as_const(m_avisos)) {
        // An unnamed field is named by its width, so a width of 8 gives CAMPO DE 8 POSIÇÕES.
        const QString campo = a.campo.isEmpty() ? QStringLiteral("CAMPO DE %1 POSIÇÕES").arg(a.largura) : a.campo;
        const QString ID = linha + QStringLiteral(" / ") + campo;
        if (a.tipo == AvisoCampo::Tipo::Excede) {
            erro(m_entrada.ordem, arquivo + QStringLiteral(": VALOR MAIOR QUE O CAMPO"), ID,
                 QStringLiteral("O VALOR [%1] NÃO CABE NO CAMPO %2 DE %3 POSIÇÕES: FOI GRAVADO [%4]")
                     .arg(a.valor, campo, QString::number(a.largura), a.gravado),
                 QStringLiteral("CORRIJA O VALOR NO MODULO CONTAS: O TCE RECEBE NESSE CAMPO NO MÁXIMO %1 POSIÇÕES")
                     .arg(a.largura));
        } else {
            // A value that is empty after TrimControl is reported as not given, and any other as
            // not digits-only.
            const bool vazio = foundation::TrimControl(a.valor).isEmpty();
            erro(m_entrada.ordem, arquivo + QStringLiteral(": CODIGO DO TCE INVALIDO"), ID,
                 vazio ? QStringLiteral("%1 NÃO INFORMADO (GRAVADO [%2])").arg(campo, a.gravado)
                       : QStringLiteral("%1 [%2] NÃO É UM CÓDIGO SÓ DE DÍGITOS (GRAVADO [%3])")
                             .arg(campo, a.valor, a.gravado),
                 SolucaoCodigo(a.campo));
        }
    }
    // Cleared so that each warning is logged only under the line that produced it.
    m_avisos.clear();
}

void ArquivoSagres::erro(int SEQ, const QString &TIPO, const QString &ID, const QString &Erro,
                         const QString &Solucao)
{
    m_exec.log.ESCREVE_ERRO(SEQ, TIPO, ID, Erro, Solucao);
    // Any logged error leaves the file in state DadosIncorretos unless a later step sets the state
    // again.
    m_resultado = StatusArquivo::DadosIncorretos;
}

} // namespace sagres
