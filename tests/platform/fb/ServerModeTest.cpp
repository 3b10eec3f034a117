/*
 * Starts a Firebird server on loopback and checks that the layer works over the network as it does
 * on a local file. A user created for the test database attaches with its password. A query with a
 * bound parameter returns accented text, the user's name and the protocol in use, and a committed
 * update is read back. An attachment with a wrong password is refused. The test stops early if the
 * server binary or the SYSDBA password is missing.
 */
#include "FirebirdServer.h"
#include "TestDatabase.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Error.h"
#include "platform/fb/Transaction.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(FirebirdServerMode, TheLayerWorksAgainstAServerOnLoopback)
{
    ASSERT_TRUE(QFile::exists(QString::fromLatin1(FirebirdServer::Binary)))
        << "scripts/install-deps installs firebird3.0-server";
    const QString password = FirebirdServer::sysdbaPassword();
    ASSERT_FALSE(password.isEmpty()) << "no SYSDBA password for the server";

    TestDatabase db;
    FirebirdServer server;
    ASSERT_TRUE(server.running()) << server.output().toStdString();

    // The user must exist on the server before an attachment can log in with this password.
    server.createUser(db.path(), QStringLiteral("MLBFVVD1"), QStringLiteral("teste123"));

    fb::AttachmentOptions host;
    host.location = server.location(db.path());
    host.password = QStringLiteral("teste123");
    fb::Attachment att(TestDatabase::client(), host);

    const auto r = att.query(QStringLiteral("SELECT NOME, CURRENT_USER, RDB$GET_CONTEXT('SYSTEM', 'NETWORK_PROTOCOL') "
                                            "FROM TABEMPRESA WHERE EMPRESA = ?"), {2});
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("Câmara Municipal de São João"));
    EXPECT_EQ(r.rows[0][1].toString().trimmed(), QStringLiteral("MLBFVVD1"));
    // The context variable reports TCPv4, showing the attachment went over the network rather than
    // opening the file directly.
    EXPECT_EQ(r.rows[0][2].toString().trimmed(), QStringLiteral("TCPv4"));

    fb::Transaction tx(att);
    att.execute(QStringLiteral("UPDATE TABEMPRESA SET NOME = ? WHERE EMPRESA = 1"),
                {QStringLiteral("Prefeitura – Conceição")}, &tx);
    tx.commit();
    // This query runs outside tx after the commit, so it reads the committed name.
    EXPECT_EQ(att.query(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 1")).rows[0][0].toString(),
              QStringLiteral("Prefeitura – Conceição"));

    fb::AttachmentOptions wrong = host;
    wrong.password = QStringLiteral("errada");
    // The same options, with only the password changed, must fail to attach.
    EXPECT_THROW(fb::Attachment(TestDatabase::client(), wrong), fb::Error);
}

} // namespace
