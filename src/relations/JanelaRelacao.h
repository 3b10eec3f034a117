#pragma once

// What every relation window shares: a modal window centred on the screen,
// without title-bar buttons (a window may add its close box, which then acts
// as its "&Voltar"), whose Esc is its "&Voltar"; its first show
// loads it (FormShow, errors shown); the optional reconnect when it is made;
// its help topic; and the save and cancel sequences over its lists.
//
// A save runs in one transaction of its own: post the row being edited, run
// the window's own steps before the changes, write every pending change,
// the window's steps after them, commit. A post that is refused, a row the
// database refuses or that changed behind the window, or any failing
// statement rolls everything back, keeps every edit pending for the next
// save, shows the reason and no confirmation. Rows another workstation is
// changing are waited for a few seconds at most (TSQLConnection's lock
// timeout); then the save fails that way too, saying so, and the program
// goes on.

#include "foundation/ClientDataSet.h"

#include <QDialog>

#include <functional>
#include <vector>

class QPushButton;
namespace fb { class Transaction; }

namespace relations {

// A window's own work inside the save's transaction.
struct PassosSalvar
{
    std::function<void(fb::Transaction &)> antes;   // before the changes are written
    std::function<void(fb::Transaction &)> depois;  // after them, before the commit
};

class JanelaRelacao : public QDialog
{
    Q_OBJECT

public:
    ~JanelaRelacao() override;

    // The save sequence over the lists; gives whether it committed. On
    // success `confirma` runs (default: ConfirmaSalvo), also when there was
    // nothing to write.
    bool Salva(const std::vector<foundation::TClientDataSet *> &listas,
               const std::function<void()> &confirma = ConfirmaSalvo, const PassosSalvar &passos = {});
    // "Informações Salvas Com Sucesso!", captioned "Atenção".
    static void ConfirmaSalvo();
    // The cancel sequence: edits and pending changes dropped, the lists
    // closed, the window closed.
    void Cancela(const std::vector<foundation::TClientDataSet *> &listas);

    // Opens the help topic n ("::/IDH_Topic<n>.htm").
    static void AbreTopico(int topico);

protected:
    // `reconecta`: drop the host connection, so the window's first query
    // connects anew with the configuration of the moment; skipped while other
    // work (an export run) holds the connection.
    JanelaRelacao(QWidget *parent, bool reconecta);

    // The button Esc and the window's close go through.
    void DefineVoltar(QPushButton *voltar) { m_voltar = voltar; }

    // Runs once, at the first show.
    virtual void FormShow() = 0;

    void showEvent(QShowEvent *event) override;
    void reject() override;

private:

    QPushButton *m_voltar = nullptr;
    bool m_mostrada = false;
};

} // namespace relations
