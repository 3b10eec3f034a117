// Numbers and writes the day-book file of a month of 500,000 postings (in a
// year of postings) with the whole writer, and in the same run measures the
// bare cost of the work it cannot avoid: fetching the month's postings and
// executing one prepared UPDATE per posting in one transaction, through the
// bare Firebird interface, with the updates in fetch order and again in key
// order. Prints the three and the writer's ratios (target <= 2).
#include "PisoNumeracao.h"
#include "SemStatus.h"
#include "sagres/ArquivoSagres.h"
#include "sagres/ContextoExecucao.h"
#include "sagres/DiarioFinanceiro.h"
#include "sagres/DiarioFinanceiroNumeracao.h"
#include "sagres/LogErros.h"
#include "sagres/RegistroSagres.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Client.h"
#include "platform/fb/Error.h"
#include "platform/fb/Memory.h"
#include "platform/fb/Transaction.h"

#include "TestDatabase.h"
#include "gerador_municipio.h"
#include "../tests/sagres/ContextoTeste.h"

#include <firebird/Interface.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

const bancada::PeriodoNumeracao Periodo{QDate(2014, 3, 1), QDate(2014, 3, 31)};

class SemAviso : public sagres::AvisoGravacao
{
public:
    void mostra(const QString &) override {}
    void fecha() override {}
};

// The whole writer as the run calls it: numbering, history, query, file.
double Escritor(fb::Attachment &att, const QString &pasta, qint64 &bytes)
{
    sagres::ContextoExecucao ctx = ContextoMarco2014(pasta);
    ctx.LISTA_EMPRESAS << 3;
    ctx.gestoras.insert(3, QStringLiteral("201003"));
    SemStatus status;
    sagres::LogErros log(sagres::PastasLog{pasta + u'/', pasta + u'/', pasta + u'/'});
    SemAviso aviso;
    const sagres::EntradaRegistro &entrada = sagres::RegistroSagres().at(32);

    QElapsedTimer t;
    t.start();
    fb::Transaction tx(att);
    sagres::NumeraDiario(tx, ctx, status, aviso);
    tx.commit();
    sagres::ExecucaoSagres execucao(ctx, status, log, att);
    sagres::ExecutaEscritor(entrada, execucao);
    execucao.lote.substitui();
    const double segundos = double(t.nsecsElapsed()) / 1e9;
    bytes = QFileInfo(ctx.CaminhoTXT + entrada.arquivo).size();
    return segundos;
}

} // namespace

int main(int argc, char **argv)
{
    // As the program runs: freed memory kept for the next large result.
    fb::keepFreedMemoryForLargeResults();
    QCoreApplication app(argc, argv);
    const int doMes = argc > 1 ? std::atoi(argv[1]) : 500000;
    const int porMes = argc > 2 ? std::atoi(argv[2]) : 20000;
    try {
        TestDatabase db;
        auto att = db.attach();
        QElapsedTimer geracao;
        geracao.start();
        gerador::GeraLancamentos(*att, 2014, doMes, porMes);
        std::printf("generated:           %d postings in March, %d in each other month (%.1f s)\n", doMes, porMes,
                    double(geracao.nsecsElapsed()) / 1e9);
        QTemporaryDir pasta;

        double piso = 1e9, pisoOrdenado = 1e9, escritor = 1e9;
        int linhas = 0;
        qint64 bytes = 0;
        // Each side's old record versions are collected before the next one
        // runs, so none pays for another's garbage.
        const auto coleta = [&] { att->query(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE")); };
        coleta();
        for (int rodada = 0; rodada < 3; ++rodada) {
            piso = std::min(piso, bancada::PisoNumeracao(*att, Periodo, false, linhas));
            coleta();
            pisoOrdenado = std::min(pisoOrdenado, bancada::PisoNumeracao(*att, Periodo, true, linhas));
            coleta();
            escritor = std::min(escritor, Escritor(*att, pasta.path(), bytes));
            coleta();
        }
        const auto numeros = att->query(QStringLiteral("SELECT COUNT(DISTINCT A.SEQ_SAGRES) FROM CONDIA_TCE A "
                                                       "WHERE (A.DATAE >= ? AND A.DATAE <= ?)"),
                                        {fb::Value(Periodo.inicio), fb::Value(Periodo.fim)});
        std::printf("postings numbered:   %d, entry numbers %lld, file %lld bytes\n", linhas,
                    numeros.rows.at(0).at(0).toInt64(), bytes);
        std::printf("fetch + updates:     %.3f s (bare interface, one transaction, updates in fetch order)\n", piso);
        std::printf("same, keys sorted:   %.3f s (updates in key order, as the writer stores them)\n", pisoOrdenado);
        std::printf("whole writer:        %.3f s\n", escritor);
        std::printf("ratio writer / bare: %.2f (target <= 2.00); against the sorted floor %.2f\n",
                    escritor / piso, escritor / pisoOrdenado);
    } catch (const fb::Error &e) {
        std::fprintf(stderr, "%s\n", e.text().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
