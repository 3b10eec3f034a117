/*
 * Builds the layer's exceptions and classifies them by Firebird status codes, never by message
 * text. hasCode scans the stored codes one by one, and isConflict and isConnectionLost each ask it
 * about a fixed set of codes. ScriptError puts the script name and line before the cause's text
 * and keeps the cause's codes, so the same checks still work on it.
 */
#include "Error.h"

#include <firebird/Interface.h>

#include <algorithm>

namespace fb {

// The text is also stored as UTF-8 for what(), so a handler that catches std::runtime_error still
// gets the message.
Error::Error(const QString &text, std::vector<long> codes)
    : std::runtime_error(text.toStdString()), m_text(text), m_codes(std::move(codes))
{
}

bool Error::hasCode(long gdsCode) const
{
    return std::find(m_codes.begin(), m_codes.end(), gdsCode) != m_codes.end();
}

bool Error::isConflict() const
{
    for (const long code : {isc_lock_conflict, isc_lock_timeout, isc_update_conflict, isc_deadlock})
        if (hasCode(code))
            return true;
    return false;
}

bool Error::isConnectionLost() const
{
    for (const long code : {isc_network_error, isc_net_read_err, isc_net_write_err, isc_net_server_shutdown,
                            isc_conn_lost, isc_lost_db_connection, isc_shutdown, isc_att_shutdown})
        if (hasCode(code))
            return true;
    return false;
}

ScriptError::ScriptError(const QString &scriptName, int line, const Error &cause)
    : Error(QStringLiteral("%1, linha %2:\n%3").arg(scriptName, QString::number(line), cause.text()), cause.codes()),
      m_line(line)
{
}

} // namespace fb
