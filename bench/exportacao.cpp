// Writes the commitment files of one month of a large municipality's year
// (gerador_municipio) through the export's writers and, in the same run,
// fetches each writer's query with the Firebird layer alone. Prints both
// times and their ratio; the target is a writer at most 1.3 times its fetch.
//
//   exportacao [scale] [month]      (defaults: 1, 3)
#include "SemStatus.h"
#include "gerador_municipio.h"

#include "sagres/ContextoExecucao.h"
#include "sagres/Empenhos.h"
#include "sagres/EscritorSagres.h"
#include "sagres/LogErros.h"
#include "sagres/RegistroSagres.h"

#include "foundation/Configuracao.h"
#include "platform/fb/Attachment.h"
#include "platform/fb/Error.h"
#include "platform/fb/Memory.h"

#include "TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

double Segundos(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e9;
}

// A local installation of the host system in `raiz` for the fiscal year;
// gives the year's database path.
QString Instala(const QString &raiz, int ano)
{
    QDir().mkpath(raiz + u"/programa"_s);
    DefinePastaPrograma(raiz + u"/programa/"_s);
    QFile ini(raiz + u"/programa/VRAX.INI"_s);
    if (!ini.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write VRAX.INI");
    ini.write((u"[VRAX]\r\nCaminho_Base_Dados=%1/VRAX_8/CIDADE/\r\nAno=%2\r\n"_s.arg(raiz).arg(ano)).toLatin1());
    ini.close();
    const QString banco = raiz + u"/VRAX_8/CIDADE/ARQ%1/VRAX%1.FDB"_s.arg(ano);
    QDir().mkpath(QFileInfo(banco).path());
    TestDatabase::copyTemplate(u"host"_s, banco);
    QDir().mkpath(RetornaCaminho(u"TD"_s));
    return banco;
}

sagres::ContextoExecucao Contexto(fb::Attachment &att, const gerador::Ano &ano, int mes, const QString &saida)
{
    sagres::ContextoExecucao ctx;
    ctx.janela.edUnidade = QString::number(gerador::kUnidadeGestora);
    ctx.janela.edCaminho = saida;
    ctx.AnoExercicio = QString::number(ano.ano);
    ctx.definePeriodo(mes);
    ctx.definePrefixo();
    ctx.LISTA_EMPRESAS = ano.entidades;
    for (const fb::Row &r : att.query(u"SELECT EMPRESA, CODAUDESP FROM TABEMPRESA"_s).rows)
        ctx.gestoras.insert(r[0].toInt(), r[1].toString());
    ctx.hoje = QDate::currentDate();
    return ctx;
}

void Mede(const QString &escritor, const sagres::ConsultaSagres &consulta, sagres::ExecucaoSagres &execucao)
{
    const auto entrada = std::find_if(sagres::RegistroSagres().begin(), sagres::RegistroSagres().end(),
                                      [&](const sagres::EntradaRegistro &e) { return e.escritor == escritor; });
    std::size_t linhas = 0;
    double busca = 1e9, escrita = 1e9;
    for (int rodada = 0; rodada < 7; ++rodada) {
        busca = std::min(busca, Segundos([&] { linhas = execucao.conexao.query(consulta.sql, consulta.parametros).rows.size(); }));
        execucao.log.recria();
        escrita = std::min(escrita, Segundos([&] { sagres::ExecutaEscritor(*entrada, execucao); }));
    }
    std::printf("%-9s %6zu lines  bare fetch %.3f s  writer %.3f s  ratio %.2f (target <= 1.30)  log entries %d\n",
                qPrintable(escritor), linhas, busca, escrita, escrita / busca,
                execucao.log.cdsXML_Erros().recordCount());
}

} // namespace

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
