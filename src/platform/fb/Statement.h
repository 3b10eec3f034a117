#pragma once

#include "Params.h"
#include "Result.h"

#include <QString>

#include <functional>
#include <memory>

namespace fb {

class Attachment;
class Transaction;

struct StatementOptions
{
    // Map ":NAME" parameters to positions. Off for PSQL bodies, whose
    // ":variable" references are not parameters.
    bool namedParameters = true;
};

// A prepared statement: prepare once, execute many times.
class Statement
{
public:
    Statement(Attachment &attachment, const QString &sql, const StatementOptions &options = {});
    // Prepares inside `tx`, already open, instead of a transaction of its own.
    Statement(Transaction &tx, const QString &sql, const StatementOptions &options = {});
    ~Statement();

    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Runs the statement and fetches its whole result. Without a transaction it
    // runs in its own, committed on success and rolled back on failure.
    Result execute(const Params &params = {}, Transaction *tx = nullptr);
    // Runs a select in `tx` and hands each row to `take` as it is fetched,
    // holding none of them: for a reader that keeps the rows its own way.
    void fetch(const Params &params, Transaction &tx, const std::function<void(const Row &)> &take);

    const std::vector<Column> &inputs() const;
    const std::vector<Column> &outputs() const;
    // The names of the ":NAME" parameters in order of position (empty for "?").
    const std::vector<QString> &parameterNames() const;
    bool isDdl() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace fb
