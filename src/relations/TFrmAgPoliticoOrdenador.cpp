/*
 * A register window for expense authorisers, built on JanelaCadastro over dm->cdsORDENADOR, whose
 * boxes are bound to the fields of the current row while a list shows every authoriser with its
 * entity's name. The entity code is checked against TABEMPRESA in three places: when its box loses
 * focus during an edit, before a post, and when it is picked through TFrmPesqUnidadeOrc.
 * DefineEntidade is the single path that writes the code and description into the row, and
 * MostraDescricao mirrors that description in a label. Two bulk commands work straight on
 * RURAD_ORDENADOR in their own write transactions and then close the register.
 */
#include "relations/TFrmAgPoliticoOrdenador.h"

#include "ui_TFrmAgPoliticoOrdenador.h"

#include "relations/TFrmPesqUnidadeOrc.h"

#include "foundation/Tdm.h"
#include "foundation/TrechosSql.h"
#include "foundation/Funcoes.h"
#include "foundation/TFrmFundo.h"
#include "foundation/TrataErros.h"

#include "platform/data/FieldBinding.h"
#include "platform/fb/Attachment.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"
#include "platform/ui/Seams.h"

#include <QFocusEvent>
#include <QSet>

using foundation::MensagemSimples;
using foundation::dm;

using data::FieldDef;
using data::GridColumn;

