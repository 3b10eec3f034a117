#pragma once

#include "Owned.h"

namespace Firebird { class ITransaction; }

namespace fb {

class Attachment;

enum class Isolation { ReadCommitted, Snapshot, SnapshotTableStability };

struct TransactionOptions
{
    Isolation isolation = Isolation::ReadCommitted;
    bool recordVersion = true; // read committed: read the last committed version
    bool wait = true;          // wait for locks instead of failing at once
    int lockTimeout = -1;      // seconds when waiting; -1 waits for ever
    bool readOnly = false;
};

// A transaction that rolls back when destroyed while still active. A move
// hands the transaction over: the moved-from object is left with none and
// does nothing when destroyed.
class Transaction
{
public:
    explicit Transaction(Attachment &attachment, const TransactionOptions &options = {});
    ~Transaction();

    Transaction(Transaction &&other) noexcept;
    // Rolls back the transaction held so far when it is still active.
    Transaction &operator=(Transaction &&other) noexcept;
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();
    [[nodiscard]] bool isActive() const { return m_tra != nullptr; }

    // Throws Error on a moved-from transaction.
    Attachment &attachment() const;
    Firebird::ITransaction *handle() const;

private:
    // Rolls back when still active and lets go of the attachment.
    void abandon() noexcept;

    Attachment *m_attachment; // null once moved from
    detail::Owned<Firebird::ITransaction> m_tra;
};

} // namespace fb
