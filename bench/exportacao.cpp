// Writes the commitment files of one month of a large municipality's year
// (gerador_municipio) through the export's writers and, in the same run,
// fetches each writer's query with the Firebird layer alone. Prints both
// times and their ratio; the target is a writer at most 1.3 times its fetch.
//
//   exportacao [scale] [month]      (defaults: 1, 3)
#include "MedicaoEscritor.h"

#include "sagres/Empenhos.h"

#include "platform/fb/Error.h"
#include "platform/fb/Memory.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;
using namespace bancada;

int main(int argc, char **argv)
{
    // As the program runs: freed memory kept for the next large result.
    fb::keepFreedMemoryForLargeResults();
    QCoreApplication app(argc, argv);
    gerador::Opcoes opcoes;
    opcoes.escala = argc > 1 ? std::atof(argv[1]) : 1.0;
    const int mes = argc > 2 ? std::atoi(argv[2]) : 3;
    QTemporaryDir raiz;
    try {
        auto att = std::make_unique<fb::Attachment>(TestDatabase::client(),
                                                    TestDatabase::options(Instala(raiz.path(), opcoes.ano)));
        gerador::Ano ano;
        const double geracao = Segundos([&] { ano = gerador::GeraAno(*att, opcoes); });
        gerador::GravaTabelasTce(RetornaCaminho(u"TD"_s));
        std::printf("year %d at scale %.2f: %d commitments, %d annulments, generated in %.1f s; month %02d\n", ano.ano,
                    opcoes.escala, ano.empenhos, ano.estornos, geracao, mes);

        const QString saida = raiz.path() + u"/saida/"_s;
        QDir().mkpath(saida);
        sagres::ContextoExecucao ctx = Contexto(*att, ano, mes, saida);
        SemStatus status;
        sagres::LogErros log(sagres::PastasLog{saida, saida, saida});
        sagres::ExecucaoSagres execucao(ctx, status, log, *att);
        const QString filtro = sagres::CondicaoEmpresa(ctx, u"B.EMPRESA"_s);
        Mede(u"Empenhos"_s, sagres::ConsultaEmpenhos(ctx, filtro), execucao);
        Mede(u"Estorno"_s, sagres::ConsultaEstorno(ctx, filtro), execucao);
    } catch (const fb::Error &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    DefinePastaPrograma(QString());
    return 0;
}
