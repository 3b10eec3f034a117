// The engine against an in-memory PCASP database: the chart choice, the
// account lookups and the queries it runs.

#include "BancoPCASPFalso.h"

#include "pcasp/TPCASP.h"

#include <gtest/gtest.h>

using namespace pcasp;
using namespace pcasp::teste;

namespace {

// The ESTADOS_PCASP columns, in the order each fake row lists its values.
const QStringList colunasEstados{"uf", "UTILIZA_RECEITA_PADRAO", "UTILIZA_DESPESA_PADRAO",
                                 "UTILIZA_PLANO_PADRAO", "exerc_inicial"};

// Builds the engine over the fake database. Construction runs its ESTADOS_PCASP query at once, so
// the tables must be set up first.
std::unique_ptr<TPCASP> motor(BancoPCASPFalso &banco, const char *estado, const char *exercicio)
{
    return std::make_unique<TPCASP>(QString::fromLatin1(estado), std::make_unique<AcessoPCASPFalso>(banco),
                                    QString::fromLatin1(exercicio));
}

} // namespace

// One ESTADOS_PCASP row per case (or none), then what the engine chose.
TEST(TPCASP, ChartChoiceByStateYearAndFlags)
{
    // The default fb::Value is null; the cases use it for a flag or first year the row leaves
    // empty.
    const fb::Value nulo;
    // For example, PB 2015 with flags S, N, S takes revenue and chart from SP and expense from PB.
    // 2015 is past the first year 2014, so PCASP applies, and UtilizaPlanoPadrao follows the chart
    // flag.
    const struct Caso {
        const char *estado, *exercicio;
        bool temLinha;
        fb::Value receita, despesa, plano, inicial;
        const char *ufReceita, *ufDespesa, *ufPlano;
        bool utilizaPcasp, planoPadrao;
    } casos[] = {
        // Before 2014 PB, RR and PI use the standard set whatever the flags say.
        {"PB", "2013", true, "N", "N", "N", "2014", "SP", "SP", "SP", false, true},
        {"PB", "2013", true, "S", "S", "S", "2014", "SP", "SP", "SP", false, true},
        {"PB", "2014", true, "N", "N", "N", "2014", "PB", "PB", "PB", true, false},
        {"PB", "2015", true, "S", "N", "S", "2014", "SP", "PB", "SP", true, true},
        {"PB", "2015", true, "N", "S", "N", "2014", "PB", "SP", "PB", true, false},
        {"PB", "2016", true, "N", "N", "S", "2014", "PB", "PB", "SP", true, true},
        {"RR", "2013", true, "N", "N", "N", "2013", "SP", "SP", "SP", true, true},
        {"PI", "2014", true, "N", "N", "N", "2014", "PI", "PI", "PI", true, false},
        // PE: only its chart follows the year rule.
        {"PE", "2013", true, "N", "S", "N", "2013", "PE", "SP", "SP", true, true},
        {"PE", "2015", true, "N", "S", "N", "2013", "PE", "SP", "PE", true, false},
        // Other states follow the flags in any year.
        {"RS", "2013", true, "S", "S", "S", "2015", "SP", "SP", "SP", false, true},
        {"RS", "2015", true, "S", "S", "S", "2015", "SP", "SP", "SP", true, true},
        // Only exactly "S" names the standard set.
        {"MT", "2015", true, "s", "S ", nulo, nulo, "MT", "MT", "MT", true, false},
        // No row: the own state, and the PCASP applies.
        {"SC", "2013", false, nulo, nulo, nulo, nulo, "SC", "SC", "SC", true, false},
        {"SC", "2015", false, nulo, nulo, nulo, nulo, "SC", "SC", "SC", true, false},
        // The code is used as stored: "pb" is not PB, so neither its row nor its year rule.
        {"pb", "2013", false, nulo, nulo, nulo, nulo, "pb", "pb", "pb", true, false},
        // The first year is compared as text: "999" comes after "2016".
        {"PR", "2016", true, "N", "N", "N", "999", "PR", "PR", "PR", false, false},
    };
    // Each case gets a new fake database, so no case can find another case's row. When present,
    // the row holds the state, the three flags and the first year.
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.estado) + " " + c.exercicio);
        BancoPCASPFalso banco;
        std::vector<fb::Row> linhas;
        if (c.temLinha)
            linhas.push_back({c.estado, c.receita, c.despesa, c.plano, c.inicial});
        banco.tabela("ESTADOS_PCASP", colunasEstados, linhas);

        auto e = motor(banco, c.estado, c.exercicio);
        EXPECT_EQ(e->UF_RECEITA(), QString::fromLatin1(c.ufReceita));
        EXPECT_EQ(e->UF_DESPESA(), QString::fromLatin1(c.ufDespesa));
        EXPECT_EQ(e->UF_PLANO(), QString::fromLatin1(c.ufPlano));
        EXPECT_EQ(e->UtilizaPlanoPadrao(), c.planoPadrao);
        EXPECT_EQ(e->UtilizaPcasp(), c.utilizaPcasp);
    }
}

