/*
 * Runs every statement of a job in one read-only snapshot transaction and keeps each prepared
 * statement for reuse. The cache key is the statement's text together with whether it maps named
 * parameters. query, table and fetch all go through statement(), so a text that is run again is
 * prepared only once per snapshot.
 */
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
    // Named mapping is turned on only when named values are given, so a positional call leaves any
    // ":" in the text alone.
    return statement(sql, StatementOptions{.namedParameters = !params.named().empty()}).execute(params, &m_tx);
}

Table Snapshot::table(const QString &sql, const Params &params)
{
    Statement &s = statement(sql, StatementOptions{.namedParameters = !params.named().empty()});
    Table table(s.outputs());
    s.fetch(params, m_tx, [&table](const Row &row) { table.append(row); });
    return table;
}

void Snapshot::fetch(const QString &sql, const Params &params, const std::function<void(const Row &)> &take)
{
    statement(sql, StatementOptions{.namedParameters = !params.named().empty()}).fetch(params, m_tx, take);
}

Statement &Snapshot::statement(const QString &sql, const StatementOptions &options)
{
    // The flag is part of the key because the same text prepares to a different statement once
    // ":NAME" is mapped to "?".
    std::shared_ptr<Statement> &prepared = m_statements[{sql, options.namedParameters}];
    if (!prepared)
        prepared = std::make_shared<Statement>(m_tx, sql, options);
    return *prepared;
}

void Snapshot::end()
{
    // Cleared before the commit so that no statement outlives the transaction it was prepared in.
    m_statements.clear();
    m_tx.commit();
}

} // namespace fb
