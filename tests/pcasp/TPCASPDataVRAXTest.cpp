// The data access holds the PCASP database open only while one query runs.

#include "pcasp/TPCASP.h"
#include "pcasp/TPCASPDataVRAX.h"

#include "platform/fb/Error.h"

#include <gtest/gtest.h>

using namespace pcasp;

namespace {

// Records what the data access asks of the connection; answers every query
// with `resposta` (no rows unless the test gives some), or fails where told.
class ConexaoFalsa : public IConexaoPCASP
{
public:
    // Logs the call before throwing, so a failed connect still shows in eventos.
    void conecta() override
    {
        eventos << QStringLiteral("conecta");
        if (falhaAoConectar)
            throw fb::Error(QStringLiteral("I/O error during \"open\" operation"));
    }
    // Records the text and parameters before it may throw, so a test can check what was sent even
    // when the query fails.
    fb::Result consulta(const QString &sql, const fb::Params &params) override
    {
        eventos << QStringLiteral("consulta");
        ultimoSql = sql;
        ultimosParams = params;
        if (falhaNaConsulta)
            throw fb::Error(QStringLiteral("Dynamic SQL Error"));
        return resposta;
    }
    void desconecta() override { eventos << QStringLiteral("desconecta"); }

    // Counts by name in the event log, so a test can compare connects with disconnects.
    int conexoes() const { return int(eventos.count(QStringLiteral("conecta"))); }
    int desconexoes() const { return int(eventos.count(QStringLiteral("desconecta"))); }

    QStringList eventos;
    fb::Result resposta;
    QString ultimoSql;
    fb::Params ultimosParams;
    bool falhaAoConectar = false;
    bool falhaNaConsulta = false;
};

// The exact order expected for one query: the connection is opened, used once and closed.
const QStringList umaConsulta{"conecta", "consulta", "desconecta"};

} // namespace

// ExecutaSQL passes the SQL and the named parameter through unchanged and returns the connection's
// rows to the caller.
TEST(TPCASPDataVRAX, ConnectsRunsAndDisconnectsForEachQuery)
{
    ConexaoFalsa conexao;
    conexao.resposta.columns.resize(1);
    conexao.resposta.rows.push_back({QStringLiteral("linha")});
    TPCASPDataVRAX acesso(conexao);
    const fb::Result r = acesso.ExecutaSQL(QStringLiteral("select X from T where uf = :UF"),
                                           fb::Params().set(QStringLiteral("UF"), QStringLiteral("PB")));
    EXPECT_EQ(conexao.eventos, umaConsulta);
    EXPECT_EQ(conexao.ultimoSql, QStringLiteral("select X from T where uf = :UF"));
    EXPECT_EQ(conexao.ultimosParams.byName(QStringLiteral("UF")).toString(), QStringLiteral("PB"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("linha"));
}

// When the query throws, desconecta still runs before the same fb::Error reaches the caller.
TEST(TPCASPDataVRAX, AFailedQueryStillDisconnectsAndReachesTheCaller)
{
    ConexaoFalsa conexao;
    conexao.falhaNaConsulta = true;
    TPCASPDataVRAX acesso(conexao);
    EXPECT_THROW(acesso.ExecutaSQL(QStringLiteral("select"), {}), fb::Error);
    EXPECT_EQ(conexao.eventos, umaConsulta);
}

// When conecta throws, neither the query nor desconecta is called.
TEST(TPCASPDataVRAX, AFailedConnectRunsNothing)
{
    ConexaoFalsa conexao;
    conexao.falhaAoConectar = true;
    TPCASPDataVRAX acesso(conexao);
    EXPECT_THROW(acesso.ExecutaSQL(QStringLiteral("select"), {}), fb::Error);
    EXPECT_EQ(conexao.eventos, QStringList{"conecta"});
}

// Construction makes one query. ContasDespesa, ContasReceita, the first UtilizaPcasp and
// ContaContrapartida each add one more. The second UtilizaPcasp and ContaCorrente add none. That
// gives 5 connects, 5 disconnects and 15 events.
TEST(TPCASPDataVRAX, TheEngineOpensTheDatabaseOncePerQuery)
{
    ConexaoFalsa conexao;
    TPCASP motor(QStringLiteral("PB"), std::make_unique<TPCASPDataVRAX>(conexao), QStringLiteral("2015"));
    EXPECT_EQ(conexao.eventos, umaConsulta);

    motor.ContasDespesa(QStringLiteral("3.3.90.30.01"));
    motor.ContasReceita(QStringLiteral("1.1.1.2.02.00"));
    // Asked for the connections they make, whatever they answer.
    [[maybe_unused]] const bool utiliza = motor.UtilizaPcasp();
    [[maybe_unused]] const bool deNovo = motor.UtilizaPcasp();
    motor.ContaContrapartida(QStringLiteral("2.1.1"));
    [[maybe_unused]] const auto corrente = motor.ContaCorrente(2, QStringLiteral("G"));
    EXPECT_EQ(conexao.conexoes(), 5);
    EXPECT_EQ(conexao.desconexoes(), 5);
    EXPECT_EQ(conexao.eventos.size(), 15);
}
