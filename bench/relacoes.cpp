// The relation windows and registers over a generated year (gerador): each
// window's opening (created, shown, its grids filled) against the bare fetch
// of its statement through the Firebird layer in the same run, the ratio, and
// the peak memory while it was open; then, on the budget revenue tab (the
// largest list), "Marcar Todos" in memory, "Marcar Todos os Itens" (set and
// save), an edit of 1,000 rows saved with "Salvar", and the painting of
// every page of its grid. The general adjuster opens each of its code
// searches as its buttons do. Times are the best of the rounds. The budget revenue tab opens with every code to correct, as a
// year fresh from the host has them (reset before each round, not timed).
// Targets: every window within 1.5 times its fetch plus 0.2 s. Beside the
// wall-clock times, the process's processor time (the embedded engine runs
// in it) of the same work: on a machine shared with other work the wall
// clock measures the others too.
//
//   relacoes FILE.FDB COURT_TABLES_FOLDER [rounds] [only]
//
// FILE.FDB is a year written by gerador (year 2014) and is changed by the
// marking and the saves; the folder is the one gerador wrote the tables to.
// With `only`, just the measurements whose name holds it (for a profiler).
#include "foundation/Tdm.h"
#include "foundation/Configuracao.h"

#include "relations/TFM9.h"
#include "relations/TFSagreEntidade.h"
#include "relations/TFSagresUnidade.h"
#include "relations/TFrmAgPoliticoOrdenador.h"
#include "relations/TFrmPesqUnidadeOrc.h"
#include "relations/TFrmRelacionarCATEC.h"
#include "relations/TFrmRelacionarFonte.h"
#include "relations/TFrmRelacionarPrograma.h"
#include "relations/TFrmTipoFolha.h"
#include "relations/TfrmAcerto.h"
#include "relations/TfrmContaCorrentePI.h"
#include "relations/TfrmCosulta.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Error.h"
#include "platform/ui/RecordingSeams.h"

#include "TestDatabase.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>

#include <sys/resource.h>

using relations::TFM9;
using relations::TFSagreEntidade;
using relations::TFSagresUnidade;
using relations::TFrmAgPoliticoOrdenador;
using relations::TFrmPesqUnidadeOrc;
using relations::TFrmRelacionarCATEC;
using relations::TFrmRelacionarFonte;
using relations::TFrmRelacionarPrograma;
using relations::TFrmTipoFolha;
using relations::TfrmAcerto;
using relations::TfrmContaCorrentePI;
using relations::TfrmCosulta;

using namespace Qt::Literals::StringLiterals;

