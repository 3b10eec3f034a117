#pragma once

#include "Owned.h"
#include "Params.h"
#include "Result.h"

#include <QString>

#include <memory>

namespace Firebird { class IAttachment; class IStatus; }

namespace fb {

class Client;
class Error;
class Transaction;

// Where and as whom to attach. `location` is "server:path", "server/port:path"
// or a plain path, which the embedded engine opens. The connection character
// set is always WIN1252: the host system's text is Windows-1252.
struct AttachmentOptions
{
    QString location;
    QString user = QStringLiteral("MLBFVVD1");
    QString password;
    QString role;
    int dialect = 3;
};

struct CreateOptions
{
    int pageSize = 8192;
    QString defaultCharSet = QStringLiteral("WIN1252");
};

// One attachment to a database; detaches when destroyed.
class Attachment
{
public:
    Attachment(std::shared_ptr<Client> client, const AttachmentOptions &options);
    // Creates the database file (owner: options.user) and stays attached to it.
    static std::unique_ptr<Attachment> create(std::shared_ptr<Client> client,
                                              const AttachmentOptions &options,
                                              const CreateOptions &create = {});
    ~Attachment();

    Attachment(const Attachment &) = delete;
    Attachment &operator=(const Attachment &) = delete;

    // Prepares and runs one statement and fetches its whole result. Without a
    // transaction the statement runs in its own, committed when it succeeds.
    // ":NAME" parameters are mapped only when `params` has named values.
    Result query(const QString &sql, const Params &params = {}, Transaction *tx = nullptr);
    // As query(), for statements without a result set; gives the rows affected.
    qint64 execute(const QString &sql, const Params &params = {}, Transaction *tx = nullptr);

    // Detaches now; further use throws.
    void detach();

    // Asks the engine whether the attachment still works; throws, and marks
    // the attachment lost, when it does not.
    void ping();
    // True once a call on this attachment failed because the attachment is
    // gone (Error::isConnectionLost): it stays unusable for good.
    [[nodiscard]] bool isLost() const { return m_lost; }
    // Notes a failure of a call on this attachment (marks it lost when the
    // failure says the attachment is gone).
    void noteFailure(const Error &error);
    // Transactions started on this attachment and not yet destroyed: while
    // any lives, the attachment must not be replaced under it.
    int liveTransactions() const { return m_transactions; }

    const std::shared_ptr<Client> &client() const { return m_client; }
    const AttachmentOptions &options() const { return m_options; }
    Firebird::IAttachment *handle() const;
    Firebird::IStatus *status() const { return m_status.get(); }

private:
    Attachment(std::shared_ptr<Client> client, const AttachmentOptions &options,
               detail::Owned<Firebird::IAttachment> att);

    std::shared_ptr<Client> m_client;
    AttachmentOptions m_options;
    detail::Owned<Firebird::IStatus> m_status;
    detail::Owned<Firebird::IAttachment> m_att;
    bool m_lost = false;
    int m_transactions = 0;

    friend class Transaction;
};

} // namespace fb
