#include "foundation/SQLConnection.h"

#include "foundation/ParametrosConexao.h"
#include "platform/fb/Attachment.h"
#include "platform/fb/Client.h"
#include "platform/fb/Transaction.h"

namespace foundation {

TSQLConnection::TSQLConnection(QObject *parent)
    : QObject(parent)
{
}

TSQLConnection::~TSQLConnection()
{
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
    if (m_beforeConnect)
        m_beforeConnect(*this);
    m_attachment = std::make_unique<fb::Attachment>(fb::Client::load(m_vendorLib), ParametrosComuns(m_database));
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
}

fb::Attachment &TSQLConnection::attachment()
{
    open();
    return *m_attachment;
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
