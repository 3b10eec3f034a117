#include "sagres/GeracaoArquivos.h"

#include "sagres/ContextoExecucao.h"
#include "sagres/ErroSagres.h"
#include "sagres/LogErros.h"
#include "sagres/StatusJanela.h"
#include "sagres/TfrmGeraArquivoTXTConfiguracao.h"

#include "foundation/Configuracao.h"
#include "foundation/SQLConnection.h"
#include "foundation/TrechosSql.h"
#include "foundation/Funcoes.h"
#include "foundation/FuncoesTce.h"
#include "foundation/TabelasTce.h"
#include "foundation/TrataErros.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Error.h"
#include "platform/fb/Snapshot.h"
#include "platform/fb/Transaction.h"

#include <QDir>
#include <QFileInfo>


namespace sagres {

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kInterrompido = QStringLiteral("Lançamento interrompido!!!");

Desfecho Aviso(const QString &texto, CampoFoco foco = CampoFoco::Nenhum)
{
    return {kAtencao, texto, ui::Icon::Information, foco};
}

// Said with the end of a run that put no file in place.
const QString kNenhumGravado = QStringLiteral("\r\rNenhum arquivo foi gravado na pasta: ela continua com os arquivos "
                                              "que tinha antes desta geração.");

Desfecho Interrompido(const QString &texto)
{
    return {kInterrompido, texto, ui::Icon::Warning, CampoFoco::Nenhum};
}

// Another workstation holds rows the run's writes must change (its change is
// not committed, or was committed while the run waited): the run's writes are
// rolled back and the program goes on.
const QString kConflitoLancamentos =
    QStringLiteral("Atenção!!! \r\rOutra estação de trabalho está alterando os lançamentos contábeis do mês.\r\r"
                   "Nada foi alterado. Gere os arquivos novamente quando ela terminar.");
const QString kConflitoMesesExportacao =
    QStringLiteral("Atenção!!! \r\rOutra estação de trabalho está alterando os meses de exportação das dotações, "
                   "contas bancárias ou contas contábeis.\r\rNada foi alterado. Gere os arquivos novamente quando "
                   "ela terminar.");

Desfecho Conflito(const QString &texto)
{
    return {kAtencao, texto, ui::Icon::Warning, CampoFoco::Nenhum};
}

// "Cancelar" heard before the first file was begun.
Desfecho CanceladaAntesDosArquivos()
{
    return Aviso(QStringLiteral("Operação Cancelada!!"));
}

// "Cancelar" heard while the files were written: none of them was put in place.
Desfecho Cancelada()
{
    return {QStringLiteral("Gerando Arquivo"), QStringLiteral("Operação Cancelada pelo Usuário!") + kNenhumGravado,
            ui::Icon::Error};
}

// The connection was gone at a statement of the run: its writes not yet
// committed were rolled back, and the next action connects again.
Desfecho ConexaoPerdida()
{
    return {kAtencao, foundation::TextoConexaoPerdida(QStringLiteral("A operação não foi concluída.") + kNenhumGravado),
            ui::Icon::Warning};
}

} // namespace

std::optional<int> CodigoNumerico(const QString &texto)
{
    const QString codigo = foundation::TrimControl(texto);
    if (codigo.isEmpty() || foundation::SoNumeros(codigo) != codigo)
        return std::nullopt;
    bool ok = false;
    const int valor = codigo.toInt(&ok);
    return ok ? std::optional<int>(valor) : std::nullopt;
}

GeracaoArquivos::GeracaoArquivos(ContextoExecucao &ctx, StatusJanela &status, LogErros &log,
                                 const std::vector<EntradaRegistro> &registro)
    : m_ctx(ctx), m_status(status), m_log(log), m_registro(registro)
{
}

Desfecho GeracaoArquivos::Executa()
{
    // What the user typed is kept first, whatever the run meets afterwards.
    GravaEscolhasDaJanela();
    if (m_ctx.mes == 0)
        return Aviso(QStringLiteral("Escolha o Mês de Referência !"), CampoFoco::cboMesSAGRES);
    // Without a valid year there is no period to read: nothing runs, not even
    // the log is recreated.
    if (std::optional<Desfecho> parada = VerificaExercicio())
        return *parada;
    // Emptied on the screen only: the log file goes with the run's files.
    m_log.recria();
    try {
        return ExecutaComLog();
    } catch (const fb::Error &e) {
        if (!e.isConnectionLost())
            throw;
        // Wherever the run was, no file had been put in place yet.
        return ConexaoPerdida();
    }
}

