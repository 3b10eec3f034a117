/*
 * Lists each commitment still to be paid that the host's procedure returns, from budget fichas
 * only, one detail line each, then a grand total. Comando gives the text columns, EMPENHADO, PKEMP
 * and VALOR_EMPENHO. The other four amounts of kValoresEmpenho are the ones
 * TFAnexoValoresEmpenho::Completa adds from PKEMP and VALOR_EMPENHO, for the keys ChavesRestos
 * gives.
 */
#include "annexes/TFAnexoRestos.h"

#include "annexes/TFAnexoValoresEmpenho.h"
#include "platform/report/Paginator.h"

namespace annexes {
namespace {

using report::Align;

// Column indices in the order Colunas declares them: six text columns, then cValores (6) as the
// first of the five amount columns, which Valores fills rightwards in kValoresEmpenho order.
enum { cNumero, cData, cFuncao, cNatureza, cCredor, cLicitacao, cValores };

report::Band Detalhe(const Grade &g, const Dados &d, int r)
{
    report::Band band(kAlturaDetalhe);
    band.text(g.Celula(cNumero, 0.2, 3), d.Texto(r, QStringLiteral("NEMPG")), kFonteDetalhe)
        .text(g.Celula(cData, 0.2, 3), d.Data(r, QStringLiteral("DATAE")), kFonteDetalhe, Align::Center)
        .text(g.Celula(cFuncao, 0.2, 3), d.Texto(r, QStringLiteral("CFPRO")), kFonteDetalhe)
        .text(g.Celula(cNatureza, 0.2, 3), d.Texto(r, QStringLiteral("CATEC")), kFonteDetalhe)
        .text(g.Celula(cCredor, 0.2, 3), d.Nome(r, QStringLiteral("FORNECEDOR")), kFonteDetalhe)
        .text(g.Celula(cLicitacao, 0.2, 3), d.Texto(r, QStringLiteral("LICITACAO")), kFonteDetalhe);
    g.Valores(band, cValores, d.ValoresDaLinha(r, kValoresEmpenho), kFonteDetalhe, 0.2, 3, true);
    return band;
}

} // namespace

QString TFAnexoRestos::Titulo() const
{
    return QStringLiteral("RELAÇÃO DE RESTOS A PAGAR DO EXERCÍCIO");
}

Grade TFAnexoRestos::Colunas() const
{
    return Grade({{16, QStringLiteral("Nº Emp.")},
                  {17, QStringLiteral("Data do"), QStringLiteral("Empenho")},
                  {28, QStringLiteral("Função")},
                  {20, QStringLiteral("Nat. Despesa")},
                  {63, QStringLiteral("Nome do Credor")},
                  {16, QStringLiteral("Nº Licit.")},
                  {24.86, QStringLiteral("Valor"), QStringLiteral("Empenhado")},
                  {24.86, QStringLiteral("Valor"), QStringLiteral("Anulado")},
                  {24.86, QStringLiteral("Valor"), QStringLiteral("Liquidado")},
                  {24.86, QStringLiteral("Valor"), QStringLiteral("Pago")},
                  {24.86, QStringLiteral("Saldo"), QStringLiteral("à Pagar")}});
}

// CondicoesEmpenho(false) sets no start-of-year bound, so commitments of earlier years still to be
// paid are listed. The *_ANT codes win over the current ones when set, and the order groups lines
// by location, project/activity and category before date and number.
QString TFAnexoRestos::Comando() const
{
    // The committed amount is the procedure's; what is left to pay is worked
    // out from the commitment's own amount.
    return QStringLiteral("SELECT R.PKEMP, R.NEMPG, A.DATAE, "
                          "COALESCE(A.CFPRO_ANT, B.CFPRO) AS CFPRO, "
                          "COALESCE(A.CATEC_ANT, A.CATEC) AS CATEC, "
                          "C.NOME AS FORNECEDOR, A.proclic AS LICITACAO, "
                          "COALESCE(R.VADEM,0) AS EMPENHADO, ")
        + ColunaValorEmpenho() + OrigemRestos() + CondicoesEmpenho(false)
        + QStringLiteral(" AND (B.EXTRA = 'N')") + CondicaoEntidade(QStringLiteral("B.EMPRESA"))
        + QStringLiteral(" ORDER BY COALESCE(A.CODLO_ANT, B.CODLO), B.PROJATIV, COALESCE(A.CATEC_ANT, A.CATEC), "
                         "A.DATAE, A.NEMPG");
}

// The detail lambda keeps references to the grid and the data, so both must outlive every call the
// paginator makes to it; the total sums all rows over the same five columns.
void TFAnexoRestos::Corpo(report::Paginator &p, const Grade &g, const Dados &d) const
{
    for (int r = 0; r < d.Linhas(); ++r)
        p.add(kAlturaDetalhe, [&g, &d, r] { return Detalhe(g, d, r); });
    p.add(TotalGeral(g, cNumero, cLicitacao, QStringLiteral("Total Geral"), cValores,
                     d.Somas(d.Todas(), kValoresEmpenho)));
}

} // namespace annexes
