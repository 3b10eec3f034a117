#pragma once

#include "platform/fb/Params.h"
#include "platform/fb/Result.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace fb { class Attachment; struct TransactionOptions; }

namespace foundation {

// How long, in seconds, a transaction that saves what a user typed, or the
// export run's writes (the export months, the day-book's numbers), waits for
// rows another workstation is changing: long enough for the other's own save
// to end, short enough that the user is told instead of facing a window that
// does not answer.
constexpr int kEsperaGravacao = 5;

// A named connection to one Firebird database whose location and client
// library are decided anew before every connect by its before-connect step,
// so a connection closed by a window reconnects to what the configuration
// says at that moment. Anything that needs the database (attachment(), the
// data sets bound to it) connects on demand.
//
// A connection the server dropped (restarted, the network gone, the
// attachment ended from elsewhere) is made again by the next use that finds
// it so, before that use runs: no window has to be reopened for it.
class TSQLConnection : public QObject
{
    Q_OBJECT

public:
    using BeforeConnect = std::function<void(TSQLConnection &)>;

    explicit TSQLConnection(QObject *parent = nullptr);
    ~TSQLConnection() override;

    // Runs before every connect; it sets the client library and the database
    // location, and may refuse by throwing (ending the program included).
    void setBeforeConnect(BeforeConnect step);

    void setVendorLib(const QString &library) { m_vendorLib = library; }
    const QString &vendorLib() const { return m_vendorLib; }
    void setDatabase(const QString &location) { m_database = location; }
    const QString &database() const { return m_database; }

    // Runs the before-connect step, then attaches; nothing when connected.
    // When the connection had been lost, a failure to connect throws
    // platform::UserError with the text for the user.
    void open();
    // Detaches; the data sets bound to the connection keep their rows.
    void close();
    [[nodiscard]] bool connected() const { return m_attachment != nullptr; }

    // The current attachment, connecting first when closed. When no
    // transaction of it is open, it is checked first, and one found gone (a
    // statement failed for that, or it does not answer) is replaced by a new
    // one, once. A reconnect gives a new attachment: never keep it beyond the
    // work at hand.
    fb::Attachment &attachment();
    // True from the moment the connection was found gone until a connect
    // succeeds again: the before-connect step then reports a failure instead
    // of ending the program, so nothing the user typed is lost.
    [[nodiscard]] bool perdida() const { return m_perdida; }

    // For a connection held open only while it is used: connects, runs one
    // statement with its values bound, fetches the whole result and
    // disconnects, also when the statement fails.
    fb::Result consulta(const QString &sql, const fb::Params &params = {});

    // How many times the connection has attached since it was made.
    int connectCount() const { return m_connects; }

    // The transaction of a save of what a user typed: read committed, waiting
    // for another workstation's locks lockTimeout() seconds at most.
    fb::TransactionOptions writeOptions() const;
    void setLockTimeout(int seconds) { m_lockTimeout = seconds; }
    int lockTimeout() const { return m_lockTimeout; }

    // Held by work that keeps the attachment for a while (an export run), so
    // that what would drop the connection meanwhile (a window that reconnects
    // when it opens) leaves it alone.
    class UseGuard
    {
    public:
        explicit UseGuard(TSQLConnection &connection) : m_connection(connection) { ++m_connection.m_users; }
        ~UseGuard() { --m_connection.m_users; }
        UseGuard(const UseGuard &) = delete;
        UseGuard &operator=(const UseGuard &) = delete;

    private:
        TSQLConnection &m_connection;
    };
    [[nodiscard]] bool inUse() const { return m_users > 0; }

signals:
    // Emitted before the attachment goes away.
    void closing();

private:
    [[nodiscard]] bool respondendo() const;
    void reconecta();

    BeforeConnect m_beforeConnect;
    QString m_vendorLib;
    QString m_database;
    std::unique_ptr<fb::Attachment> m_attachment;
    // Attachments found gone, kept until the next close: the work that was
    // using one when it was replaced may still hold a reference to it.
    std::vector<std::unique_ptr<fb::Attachment>> m_perdidas;
    bool m_perdida = false;
    int m_connects = 0;
    int m_lockTimeout = kEsperaGravacao;
    int m_users = 0;
};

} // namespace foundation
