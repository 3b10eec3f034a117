#include "Snapshot.h"

#include "Attachment.h"

namespace fb {

Snapshot::Snapshot(Attachment &attachment)
    : m_tx(attachment, TransactionOptions{.isolation = Isolation::Snapshot, .readOnly = true})
{
}

// The statements are freed before the transaction ends.
Snapshot::~Snapshot() { m_statements.clear(); }

Result Snapshot::query(const QString &sql, const Params &params)
{
    return statement(sql, StatementOptions{.namedParameters = !params.named().empty()}).execute(params, &m_tx);
}

Statement &Snapshot::statement(const QString &sql, const StatementOptions &options)
{
    std::shared_ptr<Statement> &prepared = m_statements[{sql, options.namedParameters}];
    if (!prepared)
        prepared = std::make_shared<Statement>(m_tx, sql, options);
    return *prepared;
}

void Snapshot::end()
{
    m_statements.clear();
    m_tx.commit();
}

} // namespace fb
