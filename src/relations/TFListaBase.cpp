/*
 * Shared machinery of the pick lists. The constructor builds the one list form and refuses row
 * insertion and deletion. A subclass calls Monta to attach a read-only model and the key filters,
 * and implements FormShow, run on first show, and Pesquisa, run by the search button and by Return
 * in either box inside Protegido. Every way of closing (OK, Voltar, Escape, double click, Enter in
 * the grid) ends in done, which closes only when PodeFechar agrees.
 */
#include "TFListaBase.h"

#include "ui_TFLista.h"

#include "foundation/Funcoes.h"
#include "foundation/PaletaGrade.h"

#include "platform/data/Field.h"
#include "platform/ui/Seams.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

namespace relations {

TFListaBase::TFListaBase(QWidget *parent, const QString &nome, int largura, bool selecionaLinhas)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_ui(std::make_unique<Ui::TFLista>())
{
    m_ui->setupUi(this);
    setObjectName(nome);
    // Only the width comes from the subclass; the height stays as the form set it.
    resize(largura, height());
    m_ui->DBGrid1->setSelectionBehavior(selecionaLinhas ? QAbstractItemView::SelectRows
                                                        : QAbstractItemView::SelectItems);
    const Ui::TFLista &f = *m_ui;
    // m_c keeps raw pointers to the form's widgets so subclasses reach them through c() and the
    // accessors without the generated Ui type.
    m_c = {f.pNome, f.edCodigo, f.edPesquisa, f.BitPesquisar, f.DBGrid1, f.lblStatus, f.spHelp, f.btnOK,
           f.btncancelar};
    // Rows are never added or removed here, whatever the grid is asked to do.
    m_dados.setBeforeInsertHandler([](data::DataSet &) { return false; });
    m_dados.setBeforeDeleteHandler([](data::DataSet &) { return false; });
}

TFListaBase::~TFListaBase()
{
    // The model reads the data set, which goes before the dialog's children.
    if (m_c.DBGrid1)
        m_c.DBGrid1->setModel(nullptr);
    // Deleting the model here, rather than leaving it to QObject child cleanup after the members
    // are gone, keeps it from outliving m_dados.
    delete m_modelo;
}

void TFListaBase::Monta(std::vector<data::GridColumn> colunas)
{
    m_modelo = new data::DataSetModel(m_dados, this);
    m_modelo->setReadOnly(true);
    m_modelo->setColumns(std::move(colunas));
    // Codes take what they need; the description gets the rest of the list.
    m_modelo->setStretchField(QStringLiteral("DESCRICAO"));
    // The styler drops the column and defers to the virtual EstiloCelula, so a subclass restyles
    // whole rows.
    m_modelo->setCellStyler([this](int linha, int, bool selecionada) { return EstiloCelula(linha, selecionada); });
    m_modelo->attachView(m_c.DBGrid1);
    // These filters send key presses from the grid and both boxes to eventFilter below.
    m_c.DBGrid1->installEventFilter(this);
    m_c.edPesquisa->installEventFilter(this);
    m_c.edCodigo->installEventFilter(this);
}

std::optional<QString> TFListaBase::Escolhido(const QString &campo) const
{
    // An inactive data set counts as no row, the same as a current row below zero.
    const int linha = m_dados.active() ? m_dados.currentRow() : -1;
    if (linha < 0)
        return std::nullopt;
    return Texto(linha, campo);
}

QString TFListaBase::Texto(int linha, const QString &campo) const
{
    const int indice = m_dados.fieldIndex(campo);
    // An unknown field gives an empty string rather than an error.
    return indice < 0 ? QString() : m_dados.value(linha, indice).toString();
}

data::CellStyle TFListaBase::EstiloCelula(int linha, bool selecionada) const
{
    // Rows are passed to EstiloLinha counted from one; the palette is always Padrao here, and a
    // subclass overrides this to add to it.
    return foundation::EstiloLinha(foundation::PaletaGrade::Padrao, linha + 1, selecionada);
}

void TFListaBase::RelataCarga(const foundation::CargaTabela &carga)
{
    // Only Falhou is reported, and only the first time in a window; Ausente and success pass
    // silently, so each list handles a missing file itself.
    if (carga.situacao != foundation::CargaTabela::Falhou || m_erroRelatado)
        return;
    m_erroRelatado = true;
    ui::messageBox(QStringLiteral("ATENÇÃO"), carga.erro, ui::Icon::Warning, ui::Buttons::Ok, this);
}

// ---- closing ----------------------------------------------------------------

void TFListaBase::done(int resultado)
{
    bool pode = false;
    // If PodeFechar throws, Protegido catches it and pode stays false, so the window stays open.
    foundation::Protegido([&] { pode = PodeFechar(); });
    if (pode)
        QDialog::done(resultado);
}

// Escape and the window's close go through "Voltar", as the user would.
void TFListaBase::reject()
{
    // The click runs done(mrCancel), so PodeFechar is asked on Escape and on closing the window
    // too.
    m_c.btncancelar->click();
}

void TFListaBase::on_btnOK_clicked()
{
    done(ui::mrOk);
}

void TFListaBase::on_btncancelar_clicked()
{
    done(ui::mrCancel);
}

void TFListaBase::on_DBGrid1_doubleClicked(const QModelIndex &)
{
    // A double click goes through the OK button, so it takes the same path through done and
    // PodeFechar.
    m_c.btnOK->click();
}

// ---- showing and searching ----------------------------------------------------

void TFListaBase::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_mostrada makes FormShow run only at the first show, after QDialog has shown the dialog.
    foundation::PrimeiraExibicao(*this, m_mostrada, [this] { FormShow(); });
}

void TFListaBase::on_BitPesquisar_clicked()
{
    foundation::Protegido([this] { Pesquisa(); });
}

void TFListaBase::on_edCodigo_returnPressed()
{
    foundation::Protegido([this] { Pesquisa(); });
}

void TFListaBase::on_edPesquisa_returnPressed()
{
    foundation::Protegido([this] { Pesquisa(); });
}

void TFListaBase::on_spHelp_clicked()
{
    ui::messageBox(QStringLiteral("ATENÇÃO"),
                   QStringLiteral("Atulize o Arquivo XML, faça o Download do Módulo:") + QStringLiteral("\r\r")
                       + QStringLiteral("Arquivos Auxiliares (KELMOR)") + QStringLiteral("\r\r")
                       + QStringLiteral("Instale o Aplicativo "),
                   ui::Icon::Information, ui::Buttons::Ok, this);
}

// Enter in the grid chooses the row; the down arrow takes the search boxes
// to the grid.
bool TFListaBase::eventFilter(QObject *objeto, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, event);
    const int tecla = static_cast<QKeyEvent *>(event)->key();
    if (objeto == m_c.DBGrid1 && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
        m_c.btnOK->click();
        return true;
    }
    // The code box sends the down arrow to the grid only after SetaDoCodigoVaiParaGrade; other
    // keys and objects fall through to QDialog.
    const bool caixaComSeta = objeto == m_c.edPesquisa || (m_setaNoCodigo && objeto == m_c.edCodigo);
    if (caixaComSeta && tecla == Qt::Key_Down) {
        m_c.DBGrid1->setFocus();
        return true;
    }
    return QDialog::eventFilter(objeto, event);
}

} // namespace relations