namespace {

int g_rodadas = 3;

// The peak resident memory since the last reset, in MB (Linux).
void ZeraPico()
{
    QFile f(u"/proc/self/clear_refs"_s);
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

double PicoMb()
{
    QFile f(u"/proc/self/status"_s);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

double Processador()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec)
           + double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

double g_processador = 0;   // processor seconds of the last Segundos

double Segundos(const std::function<void()> &trabalho)
{
    QElapsedTimer t;
    const double antes = Processador();
    t.start();
    trabalho();
    g_processador = Processador() - antes;
    return double(t.nsecsElapsed()) / 1e9;
}

// The module installed as on a workstation: the host's configuration file
// in the program folder, the year's database and the court tables where it
// points.
class Instalacao
{
public:
    Instalacao(const QString &banco, const QString &tabelas)
    {
        const QString raiz = m_dir.path() + u"/VRAX_8/"_s;
        QDir().mkpath(raiz + u"CIDADE/ARQ2014"_s);
        QDir().mkpath(raiz + u"KELMOR"_s);
        QFile::link(QFileInfo(banco).absoluteFilePath(), raiz + u"CIDADE/ARQ2014/VRAX2014.FDB"_s);
        for (const QString &arquivo : QDir(tabelas).entryList(QDir::Files))
            QFile::copy(tabelas + u'/' + arquivo, raiz + u"KELMOR/"_s + arquivo);
        const QString programa = m_dir.path() + u"/programa/"_s;
        QDir().mkpath(programa);
        QFile ini(programa + u"VRAX.INI"_s);
        ini.open(QIODevice::WriteOnly);
        ini.write((u"[VRAX]\r\nCaminho_Base_Dados="_s + raiz + u"CIDADE/\r\nAno=2014\r\n"_s).toUtf8());
        ini.close();
        foundation::DefinePastaPrograma(programa);
    }

private:
    QTemporaryDir m_dir;
};

struct Medida
{
    double abertura = 1e9;
    double busca = 1e9;
    double pico = 0;
    int linhas = 0;
    double aberturaCpu = 1e9;
    double buscaCpu = 1e9;
};

void Imprime(const char *janela, const Medida &m)
{
    const double alvo = 1.5 * m.busca + 0.2;
    // Padded by characters, not by the bytes of their UTF-8.
    const QByteArray nome = QString::fromUtf8(janela).leftJustified(34).toUtf8();
    std::printf("%s %7d %9.3f %9.3f %7.2f %9.3f %9.3f %8.1f %s\n", nome.constData(), m.linhas, m.busca, m.abertura,
                m.abertura / m.busca, m.buscaCpu, m.aberturaCpu, m.pico, m.abertura <= alvo ? "ok" : "ACIMA DO ALVO");
    std::fflush(stdout);
}

// One opening: the time `abre` takes (it creates and shows a window and
// gives the list it filled), the peak memory, then the bare fetch of that
// list's statement once `fecha` closed the window. The best of the rounds.
void MedeRodada(Medida &m, fb::Attachment &att, const std::function<data::DataSet &()> &abre,
                const std::function<void()> &fecha)
{
    ZeraPico();
    data::DataSet *ds = nullptr;
    const double t = Segundos([&] { ds = &abre(); });
    m.abertura = std::min(m.abertura, t);
    m.aberturaCpu = std::min(m.aberturaCpu, g_processador);
    m.pico = std::max(m.pico, PicoMb());
    m.linhas = ds->rowCount();
    const QString sql = ds->commandText();
    const fb::Params parametros = ds->params();
    fecha();
    m.busca = std::min(m.busca, Segundos([&] { att.query(sql, parametros); }));
    m.buscaCpu = std::min(m.buscaCpu, g_processador);
}

// Opens the window `rodadas` times: created, `prepara`d, shown, then
// `aberta` (what the user does first, if the list is empty at the show);
// `lista` gives the list it filled.
template<class Janela>
Medida MedeJanela(fb::Attachment &att, const std::function<void(Janela &)> &prepara,
                  const std::function<data::DataSet &(Janela &)> &lista,
                  const std::function<void()> &antes = {}, const std::function<void(Janela &)> &aberta = {})
{
    Medida m;
    for (int r = 0; r < g_rodadas; ++r) {
        if (antes)
            antes();
        std::unique_ptr<Janela> janela;
        MedeRodada(
            m, att,
            [&]() -> data::DataSet & {
                janela = std::make_unique<Janela>();
                if (prepara)
                    prepara(*janela);
                janela->resize(1000, 600);
                janela->show();
                QApplication::processEvents();
                if (aberta) {
                    aberta(*janela);
                    QApplication::processEvents();
                }
                return lista(*janela);
            },
            [&] { janela.reset(); });
    }
    return m;
}

// The code searches of the general adjuster, each opened from its button as
// the user does: the search window shown with every row of its list (the
// time from its show, the adjuster's backdrop and its pause not counted).
void MedeConsultas(fb::Attachment &att, ui::RecordingSeams &seams)
{
    Imprime("Acertos (cliente)", MedeJanela<TfrmAcerto>(att, {}, [](TfrmAcerto &) -> data::DataSet & {
        return foundation::dm->qrCliente;
    }));
    const std::pair<const char *, const char *> botoes[] = {{"Consulta de ações", "SpeedButton1"},
                                                            {"Consulta de unidades", "SpeedButton2"},
                                                            {"Consulta de programas", "btnconsulta"}};
    TfrmAcerto acerto;
    acerto.show();
    QApplication::processEvents();
    for (const auto &[nome, botao] : botoes) {
        Medida m;
        for (int r = 0; r < g_rodadas; ++r) {
            seams.onModal = [&](QDialog &d) {
                auto &consulta = dynamic_cast<TfrmCosulta &>(d);
                MedeRodada(
                    m, att,
                    [&]() -> data::DataSet & {
                        consulta.resize(1000, 600);
                        consulta.show();
                        QApplication::processEvents();
                        return consulta.cds();
                    },
                    [&] { consulta.hide(); });
                return int(ui::mrCancel);
            };
            acerto.findChild<QAbstractButton *>(QLatin1String(botao))->click();
        }
        Imprime(nome, m);
    }
    seams.onModal = {};
}

// Every page of the budget revenue list painted, from the first row to the
// last, as scrolling through it does; and one page at the top, the middle
// and the end: a page takes the same time wherever it is and however long
// the list, the whole list as many times that as it has pages.
void MedePintura()
{
    auto janela = std::make_unique<TFM9>();
    janela->MostraSoPagina(u"tabOrcamentaria"_s);
    janela->resize(1000, 600);
    janela->show();
    QApplication::processEvents();
    QTableView *grade = janela->Lista(TFM9::Aba::Orcamentaria).grade();
    const int linhas = grade->model()->rowCount();
    const int porPagina = std::max(1, grade->viewport()->height() / grade->verticalHeader()->defaultSectionSize());
    const int paginas = (linhas + porPagina - 1) / porPagina;
    const auto pinta = [&](int linha) {
        grade->verticalScrollBar()->setValue(linha);
        QApplication::processEvents();
        grade->viewport()->grab();
    };
    double todas = 1e9, todasCpu = 1e9;
    double umaPagina[3] = {1e9, 1e9, 1e9};
    for (int r = 0; r < g_rodadas; ++r) {
        todas = std::min(todas, Segundos([&] {
            for (int p = 0; p < paginas; ++p)
                pinta(p * porPagina);
        }));
        todasCpu = std::min(todasCpu, g_processador);
        const int onde[3] = {0, linhas / 2, std::max(0, linhas - porPagina)};
        for (int i = 0; i < 3; ++i) {
            pinta(onde[(i + 1) % 3]);
            umaPagina[i] = std::min(umaPagina[i], Segundos([&] { pinta(onde[i]); }));
        }
    }
    std::printf("\nPintura da Receita Orçamentária, %d linhas, %d por página, %d páginas (s):\n", linhas, porPagina,
                paginas);
    std::printf("  todas as páginas                        %8.3f cpu %6.3f (%.2f ms por página)\n", todas, todasCpu,
                todas / paginas * 1000);
    std::printf("  uma página no início, meio, fim (ms)    %8.2f %8.2f %8.2f\n", umaPagina[0] * 1000,
                umaPagina[1] * 1000, umaPagina[2] * 1000);
}

void ReiniciaCorrecoes(fb::Attachment &att)
{
    att.execute(u"UPDATE RECDIS SET COD_TCE = CODRE || '.' || EMPRESA "
                "WHERE EXTRA = 'N' AND SUBSTRING(CODRE FROM 1 FOR 4) <> '9510'"_s);
}

void MedeMarcacao()
{
    auto janela = std::make_unique<TFM9>();
    janela->MostraSoPagina(u"tabOrcamentaria"_s);
    janela->resize(1000, 600);
    janela->show();
    QApplication::processEvents();
    relations::ListaRelacao &lista = janela->Lista(TFM9::Aba::Orcamentaria);
    data::DataSet &ds = lista.dados();
    const int linhas = ds.rowCount();
    double marcar = 1e9, marcarSalvar = 1e9, edicao = 1e9, salvar = 1e9;
    double cpu[4] = {1e9, 1e9, 1e9, 1e9};
    for (int r = 0; r < g_rodadas; ++r) {
        marcar = std::min(marcar, Segundos([&] {
            janela->findChild<QPushButton *>(r % 2 ? u"BitMarcar"_s : u"BitDesmar"_s)->click();
            QApplication::processEvents();
        }));
        cpu[0] = std::min(cpu[0], g_processador);
        ds.cancelUpdates();
        marcarSalvar = std::min(marcarSalvar, Segundos([&] {
            janela->findChild<QAction *>(r % 2 ? u"MarcarTodososItens1"_s : u"DesmarcarTodososItens1"_s)->trigger();
            QApplication::processEvents();
        }));
        cpu[1] = std::min(cpu[1], g_processador);
        const int campo = ds.fieldIndex(u"COD_TCE"_s);
        const int n = std::min(1000, ds.rowCount());
        edicao = std::min(edicao, Segundos([&] {
            for (int i = 0; i < n; ++i) {
                ds.setCurrentRow(i);
                ds.edit();
                ds.field(campo).setValue(QString::number(41000000 + i * 2 + r % 2));
                ds.post();
            }
            QApplication::processEvents();
        }));
        cpu[2] = std::min(cpu[2], g_processador);
        salvar = std::min(salvar, Segundos([&] {
            janela->findChild<QPushButton *>(u"btnOK"_s)->click();
            QApplication::processEvents();
        }));
        cpu[3] = std::min(cpu[3], g_processador);
    }
    std::printf("\nReceita Orçamentária, %d fichas (s, cpu s):\n", linhas);
    std::printf("  Marcar Todos (em memória)              %8.3f %8.3f\n", marcar, cpu[0]);
    std::printf("  Marcar Todos os Itens (marca e salva)  %8.3f %8.3f\n", marcarSalvar, cpu[1]);
    std::printf("  edição de %4d linhas                   %8.3f %8.3f\n", std::min(1000, linhas), edicao, cpu[2]);
    std::printf("  Salvar dessas linhas                   %8.3f %8.3f\n", salvar, cpu[3]);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: relacoes FILE.FDB COURT_TABLES_FOLDER [rounds] [only]\n");
        return 2;
    }
    if (args.size() > 2)
        g_rodadas = std::max(1, args[2].toInt());
    // Only the measurements whose name holds this text (for a profiler).
    const QString so = args.value(3);
    try {
        ui::RecordingSeams seams;
        Instalacao instalacao(args[0], args[1]);
        fb::Attachment att(TestDatabase::client(), TestDatabase::options(QFileInfo(args[0]).absoluteFilePath()));
        foundation::Tdm modulo;
        std::printf("%-34s %7s %9s %9s %7s %9s %9s %8s\n", "janela", "linhas", "busca s", "abre s", "razão",
                    "busca cpu", "abre cpu", "pico MB");
        const auto aba = [](const char *pagina) {
            return [pagina](TFM9 &j) { j.MostraSoPagina(QLatin1String(pagina)); };
        };
        const auto listaAba = [](TFM9::Aba a) {
            return [a](TFM9 &j) -> data::DataSet & { return j.Lista(a).dados(); };
        };
        const auto lista = [](auto &j) -> data::DataSet & { return j.Lista().dados(); };
        const std::pair<const char *, std::function<void()>> medidas[] = {
            {"Receita Orçamentária (corrige)",
             [&] {
                 Imprime("Receita Orçamentária (corrige)",
                         MedeJanela<TFM9>(att, aba("tabOrcamentaria"), listaAba(TFM9::Aba::Orcamentaria),
                                          [&] { ReiniciaCorrecoes(att); }));
             }},
            {"Receita Orçamentária",
             [&] {
                 Imprime("Receita Orçamentária",
                         MedeJanela<TFM9>(att, aba("tabOrcamentaria"), listaAba(TFM9::Aba::Orcamentaria)));
             }},
            {"Receita Extra",
             [&] { Imprime("Receita Extra", MedeJanela<TFM9>(att, aba("tReceita"), listaAba(TFM9::Aba::Receita))); }},
            {"Despesa Extra",
             [&] { Imprime("Despesa Extra", MedeJanela<TFM9>(att, aba("tDespesa"), listaAba(TFM9::Aba::Despesa))); }},
            {"Deduções",
             [&] { Imprime("Deduções", MedeJanela<TFM9>(att, aba("tabDeducao"), listaAba(TFM9::Aba::Deducao))); }},
            {"Subelementos (CATEC)",
             [&] { Imprime("Subelementos (CATEC)", MedeJanela<TFrmRelacionarCATEC>(att, {}, lista)); }},
            {"Unidades Orçamentárias",
             [&] { Imprime("Unidades Orçamentárias", MedeJanela<TFSagresUnidade>(att, {}, lista)); }},
            {"Entidades", [&] { Imprime("Entidades", MedeJanela<TFSagreEntidade>(att, {}, lista)); }},
            {"Vínculos (fontes)",
             [&] { Imprime("Vínculos (fontes)", MedeJanela<TFrmRelacionarFonte>(att, {}, lista)); }},
            {"Programas", [&] { Imprime("Programas", MedeJanela<TFrmRelacionarPrograma>(att, {}, lista)); }},
            {"Contas correntes (mês)",
             [&] { Imprime("Contas correntes (mês)", MedeJanela<TfrmContaCorrentePI>(att, {}, lista)); }},
            {"Ordenadores (cadastro)",
             [&] {
                 Imprime("Ordenadores (cadastro)",
                         MedeJanela<TFrmAgPoliticoOrdenador>(att, {}, [](TFrmAgPoliticoOrdenador &j) -> data::DataSet & {
                             return j.lista().dados();
                         }));
             }},
            {"Pesquisa de entidade (todas)",
             [&] {
                 Imprime("Pesquisa de entidade (todas)",
                         MedeJanela<TFrmPesqUnidadeOrc>(
                             att, {}, [](TFrmPesqUnidadeOrc &j) -> data::DataSet & { return j.Query1().dados(); }, {},
                             [](TFrmPesqUnidadeOrc &j) { j.Pesquisa(); }));
             }},
            {"Tipos de folha (cadastro)",
             [&] {
                 Imprime("Tipos de folha (cadastro)",
                         MedeJanela<TFrmTipoFolha>(att, {}, [](TFrmTipoFolha &j) -> data::DataSet & {
                             return j.lista().dados();
                         }));
             }},
            {"Acertos e consultas", [&] { MedeConsultas(att, seams); }},
            {"Marcação e edição", [&] { MedeMarcacao(); }},
            {"Pintura", [&] { MedePintura(); }},
        };
        for (const auto &[nome, mede] : medidas)
            if (so.isEmpty() || QString::fromUtf8(nome).contains(so))
                mede();
        std::printf("\nmensagens: %d\n", int(seams.messages.size()));
    } catch (const fb::Error &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
