#include "relations/TFrmRelacionarCATEC.h"

#include "ui_TFrmRelacionarCATEC.h"

#include "relations/TFListaCATEC.h"

#include "foundation/Tdm.h"
#include "foundation/Funcoes.h"
#include "foundation/FuncoesTce.h"
#include "foundation/TFrmFundo.h"
#include "foundation/PaletaGrade.h"
#include "foundation/TrataErros.h"

#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"
#include "platform/ui/Seams.h"

#include <QKeyEvent>
#include <QLineEdit>

using foundation::Protegido;
using foundation::TClientDataSet;

using data::FieldDef;
using relations::ConfigLista;
using relations::ListaRelacao;

namespace relations {

namespace {

// Every classification a commitment uses, as its own or as its earlier one.
// The host has no index on either column (nor any other way to the
// commitments by their codes), so the commitments are read once: their
// distinct pairs of codes (a few hundred in a year of hundreds of thousands)
// meet the classifications. DISTINCT rather than GROUP BY: the engine then
// drops the repeated pairs while it sorts instead of sorting every commitment
// first, which takes about a third less on a large year.
const QString kRelacao = QStringLiteral(
    "SELECT DISTINCT T.CATEC, T.ELEMENTO, T.DESDOBRO, T.NOME, T.COD_TCE "
    "FROM (SELECT DISTINCT D.CATEC, D.CATEC_ANT FROM DESPES D) U "
    "INNER JOIN TABCATEC T ON T.CATEC = U.CATEC OR T.CATEC = U.CATEC_ANT "
    "ORDER BY 1, 2");

// The code goes on every classification of the element and host sub-element.
const QString kGravaCodigo =
    QStringLiteral("UPDATE TABCATEC SET COD_TCE = ? WHERE ELEMENTO = ? AND DESDOBRO = ?");

const QString kCATEC = QStringLiteral("CATEC");
const QString kELEMENTO = QStringLiteral("ELEMENTO");
const QString kDESDOBRO = QStringLiteral("DESDOBRO");
const QString kNOME = QStringLiteral("NOME");
const QString kCOD_TCE = QStringLiteral("COD_TCE");
const QString kNDESDO_TCE = QStringLiteral("NDESDO_TCE");

// The grid's columns: the six fields in this order, titled with their names.
enum Coluna { ColCatec, ColElemento, ColDesdobro, ColNome, ColCodigo, ColDescricao };

constexpr int kCorSemCodigo = 8421631;
constexpr int kCorSelecao = 7124735;
constexpr int kCorSemCodigoSelecao = 255;

ConfigLista ListaCategorias()
{
    ConfigLista c;
    c.nome = QStringLiteral("cdsCATEC");
    // Widths as wide as the host's columns: a post checks them.
    c.campos = {FieldDef::text(kCATEC, 20).asReadOnly(),
                FieldDef::text(kELEMENTO, 2).asReadOnly(),
                FieldDef::text(kDESDOBRO, 2).asReadOnly(),
                FieldDef::text(kNOME, 100).asReadOnly(),
                FieldDef::text(kCOD_TCE, 14),
                FieldDef::text(kNDESDO_TCE, 256).asCalculated()};
    c.gravacao.tableName = QStringLiteral("TABCATEC");
    c.gravacao.keyFields = QStringLiteral("ELEMENTO;DESDOBRO");
    c.gravacao.writableFields = kCOD_TCE;
    // Wide enough for the titles; the name gets a fair share and the court's
    // description takes what the others leave, so every column is in view.
    const std::pair<QString, int> colunas[] = {{kCATEC, 14}, {kELEMENTO, 11}, {kDESDOBRO, 11},
                                               {kNOME, 36},     {kCOD_TCE, 14},  {kNDESDO_TCE, 0}};
    for (const auto &[campo, largura] : colunas) {
        data::GridColumn coluna(campo, campo, largura);
        c.colunas.push_back(campo == kCOD_TCE ? coluna : coluna.asReadOnly());
    }
    c.tabela = foundation::TabelaTce::SubElementoDespesa;
    c.campoCodigo = kCOD_TCE;
    return c;
}

QString Texto(const data::DataSet &ds, int linha, const QString &campo)
{
    return ds.value(linha, ds.fieldIndex(campo)).toString();
}

} // namespace

// The court code is typed through its mask, every digit of it required
// (the dots stored with it): a code typed in part is not taken and the cell
// keeps what it had. A typed change is checked against the court's table.
class DelegadoCodigo : public data::DataSetGridDelegate
{
public:
    DelegadoCodigo(TFrmRelacionarCATEC &janela, QObject *parent) : DataSetGridDelegate(parent), m_janela(janela) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = DataSetGridDelegate::createEditor(parent, option, index);
        if (auto *linha = qobject_cast<QLineEdit *>(editor); linha && index.column() == ColCodigo)
            linha->setInputMask(QStringLiteral("9.9.99.99.99;_"));
        return editor;
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        data::DataSet &ds = m_janela.Lista().dados();
        const QString antes = index.row() < ds.rowCount() ? Texto(ds, index.row(), kCOD_TCE) : QString();
        DataSetGridDelegate::setModelData(editor, model, index);
        if (index.column() == ColCodigo && index.row() < ds.rowCount() && Texto(ds, index.row(), kCOD_TCE) != antes)
            Protegido([this] { m_janela.CodigoAlterado(); });
    }

private:
    TFrmRelacionarCATEC &m_janela;
};

