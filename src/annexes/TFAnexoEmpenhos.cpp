/*
 * Lays out the commitments annex: Comando selects each commitment with its amounts, ordered by
 * budget unit, project/activity, expense element, date and number, and Corpo walks that order as
 * nested runs of rows. Each unit, project and element opens a paginator group; units and projects
 * get a heading band, every level closes with a total over its own run, and the grand total comes
 * last. Bands go to the paginator as closures with their heights, capturing the grade and the data
 * by reference, so both must live until the paginator has built them.
 */
#include "annexes/TFAnexoEmpenhos.h"

#include "annexes/TFAnexoValoresEmpenho.h"
#include "platform/report/Paginator.h"

namespace annexes {
namespace {

using report::Align;
using report::Band;

// cValores is the first of the five value columns of Colunas; the other four follow it.
enum { cCodigo, cCredor, cNumero, cData, cNatureza, cValores };

// A group's heading: its code under "Unidade / Porj.Ativ", its name beside it.
Band Cabecalho(const Grade &g, const QString &codigo, const QString &nome)
{
    Band band(kAlturaGrupo);
    band.text(g.Celula(cCodigo, 0.6, 3.8), codigo, kFonteGrupo, Align::Right)
        .text(g.Celulas(cCredor, cNatureza, 0.6, 3.8), nome, kFonteGrupo);
    return band;
}

// A group's closing line: a rule over the value columns only, from the first value column's left
// edge to kLarguraAnexo, the legend across the credor to natureza cells, and the group's sums.
Band Total(const Grade &g, const QString &legenda, const std::vector<fb::Decimal> &somas)
{
    Band band(kAlturaGrupo);
    band.line(QPointF(g.Celula(cValores, 0, 0).left(), 0.3), QPointF(kLarguraAnexo, 0.3), 0.1)
        .text(g.Celulas(cCredor, cNatureza, 0.6, 3.4), legenda, kFonteTotal);
    g.Valores(band, cValores, somas, kFonteTotal, 0.6, 3.4, false);
    return band;
}

// One commitment; the unit/project column stays empty, as the group headings carry those codes.
Band Detalhe(const Grade &g, const Dados &d, int r)
{
    Band band(kAlturaDetalhe);
    band.text(g.Celula(cCredor, 0.2, 3), d.Nome(r, QStringLiteral("FORNECEDOR")), kFonteDetalhe)
        .text(g.Celula(cNumero, 0.2, 3), d.Texto(r, QStringLiteral("NEMPG")), kFonteDetalhe, Align::Center)
        .text(g.Celula(cData, 0.2, 3), d.Data(r, QStringLiteral("DATAE")), kFonteDetalhe, Align::Center)
        .text(g.Celula(cNatureza, 0.2, 3), d.Texto(r, QStringLiteral("CATEC")), kFonteDetalhe, Align::Right);
    // Zeros are printed: a commitment nothing was paid on shows 0,00.
    g.Valores(band, cValores, d.ValoresDaLinha(r, kValoresEmpenho), kFonteDetalhe, 0.2, 3, false);
    return band;
}

} // namespace

QString TFAnexoEmpenhos::Titulo() const
{
    return QStringLiteral("RELAÇÃO DE EMPENHOS EMITIDOS");
}

QString TFAnexoEmpenhos::Referencia(const ClienteAnexo &cliente) const
{
    return QStringLiteral("REFERÊNCIA : ") + Escolha().NomeMes() + QStringLiteral(" DE ") + cliente.MEXER;
}

Grade TFAnexoEmpenhos::Colunas() const
{
    // The widths add up to 284.3, the same total as the grades of the extra-budget and QDD
    // annexes.
    return Grade({{18, QStringLiteral("Unidade"), QStringLiteral("Porj.Ativ")},
                  {80, QStringLiteral("Nome do Credor")},
                  {16, QStringLiteral("Nº Emp.")},
                  {18, QStringLiteral("Data do"), QStringLiteral("Empenho")},
                  {22, QStringLiteral("Nat. Despesa")},
                  {26, QStringLiteral("Valor"), QStringLiteral("Empenhado")},
                  {26, QStringLiteral("Valor"), QStringLiteral("Anulado")},
                  {26, QStringLiteral("Valor"), QStringLiteral("Liquidado")},
                  {26, QStringLiteral("Valor"), QStringLiteral("Pago")},
                  {26.3, QStringLiteral("Saldo"), QStringLiteral("à Pagar")}});
}

QString TFAnexoEmpenhos::Comando() const
{
    // A commitment's own earlier program, unit and element (the *_ANT columns), when not null,
    // take the place of its ficha's. ORDER BY repeats those COALESCE expressions so the sort
    // matches the CODLO and CATEC values Corpo groups on; otherwise one unit could come back as
    // several runs. A null VADEM reads 0.
    return QStringLiteral("SELECT A.PKEMP, A.NEMPG, A.DATAE, "
                          "COALESCE(A.CFPRO_ANT, B.CFPRO) AS CFPRO, "
                          "COALESCE(A.CODLO_ANT, B.CODLO) AS CODLO, "
                          "D.NOME AS NOME_UNIDADE, "
                          "COALESCE(A.CATEC_ANT, A.CATEC) AS CATEC, "
                          "B.PROJATIV, E.NOME AS NOME_PROJETO, "
                          "C.NOME AS FORNECEDOR, "
                          "COALESCE(A.VADEM, 0) AS EMPENHADO, ")
        + ColunaValorEmpenho() + QStringLiteral("FROM DESPES A ") + JuncoesEmpenho() + CondicoesEmpenho(true)
        + CondicaoEntidade(QStringLiteral("B.EMPRESA"))
        + QStringLiteral("ORDER BY COALESCE(A.CODLO_ANT, B.CODLO), B.PROJATIV, COALESCE(A.CATEC_ANT, A.CATEC), "
                         "A.DATAE, A.NEMPG");
}

void TFAnexoEmpenhos::Corpo(report::Paginator &p, const Grade &g, const Dados &d) const
{
    // Headings and totals are made with their pages, as the rows are.
    const auto cabecalho = [&](report::Range grupo, const char *codigo, const char *nome) {
        // The range and the two field names are copied into the closure; the names point at string
        // literals, so they stay valid whenever it runs.
        p.add(kAlturaGrupo, [&g, &d, grupo, codigo, nome] {
            return Cabecalho(g, d.Texto(grupo.first, QLatin1String(codigo)), d.Nome(grupo.first, QLatin1String(nome)));
        });
    };
    const auto total = [&](report::Range grupo, const char *legenda) {
        p.add(kAlturaGrupo, [&g, &d, grupo, legenda] {
            return Total(g, QString::fromUtf8(legenda), d.Somas(grupo, kValoresEmpenho));
        });
    };
    // The rows come sorted by unit, project and element, so each groupRuns call splits its
    // parent's run into contiguous runs; a project code shared by two units gives one group per
    // unit.
    for (const report::Range unidade : report::groupRuns(d.Todas(), d.Chave("CODLO"))) {
        p.beginGroup();
        cabecalho(unidade, "CODLO", "NOME_UNIDADE");
        for (const report::Range projeto : report::groupRuns(unidade, d.Chave("PROJATIV"))) {
            p.beginGroup();
            cabecalho(projeto, "PROJATIV", "NOME_PROJETO");
            // Elements get no heading, only their rows and a total.
            for (const report::Range elemento : report::groupRuns(projeto, d.Chave("CATEC"))) {
                p.beginGroup();
                for (int r = elemento.first; r < elemento.last; ++r)
                    p.add(kAlturaDetalhe, [&g, &d, r] { return Detalhe(g, d, r); });
                total(elemento, "TOTAL DO ELEMENTO");
                p.endGroup();
            }
            total(projeto, "TOTAL DO PROJETO ATIVIDADE");
            p.endGroup();
        }
        total(unidade, "TOTAL DA UNIDADE ORÇAMENTÁRIA");
        p.endGroup();
    }
    // Outside every group, summed over all rows.
    total(d.Todas(), "TOTAL GERAL");
}

} // namespace annexes
