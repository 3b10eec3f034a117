#include "TPCASPDataVRAX.h"

namespace pcasp {

fb::Result TPCASPDataVRAX::ExecutaSQL(const QString &sql, const fb::Params &params)
{
    m_conexao.conecta();
    fb::Result resultado;
    try {
        resultado = m_conexao.consulta(sql, params);
    } catch (...) {
        // The query's own error is the one to report; a failing disconnect
        // after it would only hide it.
        try {
            m_conexao.desconecta();
        } catch (...) {
        }
        throw;
    }
    m_conexao.desconecta();
    return resultado;
}

} // namespace pcasp
