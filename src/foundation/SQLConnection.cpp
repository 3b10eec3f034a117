/*
 * Keeps at most one current Firebird attachment per connection, made on demand by open() after the
 * before-connect step and dropped by close(). attachment() checks a connection with no open
 * transaction before handing it out. When that connection no longer answers, it parks the old
 * attachment in m_perdidas and connects again with m_perdida set, so a failed reconnect reaches
 * the user as a UserError. consulta() wraps a single statement in its own open and close.
 */
#include "foundation/SQLConnection.h"

#include "foundation/ParametrosConexao.h"
#include "platform/fb/Attachment.h"
#include "platform/UserError.h"
#include "platform/fb/Client.h"
#include "platform/fb/Error.h"
#include "platform/fb/Transaction.h"

namespace foundation {

namespace {

const QString kSemConexao = QStringLiteral(
    "Atenção!!! \r\rA conexão com o banco de dados foi perdida e não foi possível refazê-la.\r\r"
    "Verifique se o servidor do banco de dados está ligado e se a rede está funcionando, e tente "
    "novamente. O que ainda não foi salvo continua na tela.");

} // namespace

TSQLConnection::TSQLConnection(QObject *parent)
    : QObject(parent)
{
}

TSQLConnection::~TSQLConnection()
{
    // Destroying an attached connection emits closing() and detaches it.
    close();
}

void TSQLConnection::setBeforeConnect(BeforeConnect step)
{
    m_beforeConnect = std::move(step);
}

void TSQLConnection::open()
{
    if (connected())
        return;
    try {
        if (m_beforeConnect)
            m_beforeConnect(*this);
        // The before-connect step runs first, so the library and location it sets are the ones
        // used here. A throw from it skips the attach.
        m_attachment = std::make_unique<fb::Attachment>(fb::Client::load(m_vendorLib), ParametrosComuns(m_database));
    } catch (const std::exception &) {
        // Unless the connection had been lost, the original exception goes on unchanged.
        if (!m_perdida)
            throw;
        throw platform::UserError(kSemConexao);
    }
    m_perdida = false;
    ++m_connects;
}

void TSQLConnection::close()
{
    if (!connected())
        return;
    emit closing();
    // A detach that fails (the server already gone) still leaves us closed.
    std::unique_ptr<fb::Attachment> attachment = std::move(m_attachment);
    try {
        attachment->detach();
    } catch (...) {
    }
    // The parked lost attachments are freed along with the current one.
    m_perdidas.clear();
}

fb::Attachment &TSQLConnection::attachment()
{
    open();
    // An attachment with an open transaction is never replaced: the
    // transaction's work would go on in another attachment. Its next
    // statement fails, and the next use reconnects.
    if (m_attachment->liveTransactions() == 0 && !respondendo())
        reconecta();
    return *m_attachment;
}

bool TSQLConnection::respondendo() const
{
    // An attachment already marked lost is not pinged. A ping that fails for a reason other than a
    // lost connection still counts as answering.
    if (m_attachment->isLost())
        return false;
    try {
        m_attachment->ping();
        return true;
    } catch (const fb::Error &e) {
        return !e.isConnectionLost();
    }
}

void TSQLConnection::reconecta()
{
    emit closing();
    // The old attachment is parked rather than destroyed, since work may still refer to it. open()
    // then finds no attachment and connects anew.
    m_perdidas.push_back(std::move(m_attachment));
    m_perdida = true;
    open();
}

fb::Result TSQLConnection::consulta(const QString &sql, const fb::Params &params)
{
    open();
    fb::Result result;
    try {
        result = m_attachment->query(sql, params);
    } catch (...) {
        close();
        throw;
    }
    // Closed on both paths, so a query never leaves the connection attached.
    close();
    return result;
}

fb::TransactionOptions TSQLConnection::writeOptions() const
{
    fb::TransactionOptions options;
    options.lockTimeout = m_lockTimeout;
    return options;
}

} // namespace foundation
