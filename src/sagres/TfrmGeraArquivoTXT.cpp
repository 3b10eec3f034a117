#include "sagres/TfrmGeraArquivoTXT.h"

#include "ui_TfrmGeraArquivoTXT.h"

#include "sagres/ErroSagres.h"
#include "sagres/ListasJanela.h"
#include "sagres/RelatorioErros.h"
#include "sagres/StatusJanela.h"
#include "sagres/TfrmCaminhoNotas.h"
#include "sagres/TfrmGeraArquivoTXTConfiguracao.h"
#include "sagres/TfrmGeraArquivoTXTDialogos.h"

#include "foundation/Tdm.h"
#include "foundation/TDMImg.h"
#include "foundation/Funcoes.h"
#include "foundation/FuncoesTce.h"
#include "foundation/TFrmPrincipalPB2015Menu.h"
#include "foundation/TrataErros.h"
#include "platform/data/DataSetModel.h"
#include "platform/ini/IniError.h"
#include "platform/ui/Seams.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTextBrowser>
#include <QtMath>

using foundation::DMImg;
using foundation::Protegido;
using foundation::dm;

namespace sagres {

TfrmGeraArquivoTXT *frmGeraArquivoTXT = nullptr;

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kGradeLog = QStringLiteral("DBGridLog");
const QString kTopicoAjuda = QStringLiteral("::/IDH_Topic1820.htm");

// What the panes keep in view when the error pane opens.
constexpr int kLinhasStatus = 6;
constexpr int kEntradasLog = 4;
// The error grid's column that fills what the others leave.
constexpr int kColunaSolucaoLog = 5;

const QString kAvisoUnidadeDigitada = QStringLiteral(
    "Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\rEstão Corretos e de "
    "Acordo Com os Códigos do S A G R E S!\r\rPara isso Utilize o Menu:\r   > Relacionamento das Tabelas\r   >> "
    "Relacionamento das Entidades Contábeis (VRAX - SAGRES)");
const QString kAvisoUnidadeEscolhida = QStringLiteral(
    "Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\rEstão Corretos e de "
    "Acordo Com os Códigos do S A G R E S!\r\rPara isso Utilize o Menu:\r   >Relacionamento das Tabelas\r   >    "
    ">Relacionamento das Entidades Contábeis (VRAX - SAGRES)");

// A program the system would not start (a text file, a script without the
// right to run): which one, and where another is chosen.
QString EditorNaoIniciado(const QString &editor)
{
    return QStringLiteral("Não foi possível iniciar o editor de texto:\r\"%1\"\r\rVerifique se ele é um programa "
                          "que pode ser executado, ou escolha outro no menu \"Utilitários\", opção\r\"Caminho do "
                          "Editor de Texto (Bloco de Notas)\".")
        .arg(editor);
}

} // namespace

TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(std::vector<EntradaRegistro> registro, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::FrmGeraArquivoTXT>())
    , m_registro(std::move(registro))
{
    m_ui->setupUi(this);
    frmGeraArquivoTXT = this;
    m_status = std::make_unique<StatusJanela>(*m_ui->lstStatus, *m_ui->lblStatus, *m_ui->GParte, *m_ui->GTodos);
    MontaTela();
    MontaGradeLog();
    m_log.definePainel([this](int percentual) { AbrePainelErros(percentual); });
}

TfrmGeraArquivoTXT::~TfrmGeraArquivoTXT()
{
    // The log goes before the window's children and saves itself as it goes:
    // nothing of the window may hear of it by then.
    m_ui->DBGridLog->setModel(nullptr);
    m_log.cdsXML_Erros().disconnect(this);
    delete m_modeloLog;
    if (frmGeraArquivoTXT == this)
        frmGeraArquivoTXT = nullptr;
}