// Construction sends exactly one query, binding only UF to the state's code.
TEST(TPCASP, ConstructionRunsOneQueryWithTheStateBound)
{
    BancoPCASPFalso banco;
    banco.tabela("ESTADOS_PCASP", colunasEstados, {{"PB", "N", "N", "N", "2014"}});
    auto e = motor(banco, "PB", "2015");

    ASSERT_EQ(banco.consultas.size(), 1u);
    EXPECT_EQ(banco.ultimosValores(), QStringList{"UF=PB"});

    // Constants and layouts need no database.
    e->QuantidadeNiveis();
    e->DigitosSubElemento(QStringLiteral("AL"));
    [[maybe_unused]] const auto corrente = e->ContaCorrente(2, QStringLiteral("G"));
    EXPECT_EQ(banco.consultas.size(), 1u);
}

// UtilizaPcaspEstendido is true only when the state uses PCASP that year and has an extended
// chart. PR 2013 is before its first year 2014, so it is false. "pr" matches no row, so PCASP
// applies but not the extended chart. Each case makes two queries: construction, plus one query
// shared by both calls.
TEST(TPCASP, UtilizaPcaspIsAskedOnceAndExtendedNeedsAnExtendedState)
{
    const struct { const char *estado, *exercicio; bool utiliza, estendido; } casos[] = {
        {"PB", "2015", true, false}, {"PR", "2015", true, true},  {"PR", "2013", false, false},
        {"AL", "2014", true, true},  {"pr", "2015", true, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.estado) + " " + c.exercicio);
        BancoPCASPFalso banco;
        banco.tabela("ESTADOS_PCASP", colunasEstados,
                     {{"PB", "N", "N", "N", "2014"}, {"PR", "N", "N", "N", "2014"}, {"AL", "N", "N", "N", "2014"}});
        auto e = motor(banco, c.estado, c.exercicio);
        EXPECT_EQ(e->UtilizaPcaspEstendido(), c.estendido);
        EXPECT_EQ(e->UtilizaPcasp(), c.utiliza);
        EXPECT_EQ(banco.consultas.size(), 2u);
    }
}

// An empty ESTADOS_PCASP table is enough here, since levels and digits depend only on the codes.
TEST(TPCASP, LevelsAndSubItemDigitsComeFromTheState)
{
    BancoPCASPFalso banco;
    banco.tabela("ESTADOS_PCASP", colunasEstados, {});
    EXPECT_EQ(motor(banco, "RS", "2015")->QuantidadeNiveis(), 10);
    EXPECT_EQ(motor(banco, "rs", "2015")->QuantidadeNiveis(), 7);
    auto pb = motor(banco, "PB", "2015");
    EXPECT_EQ(pb->QuantidadeNiveis(), 7);
    // The argument counts, not the engine's state.
    EXPECT_EQ(pb->DigitosSubElemento(QStringLiteral("TO")), 8);
    EXPECT_EQ(pb->DigitosSubElemento(QStringLiteral("ro")), 6);
    EXPECT_EQ(pb->DigitosSubElemento(QStringLiteral("MT")), 4);
    EXPECT_EQ(pb->DigitosSubElemento(QStringLiteral("PB")), 2);
    EXPECT_EQ(pb->DigitosSubElemento(QStringLiteral("XX")), 2);
}

