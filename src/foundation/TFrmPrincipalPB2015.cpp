/*
 * Builds the main window: its menu from TabelaMenu, four status-bar panels, side-bar button icons
 * and the title. On first show it reads the client row and moves the court codes of both tables.
 * Menu items open registered dialogs, over a backdrop or plainly, or run the fix of duplicate
 * registers. The side-bar buttons open working windows as maximized MDI children, one at a time.
 * Actions run inside Protegido, so a failure in one does not leave its handler.
 */
#include "foundation/TFrmPrincipalPB2015.h"

#include "ui_TFrmPrincipalPB2015.h"

#include "foundation/Tdm.h"
#include "foundation/Configuracao.h"
#include "foundation/TDMImg.h"
#include "foundation/Funcoes.h"
#include "foundation/TFrmFundo.h"
#include "foundation/CorFoco.h"
#include "foundation/TFrmPrincipalPB2015Programas.h"
#include "foundation/TrataErros.h"
#include "platform/ui/Seams.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace foundation {

// Points to the main window while it exists. The destructor clears it only when it still names
// that window.
TFrmPrincipalPB2015 *FrmPrincipalPB2015 = nullptr;

namespace {

// Empty until the main window is built; until then FormatoDataCurta falls back to the system
// locale's short format.
QString g_formatoDataCurta;

// The host product's own program in the program folder: when it is there the
// module runs inside a host installation, and the title says when the
// module was last updated, as the host's programs do.
const QString kProgramaAnterior = QStringLiteral("VRAX.exe");

// Pixel widths of the four status-bar panels. The last is a minimum, the others are fixed.
const int kLargurasPaineis[4] = {108, 360, 110, 40};

// The teal left border of each item makes a coloured strip down the menu. Separators start after
// that strip through the same 28 px left margin.
const QString kEstiloMenu = QStringLiteral(
    "QMenu { background: white; border: 1px solid #008080; }"
    "QMenu::item { padding: 6px 24px 6px 36px; border-left: 28px solid #008080; }"
    "QMenu::item:selected { background: #c0dcdc; color: black; }"
    "QMenu::item:disabled { color: #909090; }"
    "QMenu::separator { height: 1px; background: #008080; margin: 2px 0 2px 28px; }");

// The login name of whoever runs the program: as the session says it, or
// else as the system knows the user (a session started without one).
QString Usuario()
{
    // The first non-empty variable, in this order, wins.
    for (const char *variavel : {"USER", "LOGNAME", "USERNAME"}) {
        const QString nome = qEnvironmentVariable(variavel);
        if (!nome.isEmpty())
            return nome;
    }
#ifdef Q_OS_UNIX
    // getpwuid may return null for an id with no account, and then the name stays empty.
    if (const passwd *conta = getpwuid(geteuid()))
        return QString::fromLocal8Bit(conta->pw_name);
#endif
    return QString();
}

QString TextoCliente(const char *campo)
{
    data::DataSet &cliente = dm->qrCliente;
    // An empty client query gives empty text instead of reading a field of no row.
    return cliente.isEmpty() ? QString() : cliente.fieldByName(QLatin1String(campo)).asString();
}

} // namespace

QString FormatoDataCurta()
{
    return g_formatoDataCurta.isEmpty() ? QLocale::system().dateFormat(QLocale::ShortFormat) : g_formatoDataCurta;
}

void MoveCodigosTce(TabelaFichas tabelaFichas)
{
    // The table name put into the SQL is one of two literals chosen by the enum.
    const QLatin1String tabela(tabelaFichas == TabelaFichas::DESDIS ? "DESDIS" : "RECDIS");
    dm->qrAtualiza.setCommand(QStringLiteral("SELECT COUNT(*) AS TOT FROM %1 WHERE COALESCE(COD_TCE, '') <> ''")
                                  .arg(tabela));
    dm->qrAtualiza.open();
    // The count is compared as text: only "0" means no row has a court code yet.
    const bool semCodigos = dm->qrAtualiza.fieldByName(QStringLiteral("TOT")).asString() == QLatin1String("0");
    dm->qrAtualiza.close();
    // When any row already has COD_TCE nothing moves, so running this at every start moves the
    // codes only the first time.
    if (!semCodigos)
        return;
    // The copy must come before the clearing, or the old codes would be lost.
    dm->qrAux.setCommand(QStringLiteral("UPDATE %1 SET COD_TCE = BALCO_TCE").arg(tabela));
    dm->qrAux.execSQL();
    dm->qrAux.setCommand(QStringLiteral("UPDATE %1 SET BALCO_TCE = NULL").arg(tabela));
    dm->qrAux.execSQL();
}

