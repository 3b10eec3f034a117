// The day-book's numbering of one month again and again, as accountants
// export a month, correct it and export it again: for each numbering its
// time, the pages the engine wrote (its attachment's MON$IO_STATS), the bytes
// the process wrote to the disk, and how many of the table's records are
// stored in pieces afterwards (gstat's fragments, where fbstat is installed).
// The old record versions are collected between numberings, as the export
// benchmark does before each run. Each renumbering should cost about what
// the first numbering does.
//
//   renumeracao [postings in March] [postings in each other month] [numberings]   (defaults 250000 10000 4)
#include "BytesEscritos.h"
#include "SemStatus.h"

#include "sagres/ContextoExecucao.h"
#include "sagres/DiarioFinanceiro.h"
#include "sagres/DiarioFinanceiroNumeracao.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Error.h"
#include "platform/fb/Transaction.h"

#include "TestDatabase.h"
#include "gerador_municipio.h"
#include "../tests/sagres/ContextoTeste.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <cstdio>

namespace {

class SemAviso : public sagres::AvisoGravacao
{
public:
    void mostra(const QString &) override {}
    void fecha() override {}
};

// The pages the engine has written for this attachment.
long long PaginasEscritas(fb::Attachment &att)
{
    return att
        .query(QStringLiteral("SELECT I.MON$PAGE_WRITES FROM MON$ATTACHMENTS M JOIN MON$IO_STATS I "
                              "ON I.MON$STAT_ID = M.MON$STAT_ID WHERE M.MON$ATTACHMENT_ID = CURRENT_CONNECTION"))
        .rows.at(0)
        .at(0)
        .toInt64();
}

// gstat's count of the day-book's records stored in pieces, or "-".
QString Fragmentos(const QString &banco)
{
    QProcess gstat;
    gstat.start(QStringLiteral("fbstat"), {QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("CONDIA_TCE"), banco});
    if (!gstat.waitForFinished(-1))
        return QStringLiteral("-");
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("total fragments: (\\d+)")).match(QString::fromLatin1(gstat.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1) : QStringLiteral("-");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int doMes = argc > 1 ? std::atoi(argv[1]) : 250000;
    const int porMes = argc > 2 ? std::atoi(argv[2]) : 10000;
    const int vezes = argc > 3 ? std::atoi(argv[3]) : 4;
    try {
        TestDatabase db;
        gerador::GeraLancamentos(*db.attach(), 2014, doMes, porMes);
        std::printf("%d postings in March, %d in each other month\n", doMes, porMes);
        std::printf("%-10s %10s %12s %12s %12s\n", "numbering", "time (s)", "page writes", "MB written", "fragments");
        const sagres::ContextoExecucao ctx = ContextoMarco2014(db.folder());
        SemStatus status;
        SemAviso aviso;
        for (int vez = 1; vez <= vezes; ++vez) {
            double segundos = 0;
            long long paginas = 0, bytes = 0;
            {
                auto att = db.attach();
                att->query(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE"));
                const long long paginasAntes = PaginasEscritas(*att), bytesAntes = bancada::BytesEscritos();
                QElapsedTimer t;
                t.start();
                fb::Transaction tx(*att);
                sagres::NumeraDiario(tx, ctx, status, aviso);
                tx.commit();
                segundos = double(t.nsecsElapsed()) / 1e9;
                bytes = bancada::BytesEscritos() - bytesAntes;
                paginas = PaginasEscritas(*att) - paginasAntes;
            }
            std::printf("%-10d %10.3f %12lld %12.1f %12s\n", vez, segundos, paginas, double(bytes) / 1e6,
                        qPrintable(Fragmentos(db.path())));
            std::fflush(stdout);
        }
    } catch (const fb::Error &e) {
        std::fprintf(stderr, "%s\n", e.text().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