void TfrmGeraArquivoTXT::MontaTela()
{
    // Both lists fit their columns to the room they get, whatever the screen.
    m_ui->lstStatus->viewport()->installEventFilter(this);
    m_ui->DBGridLog->viewport()->installEventFilter(this);
    const std::pair<QLabel *, QIcon> legenda[] = {
        {m_ui->imgGerado, IconeEstado(StatusArquivo::GeradoComSucesso)},
        {m_ui->imgIncorretos, IconeEstado(StatusArquivo::DadosIncorretos)},
        {m_ui->imgPreenchido, IconeEstado(StatusArquivo::SendoPreenchido)},
        {m_ui->imgNenhuma, IconeEstado(StatusArquivo::NenhumaInformacao)},
        {m_ui->imgNaoGerado, IconeNaoGerado()},
    };
    for (const auto &[figura, icone] : legenda)
        figura->setPixmap(icone.pixmap(16, 16));
    // Grayed at the start, which counts as not checked.
    m_ui->chConsolidado->setCheckState(Qt::PartiallyChecked);
    if (DMImg) {
        m_ui->btnAbrir->setIcon(DMImg->Img16x16.Icone(foundation::Figura::Pasta));
        m_ui->btnEntidade->setIcon(DMImg->Img16x16.Icone(foundation::Figura::Pesquisar));
        // The side bar's help picture made smaller, with room around it: the
        // theme's own small one is too thin to read and fills the button.
        m_ui->spHelp->setIcon(QIcon(DMImg->imgTCE.Imagem(foundation::Figura::Ajuda)));
        m_ui->spHelp->setIconSize(DMImg->Img24x24.Tamanho());
        m_ui->spHelp->setFixedSize(DMImg->Img24x24.Tamanho() + QSize(10, 10));
    }
    m_ui->edEmpresa->installEventFilter(this);
}

void TfrmGeraArquivoTXT::MontaGradeLog()
{
    using data::GridColumn;
    const auto px = GridColumn::Unit::Pixels;
    m_modeloLog = new data::DataSetModel(m_log.cdsXML_Erros(), this);
    m_modeloLog->setReadOnly(true);
    m_modeloLog->setColumns({
        GridColumn(QStringLiteral("STATUS"), QStringLiteral("..."), 20, px).aligned(Qt::AlignCenter),
        GridColumn(QStringLiteral("SEQ"), QString(), 23, px).aligned(Qt::AlignCenter),
        GridColumn(QStringLiteral("TIPO"), QString(), 133, px),
        GridColumn(QStringLiteral("ID"), QStringLiteral("CHAVE"), 116, px),
        GridColumn(QStringLiteral("ERRO"), QString(), 221, px),
        GridColumn(QStringLiteral("CORRIGIR"), QStringLiteral("SOLUÇÃO"), 340, px),
    });
    // The status and sequence columns are narrower than the style's usual minimum.
    m_ui->DBGridLog->horizontalHeader()->setMinimumSectionSize(12);
    m_modeloLog->attachView(m_ui->DBGridLog);
    m_ui->DBGridLog->horizontalHeader()->setSectionsMovable(true);
    // One line per entry, so that several are in view; the entry chosen is
    // read whole beside the grid.
    m_ui->DBGridLog->setWordWrap(false);
    m_ui->layoutGradeLog->setStretch(0, 3);
    m_ui->layoutGradeLog->setStretch(1, 2);
    m_ui->edErroAtual->document()->setDocumentMargin(2);
    // On a wide screen the grid gets the room: it then shows most texts whole.
    m_ui->edErroAtual->setMaximumWidth(m_ui->edErroAtual->fontMetrics().averageCharWidth() * 64);
    m_ui->DBGridLog->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_ui->DBGridLog->verticalHeader()->setDefaultSectionSize(m_ui->DBGridLog->fontMetrics().height() + 6);
    connect(m_ui->DBGridLog->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int coluna) {
                // The solution column follows the grid by itself.
                if (!m_ajustandoGrade && coluna != kColunaSolucaoLog)
                    m_colunasDoUsuario = true;
            });
    connect(&m_log.cdsXML_Erros(), &data::DataSet::currentRowChanged, this, [this] { MostraEntradaAtual(); });
    connect(&m_log.cdsXML_Erros(), &data::DataSet::resetDone, this, [this] { MostraEntradaAtual(); });
    // Recreating the log at each run must not undo the user's columns: the
    // model puts its standard widths back, so the layout is put back after it.
    connect(&m_log.cdsXML_Erros(), &data::DataSet::aboutToReset, this, [this] { GuardaLayoutGrade(); });
    connect(&m_log.cdsXML_Erros(), &data::DataSet::resetDone, this, [this] { RestauraLayoutGrade(); });
}

void TfrmGeraArquivoTXT::GuardaLayoutGrade()
{
    m_ajustandoGrade = true;
    m_layoutGrade = m_ui->DBGridLog->horizontalHeader()->saveState();
}

