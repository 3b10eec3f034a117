#pragma once

#include <QProcess>
#include <QString>

// The Debian Firebird server binary, started on a loopback port of its own and
// stopped when the test ends; nothing runs it as a service on these machines.
// One at a time on the machine, whatever test program starts it: every server
// process opens the one security database for itself, and a second one
// refuses every login ("Error occurred during login").
class FirebirdServer
{
public:
    static const char *const Binary;

    FirebirdServer();
    ~FirebirdServer();
    FirebirdServer(const FirebirdServer &) = delete;
    FirebirdServer &operator=(const FirebirdServer &) = delete;

    bool running() const;
    int port() const { return m_port; }
    // The server:path location of a database file through this server.
    QString location(const QString &path) const;
    QString output();

    // Stops the server process (every attachment through it is gone) and
    // starts it again on the same port, as a restart of the server machine's
    // service would.
    bool restart();

    // The SYSDBA password the Debian package wrote; empty when unreadable.
    static QString sysdbaPassword();
    // Creates (or resets) a user with the password, through SYSDBA.
    void createUser(const QString &path, const QString &user, const QString &password) const;

private:
    void start();
    void stop();

    int m_lock;   // held while this server may run
    int m_port;
    QProcess m_process;
};