TFrmPrincipalPB2015::TFrmPrincipalPB2015(QWidget *parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui::FrmPrincipalPB2015>())
{
    // setupUi comes first, since the menu, panels and figures use the widgets it makes.
    m_ui->setupUi(this);
    FrmPrincipalPB2015 = this;
    m_corFoco = new CorFoco(this);
    CriaMenu();
    CriaPaineis();
    // CriaFiguras reads DMImg, so the image lists must exist before the main window.
    CriaFiguras();
    DefineTitulo();
    // Panels 2 and 3 are filled now; panel 1 waits for the client row read on first show.
    m_paineis[2]->setText(QStringLiteral("Versão : ") + Tdm::GetBuildInfo());
    m_paineis[3]->setText(QStringLiteral("Usuário: ") + Usuario());
    // From here on FormatoDataCurta gives day/month/four-digit year instead of the locale's
    // format.
    g_formatoDataCurta = QStringLiteral("dd/MM/yyyy");
    // Each menu item is enabled only when Disponivel finds its window registered.
    HabilitaComandos(true);
    setWindowState(Qt::WindowMaximized);
}

TFrmPrincipalPB2015::~TFrmPrincipalPB2015()
{
    if (FrmPrincipalPB2015 == this)
        FrmPrincipalPB2015 = nullptr;
}

void TFrmPrincipalPB2015::CriaMenu()
{
    QMenu *menu = nullptr;
    // The table is flat: a Menu row opens a new top menu, and the Separador and Item rows after it
    // go into that menu. The table must therefore begin with a Menu row.
    for (const ItemMenu &item : TabelaMenu()) {
        switch (item.tipo) {
        case ItemMenu::Tipo::Menu:
            menu = m_ui->MainMenu1->addMenu(item.caption);
            menu->setStyleSheet(kEstiloMenu);
            break;
        case ItemMenu::Tipo::Separador:
            menu->addSeparator();
            break;
        case ItemMenu::Tipo::Item: {
            QAction *acao = menu->addAction(item.caption);
            // The lambda keeps a reference to the table's row, so the table must outlive the
            // window.
            connect(acao, &QAction::triggered, this, [this, &item] { AcionaItem(item); });
            // Each action is kept with its row so that HabilitaComandos can re-evaluate it.
            m_itens.emplace_back(acao, &item);
            break;
        }
        }
    }
}

void TFrmPrincipalPB2015::CriaPaineis()
{
    for (int i = 0; i < 4; ++i) {
        auto *painel = new QLabel(m_ui->StatusBar1);
        painel->setObjectName(QStringLiteral("Painel%1").arg(i));
        painel->setAlignment(Qt::AlignCenter);
        painel->setFrameShape(QFrame::Panel);
        painel->setFrameShadow(QFrame::Sunken);
        // The last panel takes the rest of the bar.
        if (i < 3)
            painel->setFixedWidth(kLargurasPaineis[i]);
        else
            painel->setMinimumWidth(kLargurasPaineis[i]);
        // Only the last panel gets stretch 1, so it takes the width the fixed ones leave.
        m_ui->StatusBar1->addWidget(painel, i < 3 ? 0 : 1);
        m_paineis[i] = painel;
    }
}

void TFrmPrincipalPB2015::CriaFiguras()
{
    const ListaImagens &figuras = DMImg->imgTCE;
    m_ui->SpeedButton1->setIcon(figuras.Icone(Figura::Sair));
    m_ui->spSAGRES->setIcon(figuras.Icone(Figura::GerarArquivos));
    m_ui->SpeedButton2->setIcon(figuras.Icone(Figura::Anexos));
    m_ui->BitHelp->setIcon(figuras.Icone(Figura::Ajuda));
    // The buttons take the imgTCE size, 32 by 32.
    for (QToolButton *b : {m_ui->SpeedButton1, m_ui->spSAGRES, m_ui->SpeedButton2, m_ui->BitHelp})
        b->setIconSize(figuras.Tamanho());
    // The groups of the side bar are as wide as the bar: never scrolled sideways.
    for (QScrollArea *grupo : m_ui->RzGroupBar1->findChildren<QScrollArea *>())
        grupo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TFrmPrincipalPB2015::DefineTitulo()
{
    // Without the host's program beside this one, the title stays as the form sets it.
    if (!QFileInfo(PastaPrograma() + kProgramaAnterior).isFile())
        return;
    // The date is this executable's last modification time.
    const QDateTime atualizado = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
    setWindowTitle(QStringLiteral("VRAX 8.0 - ") + QCoreApplication::applicationName()
                   + QStringLiteral(" - Atualizado dia ") + QLocale::system().toString(atualizado, QLocale::ShortFormat)
                   + QStringLiteral("   Versão : ") + Tdm::GetBuildInfo());
}

QLabel *TFrmPrincipalPB2015::Painel(int indice) const
{
    // There is no range check: indice must be 0 to 3.
    return m_paineis[indice];
}

QMdiArea *TFrmPrincipalPB2015::AreaTrabalho() const
{
    return m_ui->MdiArea;
}

bool TFrmPrincipalPB2015::Disponivel(const ItemMenu &item) const
{
    switch (item.acao) {
    case ItemMenu::Acao::JanelaComFundo:
    // A window item is available only when its class has a registered factory.
    case ItemMenu::Acao::JanelaSemFundo: return JanelaRegistrada(item.pedido.classe) != nullptr;
    case ItemMenu::Acao::AcertaDuplicados: return true;
    // Nenhuma is never enabled.
    case ItemMenu::Acao::Nenhuma: break;
    }
    return false;
}

void TFrmPrincipalPB2015::HabilitaComandos(bool habilita)
{
    for (const auto &[acao, item] : m_itens)
        acao->setEnabled(habilita && Disponivel(*item));
    // The side-bar buttons follow the same rule for their working windows, and Sair and help
    // depend only on the flag.
    m_ui->spSAGRES->setEnabled(habilita && JanelaTrabalhoRegistrada(kGeraArquivos));
    m_ui->SpeedButton2->setEnabled(habilita && JanelaTrabalhoRegistrada(kAnexos));
    m_ui->SpeedButton1->setEnabled(habilita);
    m_ui->BitHelp->setEnabled(habilita);
}

void TFrmPrincipalPB2015::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // showEvent may arrive more than once; the flag keeps the first-show work to a single run.
    if (m_exibida)
        return;
    m_exibida = true;
    PrimeiraExibicao();
}