Desfecho GeracaoArquivos::ExecutaComLog()
{
    // The run keeps the attachment from its first check to its last file,
    // while the menu stays usable.
    const foundation::TSQLConnection::UseGuard emUso(*m_ctx.Conexao);
    fb::Attachment &conexao = m_ctx.Conexao->attachment();
    {
        // A run that stops here has written nothing.
        fb::Snapshot antesDeGravar(conexao);
        if (std::optional<Desfecho> parada = Verificacoes(antesDeGravar))
            return *parada;
    }
    if (std::optional<Desfecho> parada = Gravacoes(conexao))
        return *parada;

    // From here on every statement reads the database as it was at this
    // instant, whatever other workstations commit meanwhile; the snapshot
    // ends with this function, however it ends.
    fb::Snapshot leitura(conexao);
    if (std::optional<Desfecho> parada = Prepara(leitura))
        return *parada;
    m_status.processaMensagens();
    if (m_ctx.Parar)
        return CanceladaAntesDosArquivos();
    return GeraArquivos(leitura);
}

// The checks that stop a run before any file is touched, in their order.
std::optional<Desfecho> GeracaoArquivos::Verificacoes(fb::Snapshot &leitura) const
{
    if (std::optional<Desfecho> parada = VerificaArquivoParametros())
        return parada;
    if (std::optional<Desfecho> parada = VerificaPagamentosSemRateio(leitura))
        return parada;
    if (std::optional<Desfecho> parada = VerificaCamposPreenchidos())
        return parada;
    return VerificaUnidadesOrcamentarias(leitura);
}

// The run's writes, all in one transaction that waits for another
// workstation's locks no longer than a save does: committed together, or
// rolled back together when another workstation stands in the way or the
// user cancels. Either way no file has been touched yet.
std::optional<Desfecho> GeracaoArquivos::Gravacoes(fb::Attachment &conexao) const
{
    fb::Transaction tx(conexao, m_ctx.Conexao->writeOptions());
    try {
        if (m_ctx.janeiro())
            AtualizaMesExportacaoJaneiro(tx);
    } catch (const fb::Error &e) {
        if (!e.isConflict())
            throw;
        return Conflito(kConflitoMesesExportacao);
    }
    try {
        GravacoesPrevias(tx);
    } catch (const fb::Error &e) {
        if (!e.isConflict())
            throw;
        return Conflito(kConflitoLancamentos);
    } catch (const AbortoSilencioso &) {
        return CanceladaAntesDosArquivos();
    }
    tx.commit();
    return std::nullopt;
}

// What a file needs written before the run reads (the day-book's numbers).
void GeracaoArquivos::GravacoesPrevias(fb::Transaction &tx) const
{
    for (const EntradaRegistro &entrada : m_registro) {
        if (!entrada.gravacao)
            continue;
        m_status.legenda(entrada.legenda);
        entrada.gravacao(tx, m_ctx, m_status);
    }
    m_status.legenda(QString());
}

// In the run's snapshot: the checks again (another workstation may have
// posted since), then what every file reads from the run context.
std::optional<Desfecho> GeracaoArquivos::Prepara(fb::Snapshot &leitura) const
{
    if (std::optional<Desfecho> parada = Verificacoes(leitura))
        return parada;
    m_ctx.TipoNEMPG = FormatoNumeroEmpenho(leitura);
    if (std::optional<Desfecho> parada = DefineEmpresasDaUnidade(leitura))
        return parada;

    m_ctx.zeros = QStringLiteral("000000");
    m_ctx.TipoGeracao = QStringLiteral("1");
    m_status.iniciaArquivos(int(m_registro.size()));
    m_ctx.definePrefixo();
    m_ctx.gestoras = LeGestoras(*m_ctx.cdsGESTORA, &leitura.transaction());
    m_ctx.separadorDecimal = ui::seams().decimalSeparator();
    m_ctx.hoje = ui::seams().today();
    return std::nullopt;
}

std::optional<Desfecho> GeracaoArquivos::VerificaArquivoParametros() const
{
    if (!foundation::LocalizaTabela(foundation::TabelaTce::SubElementoDespesa).isEmpty())
        return std::nullopt;
    return Interrompido(QStringLiteral("Para essa versão do Sagres é necessário um arquivo de parâmetros que não foi "
                                       "encontrado!\rAtualize o sistema baixando o módulo: \"VRAX - Auxiliares "
                                       "(KELMOR)\""));
}

