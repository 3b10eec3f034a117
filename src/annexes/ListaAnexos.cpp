/*
 * Holds the chooser's eight annex rows. Each row pairs a label and a description with whether the
 * annex needs a reference month and a factory for its report. Cria turns each report class into a
 * plain function matching CriaAnexo. That function builds the report from the accountant's choice
 * and hands it back, owned by the caller, as an Anexo. The list is built on the first call, and
 * the same vector is returned on every later call.
 */
#include "annexes/ListaAnexos.h"

#include "annexes/TFAnexoBens.h"
#include "annexes/TFAnexoDecretos.h"
#include "annexes/TFAnexoEmpenhos.h"
#include "annexes/TFAnexoExtra.h"
#include "annexes/TFAnexoExtraDetalhes.h"
#include "annexes/TFAnexoQDD.h"
#include "annexes/TFAnexoRestos.h"
#include "annexes/TFAnexoRestosFornecedor.h"

namespace annexes {
namespace {

// Each instantiation is a distinct non-capturing function, so its address can sit in the table as
// a CriaAnexo pointer.
template<class Relatorio>
std::unique_ptr<Anexo> Cria(const EscolhaAnexo &escolha)
{
    return std::make_unique<Relatorio>(escolha);
}

} // namespace

const std::vector<LinhaAnexo> &ListaAnexos()
{
    // The static is initialised once, on first use. precisaMes is true only for annexes I, II, III
    // and V, and DecideClique uses it to require a month even when a period was typed.
    static const std::vector<LinhaAnexo> lista = {
        {QStringLiteral("ANEXO I"), QStringLiteral("Relação de Empenhos Emitidos no Exercício"), true,
         &Cria<TFAnexoEmpenhos>},
        {QStringLiteral("ANEXO II"), QStringLiteral("Relação dos Restos a Pagar no Exercício"), true,
         &Cria<TFAnexoRestos>},
        {QStringLiteral("ANEXO III"), QStringLiteral("Relação dos Restos a Pagar por Fornecedor"), true,
         &Cria<TFAnexoRestosFornecedor>},
        {QStringLiteral("ANEXO IV"), QStringLiteral("Bens Incorporados"), false, &Cria<TFAnexoBens>},
        {QStringLiteral("ANEXO V"), QStringLiteral("Quadro de Detalhamento da Despesa"), true, &Cria<TFAnexoQDD>},
        {QStringLiteral("ANEXO VI"), QStringLiteral("Demons. Origem e Apli. Rec. não Consignados no Orçamento"), false,
         &Cria<TFAnexoExtra>},
        {QStringLiteral("ANEXO VII"),
         QStringLiteral("Demons. Origem e Apli. Rec. não Consignados no Orçamento (Detalhado)"), false,
         &Cria<TFAnexoExtraDetalhes>},
        {QStringLiteral("ANEXO VIII"), QStringLiteral("Emissão dos Decretos"), false, &Cria<TFAnexoDecretos>},
    };
    return lista;
}

} // namespace annexes