namespace {

void tabelasDeContas(BancoPCASPFalso &banco)
{
    banco.tabela("ESTADOS_PCASP", colunasEstados,
                 {{"PB", "N", "N", "N", "2014"}, {"AL", "S", "S", "N", "2014"}});
    banco.tabela("TABCATEC",
                 {"CATEC", "uf", "ano", "EMPENHO_DEBITO", "EMPENHO_CREDITO", "CONTA_VARIACAO", "CONTA_COMPETEN"},
                 {{"3390300100", "PB", "2015", "/*CONTA*/ LIKE '3%' OR /*CONTA*/ = '3.3.1'", "/*conta*/ = '2'",
                   "3.3.1.1.1.01.00", "2.1.3.1.1.01.00"},
                  {"3390300105", "PB", "2015", "/*CONTA*/='3.9'", "", "3.9.1", "2.1.9"},
                  {"3390300100", "PB", "2014", "antigo", "antigo", "antigo", "antigo"},
                  {"3390300100000000", "SP", "2015", "/*CONTA*/='3.2'", "/*CONTA*/='2.2'", "3.2.1", "2.2.1"}});
    banco.tabela("tabreceita",
                 {"codre", "uf", "ano", "FILTRO_VARIACAO", "FILTRO_COMPETEN", "CONTA_VARIACAO", "CONTA_COMPETEN"},
                 {{"11120200", "PB", "2015", "/*CONTA*/ STARTING '4'", "/*CONTA*/ STARTING '1' AND /*CONTA*/ <> '1.9'",
                   "4.1.1.2.1.01.00", "1.1.2.1.1.01.00"},
                  {"1112020000000000", "SP", "2015", "/*CONTA*/ STARTING '5'", "", "5.1", "1.5"}});
}

} // namespace

// ContasDespesa builds the classification's key for the engine's state and binds CATEC, UF and
// ANO. The 2014 row with the same key is not returned for 2015.
TEST(TPCASP, ExpenseAccountsOfAClassification)
{
    BancoPCASPFalso banco;
    tabelasDeContas(banco);
    auto pb = motor(banco, "PB", "2015");

    EXPECT_EQ(pb->ContasDespesa(QStringLiteral("3.3.90.30.01")),
              (TPCASPDespesaResult{.ContaDebito = "3.3.1.1.1.01.00",
                                   .FiltroDebito = "BALCO LIKE '3%' OR BALCO = '3.3.1'",
                                   .ContaCredito = "2.1.3.1.1.01.00",
                                   .FiltroCredito = "/*conta*/ = '2'"}));
    EXPECT_EQ(banco.ultimosValores(), QStringList({"CATEC=3390300100", "UF=PB", "ANO=2015"}));

    // The sub-item makes the key end in "05" instead of "00", which selects the second row. Its
    // empty credit filter stays empty.
    EXPECT_EQ(pb->ContasDespesa(QStringLiteral("3.3.90.30.01.05")),
              (TPCASPDespesaResult{"3.9.1", "BALCO='3.9'", "2.1.9", ""}));
    // No matching row gives a default-constructed result, not an error.
    EXPECT_EQ(pb->ContasDespesa(QStringLiteral("3.1.90.11.01")), TPCASPDespesaResult{});

    // AL reads the standard expense table, with the zero text of its own state.
    auto al = motor(banco, "AL", "2015");
    // AL's key carries its eight zeros, 16 characters in all, and UF is bound to SP, so the SP row
    // with that long key is found.
    EXPECT_EQ(al->ContasDespesa(QStringLiteral("3.3.90.30.01")),
              (TPCASPDespesaResult{"3.2.1", "BALCO='3.2'", "2.2.1", "BALCO='2.2'"}));
    EXPECT_EQ(banco.ultimosValores(), QStringList({"CATEC=3390300100000000", "UF=SP", "ANO=2015"}));
}

// A blank classification throws before any query, so only the construction query is counted.
TEST(TPCASP, AnEmptyClassificationFailsBeforeAnyQuery)
{
    BancoPCASPFalso banco;
    tabelasDeContas(banco);
    auto pb = motor(banco, "PB", "2015");
    EXPECT_THROW(pb->ContasDespesa(QString()), ErroPCASP);
    EXPECT_THROW(pb->ContasDespesa(QStringLiteral("  ")), ErroPCASP);
    EXPECT_EQ(banco.consultas.size(), 1u);
}

// ContasReceita cuts the code to the revenue length of the engine's state: eight parts for PB
// become the 8 digits "11120200".
TEST(TPCASP, RevenueAccountsOfACode)
{
    BancoPCASPFalso banco;
    tabelasDeContas(banco);
    auto pb = motor(banco, "PB", "2015");

    EXPECT_EQ(pb->ContasReceita(QStringLiteral("1.1.1.2.02.00.00.00")),
              (TPCASPReceitaResult{.CONTA_BALCO_PATRIM_V = "4.1.1.2.1.01.00",
                                   .CONTA_BALCO_PATRIM_C = "1.1.2.1.1.01.00",
                                   .FILTRO_BALCO_PATRIM_V = "BALCO STARTING '4'",
                                   .FILTRO_BALCO_PATRIM_C = "BALCO STARTING '1' AND BALCO <> '1.9'"}));
    EXPECT_EQ(banco.ultimosValores(), QStringList({"CODRE=11120200", "UF=PB", "ANO=2015"}));

    // An unknown code still runs the query, with the short key "9999", and returns an empty
    // result.
    EXPECT_EQ(pb->ContasReceita(QStringLiteral("9.9.9.9")), TPCASPReceitaResult{});
    EXPECT_EQ(banco.ultimosValores(), QStringList({"CODRE=9999", "UF=PB", "ANO=2015"}));

    auto al = motor(banco, "AL", "2015");
    // The positional values follow the field order named in the first check. AL keeps 16 digits
    // and queries the SP row.
    EXPECT_EQ(al->ContasReceita(QStringLiteral("1.1.1.2.02.00.00.00.00.00.00.00")),
              (TPCASPReceitaResult{"5.1", "1.5", "BALCO STARTING '5'", ""}));
    EXPECT_EQ(banco.ultimosValores(), QStringList({"CODRE=1112020000000000", "UF=SP", "ANO=2015"}));
}