TFrmRelacionarCATEC::TFrmRelacionarCATEC(QWidget *parent)
    : JanelaRelacao(parent, false), ui(std::make_unique<Ui::TFrmRelacionarCATEC>())
{
    ui->setupUi(this);
    DefineVoltar(ui->btncancelar);
    m_lista = std::make_unique<ListaRelacao>(foundation::dm->Conexao, ListaCategorias(), ui->DBGrid1);
    m_lista->dados().setCalcFieldsHandler([this](data::DataSet &ds) { Calcula(ds); });
    m_lista->modelo().setStretchField(kNDESDO_TCE);
    m_lista->modelo().setCellStyler(
        [this](int linha, int coluna, bool selecionada) { return Estilo(linha, coluna, selecionada); });
    ui->DBGrid1->setItemDelegate(new DelegadoCodigo(*this, ui->DBGrid1));
    // A double click picks a code; typing edits it.
    ui->DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    ui->DBGrid1->addAction(ui->LimparaCategoriaTCE1);
    // Seen before the list's own F2, which has no pick list to open here.
    ui->DBGrid1->installEventFilter(this);
}

TFrmRelacionarCATEC::~TFrmRelacionarCATEC() = default;

bool TFrmRelacionarCATEC::SemCodigo(const QString &codigo)
{
    return foundation::SoNumeros(codigo).isEmpty();
}

QString TFrmRelacionarCATEC::SubDoCodigo(const QString &codigo)
{
    return codigo.mid(10, 3).trimmed();
}

QString TFrmRelacionarCATEC::ComposicaoCodigo(const QString &catec, const QString &sub)
{
    return catec.left(10) + sub.trimmed();
}

// ---- the court's table -------------------------------------------------------------------

// A file that cannot be read is told once; the window goes on without it.
void TFrmRelacionarCATEC::CarregaTabela()
{
    try {
        m_lista->RecarregaTabela();
    } catch (const data::Error &e) {
        if (m_falhaRelatada)
            return;
        m_falhaRelatada = true;
        ui::messageBox(QStringLiteral("ATENÇÃO"), e.text(), ui::Icon::Warning, ui::Buttons::Ok, this);
    }
}

bool TFrmRelacionarCATEC::TabelaDisponivel() const
{
    foundation::CopiaTabelaTce *copia = m_lista->copia();
    return copia->Existe() && copia->Dados().active() && !copia->Dados().isEmpty();
}

QString TFrmRelacionarCATEC::Descricao(const QString &elemento, const QString &codigo)
{
    return m_lista->copia()->Descricao({elemento, SubDoCodigo(codigo)});
}

// A row without a code has no description, whatever it showed before.
void TFrmRelacionarCATEC::Calcula(data::DataSet &ds)
{
    const QString codigo = ds.fieldByName(kCOD_TCE).asString();
    if (SemCodigo(codigo))
        ds.fieldByName(kNDESDO_TCE).setValue(QString());
    else if (TabelaDisponivel())
        ds.fieldByName(kNDESDO_TCE).setValue(Descricao(ds.fieldByName(kELEMENTO).asString(), codigo));
}