void TfrmGeraArquivoTXT::RestauraLayoutGrade()
{
    if (!m_layoutGrade.isEmpty())
        m_ui->DBGridLog->horizontalHeader()->restoreState(m_layoutGrade);
    m_ajustandoGrade = false;
    AjustaGradeLog();
}

// The columns follow the grid's width until the user sets one by hand; from
// then on this window keeps the user's widths, the solution filling the rest.
void TfrmGeraArquivoTXT::AjustaGradeLog()
{
    QHeaderView &titulos = *m_ui->DBGridLog->horizontalHeader();
    const QScopedValueRollback ajustando(m_ajustandoGrade, true);
    if (!m_colunasDoUsuario)
        AjustaColunasLog(*m_ui->DBGridLog);
    else if (titulos.count() > kColunaSolucaoLog)
        titulos.setSectionResizeMode(kColunaSolucaoLog, QHeaderView::Stretch);
}

void TfrmGeraArquivoTXT::MostraEntradaAtual()
{
    m_ui->edErroAtual->setHtml(TextoEntrada(m_log.cdsXML_Erros(), m_log.cdsXML_Erros().currentRow()));
}

// --- showing and closing ------------------------------------------------------

void TfrmGeraArquivoTXT::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_exibida)
        return;
    m_exibida = true;
    Protegido([this] { FormShow(); });
}

void TfrmGeraArquivoTXT::FormShow()
{
    m_ui->lblLog->hide();
    foundation::TClientDataSet &cliente = dm->qrCliente;
    cliente.open();
    if (!cliente.isEmpty()) {
        m_ctx.AnoExercicio = cliente.fieldByName(QStringLiteral("mexer")).asString();
        m_ui->edNome->setText(cliente.fieldByName(QStringLiteral("secn")).asString());
    }
    cliente.close();
    m_ui->lblTitulo->setText(QStringLiteral("S A G R E S  -  ") + m_ctx.AnoExercicio);
    LeEscolhasSalvas();
    DefinePercentualPainel(100);
    {
        // The file keeps the order of the columns; their widths follow the screen.
        const QScopedValueRollback ajustando(m_ajustandoGrade, true);
        const QString arquivo = ArquivoLayoutGrade(kGradeLog);
        // No file yet is the usual first run; a file that is there and
        // cannot be used is told, and the grid keeps its own order.
        if (!CarregaLayoutGrade(*m_ui->DBGridLog->horizontalHeader(), arquivo) && QFileInfo::exists(arquivo))
            ui::messageBox(QStringLiteral("Atenção"),
                           QStringLiteral("Não foi possível ler o arquivo \"%1\": a ordem das colunas da grade "
                                          "do log volta à original.")
                               .arg(QDir::toNativeSeparators(arquivo)),
                           ui::Icon::Warning, ui::Buttons::Ok, this);
    }
    AjustaGradeLog();
    AjustaColunasStatus(*m_ui->lstStatus);
    dm->CdsEntidade.close();
    dm->CdsEntidade.open();
    dm->CdsEntidade.first();
}

void TfrmGeraArquivoTXT::LeEscolhasSalvas()
{
    const EscolhasSalvas salvas = LeEscolhas(ArquivoConfiguracaoSagres());
    if (!salvas.NOME.isEmpty())
        m_ui->edNome->setText(salvas.NOME);
    m_ui->edCPF->setText(salvas.CPF);
    m_ui->cbAto->setCurrentIndex(m_ui->cbAto->findText(salvas.TIPO));
    m_ui->cbAto->setCurrentText(salvas.TIPO);
    m_ui->edCaminho->setText(salvas.CAMINHO);
    m_ui->edUnidade->setText(salvas.UNIDADE);
}

void TfrmGeraArquivoTXT::closeEvent(QCloseEvent *event)
{
    if (m_emExecucao) {
        event->ignore();
        ui::messageBox(kAtencao,
                       QStringLiteral("A geração dos arquivos está em andamento.\rPara interrompê-la, clique em "
                                      "\"Cancelar\" e aguarde o fim do arquivo atual."),
                       ui::Icon::Information);
        return;
    }
    // What the next window opens with is not worth keeping this one open
    // for: a failure to keep it is told, and the window closes all the same.
    Protegido([this] { GravaPercentualPainel(ArquivoConfiguracaoSagres(), PercentualPainel()); });
    Protegido([this] {
        SalvaLayoutGrade(*m_ui->DBGridLog->horizontalHeader(), ArquivoLayoutGrade(kGradeLog));
    });
    event->accept();
}

