#include "Programa.h"

#include "foundation/BaseDados.h"
#include "foundation/DMImg.h"
#include "foundation/Inicio.h"
#include "foundation/PrincipalPB.h"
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
    std::optional<Tdm> modulo;
    std::optional<TDMImg> imagens;
    std::optional<TFrmPrincipalPB2015> principal;
    const bool iniciado = EtapaInicio([&] { modulo.emplace(); })
                          && EtapaInicio([&] { imagens.emplace(); })
                          && EtapaInicio([&] {
                                 principal.emplace();
                                 principal->show();
                             });
    if (!iniciado)
        return ui::programEnd().value_or(1);
    const int codigo = QApplication::exec();
    return ui::programEnd().value_or(codigo);
}
