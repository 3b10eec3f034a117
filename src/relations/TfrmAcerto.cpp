/*
 * Writes DT_INSERIR, the first day of a chosen month, on one row of TABPROGRAMA, TABPROJATIV or
 * TABUNIDADE. Each of the window's three blocks is a Bloco built in the constructor, holding its
 * boxes, table, column, statements and messages. The run buttons pass their block to Executa, and
 * the search buttons pass it to Consulta. FormShow fills the month boxes from the fiscal year in
 * dm->qrCliente. Executa parses the picked month with PrimeiroDia, checks that the code exists,
 * then updates and commits in one transaction.
 */
#include "relations/TfrmAcerto.h"

#include "ui_TfrmAcerto.h"

#include "relations/TfrmCosulta.h"

#include "foundation/Tdm.h"
#include "foundation/Funcoes.h"
#include "foundation/TFrmFundo.h"
#include "foundation/TrataErros.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Error.h"
#include "platform/fb/Transaction.h"
#include "platform/ui/Seams.h"

#include <QRegularExpression>

using foundation::dm;

namespace relations {

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO");

} // namespace

TfrmAcerto::TfrmAcerto(QWidget *parent) : JanelaRelacao(parent, false), ui(std::make_unique<Ui::TfrmAcerto>())
{
    ui->setupUi(this);
    DefineVoltar(ui->btnVoltar);
    // This is the action's block: the code sits in Edit2 and the month in cboAno2. Table and
    // column are only ever taken from these blocks, never typed.
    m_acao = {ui->Edit2, ui->cboAno2, QStringLiteral("TABPROJATIV"), QStringLiteral("PROJATIV"),
              QStringLiteral("SELECT PROJATIV FROM TABPROJATIV WHERE PROJATIV = CAST(? AS VARCHAR(100))"),
              QStringLiteral("Digite uma Ação Antes de Executar ..."),
              QStringLiteral("Ação Não Encontrada, Verifique a Existencia dessa Conta"),
              QStringLiteral("SELECT DISTINCT TABPROJATIV.PROJATIV, TABPROJATIV.NOME, TABPROJATIV.DT_INSERIR "
                             "FROM TABPROJATIV "),
              QStringLiteral(" where UPPER(TABPROJATIV.PROJATIV) LIKE CAST(? AS VARCHAR(100))")};
    // The unit search left-joins DESORC. DISTINCT keeps a unit that joins many rows from showing
    // more than once.
    m_unidade = {ui->Edit3, ui->cboAno3, QStringLiteral("TABUNIDADE"), QStringLiteral("CODLO"),
                 QStringLiteral("SELECT CODLO FROM TABUNIDADE WHERE CODLO = CAST(? AS VARCHAR(100))"),
                 QStringLiteral("Digite uma Unidade Antes de Executar ..."),
                 QStringLiteral("Unidade Não Encontrada, Verifique a Existencia dessa Conta"),
                 QStringLiteral("SELECT DISTINCT TABUNIDADE.CODLO AS CODLO, TABUNIDADE.NOME, TABUNIDADE.DT_INSERIR "
                                "FROM TABUNIDADE LEFT JOIN DESORC ON DESORC.CODLO = TABUNIDADE.CODLO"),
                 QStringLiteral(" where UPPER(TABUNIDADE.CODLO) LIKE CAST(? AS VARCHAR(100))")};
    m_programa = {ui->Edit1, ui->cboAno, QStringLiteral("TABPROGRAMA"), QStringLiteral("PROGRAMA"),
                  QStringLiteral("SELECT A.PROGRAMA, A.NOME FROM TABPROGRAMA A WHERE A.PROGRAMA = CAST(? AS VARCHAR(100))"),
                  QStringLiteral("Digite um Programa Antes de Executar ..."),
                  QStringLiteral("Programa Não Encontrada, Verifique a Existencia dessa Conta"),
                  QStringLiteral("SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS, A.DT_INSERIR  FROM TABPROGRAMA A "
                                 " LEFT JOIN PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA "),
                  QStringLiteral(" where UPPER(A.PROGRAMA) LIKE CAST(? AS VARCHAR(100))")};
}

TfrmAcerto::~TfrmAcerto() = default;

std::optional<QDate> TfrmAcerto::PrimeiroDia(const QString &mes)
{
    // For example, "3.2009" and "03.2009" give 1 March 2009. "00.2009" matches but fails the month
    // test, and "3.09" and "3/2009" do not match.
    static const QRegularExpression formato(QStringLiteral("^([0-9]{1,2})\\.([0-9]{4})$"));
    const QRegularExpressionMatch m = formato.match(mes);
    if (!m.hasMatch())
        return std::nullopt;
    const int numero = m.captured(1).toInt();
    if (numero < 1 || numero > 12)
        return std::nullopt;
    return QDate(m.captured(2).toInt(), numero, 1);
}

