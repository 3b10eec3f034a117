#include "annexes/TFAnexoValoresEmpenho.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Columns.h"
#include "platform/fb/Result.h"
#include "platform/fb/Snapshot.h"

#include <array>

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

constexpr std::array<const char *, 4> kColunasValores = {"ANULADO", "LIQUIDADO", "PAGO", "APAGAR"};

fb::Column ColunaValor(const QString &nome)
{
    fb::Column c;
    c.name = c.alias = nome;
    c.type = fb::SqlType::BigInt;
    c.scale = 2;
    return c;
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
    // One row per commitment of the year: each goes into the table as it is
    // read, the rows are never held.
    enum { CHAVE, ANULADO, REFORCADO, LIQUIDADO, PAGO };
    QHash<qint64, ValoresEmpenho> valores;
    banco.fetch(consulta.sql, consulta.parametros, [&valores](const fb::Row &l) {
        const auto valor = [&l](int c) { return l[size_t(c)].toDecimal(2); };
        valores.insert(l[CHAVE].toInt64(), {valor(ANULADO), valor(REFORCADO), valor(LIQUIDADO), valor(PAGO)});
    });
    return valores;
}

namespace {

// ANULADO, LIQUIDADO, PAGO and APAGAR of the commitment `pkemp` whose own amount is `valor`.
std::array<fb::Value, 4> ValoresDoEmpenho(const fb::Value &pkemp, const fb::Value &valor,
                                          const QHash<qint64, ValoresEmpenho> &valores)
{
    static const ValoresEmpenho nenhum;
    const auto v = pkemp.isNull() ? valores.cend() : valores.constFind(pkemp.toInt64());
    const ValoresEmpenho &e = v == valores.cend() ? nenhum : *v;
    return {e.anulado, e.liquidado, e.pago, valor.toDecimal(2) + e.reforcado - e.anulado - e.pago};
}

} // namespace

void AcrescentaValores(fb::Result &empenhos, const QHash<qint64, ValoresEmpenho> &valores)
{
    enum class C { PKEMP, VALOR_EMPENHO };
    const fb::Columns<C, 2> colunas(empenhos, {"PKEMP", "VALOR_EMPENHO"});
    for (const char *nome : kColunasValores)
        empenhos.columns.push_back(ColunaValor(QLatin1String(nome)));
    for (fb::Row &l : empenhos.rows) {
        const auto novos = ValoresDoEmpenho(colunas.of(l, C::PKEMP), colunas.of(l, C::VALOR_EMPENHO), valores);
        l.insert(l.end(), novos.begin(), novos.end());
    }
}

void AcrescentaValores(fb::Table &empenhos, const QHash<qint64, ValoresEmpenho> &valores)
{
    const fb::ColumnIndex indice(empenhos.columns());
    const auto pkemp = size_t(indice.require(QStringLiteral("PKEMP")));
    const auto valor = size_t(indice.require(QStringLiteral("VALOR_EMPENHO")));
    // Worked out once per row, each column taking its part.
    std::vector<std::array<fb::Value, 4>> novos;
    novos.reserve(empenhos.rowCount());
    for (std::size_t r = 0; r < empenhos.rowCount(); ++r)
        novos.push_back(ValoresDoEmpenho(empenhos.value(r, pkemp), empenhos.value(r, valor), valores));
    for (std::size_t i = 0; i < kColunasValores.size(); ++i)
        empenhos.addColumn(ColunaValor(QLatin1String(kColunasValores[i])),
                           [&novos, i](std::size_t r) { return novos[r][i]; });
}

std::vector<foundation::Consulta> TFAnexoValoresEmpenho::Consultas() const
{
    std::vector<foundation::Consulta> consultas = TFAnexo::Consultas();
    consultas.push_back(ConsultaValoresEmpenhos(Escolha().FimDoMes(), Listados()));
    return consultas;
}

void TFAnexoValoresEmpenho::Completa(fb::Snapshot &banco, fb::Table &linhas) const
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
