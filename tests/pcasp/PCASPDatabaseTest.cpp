// The engine over the Firebird data access against a real PCASP database
// built from tests/fixtures/pcasp.

#include "TestDatabase.h"

#include "pcasp/TPCASP.h"
#include "pcasp/TPCASPDataVRAX.h"

#include <gtest/gtest.h>

using namespace pcasp;

namespace {

// Attaches to the test database for each query, as the data module's
// connection does with the installed one.
class ConexaoDeTeste : public IConexaoPCASP
{
public:
    // Holds the TestDatabase by reference, so db must outlive this object. The fixture declares db
    // before conexao, so db is built first and destroyed last.
    explicit ConexaoDeTeste(const TestDatabase &db) : m_db(db) {}

    // Each call opens a fresh attachment, replacing any held one, and counts the connection. The
    // last test checks that count.
    void conecta() override
    {
        m_att = m_db.attach();
        ++conexoes;
    }
    // Uses the attachment that conecta stored, so conecta must run first.
    fb::Result consulta(const QString &sql, const fb::Params &params) override
    {
        return m_att->query(sql, params);
    }
    // Releasing the attachment is what makes conectada() false between queries.
    void desconecta() override { m_att.reset(); }

    bool conectada() const { return m_att != nullptr; }
    int conexoes = 0;

private:
    const TestDatabase &m_db;
    std::unique_ptr<fb::Attachment> m_att;
};

class PCASPDatabase : public testing::Test
{
protected:
    // Builds an engine for a state and year over a new TPCASPDataVRAX on the shared connection.
    // Construction already runs one query, which the last test counts.
    std::unique_ptr<TPCASP> motor(const char *estado, const char *exercicio)
    {
        return std::make_unique<TPCASP>(QString::fromLatin1(estado), std::make_unique<TPCASPDataVRAX>(conexao),
                                        QString::fromLatin1(exercicio));
    }

    TestDatabase db{QStringLiteral("pcasp"), QStringLiteral("TCE_PCASP.FDB")};
    ConexaoDeTeste conexao{db};
};

} // namespace

// The same kinds of cases as the in-memory test, read from the fixture data. PR's first year "999"
// compares as text after "2016", so PR 2016 counts as before its first year.
TEST_F(PCASPDatabase, ChartChoiceFromEstadosPcasp)
{
    const struct { const char *estado, *exercicio, *receita, *despesa, *plano; bool utiliza, padrao; } casos[] = {
        {"PB", "2013", "SP", "SP", "SP", false, true},
        {"PB", "2015", "PB", "PB", "PB", true, false},
        {"PE", "2013", "PE", "SP", "SP", true, true},
        {"RS", "2016", "SP", "SP", "SP", true, true},
        {"PR", "2016", "PR", "PR", "PR", false, false},  // first year "999" sorts after "2016"
        {"SC", "2015", "SC", "SC", "SC", true, false},   // no row
        {"pb", "2015", "pb", "pb", "pb", true, false},   // the code as stored: no row
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.estado) + " " + c.exercicio);
        auto e = motor(c.estado, c.exercicio);
        EXPECT_EQ(e->UF_RECEITA(), QString::fromLatin1(c.receita));
        EXPECT_EQ(e->UF_DESPESA(), QString::fromLatin1(c.despesa));
        EXPECT_EQ(e->UF_PLANO(), QString::fromLatin1(c.plano));
        EXPECT_EQ(e->UtilizaPlanoPadrao(), c.padrao);
        EXPECT_EQ(e->UtilizaPcasp(), c.utiliza);
    }
}