// The months of the fiscal years the boxes offer; any other year is typed.
void TfrmAcerto::FormShow()
{
    // The query is closed and reopened so MEXER is read fresh.
    dm->qrCliente.close();
    dm->qrCliente.open();
    // A year that is not one offers no month: the months are typed.
    const QString exercicio = dm->qrCliente.fieldByName(QStringLiteral("MEXER")).asString().trimmed();
    // A year that cannot be read becomes 0, which fails the range test below.
    const int ano = foundation::AnoDoExercicio(exercicio).value_or(0);
    for (QComboBox *caixa : {ui->cboAno, ui->cboAno2, ui->cboAno3})
        caixa->clear();
    // For 2009 this adds "01.2009" to "12.2009", with the month padded to two digits.
    if (ano >= 2007 && ano <= 2010)
        for (int mes = 1; mes <= 12; ++mes)
            ui->cboAno->addItem(QStringLiteral("%1.%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano));
    // The other two boxes copy the first, so all three offer the same months, or none.
    for (int i = 0; i < ui->cboAno->count(); ++i) {
        ui->cboAno2->addItem(ui->cboAno->itemText(i));
        ui->cboAno3->addItem(ui->cboAno->itemText(i));
    }
    // No month starts picked, so Executa asks for one until it is chosen or typed.
    for (QComboBox *caixa : {ui->cboAno, ui->cboAno2, ui->cboAno3})
        caixa->setCurrentIndex(-1);
}

// The code and the month are used as typed; a month that is not one, a
// failing statement or any other error changes nothing.
void TfrmAcerto::Executa(const Bloco &bloco)
{
    const QString mes = bloco.mes->currentText();
    const QString codigo = bloco.codigo->text();
    // The month is checked before the code, and each failing check puts the focus on its own box.
    if (mes.isEmpty()) {
        foundation::MensagemSimples(QStringLiteral("Selecione um Referência Antes de Executar ..."));
        bloco.mes->setFocus();
        return;
    }
    if (codigo.isEmpty()) {
        foundation::MensagemSimples(bloco.semCodigo);
        bloco.codigo->setFocus();
        return;
    }
    try {
        const std::optional<QDate> dia = PrimeiroDia(mes);
        // This is thrown before any statement runs.
        if (!dia)
            throw platform::UserError(QStringLiteral("Referência inválida: ") + mes);
        fb::Attachment &banco = dm->Conexao.attachment();
        // The look-up runs outside the transaction. A code with no row gets the block's message,
        // and nothing is updated.
        if (banco.query(bloco.existe, {fb::Value(codigo)}).rows.empty()) {
            ui::messageBox(kAtencao, bloco.naoEncontrado, ui::Icon::Information, ui::Buttons::Ok, this);
            return;
        }
        fb::Transaction tx(banco, dm->Conexao.writeOptions());
        // For the programme block and "3.2009", this runs UPDATE TABPROGRAMA SET DT_INSERIR = ?
        // WHERE PROGRAMA = CAST(? AS VARCHAR(100)) with 1 March 2009 and the typed code bound.
        banco.execute(QStringLiteral("UPDATE %1 SET DT_INSERIR = ? WHERE %2 = CAST(? AS VARCHAR(100))")
                          .arg(bloco.tabela, bloco.coluna),
                      {fb::Value(*dia), fb::Value(codigo)}, &tx);
        // Reached only when the UPDATE returned. A throw skips both the commit and the success
        // message.
        tx.commit();
        ui::messageBox(kAtencao, QStringLiteral("Operação Efetuada Com Sucesso!"), ui::Icon::Information,
                       ui::Buttons::Ok, this);
    } catch (const std::exception &e) {
        // The code and month stay in their boxes for another try.
        if (const auto *erro = dynamic_cast<const fb::Error *>(&e); erro && erro->isConflict())
            foundation::MostraConflito();
        else
            ui::messageBox(kAtencao, QStringLiteral("Ocorreram Alguns Erros, Operação Cancelada"),
                           ui::Icon::Information, ui::Buttons::Ok, this);
    }
}

// An OK on an empty list leaves the code box as it was.
void TfrmAcerto::Consulta(const Bloco &bloco)
{
    foundation::Protegido([&] {
        // A fresh dialog is built on each call and given the block's search and code condition.
        TfrmCosulta consulta(this);
        consulta.filtro = bloco.filtro;
        consulta.campo = bloco.campo;
        // The box changes only on OK with a chosen value in the block's column.
        if (foundation::AbreComFundo(consulta) == ui::mrOk)
            if (const std::optional<QString> codigo = consulta.Escolhido(bloco.coluna))
                bloco.codigo->setText(*codigo);
    });
    // The focus returns to the code box whatever the dialog's outcome.
    bloco.codigo->setFocus();
}

// The run buttons wrap Executa in Protegido. The search buttons call Consulta, which does its own
// wrapping.
void TfrmAcerto::on_BitBtn1_clicked() { foundation::Protegido([this] { Executa(m_programa); }); }
void TfrmAcerto::on_BitBtn2_clicked() { foundation::Protegido([this] { Executa(m_acao); }); }
void TfrmAcerto::on_BitBtn4_clicked() { foundation::Protegido([this] { Executa(m_unidade); }); }
void TfrmAcerto::on_btnconsulta_clicked() { Consulta(m_programa); }
void TfrmAcerto::on_SpeedButton1_clicked() { Consulta(m_acao); }
void TfrmAcerto::on_SpeedButton2_clicked() { Consulta(m_unidade); }

void TfrmAcerto::on_btnVoltar_clicked()
{
    done(ui::mrCancel);
}

void TfrmAcerto::on_spHelp_clicked()
{
    AbreTopico(1800);
}

} // namespace relations
