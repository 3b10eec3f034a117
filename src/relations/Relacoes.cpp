#include "relations/Relacoes.h"

#include "relations/TFM9.h"
#include "relations/TFSagreEntidade.h"
#include "relations/TFSagresUnidade.h"
#include "relations/TFrmRelacionarFonte.h"
#include "relations/TFrmRelacionarPrograma.h"

#include "foundation/PrincipalPBMenu.h"

#include <QLabel>

namespace relations {

namespace {

template<class Janela>
void RegistraSimples(const QString &classe)
{
    RegistraJanela(classe, [](const PedidoJanela &) { return std::unique_ptr<QDialog>(std::make_unique<Janela>()); });
}

} // namespace

void Registra()
{
    // Four entries open the same window, each with its title and one tab.
    RegistraJanela(QStringLiteral("TFM9"), [](const PedidoJanela &pedido) {
        auto janela = std::make_unique<TFM9>();
        janela->pNome()->setText(pedido.titulo);
        janela->MostraSoPagina(pedido.pagina);
        return std::unique_ptr<QDialog>(std::move(janela));
    });
    RegistraSimples<TFSagreEntidade>(QStringLiteral("TFSagreEntidade"));
    RegistraSimples<TFSagresUnidade>(QStringLiteral("TFSagresUnidade"));
    RegistraSimples<TFrmRelacionarFonte>(QStringLiteral("TFrmRelacionarFonte"));
    RegistraSimples<TFrmRelacionarPrograma>(QStringLiteral("TFrmRelacionarPrograma"));
}

} // namespace relations
