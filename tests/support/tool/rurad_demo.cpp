// rurad_demo <pictures folder> <output folder> <month>: the program, as it
// starts from its own folder, played by a user on a display with nobody at
// it, on the whole screen. It saves the main window, pictures the export
// window's entity search and folder chooser, exports the month through the
// export window into the output folder (each box answered with its first
// button), saves the window after the run with its status list and error pane
// and the error report's first page, opens every window of the menu (the
// relation windows, the registers, the export-month windows and the editor's
// path, some with their pick list or search) and saves the screen with each,
// then saves the annex chooser and previews every annex of the month, saving
// its first page. Each picture is named after its window (a pick list after
// the window it opens from as well), and no name is used twice.
// What the boxes said is printed.

#include "ClasseJanela.h"
#include "Programa.h"

#include "annexes/TfrmAnexosTCE.h"
#include "foundation/Tdm.h"
#include "foundation/TDMImg.h"
#include "foundation/Inicio.h"
#include "foundation/TFrmPrincipalPB2015.h"
#include "foundation/EditData.h"
#include "foundation/TFrmPrincipalPB2015Menu.h"
#include "platform/fb/Memory.h"
#include "platform/report/Output.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/RecordingSeams.h"
#include "sagres/TfrmGeraArquivoTXT.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <QHash>

#include <cstdio>
#include <functional>
#include <optional>

namespace {

// Each picture under a name of its own: a name used before gets a number.
QString NomeUnico(const QString &nome)
{
    static QHash<QString, int> usados;
    const int vezes = ++usados[nome];
    return vezes == 1 ? nome : nome + u'-' + QString::number(vezes);
}

// The screen the program is shown on.
QSize Tela()
{
    QScreen *tela = QGuiApplication::primaryScreen();
    return tela ? tela->geometry().size() : QSize(1024, 768);
}

// Lets the display draw what changed.
void Espera(int ms = 300)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

bool Salva(QWidget &janela, const QString &arquivo)
{
    Espera();
    if (janela.grab().save(arquivo, "PNG")) {
        std::printf("demo: %s\n", qPrintable(arquivo));
        return true;
    }
    std::fprintf(stderr, "rurad_demo: cannot write %s\n", qPrintable(arquivo));
    return false;
}

// The whole screen, as the user sees it with the window open.
bool SalvaTela(const QString &arquivo)
{
    Espera();
    QScreen *tela = QGuiApplication::primaryScreen();
    if (tela && tela->grabWindow(0).save(arquivo, "PNG")) {
        std::printf("demo: %s\n", qPrintable(arquivo));
        return true;
    }
    std::fprintf(stderr, "rurad_demo: cannot write %s\n", qPrintable(arquivo));
    return false;
}

// The boxes answered with their first button, on today's date.
class Usuario : public ui::RecordingSeams
{
public:
    QDate today() const override { return QDate::currentDate(); }
    int showMessage(const ui::Message &m) override
    {
        std::printf("demo: box \"%s\": %s\n", qPrintable(m.caption), qPrintable(QString(m.text).replace(u'\r', u' ')));
        return RecordingSeams::showMessage(m);
    }
};

// The preview opened as the user sees it, its first page saved, then closed.
class PreviaSalva : public report::Output
{
public:
    explicit PreviaSalva(QString arquivo) : m_arquivo(std::move(arquivo)) {}
    void preview(const report::PagedReport &relatorio, QWidget *owner) override
    {
        report::PreviewWindow previa(relatorio, owner);
        previa.resize(Tela());
        previa.show();
        salva = Salva(previa, m_arquivo);
        paginas = relatorio.pageCount();
        previa.close();
    }
    bool salva = false;
    int paginas = 0;

private:
    QString m_arquivo;
};

template<class T = QWidget>
T *Componente(QWidget *raiz, const char *nome)
{
    T *c = raiz ? raiz->findChild<T *>(QLatin1String(nome)) : nullptr;
    if (!c)
        std::fprintf(stderr, "rurad_demo: no %s on the window\n", nome);
    return c;
}

// The dialogs a window opens with `abre`, each pictured over the screen as
// the user sees it and closed with Cancel.
bool DialogosDe(Usuario &usuario, const QString &figuras, const std::function<void()> &abre)
{
    bool ok = true;
    usuario.onModal = [&](QDialog &janela) {
        janela.show();
        ok = SalvaTela(figuras + NomeUnico(ClasseJanela(janela)) + QStringLiteral(".png")) && ok;
        janela.hide();
        return int(ui::mrCancel);
    };
    abre();
    usuario.onModal = nullptr;
    return ok;
}

bool Exporta(foundation::TFrmPrincipalPB2015 &principal, Usuario &usuario, int mes, const QString &saida,
             const QString &figuras)
{
    principal.AbreJanelaTrabalho(foundation::kGeraArquivos);
    Espera();
    QWidget *janela = sagres::frmGeraArquivoTXT;
    auto *cbMes = Componente<QComboBox>(janela, "cboMesSAGRES");
    auto *cbAto = Componente<QComboBox>(janela, "cbAto");
    auto *nome = Componente<QLineEdit>(janela, "edNome");
    auto *cpf = Componente<QLineEdit>(janela, "edCPF");
    auto *empresa = Componente<QLineEdit>(janela, "edEmpresa");
    auto *unidade = Componente<QLineEdit>(janela, "edUnidade");
    auto *caminho = Componente<QLineEdit>(janela, "edCaminho");
    auto *gera = Componente<QPushButton>(janela, "btnGeraArq");
    auto *entidade = Componente<QToolButton>(janela, "btnEntidade");
    auto *pasta = Componente<QToolButton>(janela, "btnAbrir");
    if (!cbMes || !cbAto || !nome || !cpf || !empresa || !unidade || !caminho || !gera || !entidade || !pasta)
        return false;
    // The entity search and the folder chooser, as the user opens them.
    bool ok = DialogosDe(usuario, figuras, [&] {
        entidade->click();
        pasta->click();
    });
    cbMes->setCurrentIndex(mes - 1);
    nome->setText(QStringLiteral("MARIA DAS DORES"));
    cpf->setText(QStringLiteral("12345678901"));
    cbAto->setCurrentIndex(cbAto->findText(QStringLiteral("2 - Decreto")));
    empresa->setText(QStringLiteral("1"));
    // Leaving the entity's box fills its name and managing unit.
    empresa->setFocus();
    caminho->setFocus();
    Espera();
    if (unidade->text().isEmpty())
        unidade->setText(QStringLiteral("201001"));
    caminho->setText(saida);
    gera->click();
    Espera();
    return Salva(principal, figuras + QStringLiteral("TfrmGeraArquivoTXT.png")) && ok;
}

// The error report of the run, as "Imprimir Erros" previews it.
bool RelatorioErros(const QString &figura)
{
    auto *imprimir = Componente<QPushButton>(sagres::frmGeraArquivoTXT, "btnVisualizar");
    if (!imprimir || !imprimir->isVisible())
        return false;
    PreviaSalva previa(figura);
    report::setOutput(&previa);
    imprimir->click();
    report::setOutput(nullptr);
    return previa.salva;
}

// A picture's name: the window's class, and for the revenue and expense
// relation the page it was opened on.
QString NomeFigura(QDialog &janela)
{
    QString nome = ClasseJanela(janela);
    if (nome == QLatin1String("TFM9")) {
        const QString titulo = janela.windowTitle().simplified().toLower();
        nome += u'-' + QString(titulo).replace(QStringLiteral("relacionamento da "), QString())
                           .replace(QStringLiteral("relacionamento das "), QString())
                           .replace(u' ', u'-');
    }
    return nome;
}

// F2 on the first grid with rows opens the window's pick list.
void AbreListaDaGrade(QDialog &janela)
{
    for (QTableView *grade : janela.findChildren<QTableView *>()) {
        if (!grade->isVisible() || !grade->model() || grade->model()->rowCount() == 0)
            continue;
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(0, 1));
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(grade, &f2);
        return;
    }
}

