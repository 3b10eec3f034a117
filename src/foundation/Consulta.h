#pragma once

// A statement and the values bound to its ":NAME" parameters, as a writer or
// a report reads it (and as a benchmark runs it bare).

#include "platform/fb/Params.h"

#include <QString>

namespace foundation {

struct Consulta
{
    QString sql;
    fb::Params parametros;
};

} // namespace foundation