namespace relations {

namespace {

const QString kUnidade = QStringLiteral("UNIDADE");
const QString kDescricao = QStringLiteral("DESCRICAO");
const QString kCaptionPergunta = QStringLiteral("VOD-UV");

// True only when the user answers Yes; any other result, such as closing the box, counts as No.
bool Confirma(const QString &pergunta)
{
    return ui::messageBox(kCaptionPergunta, pergunta, ui::Icon::Question, ui::Buttons::YesNo) == ui::mrYes;
}

// Run once per entity by CopiaParaTodas, with the same CPF, name and date each time.
const QString kInsereOrdenador = QStringLiteral(
    "INSERT INTO RURAD_ORDENADOR (CODIGO, UNIDADE, NOME, DTPRESTACAO) VALUES (:CPF, :UNIDADE, :NOME, :DATA)");

} // namespace

TFrmAgPoliticoOrdenador::TFrmAgPoliticoOrdenador(QWidget *parent)
    : JanelaCadastro(parent, dm->cdsORDENADOR), ui(std::make_unique<Ui::TFrmAgPoliticoOrdenador>())
{
    ui->setupUi(this);
    data::FieldBinding::bind(registro(), QStringLiteral("CODIGO"), ui->DBEdit1);
    data::FieldBinding::bind(registro(), QStringLiteral("NOME"), ui->DBEdit3);
    data::FieldBinding::bind(registro(), QStringLiteral("DTPRESTACAO"), ui->EvDBDateEdit1);
    data::FieldBinding::bind(registro(), kUnidade, ui->DBEdit2);
    // The description label is refreshed on each of these four signals, so it follows moves,
    // edits, reloads and state changes alike.
    connect(&registro(), &data::DataSet::currentRowChanged, this, &TFrmAgPoliticoOrdenador::MostraDescricao);
    connect(&registro(), &data::DataSet::rowChanged, this, &TFrmAgPoliticoOrdenador::MostraDescricao);
    connect(&registro(), &data::DataSet::resetDone, this, &TFrmAgPoliticoOrdenador::MostraDescricao);
    connect(&registro(), &data::DataSet::stateChanged, this, &TFrmAgPoliticoOrdenador::MostraDescricao);

    ConfigLista lista;
    lista.nome = QStringLiteral("cdsLista");
    // CPF and entity are required because they form the key that DefineChave sets.
    lista.campos = {FieldDef::text("CODIGO", 11).asRequired(), FieldDef::text("NOME", 80),
                    FieldDef::text("UNIDADE", 10).asRequired(), FieldDef::text("DESCRICAO", 80),
                    FieldDef::date("DTPRESTACAO")};
    const auto coluna = [](const char *campo, const char *titulo, int largura) {
        return GridColumn(QLatin1String(campo), QString::fromUtf8(titulo), largura);
    };
    lista.colunas = {coluna("CODIGO", " CPF", 14), coluna("NOME", " NOME", 31), coluna("UNIDADE", " ENTIDADE", 10),
                     coluna("DESCRICAO", " DESCRIÇÃO DA ENTIDADE", 36), coluna("DTPRESTACAO", " DATA", 12)};
    // The LEFT JOIN keeps an authoriser whose entity is not in TABEMPRESA in the list, with an
    // empty DESCRICAO.
    Monta(ComponentesCadastro::De(*ui, {ui->DBEdit1, ui->DBEdit3, ui->EvDBDateEdit1, ui->DBEdit2}), lista,
          QStringLiteral("SELECT\r\n    O.CODIGO, O.NOME, O.UNIDADE, E.NOME AS DESCRICAO, O.DTPRESTACAO\r\n"
                         "FROM RURAD_ORDENADOR O\r\nLEFT JOIN TABEMPRESA E ON ")
              + foundation::OrdenadorDaEntidade(QStringLiteral("O.UNIDADE"), QStringLiteral("E.EMPRESA")));
    // Lets eventFilter see the entity box lose focus.
    ui->DBEdit2->installEventFilter(this);
}

TFrmAgPoliticoOrdenador::~TFrmAgPoliticoOrdenador() = default;

// A null line, as when nothing is selected, clears both key parameters.
void TFrmAgPoliticoOrdenador::DefineChave(const ListaRelacao *linha)
{
    registro().setParam(QStringLiteral("CPF"), linha ? linha->Texto(QStringLiteral("CODIGO")) : QString());
    registro().setParam(kUnidade, linha ? linha->Texto(kUnidade) : QString());
}

void TFrmAgPoliticoOrdenador::ModoDefinido(bool edicao)
{
    // The entity search button can only be used while a row is being edited.
    ui->btnPasta1->setEnabled(edicao);
}

void TFrmAgPoliticoOrdenador::MostraDescricao()
{
    data::DataSet &r = registro();
    // An open register counts as having a row while it is editing, even when empty (a new entry),
    // or while it holds rows; otherwise the label is blanked.
    const bool temLinha = r.active() && (r.isEditing() || !r.isEmpty());
    ui->DBText3->setText(temLinha ? r.fieldByName(kDescricao).asString() : QString());
}

// ---- the entity ---------------------------------------------------------------------

void TFrmAgPoliticoOrdenador::DefineEntidade(const fb::Value &codigo, const fb::Value &nome)
{
    data::DataSet &r = registro();
    // Nothing happens while the register is closed; otherwise the row is put into edit first, so
    // both fields can be set at any time.
    if (!r.active())
        return;
    if (!r.isEditing())
        r.edit();
    r.fieldByName(kUnidade).setValue(codigo);
    r.fieldByName(kDescricao).setValue(nome);
}

bool TFrmAgPoliticoOrdenador::ConfereEntidade(bool tomaAchada)
{
    if (!registro().active())
        return true;
    const QString texto = ui->DBEdit2->text().trimmed();
    // A blank box is neither looked up nor cleared, and passes.
    if (texto.isEmpty())
        return true;
    bool numero = false;
    // Text that is not an integer, such as "12a" or a value beyond int range, skips the lookup and
    // falls through to "not found".
    const int empresa = texto.toInt(&numero);
    if (numero) {
        foundation::TClientDataSet &aux = dm->qrAux;
        aux.setCommand(QStringLiteral("SELECT DISTINCT TABEMPRESA.EMPRESA AS CODLO, TABEMPRESA.NOME FROM TABEMPRESA "
                                      "WHERE TABEMPRESA.EMPRESA = :EMPRESA"),
                       fb::Params().set(QStringLiteral("EMPRESA"), qint64(empresa)));
        aux.open();
        const bool achou = !aux.isEmpty();
        // The code is stored as text because UNIDADE is a text field; both values are copied out
        // before the shared query is closed.
        const fb::Value codigo = achou ? fb::Value(aux.fieldByName(QStringLiteral("CODLO")).asString()) : fb::Value();
        const fb::Value nome = achou ? aux.fieldByName(QStringLiteral("NOME")).value() : fb::Value();
        aux.close();
        if (achou) {
            // With tomaAchada false (from ConfereEdicao), the row keeps the code as typed, and the
            // description is not reloaded.
            if (tomaAchada)
                DefineEntidade(codigo, nome);
            return true;
        }
    }
    // Any failure clears both the code and the description, so the row never holds an entity that
    // was not found.
    DefineEntidade({}, {});
    MensagemSimples(QStringLiteral("Unidade Orçamentária não Encontrada!"));
    return false;
}

// The entity is checked again before the row is posted: only an entity of
// TABEMPRESA, by its number, is ever stored. One found stays as the row has it.
bool TFrmAgPoliticoOrdenador::ConfereEdicao()
{
    return ConfereEntidade(false);
}

bool TFrmAgPoliticoOrdenador::eventFilter(QObject *objeto, QEvent *evento)
{
    // Leaving the entity box for another input of the window; a box the
    // window itself opens takes the focus without leaving it.
    if (objeto == ui->DBEdit2 && evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        // Popup and window-activation reasons are skipped, and the check runs only in edit mode,
        // so browsing never triggers a lookup.
        if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason && EmEdicao())
            foundation::Protegido([this] { ConfereEntidade(true); });
    }
    // The event is never consumed here; focus still moves on normally.
    return JanelaCadastro::eventFilter(objeto, evento);
}

void TFrmAgPoliticoOrdenador::on_btnPasta1_clicked()
{
    foundation::Protegido([this] {
        TFrmPesqUnidadeOrc pesquisa(this);
        // Cancelling the search, or OK on an empty or closed list, clears the entity; OK takes the
        // search's current row.
        if (foundation::AbreComFundo(pesquisa) == ui::mrOk) {
            data::DataSet &achadas = pesquisa.Query1().dados();
            const bool vazia = !achadas.active() || achadas.isEmpty();
            DefineEntidade(vazia ? fb::Value() : fb::Value(achadas.fieldByName(QStringLiteral("CODLO")).asString()),
                           vazia ? fb::Value() : achadas.fieldByName(QStringLiteral("NOME")).value());
        } else {
            DefineEntidade({}, {});
        }
        FocaPrimeiro();
    });
}

