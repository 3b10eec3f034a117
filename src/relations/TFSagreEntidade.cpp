/*
 * Lists every entity of TABEMPRESA in a grid where only the managing-unit code can be edited, and
 * writes it back with OK. The save goes through Salva with two extra steps run on the save's
 * transaction: TravasContabeis frees the lock dates before the writes and restores them after.
 */
#include "relations/TFSagreEntidade.h"

#include "ui_TFSagreEntidade.h"

#include "relations/TravasContabeis.h"

#include "foundation/Tdm.h"
#include "foundation/TrataErros.h"

#include "platform/ui/Seams.h"

using data::FieldDef;
using data::GridColumn;

namespace relations {

namespace {

// EMPRESA is listed as writable, but its grid column is read-only, so only CODAUDESP can be
// changed by the user.
ConfigLista Entidades()
{
    ConfigLista c;
    c.nome = QStringLiteral("cdsEntidade");
    c.campos = {FieldDef::integer(QStringLiteral("EMPRESA")).asKey().asRequired(),
                FieldDef::text(QStringLiteral("NOME"), 80).asRequired(),
                FieldDef::integer(QStringLiteral("CODAUDESP"))};
    // Each changed row is written only where its code is still the one read:
    // a code changed meanwhile by someone else fails the save.
    c.gravacao.tableName = QStringLiteral("TABEMPRESA");
    c.gravacao.mode = data::UpdateMode::WhereChanged;
    c.gravacao.keyFields = QStringLiteral("EMPRESA");
    c.gravacao.writableFields = QStringLiteral("EMPRESA;CODAUDESP");
    c.colunas = {GridColumn(QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), 62, GridColumn::Unit::Pixels)
                     .asReadOnly(),
                 GridColumn(QStringLiteral("NOME"), QStringLiteral("Descrição da Unidade"), 412, GridColumn::Unit::Pixels)
                     .asReadOnly(),
                 GridColumn(QStringLiteral("CODAUDESP"), QStringLiteral("Código SAGRES"), 105, GridColumn::Unit::Pixels)
                     .withTitleStyle(true, true)};
    c.paleta = foundation::PaletaGrade::Clara;
    return c;
}

} // namespace

TFSagreEntidade::TFSagreEntidade(QWidget *parent)
    : JanelaRelacao(parent, true), ui(std::make_unique<Ui::TFSagreEntidade>())
{
    ui->setupUi(this);
    DefineVoltar(ui->btncancelar);
    // Its close box closes it as "&Voltar" does.
    setWindowFlag(Qt::WindowCloseButtonHint);
    m_entidades = std::make_unique<ListaRelacao>(foundation::dm->Conexao, Entidades(), ui->DBGrid1);
}

TFSagreEntidade::~TFSagreEntidade() = default;

void TFSagreEntidade::FormShow()
{
    // Every row is read, with no entity filter.
    m_entidades->Reabre(QStringLiteral("select * from TABEMPRESA"));
}

void TFSagreEntidade::on_btnOK_clicked()
{
    foundation::Protegido([this] {
        TravasContabeis travas;
        PassosSalvar passos;
        // travas is local to this lambda and captured by reference, so both steps depend on Salva
        // running them before it returns.
        passos.antes = [&travas](fb::Transaction &tx) { travas.Libera(tx); };
        passos.depois = [&travas](fb::Transaction &tx) { travas.Restaura(tx); };
        Salva({&m_entidades->dados()},
              [] {
                  ui::messageBox(QStringLiteral("Atenção"), QStringLiteral("Alteração Salva Com Sucesso!"),
                                 ui::Icon::Information);
              },
              passos);
    });
}

void TFSagreEntidade::on_btncancelar_clicked()
{
    // Unsaved edits go with the window.
    done(ui::mrCancel);
}

void TFSagreEntidade::on_spHelp_clicked()
{
    AbreTopico(200);
}

} // namespace relations