// Within an event, the counterpart of a D row is the CONTA of the row that follows it in GRUPO
// order. The query binds ANO to the year before the engine's (2014 for 2015) and UF to the state.
TEST(TPCASP, CounterpartIsTheRowAfterTheDebitRow)
{
    BancoPCASPFalso banco;
    banco.tabela("ESTADOS_PCASP", colunasEstados, {{"PB", "N", "N", "N", "2014"}});
    banco.tabela("GRUPO", {"GRUPO", "CONTA", "D_C", "EVENTO", "ANO", "UF"},
                 {{1, "2.1.1", "D", "8.13-22", "2014", "PB"},
                  {2, "2.1.2", "C", "8.13-22", "2014", "PB"},
                  {3, "2.2.1", "C", "8.13-22", "2014", "PB"},
                  {4, "2.3.1", "D", "8.13-22", "2014", "PB"},
                  {5, "2.3.2", "C", "8.13-22", "2014", "PB"},
                  {6, "2.9.9", "D", "8.13-22", "2014", "PB"},
                  {1, "2.5.5", "D", "8.13-22", "2013", "PB"},
                  {2, "2.5.6", "C", "8.13-22", "2013", "PB"}});
    auto pb = motor(banco, "PB", "2015");

    const struct { const char *conta, *contrapartida; } casos[] = {
        {"2.1.1", "2.1.2"}, {"2.3.1", "2.3.2"},
        {"2.1.2", ""},      // not a debit row
        {"2.9.9", ""},      // a debit row with nothing after it has no counterpart
        {"2.8.8", ""},      // not in the event
        {"2.1.1 ", ""},     // compared exactly
        {"2.5.5", ""},      // another year
    };
    for (const auto &c : casos)
        EXPECT_EQ(pb->ContaContrapartida(QString::fromLatin1(c.conta)), QString::fromLatin1(c.contrapartida))
            << c.conta;
    EXPECT_EQ(banco.ultimosValores(), QStringList({"ANO=2014", "UF=PB"}));
}

// The year is converted to a number only where a rule needs it. PB's year rule runs at
// construction and throws an ErroPCASP quoting the text. SC has no rule, so it starts normally and
// fails only in ContaContrapartida, before that query runs.
TEST(TPCASP, AYearThatIsNotANumberIsAClearErrorWhereItIsUsed)
{
    BancoPCASPFalso banco;
    banco.tabela("ESTADOS_PCASP", colunasEstados, {});
    banco.tabela("GRUPO", {"GRUPO", "CONTA", "D_C", "EVENTO", "ANO", "UF"}, {});
    try {
        // Construction itself must throw; the ADD_FAILURE is reached only if it does not.
        motor(banco, "PB", "20x5");
        ADD_FAILURE() << "no error";
    } catch (const ErroPCASP &e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("\"20x5\""))) << e.what();
    }
    // States without a year rule never convert it at start-up...
    auto sc = motor(banco, "SC", "20x5");
    EXPECT_EQ(sc->UF_PLANO(), QStringLiteral("SC"));
    // ...but the counterpart needs the previous year.
    const auto antes = banco.consultas.size();
    EXPECT_THROW(sc->ContaContrapartida(QStringLiteral("2.1.1")), ErroPCASP);
    EXPECT_EQ(banco.consultas.size(), antes);
}

// With no tables, the construction query fails and the error reaches the caller as fb::Error, not
// as ErroPCASP.
TEST(TPCASP, DatabaseErrorsReachTheCaller)
{
    BancoPCASPFalso banco;  // no tables: every query fails
    EXPECT_THROW(motor(banco, "PB", "2015"), fb::Error);
}
