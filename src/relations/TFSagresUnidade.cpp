#include "relations/TFSagresUnidade.h"

#include "ui_TFSagresUnidade.h"

#include "foundation/Tdm.h"
#include "foundation/Funcoes.h"
#include "foundation/TrataErros.h"

#include "platform/ui/Seams.h"

using data::FieldDef;
using data::GridColumn;

namespace relations {

namespace {

// The units of the budget fichas of existing entities, the previous year's
// units of their commitments, and those of the commitments still to be paid
// on :DATA (1 January) on the 3211 accounts: one statement, the codes never
// pasted into its text. The host has no index on the commitments' previous
// unit, so they are read once and their distinct pairs of unit and ficha
// (DISTINCT drops repeats while sorting) meet the fichas.
const QString kUnidades = QStringLiteral(
    "SELECT T.* FROM TABUNIDADE T INNER JOIN ("
    "SELECT F.CODLO FROM DESDIS F "
    "INNER JOIN TABEMPRESA E ON E.EMPRESA = F.EMPRESA "
    "WHERE F.EXTRA = 'N' "
    "UNION "
    "SELECT U.CODLO_ANT FROM (SELECT DISTINCT D.CODLO_ANT, D.FICHA FROM DESPES D "
    "WHERE D.CODLO_ANT <> '') U "
    "INNER JOIN DESDIS F ON F.FICHA = U.FICHA "
    "INNER JOIN TABEMPRESA E ON E.EMPRESA = F.EMPRESA "
    "UNION "
    "SELECT D.CODLO_ANT FROM CALCULA_APAGAR(:DATA) A "
    "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "
    "INNER JOIN DESDIS F ON F.FICHA = D.FICHA "
    "WHERE F.BALCO LIKE '3211%' AND A.VADEM > 0"
    ") C ON C.CODLO = T.CODLO "
    "WHERE T.CODLO <> '' "
    "ORDER BY T.CODLO, T.PODER, T.ORGAO, T.UNIDADE");

ConfigLista Unidades()
{
    ConfigLista c;
    c.nome = QStringLiteral("cdsUnidade");
    c.campos = {FieldDef::text(QStringLiteral("PODER"), 2).asKey().asRequired(),
                FieldDef::text(QStringLiteral("ORGAO"), 3).asKey().asRequired(),
                FieldDef::text(QStringLiteral("UNIDADE"), 2).asKey().asRequired(),
                FieldDef::text(QStringLiteral("CODLO"), 8),
                FieldDef::text(QStringLiteral("NOME"), 60),
                FieldDef::integer(QStringLiteral("CODAUDESP")).withRange(0, 99999),
                FieldDef::text(QStringLiteral("CODTCE"), 20)};
    c.gravacao.tableName = QStringLiteral("TABUNIDADE");
    c.gravacao.mode = data::UpdateMode::WhereKeyOnly;
    c.gravacao.keyFields = QStringLiteral("PODER;ORGAO;UNIDADE");
    const auto px = GridColumn::Unit::Pixels;
    c.colunas = {GridColumn(QStringLiteral("CODLO"), QStringLiteral("Unidade"), 58, px),
                 GridColumn(QStringLiteral("NOME"), QStringLiteral("Descrição da Unidade Orçamentária"), 420, px),
                 GridColumn(QStringLiteral("CODAUDESP"), QStringLiteral("Env. SAGRES"), 105, px)
                     .withTitleStyle(true, true, {}, Qt::AlignCenter),
                 GridColumn(QStringLiteral("CODTCE"), QStringLiteral("Tipo"), 206, px)
                     .withTitleStyle(true, true)
                     .withPickList(TFSagresUnidade::Tipos(), 10)};
    return c;
}

} // namespace

const QStringList &TFSagresUnidade::Tipos()
{
    static const QStringList tipos = {
        QStringLiteral("1 Câmara Municipal"),
        QStringLiteral("2 Prefeitura Municipal/Secretarias"),
        QStringLiteral("3 Autarquia"),
        QStringLiteral("4 Fundação"),
        QStringLiteral("5 Sociedade de Economia Mista"),
        QStringLiteral("6 Fundos"),
        QStringLiteral("7 Empresas Públicas"),
        QStringLiteral("8 Autarquia Previdenciária"),
        QStringLiteral("9 Fundo Previdenciário"),
    };
    return tipos;
}

TFSagresUnidade::TFSagresUnidade(QWidget *parent)
    : JanelaRelacao(parent, false), ui(std::make_unique<Ui::TFSagresUnidade>())
{
    ui->setupUi(this);
    DefineVoltar(ui->btncancelar);
    // Its close box closes it as "&Voltar" does.
    setWindowFlag(Qt::WindowCloseButtonHint);
    m_unidades = std::make_unique<ListaRelacao>(foundation::dm->Conexao, Unidades(), ui->DBGrid1);
}

TFSagresUnidade::~TFSagresUnidade() = default;

void TFSagresUnidade::FormShow()
{
    foundation::dm->cdsCli.close();
    foundation::dm->cdsCli.open();
    const QString exercicio = foundation::dm->cdsCli.fieldByName(QStringLiteral("MEXER")).asString().trimmed();
    const std::optional<int> ano = foundation::AnoDoExercicio(exercicio);
    if (!ano) {
        foundation::MensagemSimples(foundation::MensagemExercicioInvalido(exercicio));
        return;
    }
    fb::Params parametros;
    parametros.set(QStringLiteral("DATA"), QDate(*ano, 1, 1));
    m_unidades->Reabre(kUnidades, parametros);
    if (m_unidades->dados().isEmpty())
        foundation::MensagemSimples(QStringLiteral("Nenhuma Unidade Orçamentária foi Encontrada Nessa Base de Dados!"));
}

void TFSagresUnidade::on_btnOK_clicked()
{
    foundation::Protegido([this] {
        Salva({&m_unidades->dados()},
              [] { foundation::MensagemSimples(QStringLiteral("Alteração Salva Com Sucesso!")); });
    });
}

void TFSagresUnidade::on_btncancelar_clicked()
{
    // Unsaved edits go with the window.
    done(ui::mrCancel);
}

} // namespace relations
