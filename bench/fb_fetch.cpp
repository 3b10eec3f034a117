// Fetches 1,000,000 rows of 10 mixed columns from an embedded database, once
// through our layer (typed values, text decoded) and once through the bare
// Firebird interface into its message buffer, and prints both rates.
#include "platform/fb/Attachment.h"
#include "platform/fb/Client.h"
#include "platform/fb/Error.h"
#include "platform/fb/Memory.h"
#include "platform/fb/Transaction.h"

#include <firebird/Interface.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Both fetches run this same statement, so the two times differ only in the path that reads the
// rows.
const char *const Select =
    "SELECT ID, EMPRESA, FICHA, VALOR, SALDO, DATA, NOME, HISTORICO, QTDE, CODIGO FROM MOVIMENTO";

// The rows are made by the engine in one block, ID running from 0 to rows - 1; for I = 4 the row
// holds EMPRESA 4, FICHA 12, VALOR 5.00, SALDO -2.00 and QTDE 4000, and the texts carry accented
// characters so decoding has work to do.
void populate(fb::Attachment &att, int rows)
{
    att.execute(QStringLiteral(
        "CREATE TABLE MOVIMENTO (ID INTEGER NOT NULL, EMPRESA SMALLINT, FICHA INTEGER, VALOR NUMERIC(15,2), "
        "SALDO NUMERIC(15,2), DATA DATE, NOME VARCHAR(60), HISTORICO VARCHAR(60), QTDE BIGINT, CODIGO INTEGER)"));
    att.execute(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
        "WHILE (I < %1) DO BEGIN "
        "INSERT INTO MOVIMENTO VALUES (:I, MOD(:I, 7), :I * 3, :I * 1.25, -:I * 0.5, DATEADD(MOD(:I, 3650) DAY TO DATE '2010-01-01'), "
        "'Fornecedor São João – Conceição ' || :I, 'Pagamento de empenho nº ' || :I || ' à Câmara', :I * 1000, MOD(:I, 100)); "
        "I = I + 1; END END").arg(rows));
}

double ourLayer(fb::Attachment &att, std::size_t &rows)
{
    QElapsedTimer t;
    t.start();
    // The result holds every row once the call returns, so the timer covers the whole fetch and
    // decode.
    const fb::Result r = att.query(QString::fromLatin1(Select));
    rows = r.rows.size();
    return double(t.nsecsElapsed()) / 1e9;
}

double bareInterface(fb::Attachment &att, std::size_t &rows)
{
    using namespace Firebird;
    // The wrapper turns any failing status into an exception, so the calls below have no return
    // codes to check.
    ThrowStatusWrapper st(att.client()->master()->getStatus());
    QElapsedTimer t;
    t.start();
    fb::Transaction tx(att);
    // A length of 0 takes the statement as a null-terminated string, read in SQL dialect 3.
    IStatement *stmt = att.handle()->prepare(&st, tx.handle(), 0, Select, 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata *meta = stmt->getOutputMetadata(&st);
    // One buffer, the size of the output message, is overwritten by every fetch and never decoded,
    // so this loop measures the engine's delivery alone.
    std::vector<unsigned char> buffer(meta->getMessageLength(&st));
    IResultSet *rs = stmt->openCursor(&st, tx.handle(), nullptr, nullptr, meta, 0);
    rows = 0;
    // Any result other than RESULT_OK, including the end of the rows, stops the count.
    while (rs->fetchNext(&st, buffer.data()) == IStatus::RESULT_OK)
        ++rows;
    // The cursor is closed and the statement freed before the commit ends their transaction.
    rs->close(&st);
    meta->release();
    stmt->free(&st);
    tx.commit();
    // The time includes the prepare and the commit; only the status disposal is left out.
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    st.dispose();
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    // A non-numeric argument gives 0 from atoi, and so an empty table.
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    // As the program runs: freed memory kept for the next large result.
    fb::keepFreedMemoryForLargeResults();
    // Declared outside the try, so the directory outlives the attachment made inside it.
    QTemporaryDir dir;
    try {
        fb::AttachmentOptions o;
        o.location = dir.filePath(QStringLiteral("BENCH.FDB"));
        auto att = fb::Attachment::create(fb::Client::load(), o);
        populate(*att, rows);

        // The first fetch of a process pays the page faults of fresh memory.
        double best[2] = {1e9, 1e9};
        std::size_t fetched[2] = {0, 0};
        const double coldBare = bareInterface(*att, fetched[1]);
        const double coldOurs = ourLayer(*att, fetched[0]);
        std::printf("first fetch:         %.3f s bare, %.3f s ours, ratio %.2f\n", coldBare, coldOurs,
                    coldOurs / coldBare);
        // The best of three rounds is kept for each side, so a round slowed by other work does not
        // count.
        for (int round = 0; round < 3; ++round) {
            best[1] = std::min(best[1], bareInterface(*att, fetched[1]));
            best[0] = std::min(best[0], ourLayer(*att, fetched[0]));
        }
        std::printf("rows fetched:        %zu (ours) %zu (bare)\n", fetched[0], fetched[1]);
        std::printf("bare interface:      %.3f s, %.0f rows/s\n", best[1], double(fetched[1]) / best[1]);
        std::printf("our layer:           %.3f s, %.0f rows/s\n", best[0], double(fetched[0]) / best[0]);
        // Above 1 means our layer is slower: 1.2 s against 0.8 s gives 1.50, exactly the target.
        std::printf("ratio ours / bare:   %.2f (target <= 1.50)\n", best[0] / best[1]);
    } catch (const fb::Error &e) {
        std::fprintf(stderr, "%s\n", e.text().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
