/*
 * Drives the annex list window. MontaLista fills the tree from ListaAnexos in order, so a row's
 * index is its annex's index, and FormShow reads entities and the fiscal year on each programmatic
 * show. Picking a month sets DtIni and DtFim. A click on a row, or beside the rows through the
 * viewport filter, is checked with DecideClique, which either warns and moves the focus or stores
 * the period, and for an enabled row Executa builds and prints its annex and marks the row.
 */
#include "annexes/TfrmAnexosTCE.h"

#include "ui_TfrmAnexosTCE.h"

#include "annexes/ListaAnexos.h"
#include "annexes/PeriodoAnexo.h"
#include "foundation/Tfrmaguarde.h"
#include "foundation/Tdm.h"
#include "foundation/ComboEntidade.h"
#include "foundation/TDMImg.h"
#include "foundation/Funcoes.h"
#include "foundation/TrataErros.h"
#include "platform/UserError.h"
#include "platform/ui/Seams.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace annexes {

namespace {

// Values kept under kPapelImagem: rows start at kNaoImpresso and Executa sets kImpresso.
enum { kNaoImpresso = 0, kImpresso = 2 };

const foundation::ListaImagens &Figuras()
{
    static const foundation::ListaImagens figuras(QStringLiteral("Img16x16"), 16);
    return figuras;
}

} // namespace

TfrmAnexosTCE::TfrmAnexosTCE(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TfrmAnexosTCE>())
{
    ui->setupUi(this);
    // No month is chosen at first; any index change this causes reaches
    // on_CBMES_currentIndexChanged, which ignores -1.
    ui->CBMES->setCurrentIndex(-1);
    MontaLista();
    // The filter sees clicks on the viewport's empty area, which emit no clicked.
    ui->lstMunicipais->viewport()->installEventFilter(this);
}

TfrmAnexosTCE::~TfrmAnexosTCE() = default;

void TfrmAnexosTCE::MontaLista()
{
    QTreeWidget *lista = ui->lstMunicipais;
    lista->header()->setSectionsClickable(false);
    lista->header()->resizeSection(0, 120);
    lista->header()->resizeSection(1, 500);
    for (const LinhaAnexo &linha : ListaAnexos()) {
        auto *item = new QTreeWidgetItem(lista, {linha.anexo, linha.demonstrativo});
        item->setIcon(0, Figuras().Icone(foundation::Figura::Imprimir));
        item->setData(0, kPapelImagem, kNaoImpresso);
        // Rows without a cria are shown disabled; lstMunicipaisClick checks cria again before
        // running one.
        if (!linha.cria)
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
}

void TfrmAnexosTCE::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only a show the program asks for, not one the window system sends, reads the entities and
    // year again.
    if (!event->spontaneous())
        foundation::Protegido([this] { FormShow(); });
}

void TfrmAnexosTCE::FormShow()
{
    foundation::PreencheEntidades(*ui->cboEnt);
    // Set after the filling, so the consolidated entity holds whatever index changes the filling
    // caused.
    CodEmp = foundation::kEmpresaConsolidada;
    m_exercicio = foundation::dm->MEXER.trimmed();
    m_ano = foundation::AnoDoExercicio(m_exercicio);
}

int TfrmAnexosTCE::Ano() const
{
    if (!m_ano)
        throw platform::UserError(foundation::MensagemExercicioInvalido(m_exercicio));
    return *m_ano;
}

void TfrmAnexosTCE::on_CBMES_currentIndexChanged(int indice)
{
    // -1 means no month; the period is left as it was.
    if (indice < 0)
        return;
    foundation::Protegido([this] {
        const Periodo periodo = PeriodoDoMes(Escolha().mes, Ano());
        DtIni = periodo.inicio;
        DtFim = periodo.fim;
    });
}

void TfrmAnexosTCE::on_cboEnt_currentIndexChanged(int indice)
{
    if (const std::optional<qint64> escolhida = foundation::EntidadeDoItem(*ui->cboEnt, indice))
        CodEmp = *escolhida;
}

void TfrmAnexosTCE::on_lstMunicipais_clicked(const QModelIndex &indice)
{
    lstMunicipaisClick(indice.row());
}

bool TfrmAnexosTCE::eventFilter(QObject *objeto, QEvent *evento)
{
    // A click beside the rows says what is missing as well; one on a row
    // comes through `clicked`.
    if (objeto == ui->lstMunicipais->viewport() && evento->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(evento);
        // Only a left-button release outside every row counts; the event still goes on to the base
        // handler.
        if (mouse->button() == Qt::LeftButton && !ui->lstMunicipais->indexAt(mouse->position().toPoint()).isValid())
            lstMunicipaisClick(-1);
    }
    return QWidget::eventFilter(objeto, evento);
}

void TfrmAnexosTCE::lstMunicipaisClick(int linha)
{
    foundation::Protegido([this, linha] {
        const auto &lista = ListaAnexos();
        // False for -1, a row past the list or one without a cria: the dates are still checked and
        // stored, but no annex runs.
        const bool disponivel = linha >= 0 && linha < int(lista.size()) && lista[size_t(linha)].cria;
        const EscolhaAnexo escolha = Escolha();
        Clique clique;
        clique.mes = escolha.mes;
        clique.ano = escolha.ano;
        clique.inicio = ui->evDataIni->Data();
        clique.fim = ui->evDataFim->Data();
        clique.precisaMes = disponivel && lista[size_t(linha)].precisaMes;
        const DecisaoClique decisao = DecideClique(clique);
        // On a warning nothing is stored; the focus goes to the date field DecideClique names, or
        // else to the month combo.
        if (decisao.aviso != DecisaoClique::Nenhum) {
            ui::messageBox(QStringLiteral("Atenção"), TextoAviso(decisao.aviso), ui::Icon::Information,
                           ui::Buttons::Ok, this);
            QWidget *foco = decisao.foco == DecisaoClique::evDataIni   ? static_cast<QWidget *>(ui->evDataIni)
                            : decisao.foco == DecisaoClique::evDataFim ? static_cast<QWidget *>(ui->evDataFim)
                                                                       : ui->CBMES;
            foco->setFocus();
            return;
        }
        DtIni = decisao.periodo.inicio;
        DtFim = decisao.periodo.fim;
        if (disponivel)
            Executa(linha);
    });
}

void TfrmAnexosTCE::Executa(int linha)
{
    {
        // The block ends the wait window when Imprime returns, before the row is marked;
        // processEvents lets it paint without taking user input meanwhile.
        foundation::Tfrmaguarde aguarde(this);
        aguarde.show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        ListaAnexos()[size_t(linha)].cria(Escolha())->Imprime(this);
    }
    QTreeWidgetItem *item = ui->lstMunicipais->topLevelItem(linha);
    item->setIcon(0, Figuras().Icone(foundation::Figura::Ok));
    item->setData(0, kPapelImagem, kImpresso);
}

EscolhaAnexo TfrmAnexosTCE::Escolha() const
{
    EscolhaAnexo e;
    // The items are the months in order.
    const int indiceMes = ui->CBMES->currentIndex();
    // Index 0 is January: index 2 gives mes 3; no choice gives mes 0 and an empty month text.
    e.mes = indiceMes < 0 ? 0 : indiceMes + 1;
    e.textoMes = indiceMes < 0 ? QString() : ui->CBMES->itemText(indiceMes);
    e.CodEmp = CodEmp;
    e.textoEntidade = ui->cboEnt->currentText();
    e.DtIni = DtIni;
    e.DtFim = DtFim;
    e.ano = Ano();
    return e;
}

} // namespace annexes
