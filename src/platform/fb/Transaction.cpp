/*
 * Starts a Firebird transaction on an attachment from options encoded as a parameter block and
 * counts it on the attachment until it is abandoned. It is ended by commit(), by rollback(), or by
 * a quiet rollback on destruction or move-assignment. A moved-from object holds no attachment, so
 * its destructor does nothing and attachment() throws.
 */
#include "Transaction.h"

#include "Attachment.h"
#include "Client.h"
#include "Status.h"

#include <utility>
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
    // The timeout is sent only when waiting and non-negative, as a length byte 4 followed by four
    // bytes, lowest first: 10 becomes 4, 10, 0, 0, 0.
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
    : m_attachment(&attachment)
{
    const auto tpb = transactionParameters(options);
    m_tra.reset(detail::guarded(attachment, [&](auto *st) {
        return attachment.handle()->startTransaction(st, unsigned(tpb.size()), tpb.data());
    }));
    // Counted only after startTransaction succeeds, because guarded throws on failure and this
    // line is then never reached.
    ++m_attachment->m_transactions;
}

Transaction::~Transaction()
{
    abandon();
}

Transaction::Transaction(Transaction &&other) noexcept
    : m_attachment(std::exchange(other.m_attachment, nullptr)), m_tra(std::move(other.m_tra))
{
}

Transaction &Transaction::operator=(Transaction &&other) noexcept
{
    if (this != &other) {
        abandon();
        m_attachment = std::exchange(other.m_attachment, nullptr);
        m_tra = std::move(other.m_tra);
    }
    return *this;
}

void Transaction::abandon() noexcept
{
    if (!m_attachment)
        return;
    // After commit or rollback the attachment pointer stays set, so the count drops only here, on
    // destruction or reassignment.
    --m_attachment->m_transactions;
    detail::endQuietly(m_tra, m_attachment->status(), [](auto *tra, auto *st) { tra->rollback(st); });
    m_attachment = nullptr;
}

Attachment &Transaction::attachment() const
{
    if (!m_attachment)
        throw Error(QStringLiteral("A transação foi passada adiante e não pode mais ser usada."));
    return *m_attachment;
}

Firebird::ITransaction *Transaction::handle() const
{
    if (!m_tra)
        throw Error(QStringLiteral("A transação já foi encerrada."));
    return m_tra.get();
}

void Transaction::commit()
{
    Firebird::ITransaction *tra = handle();
    detail::guarded(attachment(), [&](auto *st) { tra->commit(st); });
    // If commit throws, this line is skipped and m_tra keeps the interface, so the destructor
    // still attempts a rollback.
    m_tra.ended(); // a successful commit releases the interface
}

void Transaction::rollback()
{
    Firebird::ITransaction *tra = handle();
    detail::guarded(attachment(), [&](auto *st) { tra->rollback(st); });
    m_tra.ended();
}

} // namespace fb
