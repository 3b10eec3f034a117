#pragma once

// The columns of a writer's query at the row the cursor is on, found by name
// once per file (fb::Columns) and then read by an enumerator, row after row:
//
//   enum class CD { UNIDADE, FUNCAO, DOTAC };
//   constexpr std::array<const char *, 3> kColunas = {"UNIDADE", "FUNCAO", "DOTAC"};
//   PorLinha<CD>(arquivo, consulta, kColunas, [&](const ColunasLinha<CD, 3> &c) {
//       ... c.texto(CD::FUNCAO) ... c.valor(CD::DOTAC) ...
//   });

#include "sagres/ArquivoSagres.h"
#include "sagres/ContextoExecucao.h"

#include "foundation/Consulta.h"

#include "platform/data/DataSet.h"
#include "platform/fb/Columns.h"

#include <QString>

#include <array>
#include <cstddef>
#include <optional>

namespace sagres {

template <typename Coluna, std::size_t N>
class ColunasLinha
{
public:
    ColunasLinha(data::DataSet &ds, const std::array<const char *, N> &nomes)
        : m_ds(ds), m_colunas(nomes, [&ds](const QString &nome) { return ds.fieldIndex(nome); })
    {
    }
    const fb::Value &valor(Coluna c) const { return m_ds.field(m_colunas[c]).value(); }
    QString texto(Coluna c) const { return valor(c).toString(); }

private:
    data::DataSet &m_ds;
    fb::Columns<Coluna, N> m_colunas;
};

// ArquivoSagres::porLinha over the query, with its columns found on the
// first row; `linha` gets them at every row. Gives the number of rows.
template <typename Coluna, std::size_t N, typename Linha>
int PorLinha(ArquivoSagres &arquivo, const foundation::Consulta &consulta, const std::array<const char *, N> &nomes,
             Linha linha)
{
    std::optional<ColunasLinha<Coluna, N>> colunas;
    return arquivo.porLinha(consulta.sql, [&](data::DataSet &ds) {
        if (!colunas)
            colunas.emplace(ds, nomes);
        linha(*colunas);
    }, consulta.parametros);
}

} // namespace sagres
