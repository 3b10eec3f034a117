#include "platform/fb/Table.h"

#include <gtest/gtest.h>

using fb::Decimal;
using fb::Value;

namespace {

fb::Column Coluna(const char *nome)
{
    fb::Column c;
    c.name = c.alias = QLatin1String(nome);
    return c;
}

// Every value read back from the table as it went in, kind included.
void EsperaIgual(const fb::Table &t, const std::vector<fb::Row> &linhas)
{
    ASSERT_EQ(t.rowCount(), linhas.size());
    for (std::size_t r = 0; r < linhas.size(); ++r)
        for (std::size_t c = 0; c < linhas[r].size(); ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
            EXPECT_EQ(t.value(r, c).kind(), linhas[r][c].kind());
            EXPECT_TRUE(t.value(r, c) == linhas[r][c]) << t.value(r, c).toString().toStdString();
        }
}

} // namespace

// Each column keeps one kind of cell packed, with nulls among them; a column
// whose cells change kind, or amounts whose scale changes, or kinds that are
// not packed (time, timestamp, bytes) keep their values: all read back alike.
TEST(Table, GivesBackEveryValueOfEveryKindWithItsNulls)
{
    const QDateTime instante(QDate(2016, 12, 31), QTime(13, 14, 15), Qt::UTC);
    const std::vector<fb::Row> linhas = {
        {Value(qint64(-7)), Value(Decimal(-12345, 2)), Value(QDate(2016, 2, 29)), Value(QStringLiteral("Câmara")),
         Value(true), Value(0.5), Value(qint64(1)), Value(Decimal(1, 2)), Value(QTime(23, 59)), Value(instante),
         Value(QByteArray("\x00\x01", 2)), Value()},
        {Value(), Value(), Value(), Value(), Value(), Value(), Value(QStringLiteral("dois")), Value(Decimal(1, 3)),
         Value(), Value(), Value(), Value()},
        {Value(qint64(9223372036854775807LL)), Value(Decimal(0, 2)), Value(QDate(1850, 1, 1)), Value(QString()),
         Value(false), Value(-1e300), Value(qint64(3)), Value(Decimal(5, 2)), Value(QTime(0, 0)), Value(instante),
         Value(QByteArray()), Value(QStringLiteral("só no fim"))},
        {Value(qint64(0)), Value(Decimal(99, 2)), Value(QDate(2016, 1, 2)), Value(QStringLiteral("Câmara")),
         Value(true), Value(0.0), Value(), Value(), Value(), Value(), Value(), Value()},
    };
    fb::Table t({Coluna("I"), Coluna("D"), Coluna("DT"), Coluna("T"), Coluna("B"), Coluna("F"), Coluna("MISTA"),
                 Coluna("ESCALAS"), Coluna("H"), Coluna("TS"), Coluna("BYTES"), Coluna("NULA")});
    for (const fb::Row &l : linhas)
        t.append(l);
    EsperaIgual(t, linhas);
    EXPECT_EQ(fb::Table(fb::Result{t.columns(), linhas}).value(3, 3).toString(), QStringLiteral("Câmara"));
}

// A column added afterwards has a value for every row; a short row reads as
// nulls where it ends.
TEST(Table, AddsAColumnOverEveryRowAndReadsAShortRowAsNulls)
{
    fb::Table t({Coluna("A"), Coluna("B")});
    t.append({Value(qint64(10)), Value(QStringLiteral("x"))});
    t.append({Value(qint64(20))});
    t.addColumn(Coluna("DOBRO"), [&t](std::size_t r) { return Value(Decimal(2 * t.value(r, 0).toInt64(), 2)); });
    ASSERT_EQ(t.columns().size(), 3u);
    EXPECT_EQ(t.columns()[2].alias, QStringLiteral("DOBRO"));
    EsperaIgual(t, {{Value(qint64(10)), Value(QStringLiteral("x")), Value(Decimal(20, 2))},
                    {Value(qint64(20)), Value(), Value(Decimal(40, 2))}});
}
