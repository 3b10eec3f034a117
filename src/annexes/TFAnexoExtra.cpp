/*
 * Lays out the extra-budget statement: Comando sums the host procedure's rows per entity and
 * ficha, and Corpo prints each entity as a group whose heading carries its code, name and sums,
 * then one line per ficha, and a TOTAL over every row. The heading and the total are built at once
 * and added as finished bands, the ficha lines as closures with their height.
 */
#include "annexes/TFAnexoExtra.h"

#include "platform/report/Paginator.h"

namespace annexes {
namespace {

using report::Align;
using report::Band;

enum { cFicha, cDescricao, cValores };

// The result's aliases in the order of the value columns: CREDIT is the alias of SUM(A.CREDI),
// shown as Receitas, and DEBIT is shown as Pagamentos.
const QStringList kValores = {QStringLiteral("SALDO_INICIAL"), QStringLiteral("CREDIT"), QStringLiteral("DEBIT"),
                              QStringLiteral("SALDO")};

Band Detalhe(const Grade &g, const Dados &d, int r)
{
    Band band(kAlturaDetalhe);
    band.text(g.Celula(cFicha, 0.2, 3), CodigoExtra(d.Inteiro(r, QStringLiteral("EXTRA"))), kFonteDetalhe,
              Align::Right)
        .text(g.Celula(cDescricao, 0.2, 3), d.Texto(r, QStringLiteral("DESCRICAO")), kFonteDetalhe);
    g.Valores(band, cValores, d.ValoresDaLinha(r, kValores), kFonteDetalhe, 0.2, 3, false);
    return band;
}

} // namespace

// Padded with zeros to four decimal digits: 7 prints as "0007"; a code of five digits or more
// prints whole, as arg only pads.
QString CodigoExtra(qint64 codigo)
{
    return QStringLiteral("%1").arg(codigo, 4, 10, QLatin1Char('0'));
}

QString TFAnexoExtra::Titulo() const
{
    return kTituloExtra;
}

Grade TFAnexoExtra::Colunas() const
{
    return Grade({{16, QStringLiteral("Ficha")},
                  {128.3, QStringLiteral("Descrição")},
                  {35, QStringLiteral("Saldo Balanço")},
                  {35, QStringLiteral("Receitas")},
                  {35, QStringLiteral("Pagamentos")},
                  {35, QStringLiteral("Saldo Final")}});
}

// TITCO is grouped on too, so a ficha under two descriptions gives two lines; EMPRESA leads the
// ORDER BY so each entity is one run for Corpo.
QString TFAnexoExtra::Comando() const
{
    // The procedure's rows are summed as they come: how it works out the
    // balances belongs to the host.
    return QStringLiteral("SELECT A.EMPRESA, E.NOME, A.EXTRA, A.TITCO DESCRICAO, "
                          "SUM(A.SALDO_INICIAL) SALDO_INICIAL, SUM(A.CREDI) CREDIT, SUM(A.DEBIT) DEBIT, "
                          "SUM(A.SALDO) SALDO "
                          "FROM RAZAO_EXTRA('%', '%', :DTINI, :DTFIM) A "
                          "INNER JOIN TABEMPRESA E ON A.EMPRESA = E.EMPRESA "
                          "WHERE (NOT A.EXTRA IS NULL) ")
        + CondicaoEntidade(QStringLiteral("E.EMPRESA"))
        + QStringLiteral("GROUP BY A.EMPRESA, E.NOME, A.EXTRA, A.TITCO "
                         "ORDER BY A.EMPRESA, A.TITCO");
}

void TFAnexoExtra::Corpo(report::Paginator &p, const Grade &g, const Dados &d) const
{
    for (const report::Range entidade : report::groupRuns(d.Todas(), d.Chave("EMPRESA"))) {
        p.beginGroup();
        // The entity's code goes in the ficha column, padded like a ficha.
        p.add(CabecalhoGrupo(g, g.Celula(cFicha, 0.6, 3.8),
                             CodigoExtra(d.Inteiro(entidade.first, QStringLiteral("EMPRESA"))), Align::Right,
                             g.Celula(cDescricao, 0.6, 3.8), d.Texto(entidade.first, QStringLiteral("NOME")), cValores,
                             d.Somas(entidade, kValores), kFonteDetalhe, false));
        for (int r = entidade.first; r < entidade.last; ++r)
            p.add(kAlturaDetalhe, [&g, &d, r] { return Detalhe(g, d, r); });
        p.endGroup();
    }
    p.add(TotalGeral(g, cFicha, cDescricao, QStringLiteral("TOTAL"), cValores, d.Somas(d.Todas(), kValores),
                     kFonteTotal, kFonteTotal));
}

} // namespace annexes
