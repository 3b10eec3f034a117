/*
 * Lists, read-only in DBGrid1, the rows of the caller's SELECT in filtro, and the caller sets
 * filtro and campo before the dialog shows. FormShow opens filtro alone. The search button reopens
 * it with campo appended and the typed text bound as a pattern. Escolhido reads one field of the
 * row the cursor is on.
 */
#include "relations/TfrmCosulta.h"

#include "ui_TfrmCosulta.h"

#include "foundation/Tdm.h"
#include "foundation/FuncoesTce.h"
#include "foundation/TrataErros.h"

#include "platform/ui/Seams.h"

namespace relations {

TfrmCosulta::TfrmCosulta(QWidget *parent)
    : JanelaRelacao(parent, false), ui(std::make_unique<Ui::TfrmCosulta>()), m_cds(foundation::dm->Conexao)
{
    ui->setupUi(this);
    DefineVoltar(ui->btncancelar);
    m_cds.setObjectName(QStringLiteral("cds"));
    m_modelo = new data::DataSetModel(m_cds, this);
    m_modelo->setReadOnly(true);
    m_modelo->attachView(ui->DBGrid1);
}

TfrmCosulta::~TfrmCosulta()
{
    ui->DBGrid1->setModel(nullptr);
}

void TfrmCosulta::FormShow()
{
    m_cds.setCommand(filtro);
    m_cds.open();
    m_cds.first();
}

void TfrmCosulta::on_SpeedButton1_clicked()
{
    foundation::Protegido([this] {
        const QString texto = ui->ED->text();
        if (texto.isEmpty())
            m_cds.setCommand(filtro);
        else
            m_cds.setCommand(filtro + campo, fb::Params{fb::Value(u'%' + foundation::UpperAscii(texto) + u'%')});
        m_cds.open();
        m_cds.first();
    });
}

std::optional<QString> TfrmCosulta::Escolhido(const QString &nome) const
{
    // A closed data set gives -1, and so nullopt, as does a field name the data set does not have.
    const int linha = m_cds.active() ? m_cds.currentRow() : -1;
    const int indice = m_cds.fieldIndex(nome);
    if (linha < 0 || indice < 0)
        return std::nullopt;
    return m_cds.value(linha, indice).toString();
}

void TfrmCosulta::on_btnOK_clicked()
{
    done(ui::mrOk);
}

void TfrmCosulta::on_btncancelar_clicked()
{
    done(ui::mrCancel);
}

} // namespace relations
