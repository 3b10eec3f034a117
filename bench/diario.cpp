// Numbers and writes the day-book file of a month of 500,000 postings (in a
// year of postings) with the whole writer, and in the same run measures the
// bare cost of the work it cannot avoid: fetching the month's postings and
// executing one prepared UPDATE per posting in one transaction, through the
// bare Firebird interface, with the updates in fetch order and again in key
// order. Prints the three and the writer's ratios (target <= 2).
#include "SemStatus.h"
#include "sagres/ContextoExecucao.h"
#include "sagres/DiarioFinanceiro.h"
#include "sagres/DiarioFinanceiroNumeracao.h"
#include "sagres/EscritorSagres.h"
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

const char *const Periodo = "(A.DATAE >= '01.03.2014' AND A.DATAE <= '31.03.2014')";

// The month's postings with the writer's own statement (the same columns in
// the same order); gives their keys.
std::vector<double> BuscaChaves(fb::Attachment &att, Firebird::ThrowStatusWrapper &st, fb::Transaction &tx)
{
    using namespace Firebird;
    const QByteArray select = ("SELECT A.SEQUENCIA, A.UG, " + sagres::SelecaoTipoLancamento()
                               + ", A.DATAE, A.EVENTO, A.CHAVE FROM CONDIA_TCE A WHERE " + QLatin1String(Periodo)
                               + " AND (NOT A.BALCO IS NULL) ORDER BY 2, 3, 4, 5, 6, 1")
                                  .toLatin1();
    IStatement *consulta = att.handle()->prepare(&st, tx.handle(), 0, select.constData(), 3,
                                                 IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata *saida = consulta->getOutputMetadata(&st);
    std::vector<unsigned char> linha(saida->getMessageLength(&st));
    const unsigned deslocamento = saida->getOffset(&st, 0);
    std::vector<double> chaves;
    IResultSet *rs = consulta->openCursor(&st, tx.handle(), nullptr, nullptr, saida, 0);
    while (rs->fetchNext(&st, linha.data()) == IStatus::RESULT_OK) {
        double chave;
        std::memcpy(&chave, linha.data() + deslocamento, sizeof chave);
        chaves.push_back(chave);
    }
    rs->close(&st);
    saida->release();
    consulta->free(&st);
    return chaves;
}

void GravaChaves(fb::Attachment &att, Firebird::ThrowStatusWrapper &st, fb::Transaction &tx,
                 const std::vector<double> &chaves)
{
    using namespace Firebird;
    IStatement *grava = att.handle()->prepare(&st, tx.handle(), 0,
                                              "UPDATE CONDIA_TCE SET SEQ_SAGRES = ? WHERE SEQUENCIA = ?", 3,
                                              IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata *entrada = grava->getInputMetadata(&st);
    std::vector<unsigned char> parametros(entrada->getMessageLength(&st), 0);
    const unsigned numero = entrada->getOffset(&st, 0), sequencia = entrada->getOffset(&st, 1);
    int contador = 0;
    for (double chave : chaves) {
        const ISC_LONG n = ++contador;
        std::memcpy(parametros.data() + numero, &n, sizeof n);
        std::memcpy(parametros.data() + sequencia, &chave, sizeof chave);
        grava->execute(&st, tx.handle(), entrada, parametros.data(), nullptr, nullptr);
    }
    entrada->release();
    grava->free(&st);
}

// The floor: the month's postings fetched and one prepared update per
// posting, committed once, on the bare interface. The updates go in fetch
// order, or sorted by key first (the order the writer stores in).
double Piso(fb::Attachment &att, bool emOrdemDeChave, int &linhas)
{
    Firebird::ThrowStatusWrapper st(att.client()->master()->getStatus());
    QElapsedTimer t;
    t.start();
    fb::Transaction tx(att);
    std::vector<double> chaves = BuscaChaves(att, st, tx);
    if (emOrdemDeChave)
        std::sort(chaves.begin(), chaves.end());
    GravaChaves(att, st, tx, chaves);
    tx.commit();
    const double segundos = double(t.nsecsElapsed()) / 1e9;
    st.dispose();
    linhas = int(chaves.size());
    return segundos;
}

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
    sagres::EntradaRegistro entrada = sagres::RegistroSagres().at(32);
    entrada.corpo = [&aviso](sagres::ArquivoSagres &a) { sagres::DiarioFinanceiro(a, aviso); };

    QElapsedTimer t;
    t.start();
    sagres::ExecucaoSagres execucao(ctx, status, log, att);
    sagres::ExecutaEscritor(entrada, execucao);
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
            piso = std::min(piso, Piso(*att, false, linhas));
            coleta();
            pisoOrdenado = std::min(pisoOrdenado, Piso(*att, true, linhas));
            coleta();
            escritor = std::min(escritor, Escritor(*att, pasta.path(), bytes));
            coleta();
        }
        const auto numeros = att->query(QStringLiteral("SELECT COUNT(DISTINCT A.SEQ_SAGRES) FROM CONDIA_TCE A WHERE ")
                                        + QLatin1String(Periodo));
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
