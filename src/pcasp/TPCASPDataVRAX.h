#pragma once

#include "IConexaoPCASP.h"
#include "uIPCASP.h"

namespace pcasp {

// The engine's queries on the PCASP database of the installation. The database
// is connected for each query and disconnected after it, so it is held open only
// while the engine reads.
class TPCASPDataVRAX : public IPCASPDataAccess
{
public:
    // The connection belongs to the data module, which outlives the engine.
    explicit TPCASPDataVRAX(IConexaoPCASP &conexao) : m_conexao(conexao) {}

    fb::Result ExecutaSQL(const QString &sql, const fb::Params &params) override;

private:
    IConexaoPCASP &m_conexao;
};

} // namespace pcasp
