/*
 * A modal search over TABEMPRESA for a caller that opens it and, on mrOk, reads the current row's
 * CODLO and NOME from Query1. Pesquisa builds a WHERE clause from the chosen radio option and the
 * search box's text, then reopens the read-only list with it. Enter in the search box clicks the
 * search button, while Enter or a double-click on the grid clicks OK. A status panel shows the
 * current position, and the navigation buttons move through the list only when it is open.
 */
#include "relations/TFrmPesqUnidadeOrc.h"

#include "ui_TFrmPesqUnidadeOrc.h"

#include "foundation/Tdm.h"
#include "foundation/Funcoes.h"
#include "foundation/TrataErros.h"

#include "platform/ui/Seams.h"

#include <QKeyEvent>

using data::FieldDef;
using data::GridColumn;

namespace relations {

namespace {

// Pesquisa appends the condition directly after the trailing space.
const QString kSelecao = QStringLiteral(
    "SELECT DISTINCT   TABEMPRESA.EMPRESA AS CODLO,   TABEMPRESA.NOME FROM TABEMPRESA ");

} // namespace

TFrmPesqUnidadeOrc::TFrmPesqUnidadeOrc(QWidget *parent)
    : JanelaRelacao(parent, false), ui(std::make_unique<Ui::TFrmPesqUnidadeOrc>())
{
    ui->setupUi(this);
    DefineVoltar(ui->BitBtn2);
    ui->Panel0->setMinimumWidth(150);
    ui->Panel1->setMinimumWidth(50);

    ConfigLista config;
    config.nome = QStringLiteral("Query1");
    config.campos = {FieldDef::integer("CODLO").asRequired(), FieldDef::text("NOME", 80).asRequired()};
    config.colunas = {GridColumn(QStringLiteral("CODLO"), QStringLiteral("ENTIDADE"), 10),
                      GridColumn(QStringLiteral("NOME"), QStringLiteral("DESCRIÇÃO DA ENTIDADE"), 55)};
    config.paleta = foundation::PaletaGrade::Clara;
    m_lista = std::make_unique<ListaRelacao>(foundation::dm->Conexao, config, ui->DBGrid1);
    m_lista->modelo().setReadOnly(true);

    // Clicking a column title sorts the list by that field.
    connect(&m_lista->modelo(), &data::DataSetModel::titleClicked, this, [this](int, const QString &campo) {
        foundation::Protegido([&] { foundation::OrdenaPeloTitulo(m_lista->dados(), campo); });
    });
    // The status follows both row moves and reloads.
    connect(&m_lista->dados(), &data::DataSet::currentRowChanged, this, &TFrmPesqUnidadeOrc::AtualizaStatus);
    connect(&m_lista->dados(), &data::DataSet::resetDone, this, &TFrmPesqUnidadeOrc::AtualizaStatus);
    connect(ui->DBGrid1, &QAbstractItemView::doubleClicked, ui->BitBtn1, &QPushButton::click);
    for (QRadioButton *opcao : {ui->RadioButton1, ui->RadioButton2, ui->RadioButton3})
        connect(opcao, &QRadioButton::clicked, this, &TFrmPesqUnidadeOrc::OpcaoMudou);
    // Both are filtered so that eventFilter can redirect the Enter key.
    ui->MaskEdit1->installEventFilter(this);
    ui->DBGrid1->installEventFilter(this);
}

TFrmPesqUnidadeOrc::~TFrmPesqUnidadeOrc() = default;

void TFrmPesqUnidadeOrc::FormShow()
{
    ui->MaskEdit1->setFocus(Qt::OtherFocusReason);
}

TFrmPesqUnidadeOrc::Opcao TFrmPesqUnidadeOrc::OpcaoEscolhida() const
{
    // RadioButton3 selects Contem; RadioButton2, or no button checked, selects ComecaCom.
    if (ui->RadioButton1->isChecked())
        return Opcao::Codigo;
    return ui->RadioButton3->isChecked() ? Opcao::Contem : Opcao::ComecaCom;
}

void TFrmPesqUnidadeOrc::DefineOpcao(Opcao opcao)
{
    // The array follows the enum's order: Codigo 0, ComecaCom 1, Contem 2.
    QRadioButton *botoes[] = {ui->RadioButton1, ui->RadioButton2, ui->RadioButton3};
    botoes[int(opcao)]->setChecked(true);
    OpcaoMudou();
}

void TFrmPesqUnidadeOrc::OpcaoMudou()
{
    // Each change of option clears any mask and returns focus to the search box.
    ui->MaskEdit1->setInputMask(QString());
    ui->MaskEdit1->setFocus(Qt::OtherFocusReason);
}

// The number is bound as an integer and the words as patterns: a number
// that is none finds nothing, an apostrophe is a letter like any other.
void TFrmPesqUnidadeOrc::Pesquisa()
{
    const QString texto = ui->MaskEdit1->text().trimmed();
    QString condicao;
    fb::Params parametros;
    // Blank text adds no condition, so every entity is listed.
    if (!texto.isEmpty()) {
        switch (OpcaoEscolhida()) {
        case Opcao::Codigo: {
            bool numero = false;
            const int empresa = texto.toInt(&numero);
            // Non-numeric text such as "abc" gives "1 = 0", which returns no rows.
            condicao = numero ? QStringLiteral(" WHERE TABEMPRESA.EMPRESA = :EMPRESA") : QStringLiteral(" WHERE 1 = 0");
            if (numero)
                parametros.set(QStringLiteral("EMPRESA"), qint64(empresa));
            break;
        }
        case Opcao::ComecaCom:
            condicao = QStringLiteral(" WHERE ")
                       + foundation::MontaFiltro(QStringLiteral("TABEMPRESA.NOME"), texto + u' ', parametros);
            break;
        case Opcao::Contem:
            // The two name options differ only in the leading ';' passed to MontaFiltro, which
            // also adds its parameters to parametros.
            condicao = QStringLiteral(" WHERE ")
                       + foundation::MontaFiltro(QStringLiteral("TABEMPRESA.NOME"), u';' + texto + u' ', parametros);
            break;
        }
    }
    m_lista->Reabre(kSelecao + condicao, parametros);
    ui->DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TFrmPesqUnidadeOrc::AtualizaStatus()
{
    const data::DataSet &dados = m_lista->dados();
    // For example, " Registro 3 de 40"; the panel is blank while the list is closed.
    ui->Panel0->setText(dados.active() ? QStringLiteral(" Registro %1 de %2").arg(dados.recNo()).arg(dados.recordCount())
                                       : QString());
}

void TFrmPesqUnidadeOrc::Move(void (data::DataSet::*passo)())
{
    // Ignored while the list is closed.
    if (m_lista->dados().active())
        (m_lista->dados().*passo)();
}

void TFrmPesqUnidadeOrc::on_BitBtn3_clicked() { foundation::Protegido([this] { Pesquisa(); }); }
void TFrmPesqUnidadeOrc::on_BitBtn5_clicked() { Move(&data::DataSet::first); }
void TFrmPesqUnidadeOrc::on_BitBtn6_clicked() { Move(&data::DataSet::prior); }
void TFrmPesqUnidadeOrc::on_BitBtn7_clicked() { Move(&data::DataSet::next); }
void TFrmPesqUnidadeOrc::on_BitBtn8_clicked() { Move(&data::DataSet::last); }
void TFrmPesqUnidadeOrc::on_BitBtn1_clicked() { done(ui::mrOk); }
void TFrmPesqUnidadeOrc::on_BitBtn2_clicked() { done(ui::mrCancel); }

bool TFrmPesqUnidadeOrc::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // Return and Enter are consumed on every object this filter sees, so they never reach the
        // default button.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (objeto == ui->MaskEdit1)
                ui->BitBtn3->click();
            else if (objeto == ui->DBGrid1)
                ui->BitBtn1->click();
            return true;
        }
    }
    return JanelaRelacao::eventFilter(objeto, evento);
}

} // namespace relations
