#include "annexes/Anexos.h"

#include "annexes/UAnexosTCE.h"
#include "foundation/PrincipalPBMenu.h"

namespace annexes {

void Registra()
{
    RegistraJanelaTrabalho(kAnexos, [] { return new TfrmAnexosTCE; });
}

} // namespace annexes
