#pragma once

// What the export benchmarks share: a host installation of the generated
// year, the run context of a month, and the measure of one writer against the
// bare fetch of its query (foundation::Consulta) in the same run, best of seven.

#include "SemStatus.h"
#include "gerador_municipio.h"

#include "sagres/ArquivoSagres.h"
#include "sagres/ContextoExecucao.h"
#include "sagres/LogErros.h"
#include "sagres/RegistroSagres.h"

#include "foundation/Configuracao.h"
#include "foundation/Consulta.h"
#include "platform/fb/Attachment.h"
#include "platform/fb/Error.h"
#include "platform/fb/Memory.h"
#include "platform/fb/Snapshot.h"

#include "TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace bancada {

using namespace Qt::Literals::StringLiterals;

inline double Segundos(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e9;
}

// A local installation of the host system in `raiz` for the fiscal year;
// gives the year's database path.
inline QString Instala(const QString &raiz, int ano)
{
    QDir().mkpath(raiz + u"/programa"_s);
    foundation::DefinePastaPrograma(raiz + u"/programa/"_s);
    QFile ini(raiz + u"/programa/VRAX.INI"_s);
    if (!ini.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write VRAX.INI");
    ini.write((u"[VRAX]\r\nCaminho_Base_Dados=%1/VRAX_8/CIDADE/\r\nAno=%2\r\n"_s.arg(raiz).arg(ano)).toLatin1());
    ini.close();
    const QString banco = raiz + u"/VRAX_8/CIDADE/ARQ%1/VRAX%1.FDB"_s.arg(ano);
    QDir().mkpath(QFileInfo(banco).path());
    TestDatabase::copyTemplate(u"host"_s, banco);
    QDir().mkpath(foundation::RetornaCaminho(u"TD"_s));
    return banco;
}

// The run of `mes` of the generated year; "Não Exportar Arquivos Iniciais"
// as the month choice sets it.
inline sagres::ContextoExecucao Contexto(fb::Attachment &att, const gerador::Ano &ano, int mes, const QString &saida)
{
    sagres::ContextoExecucao ctx;
    ctx.janela.edUnidade = QString::number(gerador::kUnidadeGestora);
    ctx.janela.edCaminho = saida;
    ctx.janela.chINICIAL = mes != 1;
    ctx.AnoExercicio = QString::number(ano.ano);
    ctx.definePeriodo(mes);
    ctx.definePrefixo();
    ctx.LISTA_EMPRESAS = ano.entidades;
    for (const fb::Row &r : att.query(u"SELECT EMPRESA, CODAUDESP FROM TABEMPRESA"_s).rows)
        ctx.gestoras.insert(r[0].toInt(), r[1].toString());
    ctx.hoje = QDate::currentDate();
    return ctx;
}

// The whole generated year, with the court's code tables in the
// installation; gives the seconds the generation took.
inline double GeraAnoCompleto(fb::Attachment &att, const gerador::Opcoes &opcoes, gerador::Ano &ano)
{
    const double segundos = Segundos([&] { ano = gerador::GeraAno(att, opcoes); });
    gerador::GravaTabelasTce(foundation::RetornaCaminho(u"TD"_s));
    return segundos;
}

// A month's run of the writers into the installation's "saida" folder, with
// no status list and a log of its own.
struct RodadaMes
{
    RodadaMes(fb::Attachment &att, const gerador::Ano &ano, int mes, const QString &raiz)
        : saida(CriaPasta(raiz + u"/saida/"_s))
        , ctx(Contexto(att, ano, mes, saida))
        , log(sagres::PastasLog{saida, saida, saida})
        , execucao(ctx, status, log, att)
    {
    }

    static QString CriaPasta(const QString &pasta)
    {
        QDir().mkpath(pasta);
        return pasta;
    }

    // The condition limiting `coluna` to the run's entities.
    QString filtro(const char *coluna) const { return sagres::CondicaoEmpresa(ctx, QString::fromLatin1(coluna)); }

    QString saida;
    sagres::ContextoExecucao ctx;
    SemStatus status;
    sagres::LogErros log;
    sagres::ExecucaoSagres execucao;
};

// One writer's measure: the rows of its query, the best bare fetch of it and
// the best whole file.
struct Medida
{
    QString escritor;
    std::size_t linhas = 0;
    double busca = 0;
    double escrita = 0;
};

// The bare fetch of a writer's statements, in the order it runs them (a
// writer whose file needs a check before its main query runs both), each
// prepared and run in the run's snapshot, already open, as the run prepares
// each once; gives the seconds and the rows of the last one, the file's main
// query.
inline double Busca(fb::Snapshot &leitura, const std::vector<foundation::Consulta> &consultas,
                    std::size_t &linhas)
{
    return Segundos([&] {
        for (const foundation::Consulta &c : consultas)
            linhas = leitura.attachment().query(c.sql, c.parametros, &leitura.transaction()).rows.size();
    });
}

// The bare fetch of the statements and the writer's whole file (the
// registry's entry, or `entrada` when given), each the best of `rodadas`
// rounds; `antes`, when given, runs untimed before each of them.
inline Medida MedeEscritor(const QString &escritor, const std::vector<foundation::Consulta> &consultas,
                           sagres::ExecucaoSagres &execucao, int rodadas = 7,
                           const sagres::EntradaRegistro *entrada = nullptr,
                           const std::function<void()> &antes = {})
{
    if (!entrada)
        entrada = &*std::find_if(sagres::RegistroSagres().begin(), sagres::RegistroSagres().end(),
                                 [&](const sagres::EntradaRegistro &e) { return e.escritor == escritor; });
    Medida m{escritor, 0, 1e9, 1e9};
    for (int rodada = 0; rodada < rodadas; ++rodada) {
        // The log emptied first, as at a run's start (on the screen only: the
        // log's file goes with the run's files). A fetch of a few
        // milliseconds is then run once untimed, so that both measures below
        // follow the same work, the fetch of the same statements.
        execucao.log.recria();
        if (m.busca < 0.05) {
            std::size_t linhas = 0;
            Busca(execucao.leitura(), consultas, linhas);
        }
        if (antes)
            antes();
        m.busca = std::min(m.busca, Busca(execucao.leitura(), consultas, m.linhas));
        if (antes)
            antes();
        // As in a run, the file prepares its statements.
        execucao.leitura().clearStatements();
        m.escrita = std::min(m.escrita, Segundos([&] { sagres::ExecutaEscritor(*entrada, execucao); }));
    }
    return m;
}

inline Medida MedeEscritor(const QString &escritor, const foundation::Consulta &consulta,
                           sagres::ExecucaoSagres &execucao, int rodadas = 7)
{
    return MedeEscritor(escritor, std::vector<foundation::Consulta>{consulta}, execucao, rodadas);
}

// The same, printed with the ratio.
inline void Mede(const QString &escritor, const foundation::Consulta &consulta, sagres::ExecucaoSagres &execucao)
{
    const Medida m = MedeEscritor(escritor, consulta, execucao);
    std::printf("%-24s %7zu rows  bare fetch %.3f s  writer %.3f s  ratio %.2f (target <= 1.30)  log entries %d\n",
                qPrintable(escritor), m.linhas, m.busca, m.escrita, m.escrita / m.busca,
                execucao.log.cdsXML_Erros().recordCount());
}

// A benchmark's main: the scale from the first argument, a host installation
// in a temporary folder, the body on its database with the installation's
// folder; a failure is printed and gives 1. A benchmark that lays out pages
// runs under a QApplication.
template<class Aplicacao = QCoreApplication>
int Executa(int argc, char **argv,
            const std::function<void(fb::Attachment &, const gerador::Opcoes &, const QString &)> &corpo)
{
    // As the program runs: freed memory kept for the next large result.
    fb::keepFreedMemoryForLargeResults();
    Aplicacao app(argc, argv);
    gerador::Opcoes opcoes;
    opcoes.escala = argc > 1 ? std::atof(argv[1]) : 1.0;
    QTemporaryDir raiz;
    try {
        auto att = std::make_unique<fb::Attachment>(TestDatabase::client(),
                                                    TestDatabase::options(Instala(raiz.path(), opcoes.ano)));
        corpo(*att, opcoes, raiz.path());
    } catch (const fb::Error &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    foundation::DefinePastaPrograma(QString());
    return 0;
}

} // namespace bancada
