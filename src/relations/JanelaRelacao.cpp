/*
 * Implements what relation windows share: the optional reconnect, the first-show load, Esc routed
 * to the Voltar button, help topics, and the save and cancel sequences. Salva first posts each
 * list being edited. It then opens one transaction on the data module's connection, runs the antes
 * step, applies each list's pending changes, runs depois and commits. Only after the commit are
 * the applied results merged back into the lists.
 */
#include "relations/JanelaRelacao.h"

#include "relations/ListaRelacao.h"

#include "foundation/Tdm.h"
#include "foundation/Funcoes.h"
#include "foundation/TrataErros.h"

#include "platform/fb/Error.h"
#include "platform/fb/Transaction.h"
#include "platform/ui/Seams.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

using foundation::TClientDataSet;

namespace relations {

JanelaRelacao::JanelaRelacao(QWidget *parent, bool reconecta)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    if (reconecta && !foundation::dm->Conexao.inUse())
        foundation::dm->Conexao.close();
}

JanelaRelacao::~JanelaRelacao() = default;

void JanelaRelacao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    foundation::PrimeiraExibicao(*this, m_mostrada, [this] { FormShow(); });
}

void JanelaRelacao::reject()
{
    // With a Voltar button, Esc runs that button's own leave sequence instead of closing the
    // dialog directly.
    if (m_voltar)
        m_voltar->click();
    else
        QDialog::reject();
}

void JanelaRelacao::AbreTopico(int topico)
{
    // For example, topic 190 opens "::/IDH_Topic190.htm".
    foundation::AbreAjuda(QStringLiteral("::/IDH_Topic%1.htm").arg(topico));
}

void JanelaRelacao::ConfirmaSalvo()
{
    ui::messageBox(QStringLiteral("Atenção"), QStringLiteral("Informações Salvas Com Sucesso!"),
                   ui::Icon::Information);
}

bool JanelaRelacao::Salva(const std::vector<TClientDataSet *> &listas, const std::function<void()> &confirma,
                          const PassosSalvar &passos)
{
    // Posting happens before any transaction exists, so a refused post stops the save with nothing
    // begun; Posta has already shown why.
    for (TClientDataSet *lista : listas)
        if (lista->isEditing() && !ListaRelacao::Posta(*lista))
            return false;
    try {
        fb::Transaction tx(foundation::dm->Conexao.attachment(), foundation::dm->Conexao.writeOptions());
        if (passos.antes)
            passos.antes(tx);
        std::vector<data::ApplyResult> resultados;
        for (TClientDataSet *lista : listas) {
            // Closed lists and lists with no pending changes are skipped. With none at all, the
            // empty transaction commits and confirma still runs.
            if (!lista->active() || lista->changeCount() == 0)
                continue;
            // The results are kept so they can be merged only once the commit has succeeded.
            resultados.push_back(lista->applyUpdates(tx));
            if (resultados.back().errorCount() > 0) {
                // Every edit stays pending. A row another workstation is
                // changing says so, whatever failed before it.
                const auto &falhas = resultados.back().failures();
                const auto conflito = std::find_if(falhas.begin(), falhas.end(), [](const data::ApplyFailure &f) {
                    return fb::Error(f.message, f.codes).isConflict();
                });
                const data::ApplyFailure &falha = conflito != falhas.end() ? *conflito : falhas.front();
                tx.rollback();
                foundation::MostraFalhaGravacao(fb::Error(falha.message, falha.codes));
                return false;
            }
        }
        if (passos.depois)
            passos.depois(tx);
        tx.commit();
        // Merging after the commit means that a rollback or a failed commit leaves every change
        // pending in the lists.
        for (data::ApplyResult &resultado : resultados)
            resultado.mergeCommitted();
    } catch (const std::exception &e) {
        foundation::MostraFalhaGravacao(e);
        return false;
    }
    // confirma runs outside the try, so an exception it throws reaches the caller.
    if (confirma)
        confirma();
    return true;
}

void JanelaRelacao::Cancela(const std::vector<TClientDataSet *> &listas)
{
    for (TClientDataSet *lista : listas) {
        if (lista->isEditing())
            lista->cancel();
        if (lista->active() && lista->changeCount() > 0)
            lista->cancelUpdates();
        lista->close();
    }
    // Runs after every list is closed; showModal then gives mrCancel.
    done(ui::mrCancel);
}

} // namespace relations