void TFrmPrincipalPB2015::PrimeiraExibicao()
{
    // The client row is read, its fields copied and the query closed. A failure here still lets
    // the code moves below run.
    Protegido([this] {
        dm->qrCliente.open();
        dm->MEXER = TextoCliente("mexer");
        m_paineis[1]->setText(TextoCliente("clnt1"));
        dm->qrCliente.close();
    });
    // Each table on its own: one that fails still lets the other move.
    Protegido([] { MoveCodigosTce(TabelaFichas::DESDIS); });
    Protegido([] { MoveCodigosTce(TabelaFichas::RECDIS); });
}

void TFrmPrincipalPB2015::keyPressEvent(QKeyEvent *event)
{
    // An Esc that a working window left unused comes up here too; only one
    // pressed on the frame itself ends the program.
    const QWidget *foco = focusWidget();
    // An Esc while the focus is inside the MDI area goes to the base handler instead.
    if (event->key() == Qt::Key_Escape && !(foco && m_ui->MdiArea->isAncestorOf(foco))) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

QMdiSubWindow *TFrmPrincipalPB2015::JanelaTrabalhoAtiva() const
{
    // The current child, also while another application has the focus.
    QMdiSubWindow *ativa = m_ui->MdiArea->currentSubWindow();
    // A hidden current child counts as none, so Sair then closes the program.
    return ativa && ativa->isVisible() ? ativa : nullptr;
}

void TFrmPrincipalPB2015::AbreJanelaTrabalho(const QString &classe)
{
    Protegido([&] {
        const CriaJanelaTrabalho *cria = JanelaTrabalhoRegistrada(classe);
        if (!cria)
            return;
        // A working window that refuses to close (its work still running) stays.
        if (QMdiSubWindow *ativa = JanelaTrabalhoAtiva(); ativa && !ativa->close())
            return;
        QWidget *janela = (*cria)();
        // Updates stay off while the child is added and maximized, so it is not drawn first at
        // another size.
        setUpdatesEnabled(false);
        QMdiSubWindow *filha = m_ui->MdiArea->addSubWindow(janela);
        // Closing the child deletes it together with the window it holds.
        filha->setAttribute(Qt::WA_DeleteOnClose);
        filha->showMaximized();
        setUpdatesEnabled(true);
    });
}

void TFrmPrincipalPB2015::AcionaItem(const ItemMenu &item)
{
    Protegido([&] {
        if (item.acao == ItemMenu::Acao::AcertaDuplicados) {
            AcertaCadastrosDuplicados();
            return;
        }
        const CriaJanela *cria = JanelaRegistrada(item.pedido.classe);
        if (!cria)
            return;
        // The dialog is freed when this call ends, once its modal run returns on either path.
        const std::unique_ptr<QDialog> janela = (*cria)(item.pedido);
        // With all five backdrop levels busy, AbreComFundo shows nothing and its result is
        // dropped.
        if (item.acao == ItemMenu::Acao::JanelaComFundo)
            AbreComFundo(*janela);
        else
            ui::showModal(*janela);
    });
}

void TFrmPrincipalPB2015::on_SpeedButton1_clicked()
{
    Protegido([this] {
        // Sair closes the working window when there is one, and ends the program only when there
        // is none.
        if (QMdiSubWindow *ativa = JanelaTrabalhoAtiva())
            ativa->close();
        else
            close();
    });
}

void TFrmPrincipalPB2015::on_spSAGRES_clicked()
{
    AbreJanelaTrabalho(kGeraArquivos);
}

void TFrmPrincipalPB2015::on_SpeedButton2_clicked()
{
    AbreJanelaTrabalho(kAnexos);
    // The label is shown whether or not a working window opened; processEvents then paints it
    // before the handler returns.
    m_ui->lblResolucao->show();
    QCoreApplication::processEvents();
}

void TFrmPrincipalPB2015::on_BitHelp_clicked()
{
    Protegido([] { AbreAjuda(QStringLiteral("::/IDH_Topic190.htm")); });
}

} // namespace foundation
