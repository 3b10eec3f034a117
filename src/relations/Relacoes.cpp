#include "relations/Relacoes.h"

#include "relations/TFM9.h"
#include "relations/TFrmAgPoliticoOrdenador.h"
#include "relations/TFrmRelacionarCATEC.h"
#include "relations/TFrmTipoFolha.h"
#include "relations/TfrmAcerto.h"
#include "relations/TfrmContaCorrentePI.h"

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
    RegistraJanela(QStringLiteral("TFrmRelacionarCATEC"),
                   [](const PedidoJanela &) { return std::make_unique<TFrmRelacionarCATEC>(); });
    RegistraJanela(QStringLiteral("TfrmAcerto"), [](const PedidoJanela &) { return std::make_unique<TfrmAcerto>(); });
    RegistraJanela(QStringLiteral("TfrmContaCorrentePI"),
                   [](const PedidoJanela &) { return std::make_unique<TfrmContaCorrentePI>(); });
    RegistraJanela(QStringLiteral("TFrmAgPoliticoOrdenador"),
                   [](const PedidoJanela &) { return std::make_unique<TFrmAgPoliticoOrdenador>(); });
    RegistraJanela(QStringLiteral("TFrmTipoFolha"), [](const PedidoJanela &) { return std::make_unique<TFrmTipoFolha>(); });
}

} // namespace relations
