/*
 * A folder chooser built on a QFileSystemModel tree of drives and folders. The current row's path,
 * ending with a separator, is kept in m_status and shown in the status bar. The new-folder, delete
 * and OK buttons act on that path through criaPasta, removePasta and pastaValida. After a folder
 * is created or removed, the tree is rebuilt on a fresh model with the affected folder current. OK
 * stores the path in DiretorioSelecionado and Cancel clears it.
 */
#include "sagres/TfrmOpenDiretorio.h"
#include "ui_TfrmOpenDiretorio.h"

#include "foundation/TrataErros.h"
#include "platform/Folders.h"
#include "platform/ui/Seams.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QInputDialog>
#include <QScrollBar>

namespace sagres {

QString textoStatus(const QString &caminho)
{
    // The trailing separator lets criaPasta append a new folder's name straight after the status.
    return platform::withTrailingSlash(caminho);
}

bool pastaValida(const QString &status)
{
    // An empty status, which means no current row, is refused before the disk is asked.
    return !status.isEmpty() && QFileInfo(status).isDir();
}

CriacaoPasta criaPasta(const QString &status, const QString &nome)
{
    if (!pastaValida(status))
        return CriacaoPasta::Invalida;
    // For example "C:/Dados/" plus "Nova Pasta" gives "C:/Dados/Nova Pasta".
    const QString caminho = status + nome;
    if (QFileInfo(caminho).isDir())
        return CriacaoPasta::Existe;
    return platform::makeFolder(caminho) ? CriacaoPasta::Criada : CriacaoPasta::Falhou;
}

RemocaoPasta removePasta(const QString &status)
{
    if (!pastaValida(status))
        return RemocaoPasta::Invalida;
    // QDir::rmdir removes only an empty directory; any other case comes back as Falhou.
    return QDir().rmdir(status) ? RemocaoPasta::Removida : RemocaoPasta::Falhou;
}

namespace {

const QString kPastaInvalida = QStringLiteral("Diretório Selecionado Não Existe ou Caminho Inválido!");

void Mensagem(const QString &texto, QWidget *dono)
{
    ui::messageBox(QGuiApplication::applicationDisplayName(), texto, ui::Icon::None, ui::Buttons::Ok, dono);
}

} // namespace

TfrmOpenDiretorio::TfrmOpenDiretorio(QWidget *dono)
    : QDialog(dono, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::frmOpenDiretorio>())
{
    m_ui->setupUi(this);
    // Any scroll action or press in the tree stops the automatic centring of the current folder.
    auto larga = [this] { m_centraAtual = false; };
    connect(m_ui->RzShellTree1->verticalScrollBar(), &QAbstractSlider::actionTriggered, this, larga);
    connect(m_ui->RzShellTree1, &QTreeView::pressed, this, larga);
    // With an empty path MostraPasta returns at once, so no folder is current until a caller shows
    // one.
    CarregaArvore(QString());
}

TfrmOpenDiretorio::~TfrmOpenDiretorio() = default;

// A fresh model of the file system, so that a folder created or removed here
// shows at once; the given folder becomes current.
void TfrmOpenDiretorio::CarregaArvore(const QString &selecionar)
{
    auto *modelo = new QFileSystemModel(this);
    modelo->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    modelo->setReadOnly(true);
    modelo->setRootPath(QString());
    // setModel gives the view a new selection model without deleting the old one, so the old one
    // is freed here, after the switch.
    QItemSelectionModel *selecaoAnterior = m_ui->RzShellTree1->selectionModel();
    m_ui->RzShellTree1->setModel(modelo);
    delete selecaoAnterior;
    // The old model is deleted only once the view no longer uses it.
    delete m_modelo;
    m_modelo = modelo;
    // Only the name column is kept; the model's other columns are hidden.
    for (int coluna = 1; coluna < modelo->columnCount(); ++coluna)
        m_ui->RzShellTree1->hideColumn(coluna);
    // Connected after setModel because each new model brings a new selection model.
    connect(m_ui->RzShellTree1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual) { RzShellTree1Change(atual); });
    // The folders are read in the background: until the user moves the tree,
    // the current folder is kept in sight as they come in.
    connect(modelo, &QAbstractItemModel::rowsInserted, this, &TfrmOpenDiretorio::CentraAtual);
    connect(modelo, &QAbstractItemModel::layoutChanged, this, &TfrmOpenDiretorio::CentraAtual);
    // Clears the status so that no path from the previous model stays in use.
    RzShellTree1Change(QModelIndex());
    MostraPasta(selecionar);
}

