#pragma once

#include "platform/ui/Seams.h"

#include <QString>

#include <exception>

namespace foundation {

// Explains a database error to the accountant in Portuguese instead of the
// server's raw text: recognises the usual Firebird failures (deadlock, foreign
// and primary keys, a required field, an unknown column, the host's
// maintenance lock) and shows one box for each that applies, or a generic box
// when none does. Returns when the user has closed them.
//
// Never lets an error escape: a failure while checking the maintenance lock
// falls back to the generic box, which then names that failure. After a
// deadlock the program ends (ui::endProgram, once every box was shown) and
// the call returns.
void TrataErro(const QString &mensagem);

// Explains a failure that ended an action of a window: a lost connection
// says so (MostraConexaoPerdida); a text already written for the user
// (platform::UserError) is shown as it stands in an "Erro" box; anything else
// is a database error and goes through TrataErro.
void MostraFalha(const std::exception &e);

// The box of a save that met rows another workstation is changing: nothing
// was saved, what the user typed is still there, and trying again will do.
void MostraConflito();

// The box of an action that failed because the database connection was
// gone: what became of the action (desfecho), and that the next action
// connects again by itself.
void MostraConexaoPerdida(const QString &desfecho);
// Its text, for an action that shows its own box ("Atenção", a warning).
QString TextoConexaoPerdida(const QString &desfecho);

// Explains the failure of a save of what the user typed. A conflict with
// another workstation's transaction (a row it holds or changed meanwhile, or
// a deadlock with it, told by Firebird's status codes) gets MostraConflito
// and never ends the program: the user's edits are still pending. So does a
// lost connection, which says that nothing was saved. Anything else as
// MostraFalha.
void MostraFalhaGravacao(const std::exception &e);

// Runs the work of an event handler so that no error leaves it; each is
// explained to the user. Every window's handlers go through it.
template<class F>
void Protegido(F &&passo)
{
    try {
        passo();
    } catch (const std::exception &e) {
        MostraFalha(e);
    } catch (...) {
        // Nothing of this program throws anything else: say that much.
        TrataErro(QStringLiteral("Erro desconhecido."));
    }
}

// The same, with a last step that runs however the work ended and before an
// error is explained: the user reads the box over a window already usable again.
template<class F, class G>
void Protegido(F &&passo, G &&ultimoPasso)
{
    Protegido([&] {
        try {
            passo();
        } catch (...) {
            ultimoPasso();
            throw;
        }
        ultimoPasso();
    });
}

} // namespace foundation
