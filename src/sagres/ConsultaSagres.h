#pragma once

// A writer's main query and the values bound to its ":NAME" parameters. Each
// writer gives its own through a function (ConsultaEmpenhos, ConsultaDotacao,
// ...), so the benchmarks fetch exactly what the writer reads.

#include "platform/fb/Value.h"

#include <QString>

#include <utility>
#include <vector>

namespace sagres {

using ParametrosConsulta = std::vector<std::pair<QString, fb::Value>>;

struct ConsultaSagres
{
    QString sql;
    ParametrosConsulta parametros;
};

} // namespace sagres
