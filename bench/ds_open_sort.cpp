// Opens a data set over 200,000 rows of 8 fields and sorts it by a text field,
// and in the same run fetches the same result with the Firebird layer alone.
// Prints both costs as ratios of the bare fetch (targets: open <= 1.3, sort <= 1.0).
#include "platform/data/DataSet.h"
#include "platform/fb/Attachment.h"
#include "platform/fb/Error.h"

#include "MelhorTempo.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const int Rows = 200000;
const char *const Select = "SELECT ID, EMPRESA, FICHA, VALOR, DATA, NOME, HISTORICO, CODIGO FROM RURAD_BENCH";

void populate(fb::Attachment &att)
{
    att.execute(QStringLiteral(
        "CREATE TABLE RURAD_BENCH (ID INTEGER NOT NULL, EMPRESA SMALLINT, FICHA INTEGER, VALOR NUMERIC(15,2), "
        "DATA DATE, NOME VARCHAR(60), HISTORICO VARCHAR(80), CODIGO CHAR(8))"));
    // Names in scrambled order, with accents and both cases, so the sort has work to do.
    att.execute(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE K INTEGER; BEGIN "
        "WHILE (I < %1) DO BEGIN K = MOD(I * 7919, %1); "
        "INSERT INTO RURAD_BENCH VALUES (:I, MOD(:I, 7), :I * 3, :I * 1.25, "
        "DATEADD(MOD(:I, 3650) DAY TO DATE '2010-01-01'), "
        "IIF(MOD(:K, 3) = 0, 'joão ', IIF(MOD(:K, 3) = 1, 'João ', 'Conceição ')) || :K, "
        "'Pagamento de empenho nº ' || :I || ' à Câmara Municipal', LPAD(MOD(:I, 1000), 8, '0')); "
        "I = I + 1; END END").arg(Rows));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        TestDatabase db;
        auto att = db.attach();
        populate(*att);

        const QString sql = QString::fromLatin1(Select);
        std::size_t fetched = 0;
        const double fetch = best([&] { fetched = att->query(sql).rows.size(); });

        data::DataSet ds;
        ds.setConnection(att.get());
        ds.setCommandText(sql);
        const double open = best([&] {
            ds.close();
            ds.open();
        });
        const double sort = best([&] {
            ds.setIndexFieldNames(QString());
            ds.setIndexFieldNames(QStringLiteral("NOME"));
        });
        // The sort above includes building the collation keys: measure it on a fresh open.
        ds.close();
        ds.open();
        QElapsedTimer t;
        t.start();
        ds.setIndexFieldNames(QStringLiteral("NOME"));
        const double firstSort = double(t.nsecsElapsed()) / 1e9;

        std::printf("rows %zu (data set %d), 8 fields\n", fetched, ds.recordCount());
        std::printf("bare fetch      %.3f s\n", fetch);
        std::printf("data set open   %.3f s  ratio %.2f (target <= 1.30)\n", open, open / fetch);
        std::printf("sort by NOME    %.3f s  ratio %.2f (target <= 1.00), with collation keys\n",
                    firstSort, firstSort / fetch);
        std::printf("re-sort by NOME %.3f s  ratio %.2f (keys kept)\n", sort, sort / fetch);
        return 0;
    } catch (const fb::Error &e) {
        std::fprintf(stderr, "%s\n", e.text().toLocal8Bit().constData());
    } catch (const data::Error &e) {
        std::fprintf(stderr, "%s\n", e.text().toLocal8Bit().constData());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
