/*
 * Libera saves the two lock columns of cadcli and sets to null those found filled; Restaura writes
 * the saved values back. Both run in the caller's transaction, and Restaura relies on Libera
 * having run first on the same object.
 */
#include "relations/TravasContabeis.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Columns.h"
#include "platform/fb/Transaction.h"

namespace relations {

namespace {

// A null or blank value counts as unset, so it is neither cleared nor restored.
bool Definida(const fb::Value &data)
{
    return !data.isNull() && !data.toString().trimmed().isEmpty();
}

} // namespace

void TravasContabeis::Libera(fb::Transaction &tx)
{
    fb::Attachment &conexao = tx.attachment();
    const fb::Result r = conexao.query(QStringLiteral("select trava, travadiario from cadcli"), {}, &tx);
    enum class C { TRAVA, TRAVADIARIO };
    const fb::Columns<C, 2> colunas(r, {"TRAVA", "TRAVADIARIO"});
    // With no cadcli row, both values stay null and no update runs.
    m_trava = r.rows.empty() ? fb::Value() : colunas.of(r.rows.front(), C::TRAVA);
    m_travaDiario = r.rows.empty() ? fb::Value() : colunas.of(r.rows.front(), C::TRAVADIARIO);
    if (Definida(m_trava))
        conexao.execute(QStringLiteral("update cadcli set trava = null"), {}, &tx);
    if (Definida(m_travaDiario))
        conexao.execute(QStringLiteral("update cadcli set travadiario = null"), {}, &tx);
}

void TravasContabeis::Restaura(fb::Transaction &tx)
{
    fb::Attachment &conexao = tx.attachment();
    if (Definida(m_trava))
        conexao.execute(QStringLiteral("update cadcli set trava = ?"), {m_trava}, &tx);
    if (Definida(m_travaDiario))
        conexao.execute(QStringLiteral("update cadcli set travadiario = ?"), {m_travaDiario}, &tx);
}

} // namespace relations
