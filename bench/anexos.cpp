// The eight annexes over a large municipality's year (gerador_municipio),
// for the months asked: each annex's report built (rows read, pages decided),
// its first page laid out and painted as the preview shows it, and the whole
// report written to PDF, against the bare fetch of its statements through the
// Firebird layer in the same run, inside an open snapshot as the report reads
// in its own (the decree annex's per-decree statements prepared once and run
// for each decree, as the annex runs them). Prints one table: annex, month,
// rows fetched, pages, fetch, build, ratio, time to the first page shown
// (build and that page), PDF, the part of the PDF that is laying out its
// pages (every page laid out again, without painting), the peak memory of the bare fetch (the rows
// alone) and of the build, preview and PDF together, and what the latter
// holds beyond the rows per page; for the decree annex its fetch and build
// per act; for the annexes of the commitments still to be paid (II, III) the
// bound their build is held to: twice the fetch of the rows they list and one
// read of the commitments. Targets: a build at most twice its fetch; the first page within
// the fetch and half a second; a PDF no slower than the build; peak memory
// growing with the rows fetched, not with the pages.
// The relation windows are measured by a benchmark of their own.
//
//   anexos [scale] [month ...]      (defaults: 1, 3 12)
//
// ANEXOS="I V" in the environment measures those annexes alone.
#include "MedicaoEscritor.h"

#include "annexes/PeriodoAnexo.h"
#include "annexes/TFAnexoBens.h"
#include "annexes/TFAnexoDecretos.h"
#include "annexes/TFAnexoEmpenhos.h"
#include "annexes/TFAnexoExtra.h"
#include "annexes/TFAnexoExtraDetalhes.h"
#include "annexes/TFAnexoQDD.h"
#include "annexes/TFAnexoRestos.h"
#include "annexes/TFAnexoRestosFornecedor.h"
#include "foundation/ComboEntidade.h"
#include "platform/fb/Snapshot.h"
#include "platform/fb/Statement.h"
#include "platform/report/Export.h"
#include "platform/report/PagePainter.h"

#include <QApplication>

#include <cstring>
#include <malloc.h>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <set>
#include <string>

using namespace Qt::Literals::StringLiterals;
using namespace bancada;