int TfrmGeraArquivoTXT::PercentualPainel() const
{
    const QList<int> tamanhos = m_ui->RzSplitter1->sizes();
    const int total = tamanhos.value(0) + tamanhos.value(1);
    return total > 0 ? qRound(100.0 * tamanhos.value(0) / total) : m_percentual;
}

void TfrmGeraArquivoTXT::DefinePercentualPainel(int percentual)
{
    m_percentual = qBound(0, percentual, 100);
    m_ui->RzSplitter1->setSizes({m_percentual * 100, (100 - m_percentual) * 100});
}

// The pane opens at the share kept, as long as that leaves six files of the
// status list and four entries of the log in view; otherwise the list keeps
// its six files and the pane gets the rest.
void TfrmGeraArquivoTXT::AbrePainelErros(int percentual)
{
    DefinePercentualPainel(percentual);
    if (percentual < 100)
        EquilibraPaineis();
}

void TfrmGeraArquivoTXT::EquilibraPaineis()
{
    QSplitter &divisor = *m_ui->RzSplitter1;
    const QList<int> tamanhos = divisor.sizes();
    const int total = tamanhos.value(0) + tamanhos.value(1);
    const auto extra = [](QWidget &painel, QWidget &vista) {
        return painel.layout()->minimumSize().height() - vista.minimumSizeHint().height();
    };
    const int lista = extra(*m_ui->pnlArquivos, *m_ui->lstStatus) + AlturaParaLinhas(*m_ui->lstStatus, kLinhasStatus);
    // The entry read beside the grid is whole, without scrolling, too.
    QTextBrowser &atual = *m_ui->edErroAtual;
    const int textoAtual = qCeil(atual.document()->size().height()) + 2 * atual.frameWidth();
    const int log = extra(*m_ui->pnlErros, *m_ui->DBGridLog)
                    + std::max(AlturaParaLinhas(*m_ui->DBGridLog, kEntradasLog), textoAtual);
    int superior = tamanhos.value(0);
    if (superior < lista)
        superior = lista;
    else if (total - superior < log)
        superior = std::max(lista, total - log);
    if (total > 0 && superior != tamanhos.value(0))
        divisor.setSizes({superior, total - superior});
    m_tamanhosDefinidos = divisor.sizes();
}

// --- choices ------------------------------------------------------------------

void TfrmGeraArquivoTXT::on_cboMesSAGRES_currentIndexChanged(int indice)
{
    if (indice < 0)
        return;
    // The items are the months in order.
    const int mes = indice + 1;
    m_ctx.definePeriodo(mes);
    m_ui->chINICIAL->setChecked(mes != 1);
}

// The entity code is looked up when the user leaves the box, as the accountant
// moves on; switching to another program or opening a menu is no leaving.
bool TfrmGeraArquivoTXT::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::Resize) {
        if (objeto == m_ui->lstStatus->viewport())
            AjustaColunasStatus(*m_ui->lstStatus);
        else if (objeto == m_ui->DBGridLog->viewport())
            AjustaGradeLog();
    }
    if (objeto == m_ui->edEmpresa && evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason
            && motivo != Qt::MenuBarFocusReason)
            Protegido([this] { edEmpresaExit(); });
    }
    return QWidget::eventFilter(objeto, evento);
}

void TfrmGeraArquivoTXT::edEmpresaExit()
{
    const QString texto = m_ui->edEmpresa->text();
    if (foundation::SoEspacos(texto)) {
        m_ui->lblNome->clear();
        return;
    }
    QString nome, codaudesp;
    bool achou = false;
    if (const std::optional<int> empresa = CodigoNumerico(texto)) {
        foundation::TClientDataSet &aux = dm->cdsAux;
        fb::Params parametros;
        parametros.set(QStringLiteral("EMPRESA"), *empresa);
        aux.setCommand(QStringLiteral("select empresa, nome, codaudesp from TABEMPRESA where empresa = :EMPRESA"),
                       parametros);
        aux.open();
        achou = !aux.isEmpty();
        if (achou) {
            nome = aux.fieldByName(QStringLiteral("NOME")).value().toString();
            codaudesp = aux.fieldByName(QStringLiteral("CODAUDESP")).value().toString();
        }
        aux.close();
    }
    if (!achou) {
        on_btnEntidade_clicked();
        return;
    }
    MostraEntidade(nome, codaudesp, kAvisoUnidadeDigitada);
}

