// Builds and exports to PDF a report of a synthetic error log of about 500
// pages, and prints pages per second for building and for painting and the
// share of the build spent measuring text.
#include "sagres/LogErros.h"
#include "sagres/RelatorioErros.h"

#include "platform/report/Export.h"
#include "platform/report/TextMeasure.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

// Only the build is timed on its own; painting is timed separately, and the text measuring after
// that is a separate re-run of the build's measuring work.
int main(int argc, char **argv)
{
    // A platform already set in the environment is kept; otherwise the offscreen platform lets the
    // application start with no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // All three log folders are the temporary directory, so every file the log writes is removed
    // when the directory goes out of scope.
    sagres::LogErros log(sagres::PastasLog{dir.path(), dir.path(), dir.path()});
    log.recria();
    // The loop stops on the data set's record count, not on a count of i; seven consecutive errors
    // share a type (i / 7), and the advice text is repeated one to three times (1 + i % 3), so
    // memos differ in length.
    for (int i = 0; log.cdsXML_Erros().recordCount() < 3550; ++i)
        log.ESCREVE_ERRO(1, QStringLiteral("TIPO %1").arg(i / 7), QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')),
                         QString::fromUtf8("Código de fonte de recurso inválido na ficha %1.").arg(i),
                         QString::fromUtf8("Informe na ficha %1 a fonte de recurso do tribunal antes de gerar os "
                                           "arquivos de novo; a relação fica em Tabelas > Fontes.")
                             .arg(i)
                             .repeated(1 + i % 3));
    const sagres::CabecalhoErros cabecalho{QString::fromUtf8("Exercício: 2016"),
                                           QString::fromUtf8("PREFEITURA MUNICIPAL DE SÃO JOÃO"),
                                           QStringLiteral("RUA DA MATRIZ, 10"), QStringLiteral("08.888.888/0001-01")};

    QElapsedTimer clock;
    clock.start();
    const report::Document doc = sagres::RelatorioErros(log.cdsXML_Erros(), cabecalho);
    const double build = double(clock.nsecsElapsed()) / 1e9;

    clock.restart();
    // A failed export ends the run with status 1 before any figure is printed.
    if (!report::exportPdf(doc, dir.filePath(QStringLiteral("erros.pdf")))) {
        std::fprintf(stderr, "could not write the PDF\n");
        return 1;
    }
    const double paint = double(clock.nsecsElapsed()) / 1e9;

    // The measuring the build does: the labels' widths and the memos' lines.
    const report::FontSpec fonte{QStringLiteral("Arial"), 8};
    // The wrap width passed below works out to 210 − 12.7 − 17 = 180.3.
    clock.restart();
    for (const fb::Row &row : log.cdsXML_Erros().rows()) {
        for (int campo : {2, 3})
            report::textWidth(row[std::size_t(campo)].toString(), fonte);
        for (int campo : {4, 5})
            report::wrapText(row[std::size_t(campo)].toString(), fonte, 210 - 2 * 6.35 - 17);
    }
    // measure and build are separate timings, so their ratio is an estimate and can exceed 100%.
    const double measure = double(clock.nsecsElapsed()) / 1e9;

    const double pages = double(doc.pages.size());
    std::printf("pages:            %zu\n", doc.pages.size());
    // Each rate is the page count divided by that phase's seconds.
    std::printf("build:            %.3f s, %.0f pages/s (measuring text: %.0f %% of it)\n", build, pages / build,
                100 * measure / build);
    std::printf("paint to PDF:     %.3f s, %.0f pages/s\n", paint, pages / paint);
    return 0;
}
