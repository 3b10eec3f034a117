#pragma once

#include "platform/data/DataSet.h"

namespace foundation {

class TSQLConnection;

// A data set that reads through a connection of ours: opening (or running a
// statement) connects the connection when a window has closed it, and the
// data set always uses the attachment of the moment. Its reconcile rule, when
// set, settles the rows that fail to be written back.
class TClientDataSet : public data::DataSet
{
public:
    explicit TClientDataSet(TSQLConnection &conexao, QObject *parent = nullptr);

    TSQLConnection &conexao() const { return m_conexao; }

    using data::DataSet::open;
    // Runs the command text on the connection (reconnecting it when closed).
    void open(fb::Transaction *tx = nullptr);
    // Runs the command text as a statement without result; gives the rows affected.
    qint64 execSQL(fb::Transaction *tx = nullptr);

    void setReconcilePolicy(data::ReconcilePolicy policy) { m_reconcile = std::move(policy); }
    // As DataSet::applyUpdates; without a policy of the caller's, the data set's own.
    data::ApplyResult applyUpdates(fb::Transaction &tx, const data::ReconcilePolicy &policy = {});

private:
    void bind();

    TSQLConnection &m_conexao;
    data::ReconcilePolicy m_reconcile;
};

} // namespace foundation
