#include "annexes/TFAnexoValoresEmpenho.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Columns.h"
#include "platform/fb/Result.h"
#include "platform/fb/Snapshot.h"

namespace annexes {
namespace {

// One row per commitment an amount counts for: every child row counts for
// its parent (annulled, reinforced); a liquidation or payment counts for its
// commitment and, when that is a child, for the parent too (once, should a
// row name itself as its parent).
// %1, %2 ... %5: where each part is limited to the commitments asked for
// (nothing: every commitment), by the column its amount counts for.
const QString kValores = QStringLiteral(
    "SELECT CHAVE, SUM(ANULADO) AS ANULADO, SUM(REFORCADO) AS REFORCADO, SUM(LIQUIDADO) AS LIQUIDADO, "
    "SUM(PAGO) AS PAGO FROM ("
    " SELECT N.PKEMPA AS CHAVE, CAST(IIF(N.VADEM < 0, -N.VADEM, 0) AS NUMERIC(18,2)) AS ANULADO, "
    "  CAST(IIF(N.REFORCO = 'S', N.VADEM, 0) AS NUMERIC(18,2)) AS REFORCADO, CAST(0 AS NUMERIC(18,2)) AS LIQUIDADO, "
    "  CAST(0 AS NUMERIC(18,2)) AS PAGO "
    "  FROM DESPES N %1 WHERE N.PKEMPA IS NOT NULL AND N.DATAE <= :FIM"
    " UNION ALL"
    " SELECT Y.PKEMP, 0, 0, X.VADEM, 0 FROM VIEWLIQ X INNER JOIN DESPES Y ON Y.PKEMP = X.PKEMP %2"
    "  WHERE X.DATAE <= :FIM"
    " UNION ALL"
    " SELECT Y.PKEMPA, 0, 0, X.VADEM, 0 FROM VIEWLIQ X INNER JOIN DESPES Y ON Y.PKEMP = X.PKEMP %3"
    "  WHERE X.DATAE <= :FIM AND Y.PKEMPA IS NOT NULL AND Y.PKEMPA <> Y.PKEMP"
    " UNION ALL"
    " SELECT Y.PKEMP, 0, 0, 0, X.VALOR FROM RATEIO_PAGAMENTO X INNER JOIN DESPES Y ON Y.PKEMP = X.PKEMP %4"
    "  WHERE X.DTLAN <= :FIM"
    " UNION ALL"
    " SELECT Y.PKEMPA, 0, 0, 0, X.VALOR FROM RATEIO_PAGAMENTO X INNER JOIN DESPES Y ON Y.PKEMP = X.PKEMP %5"
    "  WHERE X.DTLAN <= :FIM AND Y.PKEMPA IS NOT NULL AND Y.PKEMPA <> Y.PKEMP"
    ") GROUP BY CHAVE");

// The join that keeps the rows whose `coluna` is one of the commitments `chaves` selects.
QString SoDasChaves(const QString &chaves, const QString &coluna)
{
    if (chaves.isEmpty())
        return QString();
    return QStringLiteral("INNER JOIN (") + chaves + QStringLiteral(") L ON L.PKEMP = ") + coluna + u' ';
}

void AcrescentaColuna(fb::Result &r, const QString &nome)
{
    fb::Column c;
    c.name = c.alias = nome;
    c.type = fb::SqlType::BigInt;
    c.scale = 2;
    r.columns.push_back(c);
}

} // namespace

foundation::Consulta ConsultaValoresEmpenhos(const QDate &fim, const Chaves &chaves)
{
    fb::Params p = chaves.parametros;
    p.set(QStringLiteral("FIM"), fim);
    const QString &c = chaves.sql;
    const QString y = QStringLiteral("Y.PKEMP"), ya = QStringLiteral("Y.PKEMPA");
    return {kValores.arg(SoDasChaves(c, QStringLiteral("N.PKEMPA")), SoDasChaves(c, y), SoDasChaves(c, ya),
                         SoDasChaves(c, y), SoDasChaves(c, ya)),
            p};
}

QHash<qint64, ValoresEmpenho> LeValoresEmpenhos(fb::Snapshot &banco, const QDate &fim, const Chaves &chaves)
{
    const foundation::Consulta consulta = ConsultaValoresEmpenhos(fim, chaves);
    const fb::Result r = banco.query(consulta.sql, consulta.parametros);
    enum class C { CHAVE, ANULADO, REFORCADO, LIQUIDADO, PAGO };
    const fb::Columns<C, 5> colunas(r, {"CHAVE", "ANULADO", "REFORCADO", "LIQUIDADO", "PAGO"});
    QHash<qint64, ValoresEmpenho> valores;
    valores.reserve(qsizetype(r.rows.size()));
    for (const fb::Row &l : r.rows) {
        const auto valor = [&](C c) { return colunas.of(l, c).toDecimal(2); };
        valores.insert(colunas.of(l, C::CHAVE).toInt64(),
                       {valor(C::ANULADO), valor(C::REFORCADO), valor(C::LIQUIDADO), valor(C::PAGO)});
    }
    return valores;
}

void AcrescentaValores(fb::Result &empenhos, const QHash<qint64, ValoresEmpenho> &valores)
{
    enum class C { PKEMP, VALOR_EMPENHO };
    const fb::Columns<C, 2> colunas(empenhos, {"PKEMP", "VALOR_EMPENHO"});
    for (const char *nome : {"ANULADO", "LIQUIDADO", "PAGO", "APAGAR"})
        AcrescentaColuna(empenhos, QLatin1String(nome));
    const ValoresEmpenho nenhum;
    for (fb::Row &l : empenhos.rows) {
        const fb::Value &pkemp = colunas.of(l, C::PKEMP);
        const auto v = pkemp.isNull() ? valores.cend() : valores.constFind(pkemp.toInt64());
        const ValoresEmpenho &e = v == valores.cend() ? nenhum : *v;
        const fb::Decimal apagar = colunas.of(l, C::VALOR_EMPENHO).toDecimal(2) + e.reforcado - e.anulado - e.pago;
        l.insert(l.end(), {e.anulado, e.liquidado, e.pago, apagar});
    }
}

std::vector<foundation::Consulta> TFAnexoValoresEmpenho::Consultas() const
{
    std::vector<foundation::Consulta> consultas = TFAnexo::Consultas();
    consultas.push_back(ConsultaValoresEmpenhos(Escolha().FimDoMes(), Listados()));
    return consultas;
}

void TFAnexoValoresEmpenho::Completa(fb::Snapshot &banco, fb::Result &linhas) const
{
    AcrescentaValores(linhas, LeValoresEmpenhos(banco, Escolha().FimDoMes(), Listados()));
}

Chaves TFAnexoValoresEmpenho::Listados() const
{
    return {};
}

Chaves ChavesRestos(const QDate &fim)
{
    fb::Params p;
    p.set(QStringLiteral("DTFIM"), fim);
    return {QStringLiteral("SELECT DISTINCT R.PKEMP FROM CALCULA_APAGAR(:DTFIM) R"), p};
}

QString ColunaValorEmpenho()
{
    return QStringLiteral("COALESCE(A.VADEM, 0) AS VALOR_EMPENHO ");
}

QString JuncoesEmpenho()
{
    return QStringLiteral(
        "  LEFT JOIN DESDIS B ON B.FICHA = A.FICHA "
        "  LEFT JOIN DESFOR C ON C.CODIF = A.CODIF "
        "  LEFT JOIN TABUNIDADE D ON D.PODER = B.PODER AND D.ORGAO = B.ORGAO AND D.UNIDADE = B.UNIDADE "
        "  LEFT JOIN TABPROJATIV E ON E.PROJATIV = B.PROJATIV ");
}

QString OrigemRestos()
{
    // The procedure is read once, first: a left join keeps the engine from
    // running it again for every commitment the date index finds. The
    // conditions on A (CondicoesEmpenho) still leave out a row without one.
    return QStringLiteral("FROM CALCULA_APAGAR(:DTFIM) R "
                          "  LEFT JOIN DESPES A ON A.PKEMP = R.PKEMP ")
        + JuncoesEmpenho();
}

QString CondicoesEmpenho(bool doExercicio)
{
    return QStringLiteral("WHERE (A.DATAE <= :FIMMES) ")
        + (doExercicio ? QStringLiteral("AND (A.DATAE >= :EXERCICIO) ") : QString())
        + QStringLiteral("AND (A.VADEM > 0) AND (A.VINGRUPO LIKE '%') ");
}

} // namespace annexes
