/*
 * Loads the Firebird client library by name and wraps its master, util and dispatcher interfaces.
 * A process-wide registry maps each resolved file name to one shared Client, so later loads of the
 * same file return the same object. Windows library names are mapped to this platform's client
 * library before lookup.
 */
#include "Client.h"

#include "Error.h"
#include "Status.h"

#include <QMap>

#include <dlfcn.h>

namespace fb {

namespace {

// The check ignores letter case: "gds32.DLL" and "fbclient.dll" both become libfbclient.so.2.
QString platformLibrary(const QString &libraryName)
{
    if (libraryName.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive))
        return QStringLiteral("libfbclient.so.2");
    return libraryName;
}

struct Registry
{
    QMap<QString, std::shared_ptr<Client>> clients;
};

// Never destroyed: the client library runs its own exit handlers, which must
// not find our interfaces released under them.
Registry &registry()
{
    static Registry *r = new Registry;
    return *r;
}

} // namespace

Client::Client(QString file, Firebird::IMaster *master)
    : m_file(std::move(file)), m_master(master), m_util(master->getUtilInterface()),
      m_provider(master->getDispatcher())
{
}

std::shared_ptr<Client> Client::load(const QString &libraryName)
{
    const QString file = platformLibrary(libraryName.trimmed());
    auto &clients = registry().clients;
    // The key is the mapped file name, so different ".dll" names share one Client; a failed load
    // is not registered, so the next call tries again.
    if (auto it = clients.find(file); it != clients.end())
        return *it;

    // RTLD_NOW resolves every symbol at load time; RTLD_GLOBAL makes the library's symbols
    // available to libraries loaded later.
    void *handle = dlopen(file.toLocal8Bit().constData(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle)
        throw Error(QStringLiteral("Não foi possível carregar a biblioteca cliente do Firebird \"%1\": %2")
                        .arg(libraryName, QString::fromLocal8Bit(dlerror())));
    using GetMaster = Firebird::IMaster *(*)();
    auto getMaster = reinterpret_cast<GetMaster>(dlsym(handle, "fb_get_master_interface"));
    if (!getMaster)
        throw Error(QStringLiteral("A biblioteca \"%1\" não é um cliente do Firebird 3.").arg(libraryName));

    std::shared_ptr<Client> client(new Client(file, getMaster()));
    clients.insert(file, client);
    return client;
}

} // namespace fb
