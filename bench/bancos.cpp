// Writes the reconciliation and balance files of a large municipality's
// accounts (gerador_municipio: its registers and bank side) through the
// export's writers and, in the same run, fetches each writer's query with the
// Firebird layer alone. Prints both times and their ratio; the target is a
// writer at most 1.3 times its fetch.
//
//   bancos [scale] [month]      (defaults: 1, 12)
#include "MedicaoEscritor.h"
#include "gerador_bancos.h"

#include "sagres/SaldosBancarios.h"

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
    fb::keepFreedMemoryForLargeResults();
    QCoreApplication app(argc, argv);
    gerador::Opcoes opcoes;
    opcoes.escala = argc > 1 ? std::atof(argv[1]) : 1.0;
    const int mes = argc > 2 ? std::atoi(argv[2]) : 12;
    QTemporaryDir raiz;
    try {
        auto att = std::make_unique<fb::Attachment>(TestDatabase::client(),
                                                    TestDatabase::options(Instala(raiz.path(), opcoes.ano)));
        gerador::Ano ano;
        const double geracao = Segundos([&] {
            gerador::GeraCadastros(*att, ano, opcoes);
            gerador::GeraBancos(*att, opcoes);
        });
        std::printf("year %d at scale %.2f: bank side generated in %.1f s; month %02d\n", ano.ano, opcoes.escala,
                    geracao, mes);

        const QString saida = raiz.path() + u"/saida/"_s;
        QDir().mkpath(saida);
        sagres::ContextoExecucao ctx = Contexto(*att, ano, mes, saida);
        ctx.janela.chINICIAL = false;   // the opening balances are written too
        SemStatus status;
        sagres::LogErros log(sagres::PastasLog{saida, saida, saida});
        sagres::ExecucaoSagres execucao(ctx, status, log, *att);
        Mede(u"ConciliacaoBancaria"_s,
             sagres::ConsultaConciliacaoBancaria(ctx, sagres::CondicaoEmpresa(ctx, u"B.EMPRESA"_s)), execucao);
        Mede(u"SaldoMensal"_s, sagres::ConsultaSaldoMensal(ctx, sagres::CondicaoEmpresa(ctx, u"A.EMPRESA"_s)),
             execucao);
        Mede(u"SaldoInicial"_s, sagres::ConsultaSaldoInicial(ctx, sagres::CondicaoEmpresa(ctx, u"A.EMPRESA"_s)),
             execucao);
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
