#include "FiltroLista.h"

namespace relations {

namespace {

const QString kElemento = QStringLiteral("ELEMENTO");
const QString kDescricao = QStringLiteral("DESCRICAO");

} // namespace

// Fields are looked up by name at every row, so a predicate never reads a
// column of a table loaded after it was made.
data::FilterPredicate FiltroLista::Predicado() const
{
    return [f = *this](const data::RowRef &linha) {
        if (f.elemento) {
            const fb::Value &v = linha.value(kElemento);
            if (v.isNull() || v.toString() != *f.elemento)
                return false;
        }
        if (f.inicioCodigo) {
            const fb::Value &v = linha.value(f.campoCodigo);
            if (v.isNull() || !v.toString().startsWith(*f.inicioCodigo))
                return false;
        }
        if (f.trechoDescricao) {
            const fb::Value &v = linha.value(kDescricao);
            if (v.isNull() || !v.toString().contains(*f.trechoDescricao, Qt::CaseInsensitive))
                return false;
        }
        return true;
    };
}

void AplicaFiltro(data::DataSet &dados, const FiltroLista &filtro)
{
    if (filtro.Vazio()) {
        dados.setFiltered(false);
    } else {
        dados.setFilter(filtro.Predicado());
        dados.setFiltered(true);
    }
    if (dados.active())
        dados.first();
}

namespace {

// Blanks alone in the description box are no search; anything else is looked
// for as typed.
bool TemDescricao(const QString &descricao)
{
    return !descricao.trimmed().isEmpty();
}

} // namespace

FiltroLista FiltroCodigoDescricao(const QString &codigo, const QString &descricao)
{
    FiltroLista f;
    if (!codigo.isEmpty())
        f.inicioCodigo = codigo;
    if (TemDescricao(descricao))
        f.trechoDescricao = descricao;
    return f;
}

FiltroLista FiltroReceitaOrcamentaria(const QString &codigo, const QString &descricao)
{
    FiltroLista f = FiltroCodigoDescricao(codigo, descricao);
    if (codigo == QLatin1String("9") && !TemDescricao(descricao))
        f.trechoDescricao = QString(); // any description, even an empty one
    return f;
}

FiltroLista FiltroSubElemento(const QString &elemento, const QString &codigo, const QString &descricao)
{
    FiltroLista f;
    f.elemento = elemento;
    f.campoCodigo = QStringLiteral("SUB");
    if (!codigo.isEmpty())
        f.inicioCodigo = codigo;
    else if (TemDescricao(descricao))
        f.trechoDescricao = descricao;
    return f;
}

} // namespace relations