namespace {

// The process's resident memory and its peak since the last reset, in MiB.
double MemoriaMiB(const char *campo)
{
    std::ifstream status("/proc/self/status");
    std::string linha;
    while (std::getline(status, linha))
        if (linha.rfind(campo, 0) == 0)
            return std::stod(linha.substr(std::strlen(campo))) / 1024;
    return 0;
}

// From here on the peak counts anew (Linux: 5 in clear_refs resets VmHWM).
void ZeraPico()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

annexes::EscolhaAnexo Escolha(int mes, int ano)
{
    static const char *const meses[] = {"01 - Janeiro", "02 - Fevereiro", "03 - Março",    "04 - Abril",
                                        "05 - Maio",    "06 - Junho",     "07 - Julho",    "08 - Agosto",
                                        "09 - Setembro", "10 - Outubro",  "11 - Novembro", "12 - Dezembro"};
    annexes::EscolhaAnexo e;
    e.mes = mes;
    e.textoMes = QString::fromUtf8(meses[mes - 1]);
    e.textoEntidade = foundation::kItemConsolidado;
    e.ano = ano;
    const annexes::Periodo periodo = annexes::PeriodoDoMes(mes, ano);
    e.DtIni = periodo.inicio;
    e.DtFim = periodo.fim;
    return e;
}

// The bare fetch of a listing annex's statements, each prepared in an open
// snapshot as the report prepares it in its own; gives the rows of the first.
std::size_t BuscaAnexo(fb::Snapshot &leitura, const annexes::TFAnexo &anexo)
{
    std::size_t linhas = 0;
    bool primeira = true;
    for (const foundation::Consulta &c : anexo.Consultas()) {
        const std::size_t n = leitura.query(c.sql, c.parametros).rows.size();
        if (primeira)
            linhas = n;
        primeira = false;
    }
    return linhas;
}

// The decree annex's: the acts, then each decree's statements, prepared once
// in the open snapshot and run there with each number; `atos` gets the
// number of acts.
std::size_t BuscaDecretos(fb::Snapshot &leitura, const annexes::EscolhaAnexo &e, std::size_t &atos)
{
    fb::Params periodo;
    periodo.set(u"DTINI"_s, e.DtIni);
    periodo.set(u"DTFIM"_s, e.DtFim);
    const fb::Result decretos = leitura.query(annexes::ComandoDecretos(), periodo);
    atos = decretos.rows.size();
    const QStringList comandos = annexes::ComandosDoDecreto();
    std::vector<fb::Statement *> s;
    for (const QString &c : comandos)
        s.push_back(&leitura.statement(c));
    fb::Transaction &tx = leitura.transaction();
    std::set<qint64> feitos;
    std::size_t linhas = decretos.rows.size();
    for (const fb::Row &d : decretos.rows) {
        if (d[0].isNull() || d[0].toInt64() <= 0 || !feitos.insert(d[0].toInt64()).second)
            continue;
        const fb::Params numero{d[0]};
        s[0]->execute(numero, &tx);
        const fb::Result primeira = s[1]->execute(numero, &tx);
        if (!primeira.rows.empty())
            s[2]->execute({primeira.rows[0][0]}, &tx);
        for (std::size_t i = 3; i < s.size(); ++i)
            linhas += s[i]->execute(numero, &tx).rows.size();
    }
    return linhas;
}

struct Anexo
{
    const char *nome;
    std::function<std::unique_ptr<annexes::TFAnexo>(const annexes::EscolhaAnexo &)> cria;   // null: VIII
    bool listaRestos = false;   // lists the commitments still to be paid (II, III)
};

// The floor of an annex that lists a few commitments out of the year's: the
// fetch of the rows it lists, and one read of every commitment up to the
// month's end (the server reads them all, the client gets their sum).
double LeituraDosEmpenhos(fb::Snapshot &leitura, const annexes::EscolhaAnexo &e)
{
    fb::Params fim;
    fim.set(u"FIM"_s, e.FimDoMes());
    return Segundos([&] {
        leitura.query(u"SELECT COUNT(*), SUM(VADEM) FROM DESPES WHERE DATAE <= :FIM"_s, fim);
    });
}

template<class A>
std::function<std::unique_ptr<annexes::TFAnexo>(const annexes::EscolhaAnexo &)> Cria()
{
    return [](const annexes::EscolhaAnexo &e) { return std::make_unique<A>(e); };
}

// One annex of one month: the best of two fetches and two builds, the PDF
// written once, the peak memory above what the process held before the build.
void Mede(fb::Attachment &att, const Anexo &a, const annexes::EscolhaAnexo &escolha, const QString &pdf)
{
    std::unique_ptr<annexes::TFAnexo> anexo = a.cria ? a.cria(escolha) : nullptr;
    const annexes::TFAnexoDecretos decretos(escolha);
    std::size_t linhas = 0, paginas = 0, atos = 0;
    double busca = 1e9, montagem = 1e9, primeiraPagina = 1e9, escrita = 0, leiaute = 0, picoBusca = 0, pico = 0;
    double lista = 1e9, empenhos = 1e9;
    for (int rodada = 0; rodada < 2; ++rodada) {
        if (a.listaRestos) {
            fb::Snapshot leitura(att);
            const foundation::Consulta c = anexo->Consultas().front();
            lista = std::min(lista, Segundos([&] { leitura.query(c.sql, c.parametros); }));
            empenhos = std::min(empenhos, LeituraDosEmpenhos(leitura, escolha));
        }
        {
            // A fresh snapshot, opened before the clock starts: the floor is
            // the fetch alone, statements prepared in it.
            fb::Snapshot leitura(att);
            busca = std::min(busca, Segundos([&] {
                                 linhas = anexo ? BuscaAnexo(leitura, *anexo) : BuscaDecretos(leitura, escolha, atos);
                             }));
        }
        // What earlier builds freed goes back to the system first, or a
        // build reusing it would seem to need nothing.
        malloc_trim(0);
        double antes = MemoriaMiB("VmRSS:");
        ZeraPico();
        {
            fb::Snapshot leitura(att);
            std::size_t n = 0;
            anexo ? BuscaAnexo(leitura, *anexo) : BuscaDecretos(leitura, escolha, n);
        }
        picoBusca = std::max(picoBusca, MemoriaMiB("VmHWM:") - antes);
        malloc_trim(0);
        antes = MemoriaMiB("VmRSS:");
        ZeraPico();
        std::optional<report::PagedReport> relatorio;
        double montou = 0;
        const double primeira = Segundos([&] {
            montou = Segundos([&] { relatorio = anexo ? anexo->Paginas(att) : decretos.Paginas(att); });
            if (relatorio)
                report::renderPage(*relatorio, 0, 96);
        });
        montagem = std::min(montagem, montou);
        primeiraPagina = std::min(primeiraPagina, primeira);
        paginas = relatorio ? std::size_t(relatorio->pageCount()) : 0;
        if (rodada == 0 && relatorio) {
            bool gravou = false;
            escrita = Segundos([&] { gravou = report::exportPdf(*relatorio, pdf); });
            if (!gravou)
                throw std::runtime_error("PDF não gravado: " + pdf.toStdString());
            // The PDF's share that is laying out its pages, not painting them.
            leiaute = Segundos([&] {
                for (int p = 0; p < relatorio->pageCount(); ++p)
                    relatorio->page(p);
            });
        }
        pico = std::max(pico, MemoriaMiB("VmHWM:") - antes);
    }
    const double porPagina = paginas ? 1024 * std::max(0.0, pico - picoBusca) / double(paginas) : 0;
    std::printf("%-5s %5d %8zu %6zu %9.3f %9.3f %6.2f %9.3f %9.3f %9.3f %9.1f %9.1f %8.1f\n", a.nome, escolha.mes,
                linhas, paginas, busca, montagem, montagem / busca, primeiraPagina, escrita, leiaute, picoBusca, pico,
                porPagina);
    if (a.listaRestos)
        std::printf("      bound: 2 x list fetch %.3f s + one read of the commitments %.3f s = %.3f s; build %.3f s, "
                    "%.2f of the bound\n",
                    lista, empenhos, 2 * lista + empenhos, montagem, montagem / (2 * lista + empenhos));
    if (!anexo && atos > 0)
        std::printf("      %zu acts: fetch %.3f ms, build %.3f ms per act\n", atos, 1000 * busca / double(atos),
                    1000 * montagem / double(atos));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::vector<int> meses;
    for (int i = 2; i < argc; ++i)
        meses.push_back(std::atoi(argv[i]));
    if (meses.empty())
        meses = {3, 12};
    return Executa<QApplication>(argc, argv, [&meses](fb::Attachment &att, const gerador::Opcoes &opcoes,
                                                      const QString &raiz) {
        gerador::Ano ano;
        const double geracao = GeraAnoCompleto(att, opcoes, ano);
        std::printf("year %d at scale %.2f: %d commitments, %d annulments, generated in %.1f s\n", ano.ano,
                    opcoes.escala, ano.empenhos, ano.estornos, geracao);
        const Anexo anexos[] = {
            {"I", Cria<annexes::TFAnexoEmpenhos>()},   {"II", Cria<annexes::TFAnexoRestos>(), true},
            {"III", Cria<annexes::TFAnexoRestosFornecedor>(), true}, {"IV", Cria<annexes::TFAnexoBens>()},
            {"V", Cria<annexes::TFAnexoQDD>()},        {"VI", Cria<annexes::TFAnexoExtra>()},
            {"VII", Cria<annexes::TFAnexoExtraDetalhes>()}, {"VIII", nullptr},
        };
        const QString pdf = raiz + u"/anexo.pdf"_s;
        std::printf("\n%-5s %5s %8s %6s %9s %9s %6s %9s %9s %9s %9s %9s %8s\n", "annex", "month", "rows", "pages",
                    "fetch (s)", "build (s)", "ratio", "1st p (s)", "pdf (s)", "layout(s)", "rows MiB", "peak MiB",
                    "KB/page+");
        const QStringList so = qEnvironmentVariable("ANEXOS").split(u' ', Qt::SkipEmptyParts);
        for (const int mes : meses) {
            const annexes::EscolhaAnexo escolha = Escolha(mes, ano.ano);
            for (const Anexo &a : anexos)
                if (so.isEmpty() || so.contains(QLatin1String(a.nome)))
                    Mede(att, a, escolha, pdf);
        }
    });
}
