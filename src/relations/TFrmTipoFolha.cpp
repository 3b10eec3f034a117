/*
 * Edits one RURAD_TIPOFOLHA record at a time on the dm->cdsTipo data set and lists all of them in
 * a grid. The constructor binds CODIGO, DESCRICAO and DATACAD to the three boxes. It then hands
 * the boxes, the list setup and the list query to Monta. DefineChave points the record's codigo
 * parameter at a listed row, and ConfereEdicao refuses the edit while a required box is blank.
 */
#include "relations/TFrmTipoFolha.h"

#include "ui_TFrmTipoFolha.h"

#include "foundation/Tdm.h"

#include "platform/data/FieldBinding.h"
#include "platform/ui/Seams.h"

using data::FieldDef;
using data::GridColumn;

namespace relations {

TFrmTipoFolha::TFrmTipoFolha(QWidget *parent)
    : JanelaCadastro(parent, foundation::dm->cdsTipo), ui(std::make_unique<Ui::TFrmTipoFolha>())
{
    ui->setupUi(this);
    data::FieldBinding::bind(registro(), QStringLiteral("CODIGO"), ui->DBEdit1);
    data::FieldBinding::bind(registro(), QStringLiteral("DESCRICAO"), ui->DBEdit3);
    data::FieldBinding::bind(registro(), QStringLiteral("DATACAD"), ui->EvDBDateEdit1);

    ConfigLista lista;
    lista.nome = QStringLiteral("cdsLista");
    lista.campos = {FieldDef::text("CODIGO", 10).asRequired(), FieldDef::text("DESCRICAO", 60),
                    FieldDef::date("DATACAD")};
    lista.colunas = {GridColumn(QStringLiteral("CODIGO"), QStringLiteral(" CÓDIGO"), 13),
                     GridColumn(QStringLiteral("DESCRICAO"), QStringLiteral(" DESCRIÇÃO"), 41),
                     GridColumn(QStringLiteral("DATACAD"), QStringLiteral(" DATA"), 16)};
    Monta(ComponentesCadastro::De(*ui, {ui->DBEdit1, ui->DBEdit3, ui->EvDBDateEdit1}), lista,
          QStringLiteral("select * from RURAD_TIPOFOLHA"));
}

TFrmTipoFolha::~TFrmTipoFolha() = default;

void TFrmTipoFolha::DefineChave(const ListaRelacao *linha)
{
    // With no row, the parameter is an empty string rather than a null value.
    registro().setParam(QStringLiteral("codigo"), linha ? linha->Texto(QStringLiteral("CODIGO")) : QString());
}

// Code and description are both needed; what the boxes show counts, blanks aside.
bool TFrmTipoFolha::ConfereEdicao()
{
    // The boxes are checked in this order. With both blank, only the code's message shows and the
    // code box gets the focus.
    const std::pair<QLineEdit *, const char *> obrigatorios[] = {
        {ui->DBEdit1, "O Campo Código não pode Ficar Vázio!"},
        {ui->DBEdit3, "O Campo Descrição não pode Ficar Vázio!"}};
    for (const auto &[caixa, mensagem] : obrigatorios) {
        if (!caixa->text().trimmed().isEmpty())
            continue;
        ui::messageBox(QStringLiteral("Informação"), QString::fromUtf8(mensagem), ui::Icon::Information);
        caixa->setFocus(Qt::OtherFocusReason);
        // The first blank box ends the check with false, and the boxes after it are not looked at.
        return false;
    }
    return true;
}

} // namespace relations
