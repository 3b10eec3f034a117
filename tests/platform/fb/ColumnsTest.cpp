#include "platform/fb/Columns.h"

#include <gtest/gtest.h>

namespace {

fb::Column Coluna(const char *nome, const char *rotulo)
{
    fb::Column c;
    c.name = QLatin1String(nome);
    c.alias = QLatin1String(rotulo);
    return c;
}

// Two columns share the field name EMPRESA, two the label VALOR; the field
// name COD is another column's label, and one column is an expression.
fb::Result Resultado()
{
    fb::Result r;
    r.columns = {Coluna("EMPRESA", "COD"), Coluna("NOME", "NOME"), Coluna("", "VALOR"), Coluna("COD", "CODIGO"),
                 Coluna("NOME", "OUTRO"), Coluna("X", "VALOR"), Coluna("EMPRESA", "E2")};
    r.rows = {{fb::Value(qint64(1)), fb::Value(QStringLiteral("Prefeitura")), fb::Value(fb::Decimal(150, 2)),
               fb::Value(QStringLiteral("01")), fb::Value(), fb::Value(), fb::Value(qint64(9))},
              {fb::Value(qint64(2)), fb::Value(QStringLiteral("Câmara")), fb::Value(fb::Decimal(-5, 2)),
               fb::Value(QStringLiteral("02")), fb::Value(), fb::Value(), fb::Value(qint64(8))}};
    return r;
}

} // namespace

// A label wins over a field name, whatever their places; of two equal names
// the first wins; case does not matter. The index built once finds what the
// result's own look-up finds.
TEST(ColumnIndex, FindsALabelFirstThenAFieldNameAsTheResultDoes)
{
    const fb::Result r = Resultado();
    const fb::ColumnIndex indice(r.columns);
    const struct { const char *nome; int posicao; } casos[] = {
        {"cod", 0},     {"Nome", 1}, {"VALOR", 2}, {"codigo", 3}, {"OUTRO", 4},
        {"x", 5},       {"e2", 6},   {"EMPRESA", 0}, {"AUSENTE", -1},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(indice.indexOf(QLatin1String(c.nome)), c.posicao) << c.nome;
        EXPECT_EQ(r.indexOf(QLatin1String(c.nome)), c.posicao) << c.nome;
    }
    try {
        indice.require(QStringLiteral("AUSENTE"));
        FAIL() << "a column the statement does not give was found";
    } catch (const fb::Error &e) {
        EXPECT_EQ(e.text(), QStringLiteral("Coluna não encontrada no resultado: AUSENTE"));
    }
}

// The columns a reader names are found once; every row is then read by them.
TEST(Columns, ReadsEachRowByTheColumnsFoundOnce)
{
    enum class C { VALOR, COD, NOME };
    const fb::Result r = Resultado();
    const fb::Columns<C, 3> colunas(r, {"valor", "COD", "NOME"});
    EXPECT_EQ(colunas[C::VALOR], 2);
    EXPECT_EQ(colunas[C::COD], 0);
    QStringList lidas;
    for (const fb::Row &linha : r.rows)
        lidas << colunas.of(linha, C::COD).toString() + u' ' + colunas.of(linha, C::NOME).toString() + u' '
                     + colunas.of(linha, C::VALOR).toDecimal().toString(u',');
    EXPECT_EQ(lidas, QStringList({QStringLiteral("1 Prefeitura 1,50"), QStringLiteral("2 Câmara -0,05")}));

    try {
        const fb::Columns<C, 3> faltando(r, {"VALOR", "COD", "SOBRENOME"});
        FAIL() << "a column the statement does not give was found";
    } catch (const fb::Error &e) {
        EXPECT_EQ(e.text(), QStringLiteral("Coluna não encontrada no resultado: SOBRENOME"));
    }
}