std::optional<Desfecho> GeracaoArquivos::VerificaPagamentosSemRateio(fb::Snapshot &leitura) const
{
    const CondicaoSql periodo = CondicaoPeriodo(m_ctx, QStringLiteral("ORDPAG.DTPAG"));
    const auto linhas = leitura.query(
        QStringLiteral("SELECT ORDPAG.ORDPG FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO RP ON RP.ORDPG=ORDPAG.ORDPG "
                       "WHERE ID IS NULL AND ") + foundation::Indicador(QStringLiteral("ORDPAG.COMP"), 'S') + periodo.texto, periodo.parametros).rows;
    if (linhas.empty())
        return std::nullopt;
    return Interrompido(QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\rEntre no "
                                       "módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
                                       "\"6-Efetuar Rateio dos cheques p/ empenhos\""));
}

std::optional<Desfecho> GeracaoArquivos::VerificaExercicio() const
{
    if (m_ctx.exercicioValido())
        return std::nullopt;
    return Aviso(foundation::MensagemExercicioInvalido(m_ctx.AnoExercicio));
}

std::optional<Desfecho> GeracaoArquivos::VerificaCamposPreenchidos() const
{
    const CamposJanela &j = m_ctx.janela;
    const struct {
        const QString &valor;
        const char *texto;
        CampoFoco foco;
    } campos[] = {
        {j.edNome, "O Nome do Secretário Responsável não Pode Ficar Vázio!", CampoFoco::edNome},
        {j.edCPF, "O CPF do Secretário Responsável não Pode Ficar Vázio!", CampoFoco::edCPF},
        {j.cbAto, "Tipo de Ato  Juridico que nomeia o Secretario,\rNão Pode Ficar Vázio!", CampoFoco::cbAto},
        {j.edEmpresa, "Entidade Contábil,\rNão Pode Ficar Vázio!", CampoFoco::edEmpresa},
    };
    for (const auto &c : campos) {
        if (foundation::SoEspacos(c.valor))
            return Aviso(QString::fromUtf8(c.texto), c.foco);
    }
    return std::nullopt;
}

std::optional<Desfecho> GeracaoArquivos::VerificaUnidadesOrcamentarias(fb::Snapshot &leitura) const
{
    const auto linhas = leitura.query(
        // Only the unit a CODLO sends counts: another on the same CODLO is
        // told under the files, never sent.
        QStringLiteral("SELECT DISTINCT    COUNT(*) AS TOT  FROM TABUNIDADE T    INNER JOIN DESDIS D ON ")
            + foundation::UnidadeDoCodlo(QStringLiteral("T"), QStringLiteral("D.CODLO"))
            + QStringLiteral("    INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA WHERE ")
            + foundation::Indicador(QStringLiteral("D.EXTRA"), 'N')
            + QStringLiteral(" AND ((NOT T.CODLO IS NULL) AND (T.CODLO <> '')) AND T.CODAUDESP IS NULL")).rows;
    if (linhas.empty() || linhas.front()[0].toInt64() < 1)
        return std::nullopt;
    return Interrompido(QStringLiteral("O Relacionamento de Undiades Orçamentárias Não Está Completo!\rAcesse o Menu "
                                       "\"Relacionamento das Tabelas\" > \"Relacionamento das Unidades Orçamentárias "
                                       "(VRAX - SAGRES)\""));
}

// Every dotation, bank account and ledger account is sent in January.
void GeracaoArquivos::AtualizaMesExportacaoJaneiro(fb::Transaction &tx) const
{
    fb::Params primeiroDia;
    primeiroDia.set(QStringLiteral("INICIO"), QDate(m_ctx.dtIni.year(), 1, 1));
    for (const char *tabela : {"DESDIS", "DESCON", "CONPLA_VRAX"})
        tx.attachment().execute(QStringLiteral("UPDATE %1 SET DT_INSERIR = :INICIO").arg(QLatin1String(tabela)),
                                primeiroDia, &tx);
}

QString GeracaoArquivos::FormatoNumeroEmpenho(fb::Snapshot &leitura) const
{
    const auto linhas =
        leitura.query(QStringLiteral("SELECT COALESCE(FORMATO_EMP, 'P') AS \"FORMATO_EMP\" FROM CADCLI")).rows;
    return linhas.empty() ? QStringLiteral("P") : linhas.front()[0].toString();
}

void GeracaoArquivos::GravaEscolhasDaJanela() const
{
    const CamposJanela &j = m_ctx.janela;
    GravaEscolhas(ArquivoConfiguracaoSagres(), {j.edNome, j.edCPF, j.cbAto, j.edCaminho, j.edUnidade});
}