void TfrmGeraArquivoTXT::MostraEntidade(const QString &nome, const QString &codaudesp, const QString &aviso)
{
    m_ui->lblNome->setText(nome);
    if (foundation::SoEspacos(codaudesp))
        ui::messageBox(kAtencao, aviso, ui::Icon::Warning);
    else
        m_ui->edUnidade->setText(codaudesp);
}

void TfrmGeraArquivoTXT::on_btnEntidade_clicked()
{
    Protegido([this] {
        if (const std::optional<EntidadeEscolhida> escolhida = EscolheEntidade(this)) {
            m_ui->edEmpresa->setText(escolhida->EMPRESA);
            MostraEntidade(escolhida->NOME, escolhida->CODAUDESP, kAvisoUnidadeEscolhida);
        }
    });
    m_ui->edEmpresa->setFocus();
}

void TfrmGeraArquivoTXT::on_btnAbrir_clicked()
{
    Protegido([this] {
        const QString pasta = EscolhePasta(this, m_ui->edCaminho->text());
        if (!pasta.isEmpty())
            m_ui->edCaminho->setText(pasta);
    });
}

void TfrmGeraArquivoTXT::on_spHelp_clicked()
{
    Protegido([] { foundation::AbreAjuda(kTopicoAjuda); });
}

void TfrmGeraArquivoTXT::on_btnVisualizar_clicked()
{
    Protegido([this] { VisualizaErros(m_log.cdsXML_Erros(), dm->qrCliente, m_ctx.AnoExercicio, this); });
}

// A written file opens in the configured editor. The program and the file go
// as separate arguments, so paths with blanks reach the editor whole.
void TfrmGeraArquivoTXT::on_lstStatus_itemDoubleClicked(QTreeWidgetItem *item, int)
{
    if (!item || EstadoDaLinha(*item).value_or(StatusArquivo::NenhumaInformacao)
                     == StatusArquivo::NenhumaInformacao)
        return;
    const QString arquivo = item->text(kColunaArquivoGeradoEm);
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        return;
    Protegido([&] {
        const QString editor = LeEditorTexto(ArquivoConfiguracaoSagres());
        if (foundation::SoEspacos(editor)) {
            ui::messageBox(kAtencao,
                           QStringLiteral("Aplicativo para abrir o Arquivo ainda não foi definido.\r\rObs.: Para "
                                          "Defini-lo entre no menu \"Utilitários\" e escolha a opção \r\"Caminho do "
                                          "Editor de Textos\"."),
                           ui::Icon::Information);
            return;
        }
        if (QFileInfo(editor).isFile() && !ui::seams().startProgram(editor, {arquivo}))
            ui::messageBox(kAtencao, EditorNaoIniciado(editor), ui::Icon::Warning);
    });
}

// --- the run ------------------------------------------------------------------

CamposJanela TfrmGeraArquivoTXT::Campos() const
{
    CamposJanela c;
    c.edNome = m_ui->edNome->text();
    c.edCPF = m_ui->edCPF->text();
    c.cbAto = m_ui->cbAto->currentText();
    c.edEmpresa = m_ui->edEmpresa->text();
    c.edUnidade = m_ui->edUnidade->text();
    c.edCaminho = m_ui->edCaminho->text();
    c.chINICIAL = m_ui->chINICIAL->checkState() == Qt::Checked;
    c.chConsolidado = m_ui->chConsolidado->checkState() == Qt::Checked;
    c.chFORNECEDOR = m_ui->chFORNECEDOR->checkState() == Qt::Checked;
    return c;
}

