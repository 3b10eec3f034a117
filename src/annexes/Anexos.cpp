/*
 * Registers the annex chooser as the window opened for kAnexos, made anew by each call of the
 * factory.
 */
#include "annexes/Anexos.h"

#include "annexes/TfrmAnexosTCE.h"
#include "foundation/TFrmPrincipalPB2015Menu.h"

namespace annexes {

void Registra()
{
    foundation::RegistraJanelaTrabalho(foundation::kAnexos, [] { return new TfrmAnexosTCE; });
}

} // namespace annexes
