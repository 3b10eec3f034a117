#pragma once

// The search of a pick list as conditions on its rows. What the user types is
// matched literally (a quote, "%" or "_" is just a character to look for) and
// never becomes part of a filter expression. A null value never matches a
// condition, an empty text does: a row without a DESCRICAO attribute is left
// out by any description condition, even an empty one.

#include "platform/data/DataSet.h"

#include <optional>

namespace relations {

struct FiltroLista
{
    std::optional<QString> elemento;        // ELEMENTO equal to it
    QString campoCodigo = QStringLiteral("CODIGO");
    std::optional<QString> inicioCodigo;    // campoCodigo starts with it
    std::optional<QString> trechoDescricao; // DESCRICAO holds it, without regard to case

    [[nodiscard]] bool Vazio() const { return !elemento && !inicioCodigo && !trechoDescricao; }
    data::FilterPredicate Predicado() const;
};

// Filters the data set (all rows when the filter is empty); the first row
// that passes becomes current.
void AplicaFiltro(data::DataSet &dados, const FiltroLista &filtro);

// The search of the general tables and of the budget revenue table: code and
// description when a description is typed, the description alone without a
// code, a lone code by its prefix, all rows when both boxes are empty.
FiltroLista FiltroCodigoDescricao(const QString &codigo, const QString &descricao);
// As above, except that the code "9" with a blank description (the revenue
// deductions) also asks for a description, so rows without one are left out.
FiltroLista FiltroReceitaOrcamentaria(const QString &codigo, const QString &descricao);
// The sub-elements of one element: by the SUB prefix when a code is typed
// (the description is then ignored), else by the description.
FiltroLista FiltroSubElemento(const QString &elemento, const QString &codigo, const QString &descricao);

} // namespace relations
