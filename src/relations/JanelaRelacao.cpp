#include "relations/JanelaRelacao.h"

#include "relations/ListaRelacao.h"

#include "foundation/BaseDados.h"
#include "foundation/Funcoes.h"
#include "foundation/TrataErros.h"

#include "platform/fb/Transaction.h"
#include "platform/ui/Seams.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace relations {

JanelaRelacao::JanelaRelacao(QWidget *parent, bool reconecta)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    if (reconecta && !dm->Conexao.inUse())
        dm->Conexao.close();
}

JanelaRelacao::~JanelaRelacao() = default;

void JanelaRelacao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    PrimeiraExibicao(*this, m_mostrada, [this] { FormShow(); });
}

void JanelaRelacao::reject()
{
    if (m_voltar)
        m_voltar->click();
    else
        QDialog::reject();
}

void JanelaRelacao::AbreTopico(int topico)
{
    AbreAjuda(QStringLiteral("::/IDH_Topic%1.htm").arg(topico));
}

void JanelaRelacao::ConfirmaSalvo()
{
    ui::messageBox(QStringLiteral("Atenção"), QStringLiteral("Informações Salvas Com Sucesso!"),
                   ui::Icon::Information);
}

bool JanelaRelacao::Salva(const std::vector<TClientDataSet *> &listas, const std::function<void()> &confirma,
                          const PassosSalvar &passos)
{
    for (TClientDataSet *lista : listas)
        if (lista->isEditing() && !ListaRelacao::Posta(*lista))
            return false;
    try {
        fb::Transaction tx(dm->Conexao.attachment());
        if (passos.antes)
            passos.antes(tx);
        std::vector<data::ApplyResult> resultados;
        for (TClientDataSet *lista : listas) {
            if (!lista->active() || lista->changeCount() == 0)
                continue;
            resultados.push_back(lista->applyUpdates(tx));
            if (resultados.back().errorCount() > 0) {
                // Rolled back when tx goes; every edit stays pending.
                const QString motivo = resultados.back().failures().front().message;
                tx.rollback();
                TrataErro(motivo);
                return false;
            }
        }
        if (passos.depois)
            passos.depois(tx);
        tx.commit();
        for (data::ApplyResult &resultado : resultados)
            resultado.mergeCommitted();
    } catch (const std::exception &e) {
        MostraFalha(e);
        return false;
    }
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
    done(ui::mrCancel);
}

} // namespace relations
