/*
 * Loads a court code table and turns a database-layer read error into the export's own error, with
 * advice on how to repair it.
 */
#include "sagres/CodigosTce.h"

#include "sagres/ErroSagres.h"

#include "platform/data/Field.h"

namespace sagres {

using namespace Qt::Literals::StringLiterals;

std::unique_ptr<foundation::CopiaTabelaTce> CarregaCodigosTce(foundation::TabelaTce tabela)
{
    auto copia = std::make_unique<foundation::CopiaTabelaTce>(tabela);
    try {
        copia->Recarrega();
    } catch (const data::Error &e) {
        // The carriage return puts the repair advice on its own line of the message.
        throw ErroSagres(e.text() + u"\rInstale de novo os Arquivos Auxiliares (KELMOR)."_s);
    }
    return copia;
}

} // namespace sagres
