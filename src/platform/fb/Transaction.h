#pragma once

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

// A transaction that rolls back when destroyed while still active.
class Transaction
{
public:
    explicit Transaction(Attachment &attachment, const TransactionOptions &options = {});
    ~Transaction();

    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();
    bool isActive() const { return m_tra != nullptr; }

    Attachment &attachment() const { return m_attachment; }
    Firebird::ITransaction *handle() const;

private:
    Attachment &m_attachment;
    Firebird::ITransaction *m_tra = nullptr;
};

} // namespace fb
