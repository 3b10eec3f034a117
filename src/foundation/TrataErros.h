#pragma once

#include <QString>

// Explains a database error to the accountant in Portuguese instead of the
// server's raw text: recognises the usual Firebird failures (deadlock, foreign
// and primary keys, a required field, an unknown column, the host's
// maintenance lock) and shows one box for each that applies, or a generic box
// when none does. Returns when the user has closed them.
//
// Never lets an error escape: a failure while checking the maintenance lock
// falls back to the generic box. After a deadlock the program ends
// (ui::endProgram: ui::ProgramEnded is thrown once every box was shown).
void TrataErro(const QString &mensagem);