// The calendar of a date edit, saved while it is open.
void AbreCalendario(QDialog &janela, const QString &figura, bool &ok)
{
    auto *data = janela.findChild<foundation::EditData *>();
    if (!data)
        return;
    QTimer::singleShot(600, [figura, &ok] {
        ok = SalvaTela(figura) && ok;
        if (QWidget *menu = QApplication::activePopupWidget())
            menu->close();
    });
    data->AbreCalendario();
}

// Every window of the menu, opened as the user opens it; the screen is saved
// with each (and with the pick list, search or calendar it opens), then the
// window is closed.
bool JanelasDoMenu(foundation::TFrmPrincipalPB2015 &principal, Usuario &usuario, const QString &figuras)
{
    bool ok = true;
    QStringList abertas;   // the windows open, outermost first
    usuario.onModal = [&](QDialog &janela) {
        janela.show();
        const QString nome = NomeFigura(janela);
        // A pick list or search is named after the window it opens from.
        abertas << nome;
        const QString figura = NomeUnico(abertas.join(u'-'));
        ok = SalvaTela(figuras + figura + QStringLiteral(".png")) && ok;
        if (nome == QLatin1String("TFrmRelacionarCATEC") || nome == QLatin1String("TFrmRelacionarFonte")
            || nome.startsWith(QLatin1String("TFM9")))
            AbreListaDaGrade(janela);
        else if (nome == QLatin1String("TfrmAcerto")) {
            if (auto *consulta = janela.findChild<QToolButton *>(QStringLiteral("btnconsulta")))
                consulta->click();
        } else if (nome == QLatin1String("TfrmCosulta")) {
            if (auto *pesquisa = janela.findChild<QPushButton *>(QStringLiteral("SpeedButton1"))) {
                pesquisa->click();
                ok = SalvaTela(figuras + NomeUnico(figura + QStringLiteral("-pesquisa")) + QStringLiteral(".png")) && ok;
            }
        } else if (nome == QLatin1String("TfrmContaCorrentePI"))
            AbreCalendario(janela, figuras + NomeUnico(figura + QStringLiteral("-calendario")) + QStringLiteral(".png"),
                           ok);
        janela.hide();
        abertas.removeLast();
        return int(ui::mrCancel);
    };
    for (QAction *menu : principal.menuBar()->actions()) {
        if (!menu->menu())
            continue;
        for (QAction *item : menu->menu()->actions()) {
            if (item->isSeparator() || !item->isEnabled() || item->text().startsWith(QLatin1String("Acerta Cadastros")))
                continue;
            std::printf("demo: menu \"%s\"\n", qPrintable(item->text()));
            item->trigger();
            Espera(100);
        }
    }
    usuario.onModal = nullptr;
    return ok;
}

