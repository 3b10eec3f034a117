#pragma once

#include <QString>

#include <memory>

namespace Firebird { class IMaster; class IUtil; class IProvider; }

namespace fb {

// The loaded Firebird client library and its master interface. A library is
// loaded once per process and never unloaded (the client keeps threads).
class Client
{
public:
    // The host configuration names Windows libraries ("gds32.DLL", "fbclient.dll"):
    // any name ending in ".dll" means this platform's own Firebird client;
    // any other name is loaded as given. Throws fb::Error when it can't be loaded.
    static std::shared_ptr<Client> load(const QString &libraryName = QStringLiteral("fbclient.dll"));

    Firebird::IMaster *master() const { return m_master; }
    Firebird::IUtil *util() const { return m_util; }
    Firebird::IProvider *provider() const { return m_provider; }
    const QString &libraryFile() const { return m_file; }

    Client(const Client &) = delete;
    Client &operator=(const Client &) = delete;

private:
    Client(QString file, Firebird::IMaster *master);

    QString m_file;
    Firebird::IMaster *m_master;
    Firebird::IUtil *m_util;
    Firebird::IProvider *m_provider;
};

} // namespace fb
