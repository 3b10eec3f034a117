/*
 * Checks the list filters on a small in-memory table. Each parameterized case fills a fresh
 * dataset, builds a filter from a typed code and description through one of the rule functions,
 * and applies it with AplicaFiltro. It then compares the codes left, in their original order, and
 * checks that the current record is the first row, or 0 when nothing passed. A separate test
 * applies the sub-element filter several times to one dataset. Those results show that each call
 * replaces the previous filter rather than narrowing it.
 */
#include "relations/FiltroLista.h"

#include <gtest/gtest.h>

using relations::AplicaFiltro;
using relations::FiltroCodigoDescricao;
using relations::FiltroLista;
using relations::FiltroReceitaOrcamentaria;
using relations::FiltroSubElemento;

namespace {

// A small court table with the characters a filter expression would choke on.
void Preenche(data::DataSet &ds)
{
    // CODIGO must stay the first field, because Codigos reads column 0. The null and empty
    // descriptions at the end are what the rules for code "9" tell apart.
    ds.setFieldDefs({data::FieldDef::text(QStringLiteral("CODIGO"), 20),
                     data::FieldDef::text(QStringLiteral("DESCRICAO"), 100)});
    ds.loadRows({
        {fb::Value("10000016"), fb::Value("Depósitos")},
        {fb::Value("10000017"), fb::Value("Outras Operações")},
        {fb::Value("20000018"), fb::Value("DEPÓSITOS JUDICIAIS")},
        {fb::Value("30000001"), fb::Value("Juros de 10% a.a.")},
        {fb::Value("30000002"), fb::Value("Escola D'Ávila")},
        {fb::Value("30000003"), fb::Value("Conta_Reserva")},
        {fb::Value("91000000"), fb::Value()},   // no description at all
        {fb::Value("92000000"), fb::Value("")}, // an empty one
        {fb::Value("93000000"), fb::Value("Dedução")},
    });
}

// A filter that leaves no rows gives an empty string, which is what the
// "percent_in_code_is_literal" case expects.
QString Codigos(data::DataSet &ds)
{
    QStringList codigos;
    for (int r = 0; r < ds.rowCount(); ++r)
        codigos << ds.value(r, 0).toString();
    return codigos.join(u' ');
}

// One search: nome is the test's name, regra turns the typed code and description into a filter,
// and esperado lists the codes expected to remain, separated by spaces.
struct Busca
{
    const char *nome;
    FiltroLista (*regra)(const QString &, const QString &);
    QString codigo;
    QString descricao;
    const char *esperado;
};

void PrintTo(const Busca &busca, std::ostream *os)
{
    *os << busca.nome;
}

class FiltroListaTeste : public ::testing::TestWithParam<Busca>
{
};

TEST_P(FiltroListaTeste, RowsThatPassTheSearch)
{
    const Busca &b = GetParam();
    data::DataSet ds;
    Preenche(ds);
    AplicaFiltro(ds, b.regra(b.codigo, b.descricao));
    EXPECT_EQ(Codigos(ds), QString::fromLatin1(b.esperado));
    // After filtering, the first remaining row is current; recNo counts from 1 and is 0 only for
    // an empty result.
    EXPECT_EQ(ds.recNo(), ds.isEmpty() ? 0 : 1);
}

// A code and a description must both match. For example, code "1000" keeps 10000016 and 10000017,
// and "out" then keeps only 10000017. A description of blanks alone is ignored, so code "2" by
// itself gives 20000018. With FiltroReceitaOrcamentaria, a lone "9" keeps 92000000 (empty
// description) and 93000000 but drops 91000000 (null description). "91" keeps 91000000 despite its
// null description.
const Busca kBuscas[] = {
    {"description_any_case_and_accents", FiltroCodigoDescricao, {}, QStringLiteral("depó"), "10000016 20000018"},
    {"code_and_description", FiltroCodigoDescricao, QStringLiteral("1000"), QStringLiteral("out"), "10000017"},
    {"lone_code_by_prefix", FiltroCodigoDescricao, QStringLiteral("3000000"), {}, "30000001 30000002 30000003"},
    {"nothing_typed", FiltroCodigoDescricao, {}, {},
     "10000016 10000017 20000018 30000001 30000002 30000003 91000000 92000000 93000000"},
    {"blanks_alone_are_no_search", FiltroCodigoDescricao, QStringLiteral("2"), QStringLiteral("   "), "20000018"},
    // Typed characters are text to find, never pattern or quote.
    {"percent_is_literal", FiltroCodigoDescricao, {}, QStringLiteral("10%"), "30000001"},
    {"underscore_is_literal", FiltroCodigoDescricao, {}, QStringLiteral("_"), "30000003"},
    {"quote_is_literal", FiltroCodigoDescricao, {}, QStringLiteral("d'á"), "30000002"},
    {"percent_in_code_is_literal", FiltroCodigoDescricao, QStringLiteral("%"), {}, ""},
    // The deductions: code "9" asks for rows that have a description, even an empty one.
    {"nine_leaves_out_rows_without_description", FiltroReceitaOrcamentaria, QStringLiteral("9"), QStringLiteral(" "),
     "92000000 93000000"},
    {"other_lone_code_by_prefix_only", FiltroReceitaOrcamentaria, QStringLiteral("91"), {}, "91000000"},
    {"nine_with_description", FiltroReceitaOrcamentaria, QStringLiteral("9"), QStringLiteral("dedu"), "93000000"},
};

// Test names come from nome, so each nome must be unique and made only of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Buscas, FiltroListaTeste, ::testing::ValuesIn(kBuscas),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(FiltroSubElemento, OneElementByCodePrefixOrElseByDescription)
{
    data::DataSet ds;
    ds.setFieldDefs({data::FieldDef::text(QStringLiteral("ELEMENTO"), 2), data::FieldDef::text(QStringLiteral("SUB"), 3),
                     data::FieldDef::text(QStringLiteral("DESCRICAO"), 100)});
    ds.loadRows({
        {fb::Value("30"), fb::Value("001"), fb::Value("Combustíveis")},
        {fb::Value("30"), fb::Value("010"), fb::Value("Material de Copa")},
        {fb::Value("30"), fb::Value("099"), fb::Value("Outros")},
        {fb::Value("39"), fb::Value("001"), fb::Value("Combustíveis de Terceiros")},
    });
    // Each row prints as element and sub joined by a dot, for example "30.010", read from columns
    // 0 and 1.
    const auto subs = [&ds] {
        QStringList s;
        for (int r = 0; r < ds.rowCount(); ++r)
            s << ds.value(r, 0).toString() + u'.' + ds.value(r, 1).toString();
        return s.join(u' ');
    };
    // Element "30" alone drops the "39" row.
    AplicaFiltro(ds, FiltroSubElemento(QStringLiteral("30"), {}, {}));
    EXPECT_EQ(subs(), QStringLiteral("30.001 30.010 30.099"));
    // Every sub of element 30 starts with "0", so all three pass the code, and "copa" is not
    // applied.
    AplicaFiltro(ds, FiltroSubElemento(QStringLiteral("30"), QStringLiteral("0"), QStringLiteral("copa")));
    EXPECT_EQ(subs(), QStringLiteral("30.001 30.010 30.099")) << "a code makes the description count for nothing";
    // "01" is a prefix of "010" but not of "001" or "099", so only 30.010 is left.
    AplicaFiltro(ds, FiltroSubElemento(QStringLiteral("30"), QStringLiteral("01"), {}));
    EXPECT_EQ(subs(), QStringLiteral("30.010"));
    // 30.001 comes back although the previous filter hid it; the element still keeps out
    // "Combustíveis de Terceiros" under 39.
    AplicaFiltro(ds, FiltroSubElemento(QStringLiteral("30"), {}, QStringLiteral("COMBUST")));
    EXPECT_EQ(subs(), QStringLiteral("30.001"));
}

} // namespace
