/*
 * Sets up a relation list over the host's TABPROGRAMA rows, keyed on PROGRAMA, whose OBJ_MILENIO
 * column takes codes from the court's list 37. The constructor gives the ConfigLista to a
 * ListaRelacao bound to the grid. FormShow reopens the list with the programme query and reloads
 * the court table. OK saves the list's data set through Salva inside Protegido, and cancel hands
 * it to Cancela.
 */
#include "relations/TFrmRelacionarPrograma.h"

#include "ui_TFrmRelacionarPrograma.h"

#include "relations/TFLista.h"

#include "foundation/Tdm.h"
#include "foundation/TrataErros.h"

using data::FieldDef;
using data::GridColumn;

namespace relations {

namespace {

// DISTINCT drops repeated rows, and programmes come in code order.
const QString kProgramas = QStringLiteral(
    "SELECT DISTINCT A.PROGRAMA, A.NOME, A.OBJ_MILENIO\r\n"
    " FROM TABPROGRAMA A\r\n"
    "ORDER BY A.PROGRAMA");

} // namespace

TFrmRelacionarPrograma::TFrmRelacionarPrograma(QWidget *parent)
    : JanelaRelacao(parent, true), ui(std::make_unique<Ui::TFrmRelacionarPrograma>())
{
    ui->setupUi(this);
    DefineVoltar(ui->btncancelar);

    ConfigLista c;
    c.nome = QStringLiteral("cdsPrograma");
    // OBJ_MILENIO is an integer field here, while the key is a text of four characters.
    c.campos = {FieldDef::text(QStringLiteral("PROGRAMA"), 4).asKey().asRequired(),
                FieldDef::text(QStringLiteral("NOME"), 120), FieldDef::integer(QStringLiteral("OBJ_MILENIO"))};
    c.gravacao.tableName = QStringLiteral("TABPROGRAMA");
    c.gravacao.quoteIdentifiers = true;
    // No writableFields is set here, so ConfigLista's default stands.
    c.gravacao.keyFields = QStringLiteral("PROGRAMA");
    // The programme's code is the host's: typing a code over it would rename the programme.
    // Each column is as wide as its title, the name as wide as the window lets it.
    c.colunas = {GridColumn(QStringLiteral("PROGRAMA"), {}, 12).asReadOnly(), GridColumn(QStringLiteral("NOME"), {}, 60),
                 GridColumn(QStringLiteral("OBJ_MILENIO"), {}, 13)};
    c.tabela = foundation::TabelaTce::ObjetivoMilenio;
    c.campoCodigo = QStringLiteral("OBJ_MILENIO");
    c.celula = CelulaMarcada::PrimeiraColuna;
    c.ausenteMarca = false;
    c.titulo = ui->lblTitulo;
    c.tituloComCodigo = false;
    c.tituloLista = QStringLiteral("37 - Tipos de Objetivo do Milênio");
    c.campoStatusChave = QStringLiteral("PROGRAMA");
    c.campoStatusNome = QStringLiteral("NOME");
    // The list number "37" matches tituloLista. The ListaRelacao argument goes unused.
    c.criaLista = [this](ListaRelacao &) {
        auto lista = std::make_unique<TFLista>(this);
        lista->LISTA = QStringLiteral("37");
        return std::unique_ptr<TFListaBase>(std::move(lista));
    };
    m_lista = std::make_unique<ListaRelacao>(foundation::dm->Conexao, std::move(c), ui->DBGrid1);
    // The help button opens nothing: this window has no help topic.
}

TFrmRelacionarPrograma::~TFrmRelacionarPrograma() = default;

void TFrmRelacionarPrograma::FormShow()
{
    // The data is reopened first, and the court table is reloaded second.
    m_lista->Reabre(kProgramas);
    m_lista->RecarregaTabela();
}

void TFrmRelacionarPrograma::on_btnOK_clicked()
{
    foundation::Protegido([this] { Salva({&m_lista->dados()}); });
}

void TFrmRelacionarPrograma::on_btncancelar_clicked()
{
    Cancela({&m_lista->dados()});
}

} // namespace relations