// The entities whose managing-unit code is the one typed. A code that is not
// a number, or (unless the export is consolidated) one that no entity carries,
// stops here, before any file is touched.
std::optional<Desfecho> GeracaoArquivos::DefineEmpresasDaUnidade(fb::Snapshot &leitura) const
{
    m_ctx.LISTA_EMPRESAS.clear();
    if (foundation::TrimControl(m_ctx.janela.edUnidade).isEmpty())
        return Aviso(QStringLiteral("Unidade Gestora,\rNão Pode Ficar Vázio!"), CampoFoco::edUnidade);
    const Desfecho semEntidade =
        Aviso(QStringLiteral("Nenhuma Entidade Contábil está relacionada à Unidade Gestora informada!"),
              CampoFoco::edUnidade);
    const std::optional<int> codigo = CodigoNumerico(m_ctx.janela.edUnidade);
    if (!codigo)
        return semEntidade;
    fb::Params parametros;
    parametros.set(QStringLiteral("UNIDADE"), *codigo);
    for (const fb::Row &linha :
         leitura.query(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = :UNIDADE"), parametros).rows)
        m_ctx.LISTA_EMPRESAS << linha[0].toInt();
    if (m_ctx.LISTA_EMPRESAS.isEmpty() && !m_ctx.janela.chConsolidado)
        return semEntidade;
    return std::nullopt;
}

Desfecho GeracaoArquivos::GeraArquivos(fb::Snapshot &leitura)
{
    ExecucaoSagres execucao(m_ctx, m_status, m_log, leitura);
    QStringList arquivos;
    for (const EntradaRegistro &entrada : m_registro)
        arquivos << m_ctx.CaminhoTXT + entrada.arquivo;
    LoteArquivos::LimpaSobras(arquivos);
    m_log.limpaSobras();
    try {
        execucao.omissoes.verificaTodas();
        for (const EntradaRegistro &entrada : m_registro)
            m_ARQUIVOEXPORTAR = ExecutaEscritor(entrada, execucao) || m_ARQUIVOEXPORTAR;
        leitura.end();
    } catch (const AbortoSilencioso &) {
        NenhumGerado(execucao.lote);
        return Cancelada();
    } catch (const platform::UserError &e) {
        NenhumGerado(execucao.lote);
        throw ErroSagres(e.text() + kNenhumGravado);
    } catch (...) {
        NenhumGerado(execucao.lote);
        throw;
    }
    Desfecho desfecho = DesfechoDosArquivos();
    try {
        m_log.preparaGravacao(execucao.lote);
    } catch (const data::Error &e) {
        desfecho.falhaLog = e.text();
    }
    ColocaNoLugar(execucao.lote);
    return desfecho;
}

void GeracaoArquivos::NenhumGerado(LoteArquivos &lote) const
{
    lote.descarta();
    m_status.nenhumGerado();
}

// Every file of the run goes in place, the log last; a file that cannot is
// named with the reason, and its row says it was not generated.
void GeracaoArquivos::ColocaNoLugar(LoteArquivos &lote) const
{
    const std::vector<FalhaSubstituicao> falhas = lote.substitui();
    if (falhas.empty())
        return;
    QString lista;
    for (const FalhaSubstituicao &f : falhas) {
        lista += QStringLiteral("\r%1: %2").arg(QDir::toNativeSeparators(f.arquivo), f.motivo);
        m_status.naoGerado(QFileInfo(f.arquivo).fileName());
    }
    throw ErroSagres(QStringLiteral("Os arquivos foram gerados, mas estes não puderam ser colocados na pasta e "
                                    "continuam como estavam antes desta geração:%1\r\rOs demais já são desta geração. "
                                    "Feche o programa que estiver usando esses arquivos, verifique as permissões da "
                                    "pasta e gere os arquivos novamente.")
                         .arg(lista));
}

// The box of a run whose files are all written.
Desfecho GeracaoArquivos::DesfechoDosArquivos() const
{
    if (m_log.COM_ERRO())
        return {QStringLiteral("Resultado..."),
                QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"),
                ui::Icon::Warning, CampoFoco::Nenhum, true};
    if (m_ARQUIVOEXPORTAR)
        return {QStringLiteral("Resultado..."), QStringLiteral("Arquivos Gerados Com Sucesso!"),
                ui::Icon::Information};
    return {QStringLiteral("Resultado"), QStringLiteral("Nenhum Arquivo para Ser Exportado!"), ui::Icon::Warning};
}

} // namespace sagres
