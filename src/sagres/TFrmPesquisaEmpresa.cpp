/*
 * A picker over every entity in TABEMPRESA, sorted by name, in a read-only grid. The constructor
 * only sets the query; the opener opens cdsLocEmpresa and reads its current row after the dialog
 * returns. A double click and "Ok" both close the dialog with mrOk, and BitBtn1 closes it with
 * mrCancel. The destructor closes the dataset.
 */
#include "sagres/TFrmPesquisaEmpresa.h"
#include "ui_TFrmPesquisaEmpresa.h"

#include "foundation/Tdm.h"
#include "foundation/PaletaGrade.h"
#include "platform/data/DataSetModel.h"
#include "platform/ui/Seams.h"

#include <QFont>

namespace sagres {

namespace {

// The grid's model; the managing-unit column has its title centred, bold and underlined.
class ModeloEmpresas : public data::DataSetModel
{
public:
    using DataSetModel::DataSetModel;

    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override
    {
        // The fieldIndex check comes first, so columns().at is only reached for a section backed
        // by a field. Other sections and roles fall through to the base model.
        if (orientacao == Qt::Horizontal && fieldIndex(secao) >= 0
            && columns().at(secao).field == u"CODAUDESP") {
            if (papel == Qt::FontRole) {
                QFont fonte;
                fonte.setBold(true);
                fonte.setUnderline(true);
                return fonte;
            }
            if (papel == Qt::TextAlignmentRole)
                return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        }
        return DataSetModel::headerData(secao, orientacao, papel);
    }
};

} // namespace

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(QWidget *dono)
    : QDialog(dono), cdsLocEmpresa(foundation::dm->Conexao), m_ui(std::make_unique<Ui::FrmPesquisaEmpresa>())
{
    m_ui->setupUi(this);
    cdsLocEmpresa.setCommandText(QStringLiteral("select EMPRESA, NOME, CODAUDESP, TIPO\n"
                                                "from TABEMPRESA \n"
                                                "order by NOME"));
    auto *modelo = new ModeloEmpresas(cdsLocEmpresa, this);
    modelo->setReadOnly(true);
    // TIPO is queried but given no column, so it is read only from the dataset. The CODAUDESP
    // column is titled "SAGRES".
    modelo->setColumns({data::GridColumn(QStringLiteral("EMPRESA")),
                        data::GridColumn(QStringLiteral("NOME"), QString(), 346, data::GridColumn::Unit::Pixels),
                        data::GridColumn(QStringLiteral("CODAUDESP"), QStringLiteral("SAGRES"), 71,
                                         data::GridColumn::Unit::Pixels)});
    // The styler gets zero-based rows, and EstiloLinha is given them one-based.
    modelo->setCellStyler([](int linha, int, bool selecionada) {
        return foundation::EstiloLinha(foundation::PaletaGrade::Clara, linha + 1, selecionada);
    });
    modelo->attachView(m_ui->gridpesquisa);
}

TFrmPesquisaEmpresa::~TFrmPesquisaEmpresa()
{
    cdsLocEmpresa.close();
}

void TFrmPesquisaEmpresa::on_gridpesquisa_doubleClicked()
{
    // The double click goes through the OK button, so both ways of choosing end in the same
    // done(mrOk).
    m_ui->btnOk->click();
}

void TFrmPesquisaEmpresa::on_btnOk_clicked()
{
    done(ui::mrOk);
}

void TFrmPesquisaEmpresa::on_BitBtn1_clicked()
{
    done(ui::mrCancel);
}

} // namespace sagres
