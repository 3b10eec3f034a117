/*
 * Starts the program: prepares the memory policy, the application and the subsystem registrations,
 * then builds the data module, the image lists and the main window, stopping at the first step
 * that fails, and runs the event loop.
 */
#include "Programa.h"

#include "foundation/Tdm.h"
#include "foundation/TDMImg.h"
#include "foundation/Inicio.h"
#include "foundation/TFrmPrincipalPB2015.h"
#include "platform/fb/Memory.h"
#include "platform/ui/Seams.h"

#include <QApplication>

#include <optional>

int main(int argc, char *argv[])
{
    fb::keepFreedMemoryForLargeResults();
    QApplication app(argc, argv);
    PreparaPrograma();
    // Destroyed in the reverse order: the main window, the image lists, dm.
    std::optional<foundation::Tdm> modulo;
    std::optional<foundation::TDMImg> imagens;
    std::optional<foundation::TFrmPrincipalPB2015> principal;
    // && stops at the first failed step, so later objects are never built.
    const bool iniciado = foundation::EtapaInicio([&] { modulo.emplace(); })
                          && foundation::EtapaInicio([&] { imagens.emplace(); })
                          && foundation::EtapaInicio([&] {
                                 principal.emplace();
                                 principal->show();
                             });
    if (!iniciado)
        return ui::programEnd().value_or(1);
    const int codigo = QApplication::exec();
    return ui::programEnd().value_or(codigo);
}
