#include "Transaction.h"

#include "Attachment.h"
#include "Client.h"
#include "Status.h"

#include <vector>

namespace fb {

namespace {

std::vector<unsigned char> transactionParameters(const TransactionOptions &o)
{
    std::vector<unsigned char> tpb{isc_tpb_version3};
    switch (o.isolation) {
    case Isolation::ReadCommitted:
        tpb.push_back(isc_tpb_read_committed);
        tpb.push_back(o.recordVersion ? isc_tpb_rec_version : isc_tpb_no_rec_version);
        break;
    case Isolation::Snapshot:
        tpb.push_back(isc_tpb_concurrency);
        break;
    case Isolation::SnapshotTableStability:
        tpb.push_back(isc_tpb_consistency);
        break;
    }
    tpb.push_back(o.wait ? isc_tpb_wait : isc_tpb_nowait);
    tpb.push_back(o.readOnly ? isc_tpb_read : isc_tpb_write);
    if (o.wait && o.lockTimeout >= 0) {
        tpb.push_back(isc_tpb_lock_timeout);
        tpb.push_back(4);
        for (int i = 0; i < 4; ++i)
            tpb.push_back(static_cast<unsigned char>((o.lockTimeout >> (8 * i)) & 0xFF));
    }
    return tpb;
}

} // namespace

Transaction::Transaction(Attachment &attachment, const TransactionOptions &options)
    : m_attachment(attachment)
{
    const auto tpb = transactionParameters(options);
    m_tra = detail::guarded(attachment, [&](auto *st) {
        return attachment.handle()->startTransaction(st, unsigned(tpb.size()), tpb.data());
    });
    ++m_attachment.m_transactions;
}

Transaction::~Transaction()
{
    --m_attachment.m_transactions;
    if (!m_tra)
        return;
    Firebird::CheckStatusWrapper st(m_attachment.status());
    m_tra->rollback(&st);
    if (st.getState() & Firebird::IStatus::STATE_ERRORS)
        m_tra->release();
}

Firebird::ITransaction *Transaction::handle() const
{
    if (!m_tra)
        throw Error(QStringLiteral("A transação já foi encerrada."));
    return m_tra;
}

void Transaction::commit()
{
    detail::guarded(m_attachment, [&](auto *st) { handle()->commit(st); });
    m_tra = nullptr; // a successful commit releases the interface
}

void Transaction::rollback()
{
    detail::guarded(m_attachment, [&](auto *st) { handle()->rollback(st); });
    m_tra = nullptr;
}

} // namespace fb
