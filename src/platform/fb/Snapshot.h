#pragma once

#include "Params.h"
#include "Result.h"
#include "Statement.h"
#include "Table.h"
#include "Transaction.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

namespace fb {

class Attachment;

// One picture of the database for a job that reads many statements for one
// result (an export run, a report): a read-only snapshot transaction, opened
// once, in which every statement of the job runs, each prepared once however
// many times it runs. What others commit meanwhile is not seen, so the parts
// of the result agree with each other. Rolled back when destroyed while still
// open, so no path out of the job leaves it open.
class Snapshot
{
public:
    explicit Snapshot(Attachment &attachment);
    ~Snapshot();

    Snapshot(const Snapshot &) = delete;
    Snapshot &operator=(const Snapshot &) = delete;

    // Runs a statement in the snapshot and fetches its whole result, as
    // Attachment::query does (":NAME" mapped when `params` has named values).
    Result query(const QString &sql, const Params &params = {});
    // The same held column by column (a large result kept for long), each
    // row stored as it is fetched.
    Table table(const QString &sql, const Params &params = {});
    // Hands each row of a select to `take` as it is fetched, holding none.
    void fetch(const QString &sql, const Params &params, const std::function<void(const Row &)> &take);
    // The statement of `sql`, prepared in the snapshot at its first use.
    Statement &statement(const QString &sql, const StatementOptions &options = {});

    // Frees the statements prepared so far: the next use of each prepares it
    // again, in the same snapshot.
    void clearStatements() { m_statements.clear(); }

    // Ends the snapshot; further use throws.
    void end();
    [[nodiscard]] bool isOpen() const { return m_tx.isActive(); }

    Transaction &transaction() { return m_tx; }
    Attachment &attachment() const { return m_tx.attachment(); }

private:
    Transaction m_tx;
    QHash<std::pair<QString, bool>, std::shared_ptr<Statement>> m_statements;
};

} // namespace fb
