/*
 * Registers each relation window with the foundation's window registry under its class name, each
 * registration giving a factory that makes a new dialog per request. All but TFM9 go through
 * RegistraSimples and ignore the request. The TFM9 factory copies the request's title into pNome
 * and shows only the requested page.
 */
#include "relations/Relacoes.h"

#include "relations/TFM9.h"
#include "relations/TFSagreEntidade.h"
#include "relations/TFSagresUnidade.h"
#include "relations/TFrmAgPoliticoOrdenador.h"
#include "relations/TFrmRelacionarCATEC.h"
#include "relations/TFrmRelacionarFonte.h"
#include "relations/TFrmRelacionarPrograma.h"
#include "relations/TFrmTipoFolha.h"
#include "relations/TfrmAcerto.h"
#include "relations/TfrmContaCorrentePI.h"

#include "foundation/TFrmPrincipalPB2015Menu.h"

#include <QLabel>

namespace relations {

namespace {

// The factory ignores the request and makes a fresh Janela each time, handing it over as a
// QDialog, so Janela must derive from QDialog and be default-constructible.
template<class Janela>
void RegistraSimples(const QString &classe)
{
    foundation::RegistraJanela(
        classe, [](const foundation::PedidoJanela &) { return std::unique_ptr<QDialog>(std::make_unique<Janela>()); });
}

} // namespace

void Registra()
{
    // Four entries open the same window, each with its title and one tab.
    foundation::RegistraJanela(QStringLiteral("TFM9"), [](const foundation::PedidoJanela &pedido) {
        auto janela = std::make_unique<TFM9>();
        // The title and page come from the request, so each entry naming TFM9 gets its own caption
        // and tab from the one class.
        janela->pNome()->setText(pedido.titulo);
        janela->MostraSoPagina(pedido.pagina);
        return std::unique_ptr<QDialog>(std::move(janela));
    });
    RegistraSimples<TFrmRelacionarCATEC>(QStringLiteral("TFrmRelacionarCATEC"));
    RegistraSimples<TfrmAcerto>(QStringLiteral("TfrmAcerto"));
    RegistraSimples<TfrmContaCorrentePI>(QStringLiteral("TfrmContaCorrentePI"));
    RegistraSimples<TFrmAgPoliticoOrdenador>(QStringLiteral("TFrmAgPoliticoOrdenador"));
    RegistraSimples<TFrmTipoFolha>(QStringLiteral("TFrmTipoFolha"));
    RegistraSimples<TFSagreEntidade>(QStringLiteral("TFSagreEntidade"));
    RegistraSimples<TFSagresUnidade>(QStringLiteral("TFSagresUnidade"));
    RegistraSimples<TFrmRelacionarFonte>(QStringLiteral("TFrmRelacionarFonte"));
    RegistraSimples<TFrmRelacionarPrograma>(QStringLiteral("TFrmRelacionarPrograma"));
}

} // namespace relations
