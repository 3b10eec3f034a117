#pragma once

// One export run: the choices typed saved, the checks that must pass before
// any file is touched, the run's own writes in one transaction (the January
// reset of the export months, the day-book's numbering), then one read-only
// snapshot of the host database in which the checks pass again and everything
// the files need is read: the entities of the managing unit, then every file
// of the registry in order. The run ends with one box for the user, which it
// gives back to the window together with the control to put the focus on.

#include "sagres/ArquivoSagres.h"

#include "platform/ui/Seams.h"

#include <QString>

#include <optional>
#include <vector>

namespace fb { class Attachment; class Snapshot; class Transaction; }

namespace sagres {

struct ContextoExecucao;
class LogErros;
class StatusJanela;

// The controls a stopped run sends the user back to.
enum class CampoFoco { Nenhum, cboMesSAGRES, edNome, edCPF, cbAto, edEmpresa, edUnidade };

// How a run ended: the box to show (no owner window) and where to go next.
struct [[nodiscard]] Desfecho
{
    QString titulo;
    QString texto;
    ui::Icon icone = ui::Icon::None;
    CampoFoco foco = CampoFoco::Nenhum;
    bool comErro = false;   // some check failed: the error report is offered
    // The log could not be saved when the run ended: the message, for a box
    // of its own after the run's.
    QString falhaLog{};
};

// A code typed as a whole number, blanks around it allowed; nullopt for
// anything else (letters, signs, a number too large for a code).
[[nodiscard]] std::optional<int> CodigoNumerico(const QString &texto);

class GeracaoArquivos
{
public:
    // `ctx` holds what the run works with (the connection, the managing-unit
    // codes' data set, the PCASP engine), the run's choices (janela), the
    // fiscal year and the month chosen with its dates (ctx.mes 0 when none
    // was); the window sets ctx.Parar when the user cancels.
    GeracaoArquivos(ContextoExecucao &ctx, StatusJanela &status, LogErros &log,
                    const std::vector<EntradaRegistro> &registro);

    // The files of the run and its log are written under temporary names and
    // put in place together when the last file is written. A run that stops
    // before (a check, "Cancelar", a failure) leaves the folder and the log
    // file as they were, and its finished rows say "Não Gerado". A database,
    // file or settings failure is thrown, and its status row stays "Sendo
    // Preenchido"; so is a file that could not be put in place, by name. A
    // lost connection is not thrown: its box says no file was replaced.
    Desfecho Executa();

private:
    Desfecho ExecutaComLog();
    [[nodiscard]] std::optional<Desfecho> Verificacoes(fb::Snapshot &leitura) const;
    [[nodiscard]] std::optional<Desfecho> VerificaArquivoParametros() const;
    [[nodiscard]] std::optional<Desfecho> VerificaPagamentosSemRateio(fb::Snapshot &leitura) const;
    [[nodiscard]] std::optional<Desfecho> VerificaExercicio() const;
    [[nodiscard]] std::optional<Desfecho> VerificaCamposPreenchidos() const;
    [[nodiscard]] std::optional<Desfecho> VerificaUnidadesOrcamentarias(fb::Snapshot &leitura) const;
    [[nodiscard]] std::optional<Desfecho> Gravacoes(fb::Attachment &conexao) const;
    void AtualizaMesExportacaoJaneiro(fb::Transaction &tx) const;
    void GravacoesPrevias(fb::Transaction &tx) const;
    [[nodiscard]] std::optional<Desfecho> Prepara(fb::Snapshot &leitura) const;
    QString FormatoNumeroEmpenho(fb::Snapshot &leitura) const;
    void GravaEscolhasDaJanela() const;
    [[nodiscard]] std::optional<Desfecho> DefineEmpresasDaUnidade(fb::Snapshot &leitura) const;
    Desfecho GeraArquivos(fb::Snapshot &leitura);
    void NenhumGerado(LoteArquivos &lote) const;
    void ColocaNoLugar(LoteArquivos &lote) const;
    Desfecho DesfechoDosArquivos() const;

    ContextoExecucao &m_ctx;
    StatusJanela &m_status;
    LogErros &m_log;
    const std::vector<EntradaRegistro> &m_registro;
    bool m_ARQUIVOEXPORTAR = false;   // some file of the run had rows to export
};

} // namespace sagres