// The run works on the choices as they stand now, and on the data module's
// connection, managing-unit codes and PCASP engine; the inputs stay locked
// until it ends, so a month or folder changed meanwhile cannot mix periods or
// places under one prefix.
void TfrmGeraArquivoTXT::IniciaExecucao()
{
    m_emExecucao = true;
    TravaEntradas(true);
    m_status->limpa();
    m_ui->btnVisualizar->hide();
    repaint();
    ContextoExecucao ctx;
    ctx.Conexao = &dm->Conexao;
    ctx.cdsGESTORA = &dm->cdsGESTORA;
    ctx.PCASP_OBJ = dm->PCASP_OBJ.get();
    ctx.AnoExercicio = m_ctx.AnoExercicio;
    ctx.mes = m_ctx.mes;
    ctx.dtIni = m_ctx.dtIni;
    ctx.dtFim = m_ctx.dtFim;
    ctx.janela = Campos();
    m_ctx = ctx;
}

void TfrmGeraArquivoTXT::on_btnGeraArq_clicked()
{
    if (m_emExecucao)
        return;
    IniciaExecucao();
    CampoFoco foco = CampoFoco::Nenhum;
    Protegido(
        [this, &foco] {
            const Desfecho desfecho = GeracaoArquivos(m_ctx, *m_status, m_log, m_registro).Executa();
            MostraLog();
            ui::messageBox(desfecho.titulo, desfecho.texto, desfecho.icone);
            if (!desfecho.falhaLog.isEmpty())
                ui::messageBox(QStringLiteral("Erro"), desfecho.falhaLog, ui::Icon::Error);
            foco = desfecho.foco;
        },
        [this] { PassoFinal(); });
    if (QWidget *campo = Controle(foco))
        campo->setFocus();
}

void TfrmGeraArquivoTXT::on_BitParar_clicked()
{
    m_ctx.Parar = true;
    QCoreApplication::processEvents();
}

void TfrmGeraArquivoTXT::TravaEntradas(bool trava)
{
    QWidget *const entradas[] = {m_ui->gbReferencia, m_ui->edNome, m_ui->edCPF, m_ui->cbAto, m_ui->gbCaminho,
                                 m_ui->gbEmpresa, m_ui->gbUnidade, m_ui->chINICIAL, m_ui->chConsolidado,
                                 m_ui->chFORNECEDOR, m_ui->btnGeraArq, m_ui->btnVisualizar, m_ui->spHelp};
    for (QWidget *entrada : entradas)
        entrada->setEnabled(!trava);
}

// The report is there for whatever the log holds, also after a cancelled or
// failed run, and the pane shows the log from its first entry, where the
// accountant starts reading.
void TfrmGeraArquivoTXT::MostraLog()
{
    data::DataSet &log = m_log.cdsXML_Erros();
    const bool comEntradas = log.active() && log.recordCount() > 0;
    m_ui->btnVisualizar->setVisible(comEntradas);
    if (!comEntradas)
        return;
    log.first();
    m_ui->DBGridLog->scrollToTop();
    AjustaGradeLog();
}

// However the run ended: both bars full, no caption, every input usable again.
void TfrmGeraArquivoTXT::PassoFinal()
{
    MostraLog();
    m_status->completa();
    // The rows are all there now: the panes are shared again by their real
    // heights, unless the user moved the splitter during the run.
    if (PercentualPainel() < 100 && m_ui->RzSplitter1->sizes() == m_tamanhosDefinidos)
        EquilibraPaineis();
    repaint();
    TravaEntradas(false);
    m_ui->BitParar->setEnabled(true);
    m_emExecucao = false;
}

QWidget *TfrmGeraArquivoTXT::Controle(CampoFoco foco) const
{
    switch (foco) {
    case CampoFoco::cboMesSAGRES: return m_ui->cboMesSAGRES;
    case CampoFoco::edNome: return m_ui->edNome;
    case CampoFoco::edCPF: return m_ui->edCPF;
    case CampoFoco::cbAto: return m_ui->cbAto;
    case CampoFoco::edEmpresa: return m_ui->edEmpresa;
    case CampoFoco::edUnidade: return m_ui->edUnidade;
    case CampoFoco::Nenhum: break;
    }
    return nullptr;
}

void Registra()
{
    foundation::RegistraJanelaTrabalho(foundation::kGeraArquivos, [] { return new TfrmGeraArquivoTXT(); });
    foundation::RegistraJanela(QStringLiteral("TfrmCaminhoNotas"),
                   [](const foundation::PedidoJanela &) { return std::make_unique<TfrmCaminhoNotas>(); });
}

} // namespace sagres
