#include "TestDatabase.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Error.h"
#include "platform/fb/Transaction.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const char *const ServerBinary = "/usr/sbin/firebird";
const char *const SysdbaPasswordFile = "/etc/firebird/3.0/SYSDBA.password";

// A free TCP port on the loopback address, as the kernel hands it out.
int freeLoopbackPort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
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
    const bool ok = ::connect(s, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
    close(s);
    return ok;
}

QString sysdbaPassword()
{
    QFile f(QString::fromLatin1(SysdbaPasswordFile));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const auto m = QRegularExpression(QStringLiteral(R"re(ISC_PASSWORD="?([^"\n]*)"?)re"))
                       .match(QString::fromLatin1(f.readAll()));
    return m.captured(1);
}

// The Debian server binary, started on a port of its own and stopped when
// the test ends; nothing runs it as a service on these machines.
class FirebirdServer
{
public:
    FirebirdServer() : m_port(freeLoopbackPort())
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QString::fromLatin1(ServerBinary), {QStringLiteral("-p"), QString::number(m_port)});
        m_process.waitForStarted(10000);
        const QDeadlineTimer deadline(15000);
        while (!accepts(m_port) && !deadline.hasExpired() && m_process.state() != QProcess::NotRunning)
            QThread::msleep(50);
    }
    ~FirebirdServer()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool running() const { return m_process.state() == QProcess::Running && accepts(m_port); }
    QString location(const QString &path) const
    {
        return QStringLiteral("127.0.0.1/%1:%2").arg(m_port).arg(path);
    }
    QString output() { return QString::fromLocal8Bit(m_process.readAll()); }

private:
    int m_port;
    QProcess m_process;
};

TEST(FirebirdServerMode, TheLayerWorksAgainstAServerOnLoopback)
{
    ASSERT_TRUE(QFile::exists(QString::fromLatin1(ServerBinary))) << "scripts/install-deps installs firebird3.0-server";
    const QString password = sysdbaPassword();
    ASSERT_FALSE(password.isEmpty()) << "no SYSDBA password in " << SysdbaPasswordFile;

    TestDatabase db;
    FirebirdServer server;
    ASSERT_TRUE(server.running()) << server.output().toStdString();

    {
        fb::AttachmentOptions sysdba;
        sysdba.location = server.location(db.path());
        sysdba.user = QStringLiteral("SYSDBA");
        sysdba.password = password;
        fb::Attachment admin(TestDatabase::client(), sysdba);
        admin.execute(QStringLiteral("CREATE OR ALTER USER MLBFVVD1 PASSWORD 'teste123' USING PLUGIN Srp"));
    }

    fb::AttachmentOptions host;
    host.location = server.location(db.path());
    host.password = QStringLiteral("teste123");
    fb::Attachment att(TestDatabase::client(), host);

    const auto r = att.query(QStringLiteral("SELECT NOME, CURRENT_USER, RDB$GET_CONTEXT('SYSTEM', 'NETWORK_PROTOCOL') "
                                            "FROM TABEMPRESA WHERE EMPRESA = ?"), {2});
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("Câmara Municipal de São João"));
    EXPECT_EQ(r.rows[0][1].toString().trimmed(), QStringLiteral("MLBFVVD1"));
    EXPECT_EQ(r.rows[0][2].toString().trimmed(), QStringLiteral("TCPv4"));

    fb::Transaction tx(att);
    att.execute(QStringLiteral("UPDATE TABEMPRESA SET NOME = ? WHERE EMPRESA = 1"),
                {QStringLiteral("Prefeitura – Conceição")}, &tx);
    tx.commit();
    EXPECT_EQ(att.query(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 1")).rows[0][0].toString(),
              QStringLiteral("Prefeitura – Conceição"));

    fb::AttachmentOptions wrong = host;
    wrong.password = QStringLiteral("errada");
    EXPECT_THROW(fb::Attachment(TestDatabase::client(), wrong), fb::Error);
}

} // namespace
