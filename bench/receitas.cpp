// Writes the revenue, extra-budget, transfer, supplier and authoriser files of
// one month of a large municipality's year (gerador_municipio) through the
// export's writers and, in the same run, fetches each writer's query with the
// Firebird layer alone. Prints both times and their ratio; the target is
// ReceitaOrcamentaria and Fornecedores at most 1.3 times their fetch.
//
//   receitas [scale] [month]      (defaults: 1, 3)
#include "MedicaoEscritor.h"

#include "sagres/Fornecedores.h"
#include "sagres/Receitas.h"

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
    const int mes = argc > 2 ? std::atoi(argv[2]) : 3;
    QTemporaryDir raiz;
    try {
        auto att = std::make_unique<fb::Attachment>(TestDatabase::client(),
                                                    TestDatabase::options(Instala(raiz.path(), opcoes.ano)));
        gerador::Ano ano;
        const double geracao = Segundos([&] { ano = gerador::GeraAno(*att, opcoes); });
        gerador::GravaTabelasTce(RetornaCaminho(u"TD"_s));
        std::printf("year %d at scale %.2f: %d creditors, generated in %.1f s; month %02d\n", ano.ano, opcoes.escala,
                    ano.credores, geracao, mes);

        const QString saida = raiz.path() + u"/saida/"_s;
        QDir().mkpath(saida);
        sagres::ContextoExecucao ctx = Contexto(*att, ano, mes, saida);
        SemStatus status;
        sagres::LogErros log(sagres::PastasLog{saida, saida, saida});
        sagres::ExecucaoSagres execucao(ctx, status, log, *att);
        const auto filtro = [&](const char *coluna) { return sagres::CondicaoEmpresa(ctx, QString::fromLatin1(coluna)); };
        Mede(u"ReceitaOrcamentaria"_s, sagres::ConsultaReceitaOrcamentaria(ctx, filtro("R.EMPRESA")), execucao);
        Mede(u"Fornecedores"_s, sagres::ConsultaFornecedores(ctx, filtro("D.EMPRESA"), filtro("P.EMPRESA")), execucao);
        Mede(u"ReceitaExtra"_s, sagres::ConsultaReceitaExtra(ctx, filtro("B.EMPRESA")), execucao);
        Mede(u"DespesaExtra"_s, sagres::ConsultaDespesaExtra(ctx, filtro("B.EMPRESA")), execucao);
        Mede(u"TransfRecebida"_s, sagres::ConsultaTransfRecebida(ctx), execucao);
        Mede(u"TransfConcedida"_s, sagres::ConsultaTransfConcedida(ctx), execucao);
        Mede(u"Ordenador"_s, sagres::ConsultaOrdenador(ctx, filtro("TABEMPRESA.EMPRESA")), execucao);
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
