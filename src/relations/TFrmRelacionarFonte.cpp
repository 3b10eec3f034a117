/*
 * Sets up a relation list over the host's VINCODIGO rows. The constructor fills one ConfigLista
 * with the fields, the write target, the grid columns, the court table and the list number, then
 * hands it to a ListaRelacao bound to the grid. FormShow opens the list with the link query and
 * then reloads the court table. OK passes the list's data set to Salva inside Protegido, and
 * cancel passes it to Cancela.
 */
#include "relations/TFrmRelacionarFonte.h"

#include "ui_TFrmRelacionarFonte.h"

#include "relations/TFLista.h"

#include "foundation/Tdm.h"
#include "foundation/TrataErros.h"

using data::FieldDef;
using data::GridColumn;

namespace relations {

namespace {

// CODIGO joins group and code with a blank, so group 1 and code 100 show as "1 100". Rows come
// ordered by group, then by code.
const QString kVinculos = QStringLiteral(
    "SELECT V.VINGRUPO, V.VINCODIGO, (V.VINGRUPO||' '||V.VINCODIGO) AS CODIGO, V.VINCODIGONOME AS DESCRICAO, "
    "V.VINCODIGO_TCE\r\n"
    "FROM VINCODIGO V\r\n"
    "ORDER BY V.VINGRUPO, V.VINCODIGO");

} // namespace

TFrmRelacionarFonte::TFrmRelacionarFonte(QWidget *parent)
    : JanelaRelacao(parent, true), ui(std::make_unique<Ui::TFrmRelacionarFonte>())
{
    ui->setupUi(this);
    DefineVoltar(ui->btncancelar);

    ConfigLista c;
    c.nome = QStringLiteral("cdsFonte");
    // The keys and the code built from them take the host's widths.
    c.campos = {FieldDef::text(QStringLiteral("VINGRUPO"), 0).asKey().asRequired(),
                FieldDef::text(QStringLiteral("VINCODIGO"), 0).asKey().asRequired(),
                FieldDef::text(QStringLiteral("CODIGO"), 0).asRequired().asReadOnly(),
                FieldDef::text(QStringLiteral("DESCRICAO"), 40).asReadOnly(),
                FieldDef::text(QStringLiteral("VINCODIGO_TCE"), 4)};
    c.gravacao.tableName = QStringLiteral("VINCODIGO");
    c.gravacao.quoteIdentifiers = true;
    // The two keys together pick the row. Only the court code beyond them is listed as writable,
    // so the CODIGO and DESCRICAO built by the query are left out of the write.
    c.gravacao.keyFields = QStringLiteral("VINGRUPO;VINCODIGO");
    c.gravacao.writableFields = QStringLiteral("VINGRUPO;VINCODIGO;VINCODIGO_TCE");
    // The link's key is the host's: typing a code over it would rename the
    // link. Each column is as wide as its value or its title, in characters.
    c.colunas = {GridColumn(QStringLiteral("VINGRUPO"), {}, 12).asReadOnly(),
                 GridColumn(QStringLiteral("VINCODIGO"), {}, 11).asReadOnly(),
                 GridColumn(QStringLiteral("CODIGO"), {}, 16).asReadOnly(),
                 GridColumn(QStringLiteral("DESCRICAO"), {}, 40).asReadOnly(),
                 GridColumn(QStringLiteral("VINCODIGO_TCE"), {}, 15)};
    c.tabela = foundation::TabelaTce::FonteRecurso;
    c.campoCodigo = QStringLiteral("VINCODIGO_TCE");
    c.celula = CelulaMarcada::PrimeiraColuna;
    c.ausenteMarca = false;
    c.titulo = ui->lblTitulo;
    c.tituloComCodigo = false;
    c.tituloLista = QStringLiteral("01 - Relação de Vinculos de Aplicação");
    c.campoStatusChave = QStringLiteral("CODIGO");
    c.campoStatusNome = QStringLiteral("DESCRICAO");
    // The list number "01" matches the one in tituloLista. The ListaRelacao passed in goes unused.
    c.criaLista = [this](ListaRelacao &) {
        auto lista = std::make_unique<TFLista>(this);
        lista->LISTA = QStringLiteral("01");
        return std::unique_ptr<TFListaBase>(std::move(lista));
    };
    // c is moved into the list, so it is filled completely first and is not touched after this
    // line.
    m_lista = std::make_unique<ListaRelacao>(foundation::dm->Conexao, std::move(c), ui->DBGrid1);
}

TFrmRelacionarFonte::~TFrmRelacionarFonte() = default;

void TFrmRelacionarFonte::FormShow()
{
    // The data is reopened before the court table is reloaded.
    m_lista->Reabre(kVinculos);
    m_lista->RecarregaTabela();
}

void TFrmRelacionarFonte::on_btnOK_clicked()
{
    foundation::Protegido([this] { Salva({&m_lista->dados()}); });
}

void TFrmRelacionarFonte::on_btncancelar_clicked()
{
    Cancela({&m_lista->dados()});
}

void TFrmRelacionarFonte::on_spHelp_clicked()
{
    AbreTopico(210);
}

} // namespace relations
