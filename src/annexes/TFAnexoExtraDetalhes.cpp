/*
 * Lays out the detailed extra-budget statement: Comando lists the procedure's rows unsummed, by
 * entity, ledger account and date, and Corpo nests them as entity groups holding account groups.
 * Each level opens with a heading band of its code, its name and the sums of its own run, so no
 * closing totals are printed; a TOTAL over all rows ends the body.
 */
#include "annexes/TFAnexoExtraDetalhes.h"

#include "annexes/TFAnexoExtra.h"
#include "platform/report/Paginator.h"

namespace annexes {
namespace {

using report::Align;
using report::Band;

// cData sits between ficha and description; group headings span both cells with the group's code.
enum { cFicha, cData, cDescricao, cValores };

// Read by the procedure's own column name CREDI, as this query sums nothing and gives it no alias.
const QStringList kValores = {QStringLiteral("SALDO_INICIAL"), QStringLiteral("CREDI"), QStringLiteral("DEBIT"),
                              QStringLiteral("SALDO")};

// A group's heading: its code over the ficha and date columns, its name and
// its sums.
Band Cabecalho(const Grade &g, const Dados &d, report::Range grupo, Align alinhamento, const char *campoCodigo,
               const char *campoNome)
{
    // Entity codes are aligned right and account codes left, as Corpo passes them.
    return CabecalhoGrupo(g, g.Celulas(cFicha, cData, 0.6, 3.8), d.Texto(grupo.first, QLatin1String(campoCodigo)),
                          alinhamento, g.Celula(cDescricao, 0.6, 3.8), d.Texto(grupo.first, QLatin1String(campoNome)),
                          cValores, d.Somas(grupo, kValores), kFonteDetalhe, false);
}

// One ledger entry: its ficha padded to four digits, its date and the entry's NOME; the entity's
// name comes as NEMPRESA so the two columns don't clash.
Band Detalhe(const Grade &g, const Dados &d, int r)
{
    Band band(kAlturaDetalhe);
    band.text(g.Celula(cFicha, 0.2, 3), CodigoExtra(d.Inteiro(r, QStringLiteral("EXTRA"))), kFonteDetalhe,
              Align::Right)
        .text(g.Celula(cData, 0.2, 3), d.Data(r, QStringLiteral("DTLAN")), kFonteDetalhe, Align::Center)
        .text(g.Celula(cDescricao, 0.2, 3), d.Texto(r, QStringLiteral("NOME")), kFonteDetalhe);
    g.Valores(band, cValores, d.ValoresDaLinha(r, kValores), kFonteDetalhe, 0.2, 3, false);
    return band;
}

} // namespace

QString TFAnexoExtraDetalhes::Titulo() const
{
    return kTituloExtra + QStringLiteral(" - DETALHADO");
}

Grade TFAnexoExtraDetalhes::Colunas() const
{
    return Grade({{16, QStringLiteral("Ficha")},
                  {20, QStringLiteral("Data Lanç")},
                  {108.3, QStringLiteral("Descrição")},
                  {35, QStringLiteral("Saldo Balanço")},
                  {35, QStringLiteral("Receitas")},
                  {35, QStringLiteral("Pagamentos")},
                  {35, QStringLiteral("Saldo Final")}});
}

QString TFAnexoExtraDetalhes::Comando() const
{
    // By entity first: ordered by account alone, the consolidated view would
    // split an entity into runs, each headed with partial sums.
    return QStringLiteral("SELECT A.EMPRESA, E.NOME AS NEMPRESA, A.EXTRA, A.BALCO, A.TITCO, A.DTLAN, A.NOME, "
                          "A.SALDO_INICIAL, A.CREDI, A.DEBIT, A.SALDO "
                          "FROM RAZAO_EXTRA('%', '%', :DTINI, :DTFIM) A "
                          "INNER JOIN TABEMPRESA E ON A.EMPRESA = E.EMPRESA "
                          "WHERE (NOT A.EXTRA IS NULL) ")
        + CondicaoEntidade(QStringLiteral("A.EMPRESA")) + QStringLiteral("ORDER BY A.EMPRESA, A.BALCO, A.DTLAN");
}

void TFAnexoExtraDetalhes::Corpo(report::Paginator &p, const Grade &g, const Dados &d) const
{
    for (const report::Range entidade : report::groupRuns(d.Todas(), d.Chave("EMPRESA"))) {
        p.beginGroup();
        p.add(Cabecalho(g, d, entidade, Align::Right, "EMPRESA", "NEMPRESA"));
        for (const report::Range conta : report::groupRuns(entidade, d.Chave("BALCO"))) {
            // Asks the paginator to keep an account's heading and its entries together; entities
            // open plain groups.
            p.beginGroup({.keepTogether = true});
            p.add(Cabecalho(g, d, conta, Align::Left, "BALCO", "TITCO"));
            for (int r = conta.first; r < conta.last; ++r)
                p.add(kAlturaDetalhe, [&g, &d, r] { return Detalhe(g, d, r); });
            p.endGroup();
        }
        p.endGroup();
    }
    // The grand total adds every entry, across all entities.
    p.add(TotalGeral(g, cFicha, cDescricao, QStringLiteral("TOTAL"), cValores, d.Somas(d.Todas(), kValores),
                     kFonteTotal, kFonteTotal));
}

} // namespace annexes
