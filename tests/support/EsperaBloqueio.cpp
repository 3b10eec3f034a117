/*
 * Polls the monitor's attachment every 5 ms, counting running statements of other attachments that
 * have waited on a record, and returns true once that count is nonzero.
 */
#include "EsperaBloqueio.h"

#include "platform/fb/Attachment.h"

#include <thread>

bool EsperaBloqueio(fb::Attachment &monitor, std::chrono::milliseconds limite)
{
    // Each query reads a fresh snapshot of the monitoring tables.
    const QString esperando = QStringLiteral(
        "SELECT COUNT(*) FROM MON$STATEMENTS S JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = S.MON$STAT_ID "
        "WHERE S.MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND S.MON$STATE = 1 AND R.MON$RECORD_WAITS > 0");
    const auto fim = std::chrono::steady_clock::now() + limite;
    while (monitor.query(esperando).rows.at(0).at(0).toInt() == 0) {
        // A nonzero count is still accepted after the limit; only zero returns false.
        if (std::chrono::steady_clock::now() > fim)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