// Every annex of the month, previewed; the first page of each is saved,
// named after the annex.
bool Anexos(foundation::TFrmPrincipalPB2015 &principal, int mes, int ano, const QString &figuras)
{
    principal.AbreJanelaTrabalho(foundation::kAnexos);
    Espera();
    QMdiSubWindow *sub = principal.JanelaTrabalhoAtiva();
    QWidget *janela = sub ? sub->widget() : nullptr;
    auto *cbMes = Componente<QComboBox>(janela, "CBMES");
    auto *lista = Componente<QTreeWidget>(janela, "lstMunicipais");
    auto *inicio = Componente<foundation::EditData>(janela, "evDataIni");
    auto *fim = Componente<foundation::EditData>(janela, "evDataFim");
    if (!cbMes || !lista || !inicio || !fim)
        return false;
    cbMes->setCurrentIndex(mes - 1);
    // The annexes of a period read it from the two dates.
    const QDate primeiro(ano, mes, 1);
    inicio->setData(primeiro);
    fim->setData(primeiro.addDays(primeiro.daysInMonth() - 1));
    bool ok = Salva(principal, figuras + QStringLiteral("TfrmAnexosTCE.png"));
    for (int linha = 0; linha < lista->topLevelItemCount(); ++linha) {
        const QString nome = lista->topLevelItem(linha)->text(0).simplified();
        PreviaSalva previa(figuras + NomeUnico(QString(nome).replace(u' ', u'-')) + QStringLiteral(".png"));
        report::setOutput(&previa);
        emit lista->clicked(lista->model()->index(linha, 0));
        report::setOutput(nullptr);
        if (previa.salva)
            std::printf("demo: %s has %d pages\n", qPrintable(nome), previa.paginas);
        ok = previa.salva && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    fb::keepFreedMemoryForLargeResults();
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: rurad_demo <pictures folder> <output folder> <month>\n");
        return 2;
    }
    const QString figuras = QString::fromLocal8Bit(argv[1]) + u'/';
    const QString saida = QString::fromLocal8Bit(argv[2]) + u'/';
    const int mes = QString::fromLocal8Bit(argv[3]).toInt();
    PreparaPrograma();
    Usuario usuario;
    std::optional<foundation::Tdm> modulo;
    std::optional<foundation::TDMImg> imagens;
    std::optional<foundation::TFrmPrincipalPB2015> principal;
    const bool iniciado = foundation::EtapaInicio([&] { modulo.emplace(); })
                          && foundation::EtapaInicio([&] { imagens.emplace(); })
                          && foundation::EtapaInicio([&] {
                                 principal.emplace();
                                 // Without a window manager nothing maximises the window.
                                 principal->setGeometry(QRect(QPoint(0, 0), Tela()));
                                 principal->show();
                             });
    if (!iniciado)
        return 1;
    Espera(1000);
    bool ok = Salva(*principal, figuras + QStringLiteral("TFrmPrincipalPB2015.png"));
    ok = Exporta(*principal, usuario, mes, saida, figuras) && ok;
    ok = RelatorioErros(figuras + QStringLiteral("RELATORIO-DE-ERROS.png")) && ok;
    ok = JanelasDoMenu(*principal, usuario, figuras) && ok;
    ok = Anexos(*principal, mes, foundation::dm->MEXER.toInt(), figuras) && ok;
    principal->close();
    return ok ? 0 : 1;
}
