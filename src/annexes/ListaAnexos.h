#pragma once

// The eight annexes of the chooser's list, in the court's order, with the
// report each row runs. A row without a report stays disabled.

#include "annexes/RelatorioAnexo.h"

#include <memory>
#include <vector>

namespace annexes {

using CriaAnexo = std::unique_ptr<Anexo> (*)(const EscolhaAnexo &escolha);

struct LinhaAnexo
{
    QString anexo;           // "ANEXO I"
    QString demonstrativo;   // what it shows
    bool precisaMes;         // reads the reference month, not only the period
    CriaAnexo cria;          // null: not available yet
};

const std::vector<LinhaAnexo> &ListaAnexos();

} // namespace annexes