void TFrmRelacionarCATEC::CodigoAlterado()
{
    const QString codigo = m_lista->Texto(kCOD_TCE);
    if (!TabelaDisponivel() || SemCodigo(codigo))
        return;
    if (!m_lista->copia()->Localiza({m_lista->Texto(kELEMENTO), SubDoCodigo(codigo)}))
        ui::messageBox(QStringLiteral("Atenção"), QStringLiteral("Categorias Econômicas não encontrada na tabela do TCE-PR!"),
                       ui::Icon::Information);
}

// ---- show ------------------------------------------------------------------------------------

void TFrmRelacionarCATEC::FormShow()
{
    // The copy first, so that the rows arrive with their descriptions.
    CarregaTabela();
    Abre();
}

void TFrmRelacionarCATEC::Abre()
{
    m_lista->Reabre(kRelacao);
}

// ---- colours ----------------------------------------------------------------------------------

data::CellStyle TFrmRelacionarCATEC::Estilo(int linha, int coluna, bool selecionada)
{
    const data::DataSet &ds = m_lista->dados();
    if (linha < 0 || linha >= ds.rowCount())
        return {};
    const QString codigo = Texto(ds, linha, kCOD_TCE);
    const bool semCodigo = SemCodigo(codigo);
    if (selecionada) {
        const int fundo = coluna == ColCodigo && semCodigo ? kCorSemCodigoSelecao : kCorSelecao;
        return data::CellStyle{QBrush(foundation::CorDoNumero(fundo)), QBrush(Qt::black), true};
    }
    if (coluna != ColCodigo && coluna != ColDescricao)
        return {};
    data::CellStyle estilo = foundation::EstiloLinha(foundation::PaletaGrade::Padrao, linha + 1, false);
    if (coluna == ColCodigo
        && (semCodigo || !m_lista->copia()->Aceita({Texto(ds, linha, kELEMENTO), SubDoCodigo(codigo)})))
        estilo.background = foundation::CorDoNumero(kCorSemCodigo);
    return estilo;
}

// ---- picking, classifying, clearing --------------------------------------------------------------

bool TFrmRelacionarCATEC::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == ui->DBGrid1 && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F2) {
        Protegido([this] { EscolheSubElemento(); });
        return true;
    }
    return JanelaRelacao::eventFilter(objeto, evento);
}

void TFrmRelacionarCATEC::on_DBGrid1_doubleClicked(const QModelIndex &)
{
    Protegido([this] { EscolheSubElemento(); });
}

void TFrmRelacionarCATEC::EscolheSubElemento()
{
    TClientDataSet &ds = m_lista->dados();
    if (!ds.active() || ds.isEmpty())
        return;
    TFListaCATEC lista(this);
    lista.pNome()->setText(QStringLiteral(" Relação de Categorias Econômicas"));
    lista.ELEMENTO = m_lista->Texto(kELEMENTO);
    lista.DESDOBRO = m_lista->Texto(kDESDOBRO);
    lista.lblStatus()->setText(m_lista->Texto(kCATEC) + QStringLiteral(" - ELEMENTO (") + lista.ELEMENTO
                               + QStringLiteral(")  ") + m_lista->Texto(kNOME));
    if (foundation::AbreComFundo(lista) != ui::mrOk)
        return;
    const std::optional<QString> sub = lista.Escolhido(QStringLiteral("SUB"));
    if (!sub)
        return;
    if (m_lista->DefineNaLinha(kCOD_TCE, ComposicaoCodigo(m_lista->Texto(kCATEC), *sub)))
        ui->DBGrid1->viewport()->update();
    else
        ui->DBGrid1->setFocus(); // the row that refused it waits in edit

}

// The court's sub-element for a host classification: the element's only
// one that begins with the host's sub-element, or else the element's only
// one; empty when neither is single. The host writes sub-element 1 as "1":
// it stands for "01", not for the court's 10 to 19.
QString TFrmRelacionarCATEC::SubAutomatico(const data::DataSet &tabela, const QString &elemento,
                                           const QString &desdobro)
{
    QString prefixo = desdobro.trimmed();
    if (prefixo.size() == 1)
        prefixo.prepend(u'0');
    const int colElemento = tabela.fieldIndex(kELEMENTO);
    const int colSub = tabela.fieldIndex(QStringLiteral("SUB"));
    const int linhas = tabela.active() && colElemento >= 0 && colSub >= 0 ? tabela.rowCount() : 0;
    int doElemento = 0, comPrefixo = 0;
    QString subElemento, subPrefixo;
    for (int r = 0; r < linhas; ++r) {
        if (tabela.value(r, colElemento).toString().trimmed() != elemento.trimmed())
            continue;
        const QString sub = tabela.value(r, colSub).toString().trimmed();
        ++doElemento;
        subElemento = sub;
        if (sub.startsWith(prefixo)) {
            ++comPrefixo;
            subPrefixo = sub;
        }
    }
    return comPrefixo == 1 ? subPrefixo : doElemento == 1 ? subElemento : QString();
}

