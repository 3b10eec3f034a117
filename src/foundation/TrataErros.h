#pragma once

#include "platform/ui/Seams.h"

#include <QString>

#include <exception>

// Explains a database error to the accountant in Portuguese instead of the
// server's raw text: recognises the usual Firebird failures (deadlock, foreign
// and primary keys, a required field, an unknown column, the host's
// maintenance lock) and shows one box for each that applies, or a generic box
// when none does. Returns when the user has closed them.
//
// Never lets an error escape: a failure while checking the maintenance lock
// falls back to the generic box. After a deadlock the program ends
// (ui::endProgram, once every box was shown) and the call returns.
void TrataErro(const QString &mensagem);

// Explains a failure that ended an action of a window: a text already written
// for the user (platform::UserError) is shown as it stands in an "Erro" box;
// anything else is a database error and goes through TrataErro.
void MostraFalha(const std::exception &e);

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
        TrataErro(QString());
    }
}