// Each lookup returns the fixture row's accounts and filters, with the placeholder column replaced
// by BALCO where expected. An unknown classification or code gives an all-empty result rather than
// an error.
TEST_F(PCASPDatabase, AccountLookups)
{
    auto pb = motor("PB", "2015");
    EXPECT_EQ(pb->ContasDespesa(QStringLiteral("3.3.90.30.01")),
              (TPCASPDespesaResult{.ContaDebito = "3.3.1.1.1.01.00",
                                   .FiltroDebito = "BALCO LIKE '3.3.1%' OR BALCO = '3.3.2.1.1.01.00'",
                                   .ContaCredito = "2.1.3.1.1.01.00",
                                   .FiltroCredito = "/*conta*/ = '2.1.3'"}));
    EXPECT_EQ(pb->ContasDespesa(QStringLiteral("3.3.90.30.01.05")).ContaDebito, QStringLiteral("3.3.1.1.1.05.00"));
    EXPECT_EQ(pb->ContasDespesa(QStringLiteral("3.1.90.11.01")), TPCASPDespesaResult{});

    EXPECT_EQ(pb->ContasReceita(QStringLiteral("1.1.1.2.02.00.00.00")),
              (TPCASPReceitaResult{.CONTA_BALCO_PATRIM_V = "4.1.1.2.1.01.00",
                                   .CONTA_BALCO_PATRIM_C = "1.1.2.1.1.01.00",
                                   .FILTRO_BALCO_PATRIM_V = "BALCO STARTING '4.1.1.2'",
                                   .FILTRO_BALCO_PATRIM_C = "BALCO STARTING '1.1.2' AND BALCO <> '1.1.2.9'"}));
    EXPECT_EQ(pb->ContasReceita(QStringLiteral("9.9.9.9")), TPCASPReceitaResult{});

    // Before 2014 PB reads the standard tables.
    auto pb2013 = motor("PB", "2013");
    EXPECT_EQ(pb2013->ContasDespesa(QStringLiteral("3.3.90.30.01")).ContaDebito, QStringLiteral("3.3.1.1.1.01.13"));
    EXPECT_EQ(pb2013->ContasReceita(QStringLiteral("1.1.1.2.02.00")).CONTA_BALCO_PATRIM_V,
              QStringLiteral("4.1.1.2.1.01.13"));

    // AL's long revenue code is accepted and cut to AL's length before the lookup.
    auto al = motor("AL", "2015");
    EXPECT_EQ(al->ContasDespesa(QStringLiteral("3.3.90.30.01")).ContaDebito, QStringLiteral("3.3.1.1.1.01.01"));
    EXPECT_EQ(al->ContasReceita(QStringLiteral("1.1.1.2.02.00.00.00.00.00.00.00")).CONTA_BALCO_PATRIM_C,
              QStringLiteral("1.1.2.1.1.01.01"));
}

// The counterpart of a debit account is the account on the row after it, in row-number order,
// within the previous year's event of the chart in use. A credit row, the event's last row, a
// non-class-2 account or an absent account each give empty text.
TEST_F(PCASPDatabase, CounterpartInThePreviousYearsEvent)
{
    auto pb = motor("PB", "2015");
    const struct { const char *conta, *contrapartida; } casos[] = {
        {"2.1.8.9.1.01.00", "2.1.8.9.1.02.00"},
        {"2.3.1.1.1.01.00", "2.3.1.1.1.02.00"},  // rows 9 and 10: in number order
        {"2.2.1.1.1.01.00", ""},
        {"2.9.9.9.9.99.00", ""},                  // last row of the event
        {"1.1.1.1.1.01.00", ""},                  // not a class-2 account
        {"2.7.7.7.7.77.00", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(pb->ContaContrapartida(QString::fromLatin1(c.conta)), QString::fromLatin1(c.contrapartida))
            << c.conta;
    // For 2014 the previous year is 2013, and that year's event holds a different counterpart.
    EXPECT_EQ(motor("PB", "2014")->ContaContrapartida(QStringLiteral("2.1.8.9.1.01.00")),
              QStringLiteral("2.4.4.4.4.44.00"));
    // The event of the chart in use: RS follows the standard chart.
    EXPECT_EQ(motor("RS", "2015")->ContaContrapartida(QStringLiteral("2.1.8.9.1.01.00")),
              QStringLiteral("2.6.6.6.6.66.00"));
    // SC has no row in the fixture, so the result is empty text.
    EXPECT_EQ(motor("SC", "2015")->ContaContrapartida(QStringLiteral("2.1.8.9.1.01.00")), QString());
}

// Construction connects once, and each later call that reads the database connects and disconnects
// again. The count is 4: construction, ContasDespesa, ContaContrapartida and the first
// UtilizaPcasp. The second UtilizaPcasp adds nothing.
TEST_F(PCASPDatabase, TheDatabaseIsOpenOnlyWhileAQueryRuns)
{
    auto pb = motor("PB", "2015");
    EXPECT_EQ(conexao.conexoes, 1);
    EXPECT_FALSE(conexao.conectada());
    pb->ContasDespesa(QStringLiteral("3.3.90.30.01"));
    pb->ContaContrapartida(QStringLiteral("2.1.8.9.1.01.00"));
    pb->UtilizaPcasp();
    pb->UtilizaPcasp();
    EXPECT_EQ(conexao.conexoes, 4);
    EXPECT_FALSE(conexao.conectada());
}
