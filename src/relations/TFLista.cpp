/*
 * Pick list over the general court table named by LISTA. Every search resolves the table from the
 * mode, loads it again into cdsDados, reports a failed load once and filters by the code and
 * description boxes.
 */
#include "TFLista.h"

#include "FiltroLista.h"

#include "platform/UserError.h"

#include <QLineEdit>

namespace relations {

TFLista::TFLista(QWidget *parent) : TFListaBase(parent, QStringLiteral("TFLista"), 560, true)
{
    Monta({data::GridColumn(QStringLiteral("CODIGO"), QStringLiteral(" Código"), 10),
                                     data::GridColumn(QStringLiteral("DESCRICAO"), QStringLiteral(" Descrição"), 60)});
}

TFLista::~TFLista() = default;

void TFLista::FormShow()
{
    Pesquisa();
}

// The table is read again at every search, so a file replaced meanwhile is seen.
void TFLista::Pesquisa()
{
    // An unknown mode is thrown as a UserError before the data set is touched, so the rows of the
    // last search stay as they were.
    const std::optional<foundation::TabelaTce> tabela = foundation::TabelaDoModo(LISTA);
    if (!tabela)
        throw platform::UserError(QStringLiteral("A lista \"%1\" não existe.").arg(LISTA));
    // The previous search's filter is switched off before the reload; AplicaFiltro sets the new
    // one afterwards.
    cdsDados().setFiltered(false);
    RelataCarga(foundation::AbreTabela(*tabela, cdsDados(), true));
    AplicaFiltro(cdsDados(), FiltroCodigoDescricao(edCodigo()->text(), edPesquisa()->text()));
}

} // namespace relations
