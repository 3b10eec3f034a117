#pragma once

// The PCASP database connection as the engine's data access uses it. The data
// module provides it: connecting runs its before-connect step (driver check,
// configuration, database test), which may end the program when the PCASP
// database cannot be found.

#include "platform/fb/Params.h"
#include "platform/fb/Result.h"

#include <QString>

namespace pcasp {

class IConexaoPCASP
{
public:
    virtual ~IConexaoPCASP() = default;

    virtual void conecta() = 0;
    // One SELECT with its values bound, fetched whole. Only while connected.
    virtual fb::Result consulta(const QString &sql, const fb::Params &params) = 0;
    virtual void desconecta() = 0;
};

} // namespace pcasp