// ---- the whole register -------------------------------------------------------------

void TFrmAgPoliticoOrdenador::on_BitExcluirTodos_clicked()
{
    foundation::Protegido([this] {
        if (!Confirma(QStringLiteral("Deseja Realmente Excluir Toda a Lista de Ordenadores?")))
            return;
        // The delete has its own write transaction; on failure the error is shown and the register
        // is left as it was.
        try {
            fb::Transaction tx(dm->Conexao.attachment(), dm->Conexao.writeOptions());
            dm->qrAux.setCommand(QStringLiteral("DELETE FROM RURAD_ORDENADOR"));
            dm->qrAux.execSQL(&tx);
            tx.commit();
        } catch (const std::exception &e) {
            foundation::MostraFalhaGravacao(e);
            return;
        }
        // The authoriser loaded is gone: nothing may act on it any more.
        if (registro().isEditing())
            registro().cancel();
        // Closed before the list is reloaded, so no row of the emptied table stays open.
        registro().close();
        RecarregaLista();
        MensagemSimples(QStringLiteral("Operação Realizada com Sucesso!"));
    });
}

void TFrmAgPoliticoOrdenador::on_btnPasta2_clicked()
{
    foundation::Protegido([this] {
        try {
            // Errors from CopiaParaTodas, including failed inserts, are reported as save failures
            // rather than escaping.
            CopiaParaTodas();
        } catch (const std::exception &e) {
            foundation::MostraFalhaGravacao(e);
        }
    });
}

// Every entity gets the authoriser of the boxes, in one transaction: the
// entities that already have the CPF keep their row; any failure writes
// nothing and the entry stays as typed.
void TFrmAgPoliticoOrdenador::CopiaParaTodas()
{
    // The checks run in order CPF, name, date, and the first empty one stops with its message
    // before anything is asked.
    if (ui->DBEdit1->text().trimmed().isEmpty()) {
        MensagemSimples(QStringLiteral("Preencha o CPF do Ordenador Antes de Continuar!, Operação Cancelada."));
        return;
    }
    if (ui->DBEdit3->text().trimmed().isEmpty()) {
        MensagemSimples(QStringLiteral("Preencha o Nome do Ordenador Antes de Continuar!, Operação Cancelada."));
        return;
    }
    // A row without its sending date is never sent to the court.
    const QDate data = ui->EvDBDateEdit1->date();
    // The date box holds its minimum date when left empty.
    if (data == ui->EvDBDateEdit1->minimumDate()) {
        MensagemSimples(QStringLiteral("Preencha a Data de Envio do Ordenador Antes de Continuar!, Operação Cancelada."));
        return;
    }
    // The texts are used untrimmed, exactly as typed.
    const QString cpf = ui->DBEdit1->text();
    const QString nome = ui->DBEdit3->text();
    if (!Confirma(QStringLiteral("Deseja Cadastrar o Mesmo Ordenador de Despesa para Todas a Unidades Orçamentárias?")))
        return;

    fb::Attachment &conexao = dm->Conexao.attachment();
    // The reads and every insert share tx; if an insert throws, tx is dropped without a commit.
    fb::Transaction tx(conexao, dm->Conexao.writeOptions());
    const fb::Result entidades =
        conexao.query(QStringLiteral("SELECT DISTINCT EMPRESA FROM TABEMPRESA ORDER BY 1"), {}, &tx);
    // Entities that already hold this CPF are skipped. For example, with entities 1, 2 and 3 and
    // the CPF already in 2, rows are inserted for 1 and 3 only.
    QSet<QString> jaTem;
    for (const fb::Row &linha : conexao.query(QStringLiteral("SELECT UNIDADE FROM RURAD_ORDENADOR WHERE CODIGO = :CPF"),
                                              fb::Params().set(QStringLiteral("CPF"), cpf), &tx).rows)
        jaTem.insert(linha[0].toString());
    // Prepared once and executed for each entity.
    fb::Statement insere(conexao, kInsereOrdenador);
    for (const fb::Row &entidade : entidades.rows) {
        const QString unidade = entidade[0].toString();
        if (jaTem.contains(unidade))
            continue;
        fb::Params p;
        p.set(QStringLiteral("CPF"), cpf);
        p.set(kUnidade, unidade);
        p.set(QStringLiteral("NOME"), nome);
        p.set(QStringLiteral("DATA"), data);
        insere.execute(p, &tx);
    }
    // The commit happens only after every insert has succeeded.
    tx.commit();

    // The row being entered was only the model of the copies.
    if (registro().isEditing())
        registro().cancel();
    // Any pending changes to the register are dropped, so the template row is never saved on its
    // own.
    if (registro().active() && registro().changeCount() > 0)
        registro().cancelUpdates();
    registro().close();
    MensagemSimples(QStringLiteral("Ordenadores de Despesa Cadastrados Com Sucesso!"));
    Grava();
}

} // namespace relations
