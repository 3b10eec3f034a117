/*
 * Opens, creates and ends one database attachment through the client library's interfaces. A local
 * builder packs the connection parameters as tag, length and value bytes; the attaching
 * constructor and create() both use them, and create() adds the page size and default character
 * set. Engine calls go through detail::guarded with this attachment's own status object. query()
 * builds a Statement on the transaction when one is given and on the attachment otherwise, and
 * execute() keeps only the rows affected.
 */
#include "Attachment.h"

#include "Client.h"
#include "Codec.h"
#include "Statement.h"
#include "Status.h"

namespace fb {

namespace {

// A parameter buffer: a version byte, then items of tag, one length byte and the value's bytes.
class Dpb
{
public:
    void add(unsigned char tag, const QByteArray &value)
    {
        m_bytes.push_back(char(tag));
        m_bytes.push_back(char(value.size()));
        m_bytes.append(value);
    }
    // Integers go as four bytes, lowest first: 8192 is 0x2000 and becomes 00 20 00 00.
    void add(unsigned char tag, int value)
    {
        m_bytes.push_back(char(tag));
        m_bytes.push_back(4);
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(char((value >> (8 * i)) & 0xFF));
    }
    unsigned size() const { return unsigned(m_bytes.size()); }
    const unsigned char *data() const { return reinterpret_cast<const unsigned char *>(m_bytes.constData()); }

private:
    QByteArray m_bytes{1, char(isc_dpb_version1)};
};

// The user is always sent; password and role only when not empty. The character set is fixed to
// WIN1252, matching the win1252 codec used for every text sent here.
Dpb connectionParameters(const AttachmentOptions &o)
{
    Dpb dpb;
    dpb.add(isc_dpb_user_name, win1252::encode(o.user));
    if (!o.password.isEmpty())
        dpb.add(isc_dpb_password, win1252::encode(o.password));
    if (!o.role.isEmpty())
        dpb.add(isc_dpb_sql_role_name, win1252::encode(o.role));
    dpb.add(isc_dpb_lc_ctype, QByteArrayLiteral("WIN1252"));
    dpb.add(isc_dpb_sql_dialect, o.dialect);
    return dpb;
}

} // namespace

// Takes a handle that is already attached, or an empty one; each attachment gets its own status
// object from the master interface.
Attachment::Attachment(std::shared_ptr<Client> client, const AttachmentOptions &options,
                       detail::Owned<Firebird::IAttachment> att)
    : m_client(std::move(client)), m_options(options), m_status(m_client->master()->getStatus()),
      m_att(std::move(att))
{
}

Attachment::Attachment(std::shared_ptr<Client> client, const AttachmentOptions &options)
    : Attachment(std::move(client), options, {})
{
    const Dpb dpb = connectionParameters(options);
    const QByteArray location = win1252::encode(options.location);
    // The location bytes and the buffer are locals captured by reference, so they outlive the
    // engine call.
    m_att.reset(detail::guarded(m_client->util(), m_status.get(), [&](auto *st) {
        return m_client->provider()->attachDatabase(st, location.constData(), dpb.size(), dpb.data());
    }));
}

// No Attachment exists yet, so the engine call uses a temporary status; the private constructor
// then makes the attachment's own.
std::unique_ptr<Attachment> Attachment::create(std::shared_ptr<Client> client,
                                               const AttachmentOptions &options,
                                               const CreateOptions &create)
{
    Dpb dpb = connectionParameters(options);
    dpb.add(isc_dpb_page_size, create.pageSize);
    dpb.add(isc_dpb_set_db_charset, win1252::encode(create.defaultCharSet));
    const QByteArray location = win1252::encode(options.location);
    const detail::Owned<Firebird::IStatus> status(client->master()->getStatus());
    detail::Owned<Firebird::IAttachment> att(detail::guarded(client->util(), status.get(), [&](auto *st) {
        return client->provider()->createDatabase(st, location.constData(), dpb.size(), dpb.data());
    }));
    return std::unique_ptr<Attachment>(new Attachment(std::move(client), options, std::move(att)));
}

Attachment::~Attachment()
{
    detail::endQuietly(m_att, m_status.get(), [](auto *att, auto *st) { att->detach(st); });
}

// Does nothing once detached. The handle leaves m_att before the engine call, so handle() throws
// afterwards even when detaching fails.
void Attachment::detach()
{
    if (!m_att)
        return;
    // Detached from here on, whether the engine agrees or not.
    detail::Owned<Firebird::IAttachment> att = std::move(m_att);
    detail::guarded(m_client->util(), m_status.get(), [&](auto *st) { att->detach(st); });
    att.ended();
}

void Attachment::ping()
{
    detail::guarded(*this, [&](auto *st) { handle()->ping(st); });
}

// Only a lost connection sets the flag, and nothing clears it.
void Attachment::noteFailure(const Error &error)
{
    if (error.isConnectionLost())
        m_lost = true;
}

Firebird::IAttachment *Attachment::handle() const
{
    if (!m_att)
        throw Error(QStringLiteral("A conexão com o banco de dados está fechada."));
    return m_att.get();
}

Result Attachment::query(const QString &sql, const Params &params, Transaction *tx)
{
    // ":NAME" is a parameter only when the caller names parameters; otherwise
    // the text goes as written, so PSQL's ":variable" in EXECUTE BLOCK is safe.
    const StatementOptions options{.namedParameters = !params.named().empty()};
    // With a transaction the statement runs in it; otherwise the Statement on the attachment runs
    // it in its own.
    if (tx)
        return Statement(*tx, sql, options).execute(params, tx);
    return Statement(*this, sql, options).execute(params);
}

qint64 Attachment::execute(const QString &sql, const Params &params, Transaction *tx)
{
    return query(sql, params, tx).rowsAffected;
}

} // namespace fb
