#include "annexes/Anexos.h"

#include "annexes/TfrmAnexosTCE.h"
#include "foundation/PrincipalPBMenu.h"

namespace annexes {

void Registra()
{
    RegistraJanelaTrabalho(kAnexos, [] { return new TfrmAnexosTCE; });
}

} // namespace annexes
