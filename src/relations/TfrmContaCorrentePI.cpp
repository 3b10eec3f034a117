#include "relations/TfrmContaCorrentePI.h"

#include "ui_TfrmContaCorrentePI.h"

#include "foundation/Tdm.h"
#include "foundation/ComboEntidade.h"
#include "foundation/EditData.h"
#include "foundation/PaletaGrade.h"
#include "foundation/TrataErros.h"

#include "platform/ui/Seams.h"

using data::FieldDef;
using relations::ConfigLista;
using relations::ListaRelacao;

namespace relations {

namespace {

const QString kContas = QStringLiteral(
    "SELECT C.BANCO, C.AGENCIA, C.CONTA, C.BALCO, C.RECUR, C.DT_INSERIR, C.EMPRESA, E.NOME "
    "FROM DESCON C INNER JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA %1"
    "order by C.CONTA");

const QString kDT_INSERIR = QStringLiteral("DT_INSERIR");
constexpr int kCorSemData = 8421631;

data::GridColumn Coluna(const char *campo, const char *titulo, int largura, bool editavel = false)
{
    data::GridColumn c = data::GridColumn(QLatin1String(campo), QString::fromUtf8(titulo), largura)
                             .withTitleStyle(true, false, QColor(128, 0, 0));
    return editavel ? c : c.asReadOnly();
}

ConfigLista ListaContas()
{
    ConfigLista c;
    c.nome = QStringLiteral("cdsConta");
    // Widths as wide as the host's columns: a post checks what it writes.
    c.campos = {FieldDef::date(kDT_INSERIR),
                FieldDef::text(QStringLiteral("CONTA"), 20).asRequired().asKey(),
                FieldDef::text(QStringLiteral("BANCO"), 3).asReadOnly(),
                FieldDef::text(QStringLiteral("AGENCIA"), 6).asReadOnly(),
                FieldDef::text(QStringLiteral("RECUR"), 60).asReadOnly(),
                FieldDef::text(QStringLiteral("BALCO"), 20).asReadOnly(),
                FieldDef::integer(QStringLiteral("EMPRESA")).asReadOnly(),
                FieldDef::text(QStringLiteral("NOME"), 80).asReadOnly()};
    c.gravacao.tableName = QStringLiteral("DESCON");
    c.gravacao.mode = data::UpdateMode::WhereKeyOnly;
    c.gravacao.quoteIdentifiers = true;
    c.gravacao.keyFields = QStringLiteral("CONTA");
    c.gravacao.writableFields = kDT_INSERIR;
    // A character more for the bank and the ledger account than the host
    // system gave them: here a cell's margins come out of its width.
    c.colunas = {Coluna("DT_INSERIR", "DATA", 12, true), Coluna("CONTA", "CONTA", 9), Coluna("BANCO", "BC", 4),
                 Coluna("AGENCIA", "AG", 8),          Coluna("RECUR", "TITULO", 16), Coluna("BALCO", "PLANO", 8),
                 Coluna("EMPRESA", "EP", 3),          Coluna("NOME", "ENTIDADE", 41)};
    return c;
}

} // namespace

TfrmContaCorrentePI::TfrmContaCorrentePI(QWidget *parent)
    : JanelaRelacao(parent, true), ui(std::make_unique<Ui::TfrmContaCorrentePI>())
{
    ui->setupUi(this);
    DefineVoltar(ui->btncancelar);
    m_lista = std::make_unique<ListaRelacao>(foundation::dm->Conexao, ListaContas(), ui->wwDBGrid1);
    m_lista->modelo().setCellStyler(
        [this](int linha, int coluna, bool selecionada) { return Estilo(linha, coluna, selecionada); });
}

TfrmContaCorrentePI::~TfrmContaCorrentePI() = default;

// The list's palette; an account without a month shows its DATA cell marked.
data::CellStyle TfrmContaCorrentePI::Estilo(int linha, int coluna, bool selecionada) const
{
    data::CellStyle estilo = m_lista->Estilo(linha, coluna, selecionada);
    const data::DataSet &ds = m_lista->dados();
    if (!selecionada && coluna == 0 && linha >= 0 && linha < ds.rowCount()
        && ds.value(linha, ds.fieldIndex(kDT_INSERIR)).isNull())
        estilo.background = foundation::CorDoNumero(kCorSemData);
    return estilo;
}

void TfrmContaCorrentePI::FormShow()
{
    foundation::PreencheEntidades(*ui->cboEnt);
    m_empresa = 0;
    Abre();
}

void TfrmContaCorrentePI::Abre()
{
    fb::Params parametros;
    if (m_empresa > 0)
        parametros.set(QStringLiteral("EMPRESA"), m_empresa);
    m_lista->Reabre(kContas.arg(m_empresa > 0 ? QStringLiteral("WHERE C.EMPRESA = :EMPRESA ") : QString()),
                    parametros);
}

// Reopening drops the changes not saved.
void TfrmContaCorrentePI::on_BitAplicar_clicked()
{
    foundation::Protegido([this] {
        const std::optional<qint64> empresa = foundation::EntidadeEscolhida(*ui->cboEnt);
        if (!empresa) {
            ui::messageBox(QStringLiteral("ATENÇÃO"), QStringLiteral("Selecione uma Entidade ..."),
                           ui::Icon::Information);
            return;
        }
        m_empresa = *empresa;
        Abre();
    });
}

// Every listed account gets the month of the date box; saved by "&Salvar".
void TfrmContaCorrentePI::on_BitAlterar_clicked()
{
    foundation::Protegido([this] {
        const foundation::DataDigitada data = ui->EvDateEdit1->Data();
        if (data.estado != foundation::DataDigitada::Valida) {
            ui::messageBox(QStringLiteral("Atenção"), QStringLiteral("Data Inválida!"), ui::Icon::Warning,
                           ui::Buttons::Ok, this);
            ui->EvDateEdit1->setFocus();
            return;
        }
        // A row that cannot take the date was shown to the user and waits
        // in edit, the grid on it; the rows after it keep their date.
        if (!m_lista->DefineEmTodas(kDT_INSERIR, data.data))
            ui->wwDBGrid1->setFocus();
    });
}

void TfrmContaCorrentePI::on_btnOK_clicked()
{
    foundation::Protegido([this] { Salva({&m_lista->dados()}); });
}

void TfrmContaCorrentePI::on_btncancelar_clicked()
{
    Cancela({&m_lista->dados()});
}

void TfrmContaCorrentePI::on_spHelp_clicked()
{
    AbreTopico(1790);
}

} // namespace relations
