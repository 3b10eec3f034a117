/*
 * Binds the data set to its connection's current attachment just before each open or statement,
 * and unbinds it when the connection closes.
 */
#include "foundation/ClientDataSet.h"

#include "foundation/SQLConnection.h"
#include "platform/fb/Attachment.h"

namespace foundation {

TClientDataSet::TClientDataSet(TSQLConnection &conexao, QObject *parent)
    : data::DataSet(parent), m_conexao(conexao)
{
    // The attachment dies with the connection's close: never keep a pointer to it.
    QObject::connect(&conexao, &TSQLConnection::closing, this, [this] { setConnection(nullptr); });
}

void TClientDataSet::bind()
{
    setConnection(&m_conexao.attachment());
}

void TClientDataSet::open(fb::Transaction *tx)
{
    bind();
    data::DataSet::open(tx);
}

qint64 TClientDataSet::execSQL(fb::Transaction *tx)
{
    bind();
    // Uses the attachment just bound; the result is the count of rows affected.
    return connection()->execute(commandText(), params(), tx);
}

data::ApplyResult TClientDataSet::applyUpdates(fb::Transaction &tx, const data::ReconcilePolicy &policy)
{
    // An empty policy from the caller falls back to the one given to setReconcilePolicy.
    return data::DataSet::applyUpdates(tx, policy ? policy : m_reconcile);
}

} // namespace foundation