// Codes already set are classified again; a row with no single match keeps its code.
void TFrmRelacionarCATEC::on_BitClassificar_clicked()
{
    Protegido([this] {
        TClientDataSet &ds = m_lista->dados();
        const data::DataSet &tabela = m_lista->copia()->Dados();
        if (ds.active()) {
            const data::ControlsDisabled semSeguir(ds);
            for (ds.first(); !ds.eof(); ds.next()) {
                const QString sub = SubAutomatico(tabela, ds.fieldByName(kELEMENTO).asString(),
                                                  ds.fieldByName(kDESDOBRO).asString());
                if (!sub.isEmpty()
                    && !m_lista->DefineNaLinha(kCOD_TCE, ComposicaoCodigo(ds.fieldByName(kCATEC).asString(), sub)))
                    return;
            }
            ds.first();
        }
        foundation::MensagemSimples(QStringLiteral("Relacionamento Automático Concluído com Sucesso!"));
    });
}

// The code is emptied and its description with it: the row is posted at
// once, so its description is computed anew. Pending until the save.
void TFrmRelacionarCATEC::on_LimparaCategoriaTCE1_triggered()
{
    Protegido([this] {
        TClientDataSet &ds = m_lista->dados();
        if (!ds.active() || ds.isEmpty())
            return;
        if (m_lista->DefineNaLinha(kCOD_TCE, fb::Value()))
            ui->DBGrid1->viewport()->update();
        else
            ui->DBGrid1->setFocus(); // the row that refused it waits in edit
    });
}

// ---- saving ---------------------------------------------------------------------------------------

// One statement for every row the user changed, in grid order: a later row
// of the same element and host sub-element decides. A row that reaches no
// classification fails the whole save.
void TFrmRelacionarCATEC::Grava(fb::Transaction &tx)
{
    const TClientDataSet &ds = m_lista->dados();
    fb::Statement grava(tx.attachment(), kGravaCodigo, fb::StatementOptions{.namedParameters = false});
    const int colCodigo = ds.fieldIndex(kCOD_TCE), colElemento = ds.fieldIndex(kELEMENTO),
              colDesdobro = ds.fieldIndex(kDESDOBRO);
    for (int linha = 0; linha < ds.rowCount(); ++linha) {
        if (ds.rowStatus(linha) != data::RowStatus::Modified)
            continue;
        const QString codigo = ds.value(linha, colCodigo).toString();
        const fb::Params valores{SemCodigo(codigo) ? fb::Value() : fb::Value(codigo), ds.value(linha, colElemento),
                                 ds.value(linha, colDesdobro)};
        if (grava.execute(valores, &tx).rowsAffected == 0)
            throw platform::UserError(
                QStringLiteral("A categoria %1 não foi gravada: nenhuma categoria com o elemento \"%2\" e o "
                               "desdobramento \"%3\" foi encontrada na tabela.")
                    .arg(Texto(ds, linha, kCATEC), Texto(ds, linha, kELEMENTO), Texto(ds, linha, kDESDOBRO)));
    }
}

bool TFrmRelacionarCATEC::Salvar()
{
    TClientDataSet &ds = m_lista->dados();
    if (!ds.active() || ds.isEmpty())
        return false;
    if (ds.isEditing() && !ListaRelacao::Posta(ds))
        return false;
    PassosSalvar passos;
    passos.antes = [this](fb::Transaction &tx) { Grava(tx); };
    // On failure nothing is written and every edit stays for the next try.
    if (!Salva({}, [] { foundation::MensagemSimples(QStringLiteral("Arquivos alterados com sucesso!")); }, passos))
        return false;
    CarregaTabela();
    Abre();
    return true;
}

void TFrmRelacionarCATEC::on_btnOK_clicked()
{
    Protegido([this] { Salvar(); });
}

void TFrmRelacionarCATEC::on_btncancelar_clicked()
{
    Cancela({&m_lista->dados()});
}

void TFrmRelacionarCATEC::on_spHelp_clicked()
{
    // This window has no help topic.
}

} // namespace relations
