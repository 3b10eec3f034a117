/*
 * Builds the SQL text shared by the commitment annexes: the select columns of what commitment A
 * had annulled, liquidated, paid and still to pay up to month :MES, its joins, the source of
 * unpaid commitments and the listing conditions. Each function returns a plain fragment that
 * callers concatenate into one statement, which must then bind :MES, and :DTFIM when OrigemRestos
 * is used.
 */
#include "annexes/ValoresEmpenho.h"

namespace annexes {
namespace {

// Annulments are children with a negative amount; the column shows them positive.
const QString kAnulado = QStringLiteral(
    "COALESCE((SELECT -SUM(N.VADEM) FROM DESPES N "
    "WHERE (N.PKEMPA = A.PKEMP) AND (N.VADEM < 0) AND (EXTRACT(MONTH FROM N.DATAE) <= :MES)), 0)");

// Reinforcements are children marked REFORCO = 'S', summed up to the month; in APAGAR they add to
// the amount committed.
const QString kReforcado = QStringLiteral(
    "COALESCE((SELECT SUM(F.VADEM) FROM DESPES F "
    "WHERE (F.PKEMPA = A.PKEMP) AND (F.REFORCO = 'S') AND (EXTRACT(MONTH FROM F.DATAE) <= :MES)), 0)");

// What a table holds for the commitment and for its children, up to the month.
QString DoEmpenhoEFilhos(const QString &tabela, const QString &valor, const QString &data)
{
    // %1 is the table, %2 the summed column and %3 the date column. The join keeps rows of the
    // commitment itself and of every child pointing to it through PKEMPA, so liquidations or
    // payments of reinforcements count too; with no such row the sum is 0.
    return QStringLiteral("COALESCE((SELECT SUM(X.%2) FROM %1 X "
                          "INNER JOIN DESPES Y ON Y.PKEMP = X.PKEMP "
                          "WHERE ((Y.PKEMP = A.PKEMP) OR (Y.PKEMPA = A.PKEMP)) "
                          "AND (EXTRACT(MONTH FROM X.%3) <= :MES)), 0)")
        .arg(tabela, valor, data);
}

} // namespace

QString ColunasValoresEmpenho()
{
    // Built once because it is used twice, as PAGO and as a deduction in APAGAR.
    const QString pago = DoEmpenhoEFilhos(QStringLiteral("RATEIO_PAGAMENTO"), QStringLiteral("VALOR"),
                                          QStringLiteral("DTLAN"));
    // APAGAR is committed + reinforced − annulled − paid: 1000 + 200 − 100 − 300 gives 800. The
    // annulled and paid subqueries appear again inside it, so each is evaluated apart from its own
    // column.
    return kAnulado + QStringLiteral(" AS ANULADO, ")
        + QStringLiteral("CAST(") + DoEmpenhoEFilhos(QStringLiteral("VIEWLIQ"), QStringLiteral("VADEM"),
                                                       QStringLiteral("DATAE"))
        + QStringLiteral(" AS NUMERIC(18,2)) AS LIQUIDADO, ")
        + QStringLiteral("CAST(") + pago + QStringLiteral(" AS NUMERIC(18,2)) AS PAGO, ")
        + QStringLiteral("CAST(COALESCE(A.VADEM, 0) + ") + kReforcado + QStringLiteral(" - ") + kAnulado
        + QStringLiteral(" - ") + pago + QStringLiteral(" AS NUMERIC(18,2)) AS APAGAR ");
}

QString JuncoesEmpenho()
{
    return QStringLiteral(
        "  INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
        "  INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
        "  INNER JOIN TABUNIDADE D ON D.PODER = B.PODER AND D.ORGAO = B.ORGAO AND D.UNIDADE = B.UNIDADE "
        "  INNER JOIN TABPROJATIV E ON E.PROJATIV = B.PROJATIV ");
}

QString OrigemRestos()
{
    return QStringLiteral("FROM CALCULA_APAGAR(:DTFIM) R "
                          "  INNER JOIN DESPES A ON A.PKEMP = R.PKEMP ")
        + JuncoesEmpenho();
}

QString CondicoesEmpenho()
{
    return QStringLiteral("WHERE (EXTRACT(MONTH FROM A.DATAE) <= :MES) AND (A.VADEM > 0) "
                          " AND (A.VINGRUPO LIKE '%') ");
}

} // namespace annexes
