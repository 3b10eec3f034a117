/*
 * Lays out the incorporated-assets annex. There is one kept-together group per TIPO value, with a
 * heading, one detail line per asset built when its page is drawn, and a group total line. A grand
 * total over all rows follows the groups. Groups are runs of consecutive rows with the same TIPO,
 * so they depend on the statement's ORDER BY 1. Detail lines print a zero value as blank, while
 * the totals always print it.
 */
#include "annexes/TFAnexoBens.h"

#include "platform/report/Paginator.h"

namespace annexes {
namespace {

using report::Align;
using report::Band;

// Column positions in the grid Colunas builds; the order must match it.
enum { cEspecificacao, cData, cValor };

// The one amount column, as a list for Somas and ValoresDaLinha.
const QStringList kValor = {QStringLiteral("VALOR")};

// Runs when its page is drawn. The text boxes sit 0.2 mm down inside a 4.0 mm band, the same
// height Corpo announces.
Band Detalhe(const Grade &g, const Dados &d, int r)
{
    Band band(kAlturaDetalhe + 0.6);
    band.text(g.Celula(cEspecificacao, 0.2, 3.6), d.Texto(r, QStringLiteral("DISCR_PAT")), kFonteDetalhe8)
        .text(g.Celula(cData, 0.2, 3.6), d.Data(r, QStringLiteral("DATA_MOV")), kFonteDetalhe8, Align::Center);
    g.Valores(band, cValor, d.ValoresDaLinha(r, kValor), kFonteDetalhe8, 0.2, 3.6, true);
    return band;
}

} // namespace

QString TFAnexoBens::Titulo() const
{
    return QStringLiteral("BENS INCORPORADOS");
}

Grade TFAnexoBens::Colunas() const
{
    // The widths add up to 284.3 mm, exactly kLarguraAnexo.
    return Grade({{204.3, QStringLiteral("ESPECIFICAÇÃO DO BEM")},
                  {40, QStringLiteral("Data de Aquisição")},
                  {40, QStringLiteral("Valor")}});
}

// Real estate is any BALCO_PAT starting with 3312. "BENS IMÓVEIS" sorts before "BENS MÓVEIS",
// which puts it first. VALOR sums the asset's movements up to DTFIM, including those before the
// period.
QString TFAnexoBens::Comando() const
{
    // One line per asset: an asset incorporated twice in the period would
    // otherwise carry its whole value on each date and count twice in the sums.
    return QStringLiteral("SELECT CASE WHEN P.BALCO_PAT LIKE '3312%' THEN 'BENS IMÓVEIS' ELSE 'BENS MÓVEIS' END "
                          "AS TIPO, "
                          "MIN(M.DATA_MOV) AS DATA_MOV, M.CODIGO_PAT_MOV, P.BALCO_PAT, P.DISCR_PAT, P.CHAPA_PAT, "
                          "COALESCE((SELECT SUM(V.VALOR_MOV) FROM PT_MOVBEM V "
                          "WHERE V.CODIGO_PAT_MOV = M.CODIGO_PAT_MOV AND V.DATA_MOV <= :DTFIM), 0) AS VALOR "
                          "FROM PT_MOVBEM M "
                          "INNER JOIN PT_CADPAT P ON P.CODIGO_PAT = M.CODIGO_PAT_MOV "
                          "LEFT JOIN PT_CADPATS SP ON SP.CODIGO_SET = P.CODIGO_SET_ATU_PAT "
                          "LEFT JOIN PT_CADPATD SD ON SD.CODIGO_DES = SP.CODIGO_DES_SET "
                          "WHERE (M.TIPO_MOV = 'A') "
                          "AND (M.DATA_MOV BETWEEN :DTINI AND :DTFIM) "
                          "AND NOT EXISTS (SELECT 1 FROM PT_MOVBEM B WHERE B.CODIGO_PAT_MOV = M.CODIGO_PAT_MOV "
                          "AND B.TIPO_MOV = 'B' AND B.DATA_MOV BETWEEN :DTINI AND :DTFIM) ")
        + CondicaoEntidade(QStringLiteral("SD.EMPRESA_DES"))
        + QStringLiteral("GROUP BY M.CODIGO_PAT_MOV, P.BALCO_PAT, P.DISCR_PAT, P.CHAPA_PAT "
                         "ORDER BY 1, 2, 3");
}

void TFAnexoBens::Corpo(report::Paginator &p, const Grade &g, const Dados &d) const
{
    // Each range is a run of rows whose trimmed TIPO is the same.
    for (const report::Range tipo : report::groupRuns(d.Todas(), d.Chave("TIPO"))) {
        const QString nome = d.Texto(tipo.first, QStringLiteral("TIPO"));
        p.beginGroup({.keepTogether = true});
        Band cabecalho(kAlturaGrupo);
        cabecalho.text(g.Celula(cEspecificacao, 0.6, 3.8), nome, kFonteGrupo);
        p.add(cabecalho);
        for (int r = tipo.first; r < tipo.last; ++r)
            p.add(kAlturaDetalhe + 0.6, [&g, &d, r] { return Detalhe(g, d, r); });
        Band rodape(kAlturaGrupo + 1);
        // A thin rule runs from the value column's text edge to the right margin. The caption and
        // the group's name follow side by side from the specification column's text edge.
        rodape.line(QPointF(g.Celula(cValor, 0, 0).left(), 0.3), QPointF(kLarguraAnexo, 0.3), 0.1)
            .text(QRectF(g.Celula(cEspecificacao, 1, 3.8).left(), 1, 28, 3.8), QStringLiteral("TOTAL DO GRUPO:"),
                  kFonteDetalhe8)
            .text(QRectF(g.Celula(cEspecificacao, 1, 3.8).left() + 28, 1, 100, 3.8), nome, kFonteDetalhe8);
        g.Valores(rodape, cValor, d.Somas(tipo, kValor), kFonteValor8, 1, 3.8, false);
        p.add(rodape);
        p.endGroup();
    }
    // The caption covers only the specification column and uses the 8 pt fonts for both texts, not
    // the defaults.
    p.add(TotalGeral(g, cEspecificacao, cEspecificacao, QStringLiteral("TOTAL GERAL"), cValor, d.Somas(d.Todas(), kValor),
                     kFonteValor8, kFonteValor8));
}

} // namespace annexes