void TfrmOpenDiretorio::MostraPasta(const QString &caminho)
{
    if (caminho.isEmpty() || !QFileInfo(caminho).isDir())
        return;
    // The model looks folders up by path; a path it cannot resolve gives an invalid index and
    // nothing changes.
    const QModelIndex indice = m_modelo->index(QDir::cleanPath(QFileInfo(caminho).absoluteFilePath()));
    if (!indice.isValid())
        return;
    m_ui->RzShellTree1->setCurrentIndex(indice);
    m_ui->RzShellTree1->expand(indice);
    m_centraAtual = true;
    CentraAtual();
}

void TfrmOpenDiretorio::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Centres again once the dialog is on screen.
    CentraAtual();
}

void TfrmOpenDiretorio::CentraAtual()
{
    if (m_centraAtual && m_ui->RzShellTree1->currentIndex().isValid())
        m_ui->RzShellTree1->scrollTo(m_ui->RzShellTree1->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void TfrmOpenDiretorio::RzShellTree1Change(const QModelIndex &atual)
{
    // An invalid index leaves the status empty, and pastaValida refuses an empty status.
    m_status = textoStatus(atual.isValid() ? m_modelo->filePath(atual) : QString());
    m_ui->RzStatusBar1->showMessage(m_status);
}

void TfrmOpenDiretorio::on_BitNovaPasta_clicked()
{
    foundation::Protegido([this] {
        if (!pastaValida(m_status)) {
            Mensagem(kPastaInvalida, this);
            return;
        }
        QInputDialog caixa(this);
        caixa.setObjectName(QStringLiteral("InputBox"));
        caixa.setWindowTitle(QStringLiteral("Nova Pasta"));
        caixa.setLabelText(QStringLiteral("Digite o Nome:"));
        caixa.setTextValue(QStringLiteral("Nova Pasta"));
        if (ui::seams().showModal(caixa) != ui::mrOk)
            return;
        // A copy is needed: CarregaArvore clears m_status before it selects the folder, which
        // would change a reference passed to it.
        const QString atual = m_status;
        switch (criaPasta(atual, caixa.textValue())) {
        case CriacaoPasta::Criada:
            // Rebuilt with the parent folder current, so the new folder shows beneath it.
            CarregaArvore(atual);
            break;
        case CriacaoPasta::Existe:
            Mensagem(QStringLiteral("Diretório Já Existe!"), this);
            break;
        case CriacaoPasta::Invalida:
            Mensagem(kPastaInvalida, this);
            break;
        case CriacaoPasta::Falhou:
            Mensagem(QStringLiteral("Não Foi Possível Criar o Diretório \"%1\"!").arg(atual + caixa.textValue()), this);
            break;
        }
    });
}

void TfrmOpenDiretorio::on_BitDeletePasta_clicked()
{
    foundation::Protegido([this] {
        const QString atual = m_status;
        switch (removePasta(atual)) {
        case RemocaoPasta::Removida:
            // cleanPath drops the trailing separator, so path() gives the parent:
            // "C:/Dados/Velha/" gives "C:/Dados".
            CarregaArvore(QFileInfo(QDir::cleanPath(atual)).path());
            break;
        case RemocaoPasta::Invalida:
            Mensagem(kPastaInvalida, this);
            break;
        case RemocaoPasta::Falhou:
            Mensagem(QStringLiteral("Não Foi Possível Excluir o Diretório \"%1\"!\r\rSomente um diretório vazio "
                                    "pode ser excluído.")
                         .arg(atual),
                     this);
            break;
        }
    });
}

void TfrmOpenDiretorio::on_BitOk_clicked()
{
    // OK is refused when no folder is current or the folder is gone.
    if (!pastaValida(m_status)) {
        Mensagem(kPastaInvalida, this);
        return;
    }
    DiretorioSelecionado = m_status;
    done(ui::mrOk);
}

void TfrmOpenDiretorio::on_BitCancelar_clicked()
{
    // Cleared so that the caller sees an empty answer after a cancel.
    DiretorioSelecionado.clear();
    done(ui::mrCancel);
}

} // namespace sagres
