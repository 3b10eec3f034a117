/*
 * Runs the Firebird server binary as a child process on a loopback port, with an exclusive flock
 * on one shared file keeping it to one server at a time across test programs. The constructor
 * takes the lock, then picks a port, then starts the server and polls until it accepts
 * connections. The destructor stops the process before closing the lock descriptor, so a waiting
 * program's server starts only after this one was terminated or killed. restart reuses the same
 * port, and location builds the connection strings that attachments use.
 */
#include "FirebirdServer.h"

#include "TestDatabase.h"

#include "platform/fb/Attachment.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const char *const SysdbaPasswordFile = "/etc/firebird/3.0/SYSDBA.password";
const char *const ServerLockFile = "/tmp/rurad-test-firebird-server.lock";

// Waits until no other test's server runs; the lock goes with the descriptor,
// also when the test program dies.
int lockServer()
{
    // When open fails the result is -1 and the server still starts, without the lock; flock is
    // retried only while a signal interrupts it.
    const int fd = ::open(ServerLockFile, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0)
        while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    return fd;
}

// A free TCP port on the loopback address, as the kernel hands it out.
int freeLoopbackPort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // sin_port is left zero by the initialisation, so bind takes any free port, which getsockname
    // then reads back.
    bind(s, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(s, reinterpret_cast<sockaddr *>(&addr), &len);
    close(s);
    return ntohs(addr.sin_port);
}

bool accepts(int port)
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(quint16(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A successful connect is the readiness test that both start and running rely on.
    const bool ok = ::connect(s, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
    close(s);
    return ok;
}

} // namespace

const char *const FirebirdServer::Binary = "/usr/sbin/firebird";

FirebirdServer::FirebirdServer() : m_lock(lockServer()), m_port(freeLoopbackPort())
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    start();
}

FirebirdServer::~FirebirdServer()
{
    stop();
    if (m_lock >= 0)
        close(m_lock);
}

void FirebirdServer::start()
{
    m_process.start(QString::fromLatin1(Binary), {QStringLiteral("-p"), QString::number(m_port)});
    m_process.waitForStarted(10000);
    // Waits up to 15 s in 50 ms steps, stops early if the process exits, and returns without
    // telling whether the server ever accepted.
    const QDeadlineTimer deadline(15000);
    while (!accepts(m_port) && !deadline.hasExpired() && m_process.state() != QProcess::NotRunning)
        QThread::msleep(50);
}

void FirebirdServer::stop()
{
    // SIGTERM first with up to 10 s to exit, then SIGKILL and a further wait of up to 5 s.
    m_process.terminate();
    if (!m_process.waitForFinished(10000))
        m_process.kill();
    m_process.waitForFinished(5000);
}

bool FirebirdServer::restart()
{
    stop();
    start();
    return running();
}

bool FirebirdServer::running() const { return m_process.state() == QProcess::Running && accepts(m_port); }

QString FirebirdServer::location(const QString &path) const
{
    return QStringLiteral("127.0.0.1/%1:%2").arg(m_port).arg(path);
}

QString FirebirdServer::output() { return QString::fromLocal8Bit(m_process.readAll()); }

QString FirebirdServer::sysdbaPassword()
{
    QFile f(QString::fromLatin1(SysdbaPasswordFile));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Takes the first ISC_PASSWORD= value, with optional quotes, up to a quote or newline; no
    // match gives an empty string.
    const auto m = QRegularExpression(QStringLiteral(R"re(ISC_PASSWORD="?([^"\n]*)"?)re"))
                       .match(QString::fromLatin1(f.readAll()));
    return m.captured(1);
}

void FirebirdServer::createUser(const QString &path, const QString &user, const QString &password) const
{
    fb::AttachmentOptions sysdba;
    sysdba.location = location(path);
    sysdba.user = QStringLiteral("SYSDBA");
    sysdba.password = sysdbaPassword();
    fb::Attachment admin(TestDatabase::client(), sysdba);
    // The user goes in as an identifier and the password inside single quotes, both inserted as
    // given.
    admin.execute(QStringLiteral("CREATE OR ALTER USER %1 PASSWORD '%2' USING PLUGIN Srp").arg(user, password));
}
