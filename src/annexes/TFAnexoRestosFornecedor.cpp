/*
 * Lists the commitments still to be paid in creditor-name order, with a grand total. Besides its
 * columns, its statement differs from the plain restos list only in also taking extra-budget
 * fichas whose BALCO starts with 3211. Its four derived amounts come from the base class the same
 * way.
 */
#include "annexes/TFAnexoRestosFornecedor.h"

#include "annexes/TFAnexoValoresEmpenho.h"
#include "platform/report/Paginator.h"

namespace annexes {
namespace {

using report::Align;

// Indices in Colunas' order: three text columns, then the five amounts from cValores (3).
enum { cCredor, cNumero, cData, cValores };

report::Band Detalhe(const Grade &g, const Dados &d, int r)
{
    report::Band band(kAlturaDetalhe);
    band.text(g.Celula(cCredor, 0.2, 3), d.Nome(r, QStringLiteral("FORNECEDOR")), kFonteDetalhe)
        .text(g.Celula(cNumero, 0.2, 3), d.Texto(r, QStringLiteral("NEMPG")), kFonteDetalhe)
        .text(g.Celula(cData, 0.2, 3), d.Data(r, QStringLiteral("DATAE")), kFonteDetalhe, Align::Center);
    g.Valores(band, cValores, d.ValoresDaLinha(r, kValoresEmpenho), kFonteDetalhe, 0.2, 3, true);
    return band;
}

} // namespace

QString TFAnexoRestosFornecedor::Titulo() const
{
    return QStringLiteral("RELAÇÃO DE RESTOS A PAGAR POR FORNCEDOR");
}

Grade TFAnexoRestosFornecedor::Colunas() const
{
    return Grade({{112, QStringLiteral("Nome do Credor")},
                  {20, QStringLiteral("Nº Emp.")},
                  {20.3, QStringLiteral("Data do"), QStringLiteral("Empenho")},
                  {26.4, QStringLiteral("Valor"), QStringLiteral("Empenhado")},
                  {26.4, QStringLiteral("Valor"), QStringLiteral("Anulado")},
                  {26.4, QStringLiteral("Valor"), QStringLiteral("Liquidado")},
                  {26.4, QStringLiteral("Valor"), QStringLiteral("Pago")},
                  {26.4, QStringLiteral("Saldo"), QStringLiteral("à Pagar")}});
}

// Ordered by creditor name only: one creditor's commitments come together, in no set order among
// themselves.
QString TFAnexoRestosFornecedor::Comando() const
{
    return QStringLiteral("SELECT R.PKEMP, C.NOME AS FORNECEDOR, R.NEMPG, A.DATAE, "
                          "COALESCE(R.VADEM,0) AS EMPENHADO, ")
        + ColunaValorEmpenho() + OrigemRestos() + CondicoesEmpenho(false)
        + QStringLiteral(" AND ((B.EXTRA = 'N') OR (B.EXTRA = 'S' AND B.BALCO LIKE '3211%'))")
        + CondicaoEntidade(QStringLiteral("B.EMPRESA")) + QStringLiteral(" ORDER BY C.NOME");
}

void TFAnexoRestosFornecedor::Corpo(report::Paginator &p, const Grade &g, const Dados &d) const
{
    for (int r = 0; r < d.Linhas(); ++r)
        p.add(kAlturaDetalhe, [&g, &d, r] { return Detalhe(g, d, r); });
    // The label's range is the single column cCredor; the five sums cover every row.
    p.add(TotalGeral(g, cCredor, cCredor, QStringLiteral("Total Geral"), cValores,
                     d.Somas(d.Todas(), kValoresEmpenho)));
}

} // namespace annexes
