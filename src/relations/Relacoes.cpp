#include "relations/Relacoes.h"

#include "relations/TFM9.h"

#include "foundation/PrincipalPBMenu.h"

#include <QLabel>

namespace relations {

void Registra()
{
    // Four entries open the same window, each with its title and one tab.
    RegistraJanela(QStringLiteral("TFM9"), [](const PedidoJanela &pedido) {
        auto janela = std::make_unique<TFM9>();
        janela->pNome()->setText(pedido.titulo);
        janela->MostraSoPagina(pedido.pagina);
        return std::unique_ptr<QDialog>(std::move(janela));
    });
}

} // namespace relations
