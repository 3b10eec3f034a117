/*
 * Tests the window that stamps an export month on programmes, actions and units, the bank-account
 * window that sets the same month on accounts, and the menu entries that open both. AcertoTeste
 * inserts the scenario rows after the base set-up and keeps each window in a unique_ptr. Widgets
 * are found by object name. Results are read two ways: from the database through Valores, and from
 * the window's own dataset. The tests read what the windows said from seams.messages, and they
 * drive modal dialogs through seams.onModal, whose returned code becomes the dialog's result.
 * TearDown destroys both windows before the base tear-down runs.
 */
#include "RelacaoTeste.h"
#include "../foundation/RegistroJanelaTeste.h"
#include "ClasseJanela.h"

#include "relations/TfrmAcerto.h"
#include "relations/TfrmContaCorrentePI.h"
#include "relations/TfrmCosulta.h"

#include "relations/Relacoes.h"

#include "foundation/ComboEntidade.h"
#include "foundation/TDMImg.h"
#include "foundation/TFrmFundo.h"
#include "foundation/TFrmPrincipalPB2015.h"
#include "foundation/TFrmPrincipalPB2015Menu.h"
#include "foundation/EditData.h"
#include "foundation/PaletaGrade.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

using relations::TfrmAcerto;
using relations::TfrmContaCorrentePI;
using relations::TfrmCosulta;

namespace {

const QString kSucesso = QStringLiteral("Operação Efetuada Com Sucesso!");
const QString kErros = QStringLiteral("Ocorreram Alguns Erros, Operação Cancelada");

// Programmes with their plan texts (0001 has two), actions, budget units
// with their budget lines, and bank accounts of entities 1, 2 and 100.
const char *const kCenario[] = {
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0001', 'GESTÃO')",
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0010', 'SAÚDE')",
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0200', 'EDUCAÇÃO')",
    "INSERT INTO PPATABPROGRAMAS (PROGRAMA, OBJETIVOS) VALUES ('0001', 'Administrar')",
    "INSERT INTO PPATABPROGRAMAS (PROGRAMA, OBJETIVOS) VALUES ('0001', 'Planejar')",
    "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('2001', 'MANUTENÇÃO', 2)",
    "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('1020', 'CONSTRUÇÃO', 1)",
    "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('1003', 'REFORMA', 1)",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('1', '02', '01', '02001', 'SECRETARIA DE FINANÇAS')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('1', '03', '01', '03001', 'FUNDO DE SAÚDE')",
    "INSERT INTO DESORC (CODLO, EMPRESA, PROJATIV) VALUES ('02001', 1, '2001')",
    "INSERT INTO DESORC (CODLO, EMPRESA, PROJATIV) VALUES ('02001', 1, '1020')",
    "INSERT INTO DESORC (CODLO, EMPRESA, PROJATIV) VALUES ('03001', 2, '1003')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (100, 'Instituto de Previdência', 201100)",
    "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, DT_INSERIR) "
    "VALUES ('1111-1', 1, '001', '0001-2', 'MOVIMENTO', '111111', '2016-02-01')",
    "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, DT_INSERIR) "
    "VALUES ('2222-2', 2, '104', '0002-3', 'CÂMARA', '111112', NULL)",
    "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, DT_INSERIR) "
    "VALUES ('3333-3', 100, '001', '0001-2', 'PREVIDÊNCIA', '111113', NULL)",
    "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, DT_INSERIR) "
    "VALUES ('4444-4', 1, NULL, NULL, NULL, NULL, NULL)",
};

// Fixture holding at most one adjuster window and one account window at a time, each replaced
// whenever it is opened again.
class AcertoTeste : public RelacaoTeste
{
protected:
    void SetUp() override
    {
        RelacaoTeste::SetUp();
        Prepara(kCenario);
    }

    void TearDown() override
    {
        // The windows are released before the base tear-down, so neither outlives the state that
        // RelacaoTeste sets up.
        acerto.reset();
        contas.reset();
        RelacaoTeste::TearDown();
    }

    void AbreAcerto()
    {
        // Assigning a new window destroys any previous one, so each call starts from a freshly
        // built window that reads the current database.
        acerto = std::make_unique<TfrmAcerto>();
        acerto->show();
        acerto->activateWindow();
    }

    template<class T>
    T *W(QWidget *janela, const char *nome) const
    {
        // A missing child is reported with its name as a non-fatal failure, and nullptr is
        // returned to the caller.
        T *w = janela->findChild<T *>(QLatin1String(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    // Texts of every item of a combo box on the adjuster window, in box order.
    QStringList Itens(const char *caixa)
    {
        QStringList itens;
        QComboBox *c = W<QComboBox>(acerto.get(), caixa);
        for (int i = 0; i < c->count(); ++i)
            itens << c->itemText(i);
        return itens;
    }

    // Every export month of the host, "code=yyyy-mm-dd" ("-" when none).
    QString Meses()
    {
        // Each row is tagged P, A or U for its table, then the code, then the date cast to
        // yyyy-mm-dd or "-" for NULL. ORDER BY 1 sorts the whole union as text, so A rows precede
        // P and U. For example, programme 0001 stamped in March 2009 reads P0001=2009-03-01.
        return Valores("SELECT 'P' || PROGRAMA || '=' || COALESCE(CAST(DT_INSERIR AS VARCHAR(10)), '-') FROM TABPROGRAMA "
                       "UNION ALL SELECT 'A' || PROJATIV || '=' || COALESCE(CAST(DT_INSERIR AS VARCHAR(10)), '-') "
                       "FROM TABPROJATIV "
                       "UNION ALL SELECT 'U' || CODLO || '=' || COALESCE(CAST(DT_INSERIR AS VARCHAR(10)), '-') "
                       "FROM TABUNIDADE ORDER BY 1");
    }
    QString Contas()
    {
        // The same form for bank accounts, read from the database, so it only shows what has been
        // saved.
        return Valores("SELECT CONTA || '=' || COALESCE(CAST(DT_INSERIR AS VARCHAR(10)), '-') FROM DESCON ORDER BY 1");
    }

    void AbreContas()
    {
        contas = std::make_unique<TfrmContaCorrentePI>();
        contas->resize(1000, 500);
        contas->show();
    }
    QString Listadas()
    {
        // Reads the window's dataset rather than the database, so unsaved edits show here before
        // Contas sees them.
        data::DataSet &ds = contas->Lista().dados();
        QStringList l;
        for (int r = 0; r < ds.rowCount(); ++r) {
            const fb::Value &d = ds.value(r, ds.fieldIndex(QStringLiteral("DT_INSERIR")));
            l << ds.value(r, ds.fieldIndex(QStringLiteral("CONTA"))).toString() + u'='
                     + (d.isNull() ? QStringLiteral("-") : d.toDate().toString(Qt::ISODate));
        }
        return l.join(u' ');
    }
    void Aplica(const QString &item)
    {
        QComboBox *ent = W<QComboBox>(contas.get(), "cboEnt");
        // findText needs the exact item text and returns -1 when there is none. The ASSERT then
        // leaves only this helper, and the calling test keeps running.
        ent->setCurrentIndex(ent->findText(item));
        ASSERT_GE(ent->currentIndex(), 0) << item.toStdString();
        W<QPushButton>(contas.get(), "BitAplicar")->click();
    }

    std::unique_ptr<TfrmAcerto> acerto;
    std::unique_ptr<TfrmContaCorrentePI> contas;
};

// State of every code with no month, which each case of the Executar test starts from after its
// reset.
const QString kMesesAntes = QStringLiteral("A1003=- A1020=- A2001=- P0001=- P0010=- P0200=- U02001=- U03001=-");

} // namespace

// Only "m.yyyy" or "mm.yyyy" with a month of 1 to 12 yields the first day, so "3.2009" gives
// 2009-03-01. Month 13, month 00, a slash, a leading space, a two-digit year or a trailing
// apostrophe yield no value, which value_or turns into an invalid QDate.
TEST(PrimeiroDia, MonthOfOneOrTwoDigitsAndFourDigitYear)
{
    const std::pair<const char *, QDate> casos[] = {
        {"03.2009", QDate(2009, 3, 1)}, {"3.2009", QDate(2009, 3, 1)}, {"12.2016", QDate(2016, 12, 1)},
        {"13.2009", QDate()},           {"00.2009", QDate()},          {"ab", QDate()},
        {"03/2009", QDate()},           {" 03.2009", QDate()},         {"03.09", QDate()},
        {"03.2009'", QDate()},
    };
    for (const auto &[texto, dia] : casos)
        EXPECT_EQ(TfrmAcerto::PrimeiroDia(QLatin1String(texto)).value_or(QDate()), dia) << texto;
}

TEST_F(AcertoTeste, MonthBoxesOfferTheMonthsOnlyForTheirYears)
{
    // The year in CADCLI.MEXER decides the items. With 2009 each box offers twelve months, and
    // with 2016 it offers none.
    Sql("UPDATE CADCLI SET MEXER = '2009'");
    AbreAcerto();
    QStringList meses;
    // Pads the month to two digits, so 3 becomes "03.2009".
    for (int m = 1; m <= 12; ++m)
        meses << QStringLiteral("%1.2009").arg(m, 2, 10, QLatin1Char('0'));
    for (const char *caixa : {"cboAno", "cboAno2", "cboAno3"}) {
        EXPECT_EQ(Itens(caixa), meses) << caixa;
        EXPECT_TRUE(W<QComboBox>(acerto.get(), caixa)->isEditable());
    }
    // The window is destroyed before the year changes, and the new window reads 2016 when it is
    // built.
    acerto.reset();
    Sql("UPDATE CADCLI SET MEXER = '2016'");
    AbreAcerto();
    for (const char *caixa : {"cboAno", "cboAno2", "cboAno3"})
        EXPECT_TRUE(Itens(caixa).isEmpty()) << caixa;
}

// Each block: code box, month box, Executar. Values are bound: an
// apostrophe is only a code that does not exist, a month that is not one
// changes nothing.
TEST_F(AcertoTeste, ExecutarSetsTheFirstDayOfTheMonthOnTheCodeOnly)
{
    struct Caso
    {
        const char *codigo, *mes, *codigoBox, *mesBox, *botao;
        const char *texto;
        QString meses;
        const char *foco;  // the box that gets the focus; none: unchanged
    };
    // Per block there is one success case, then cases for a missing code, an invalid month, a code
    // with a leading space, an empty month and an empty code. For example, "0001" with "03.2009"
    // on BitBtn1 stamps P0001=2009-03-01 and leaves the other seven codes untouched.
    const Caso casos[] = {
        {"0001", "03.2009", "Edit1", "cboAno", "BitBtn1", "Operação Efetuada Com Sucesso!",
         QStringLiteral("A1003=- A1020=- A2001=- P0001=2009-03-01 P0010=- P0200=- U02001=- U03001=-"), nullptr},
        {"1020", "5.2016", "Edit2", "cboAno2", "BitBtn2", "Operação Efetuada Com Sucesso!",
         QStringLiteral("A1003=- A1020=2016-05-01 A2001=- P0001=- P0010=- P0200=- U02001=- U03001=-"), nullptr},
        {"03001", "12.2016", "Edit3", "cboAno3", "BitBtn4", "Operação Efetuada Com Sucesso!",
         QStringLiteral("A1003=- A1020=- A2001=- P0001=- P0010=- P0200=- U02001=- U03001=2016-12-01"), nullptr},
        {"0009", "03.2009", "Edit1", "cboAno", "BitBtn1", "Programa Não Encontrada, Verifique a Existencia dessa Conta",
         kMesesAntes, nullptr},
        {"20'01", "03.2009", "Edit2", "cboAno2", "BitBtn2", "Ação Não Encontrada, Verifique a Existencia dessa Conta",
         kMesesAntes, nullptr},
        {"09001", "03.2009", "Edit3", "cboAno3", "BitBtn4",
         "Unidade Não Encontrada, Verifique a Existencia dessa Conta", kMesesAntes, nullptr},
        {"0001", "13.2009", "Edit1", "cboAno", "BitBtn1", "Ocorreram Alguns Erros, Operação Cancelada", kMesesAntes,
         nullptr},
        {"2001", "ab", "Edit2", "cboAno2", "BitBtn2", "Ocorreram Alguns Erros, Operação Cancelada", kMesesAntes,
         nullptr},
        {"02001", "03.2009'", "Edit3", "cboAno3", "BitBtn4", "Ocorreram Alguns Erros, Operação Cancelada",
         kMesesAntes, nullptr},
        {" 0001", "03.2009", "Edit1", "cboAno", "BitBtn1",
         "Programa Não Encontrada, Verifique a Existencia dessa Conta", kMesesAntes, nullptr},
        {"0001", "", "Edit1", "cboAno", "BitBtn1", "Selecione um Referência Antes de Executar ...", kMesesAntes,
         "cboAno"},
        {"", "03.2009", "Edit1", "cboAno", "BitBtn1", "Digite um Programa Antes de Executar ...", kMesesAntes, "Edit1"},
        {"", "03.2009", "Edit2", "cboAno2", "BitBtn2", "Digite uma Ação Antes de Executar ...", kMesesAntes, "Edit2"},
        {"", "03.2009", "Edit3", "cboAno3", "BitBtn4", "Digite uma Unidade Antes de Executar ...", kMesesAntes,
         "Edit3"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.botao << " '" << caso.codigo << "' '" << caso.mes << "'");
        // All dates are cleared before every case, so each expectation starts from kMesesAntes
        // whatever the previous case wrote.
        Sql("UPDATE TABPROGRAMA SET DT_INSERIR = NULL");
        Sql("UPDATE TABPROJATIV SET DT_INSERIR = NULL");
        Sql("UPDATE TABUNIDADE SET DT_INSERIR = NULL");
        AbreAcerto();
        W<QLineEdit>(acerto.get(), caso.codigoBox)->setText(QString::fromUtf8(caso.codigo));
        W<QComboBox>(acerto.get(), caso.mesBox)->setEditText(QString::fromUtf8(caso.mes));
        // Focus is parked on btnVoltar, so a later focus check shows where the window itself moved
        // it.
        W<QPushButton>(acerto.get(), "btnVoltar")->setFocus();
        // Cleared so that exactly the one message from this click is counted.
        seams.messages.clear();
        W<QPushButton>(acerto.get(), caso.botao)->click();
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_EQ(seams.messages[0].text, QString::fromUtf8(caso.texto));
        // Plain messages for what is missing, the window's boxes for the rest.
        if (!caso.foco) {
            EXPECT_EQ(seams.messages[0].caption, QStringLiteral("ATENÇÃO"));
        }
        EXPECT_EQ(Meses(), caso.meses);
        if (caso.foco) {
            // An editable combo box passes its focus to its line edit.
            QWidget *foco = acerto->focusWidget();
            QWidget *esperado = W<QWidget>(acerto.get(), caso.foco);
            EXPECT_TRUE(foco == esperado || esperado->isAncestorOf(foco))
                << (foco ? foco->objectName().toStdString() : "nenhum");
        }
        // Destroyed so that the next case starts with empty boxes.
        acerto.reset();
    }
}

// The search of each block lists the rows whose code holds the text, and OK
// copies the chosen code into the block's box.
TEST_F(AcertoTeste, SearchFindsByCodeAndOkCopiesTheChosenCode)
{
    struct Caso
    {
        const char *busca, *codigoBox, *texto;
        QString listados;  // the codes listed, sorted
        const char *caixa; // the code box after OK ("antes" when untouched)
    };
    // The typed text is matched inside the code, and % and _ act as wildcards, so "%0_3" lists
    // only 1003 through its "003". Programme 0001 is listed twice, once per plan text, while 0010,
    // which has none, still appears. An apostrophe lists nothing, shows no message and leaves the
    // box as "antes".
    const Caso casos[] = {
        {"SpeedButton1", "Edit2", "20", QStringLiteral("1020 2001"), "1020"},
        {"SpeedButton1", "Edit2", "", QStringLiteral("1003 1020 2001"), "1003"},
        {"SpeedButton1", "Edit2", "%0_3", QStringLiteral("1003"), "1003"},
        {"SpeedButton2", "Edit3", "01", QStringLiteral("02001 03001"), "02001"},
        {"btnconsulta", "Edit1", "1", QStringLiteral("0001 0001 0010"), "0001"},
        {"btnconsulta", "Edit1", "0'1", QString(), "antes"},
        {"SpeedButton2", "Edit3", "x'", QString(), "antes"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.busca << " '" << caso.texto << "'");
        AbreAcerto();
        W<QLineEdit>(acerto.get(), caso.codigoBox)->setText(QStringLiteral("antes"));
        QStringList listados;
        // Stands in for the modal run of the search dialog: it types the text, clicks the dialog's
        // own search button, collects the first column and answers OK.
        seams.onModal = [&](QDialog &d) {
            auto &consulta = dynamic_cast<TfrmCosulta &>(d);
            consulta.show();
            consulta.findChild<QLineEdit *>(QStringLiteral("ED"))->setText(QString::fromUtf8(caso.texto));
            consulta.findChild<QPushButton *>(QStringLiteral("SpeedButton1"))->click();
            data::DataSet &cds = consulta.cds();
            for (int r = 0; r < cds.rowCount(); ++r)
                listados << cds.value(r, 0).toString();
            // The current row is moved to the smallest code, so the copied code is predictable.
            // When nothing is listed there is no locate, and OK copies nothing.
            std::sort(listados.begin(), listados.end());
            if (!listados.isEmpty())
                cds.locate(cds.fieldDef(0).name, {fb::Value(listados.front())});
            return int(ui::mrOk);
        };
        seams.messages.clear();
        W<QToolButton>(acerto.get(), caso.busca)->click();
        // Neither a result nor an empty search produces a message.
        EXPECT_TRUE(seams.messages.empty()) << (seams.messages.empty() ? "" : seams.messages[0].text.toStdString());
        EXPECT_EQ(listados.join(u' '), caso.listados);
        EXPECT_EQ(W<QLineEdit>(acerto.get(), caso.codigoBox)->text(), QLatin1String(caso.caixa));
        acerto.reset();
    }
}

TEST_F(AcertoTeste, SearchOpensWithEveryRowAndCancelLeavesTheBox)
{
    AbreAcerto();
    int linhas = -1;
    // Captures the row count as the dialog opens, before any search, and then cancels.
    seams.onModal = [&](QDialog &d) {
        d.show();
        linhas = dynamic_cast<TfrmCosulta &>(d).cds().rowCount();
        return int(ui::mrCancel);
    };
    // Text already in the box does not narrow the opening list, and cancelling leaves the text in
    // place.
    W<QLineEdit>(acerto.get(), "Edit3")->setText(QStringLiteral("x"));
    W<QToolButton>(acerto.get(), "SpeedButton2")->click();
    EXPECT_EQ(linhas, 2);  // one row per unit, whatever its budget lines
    EXPECT_EQ(W<QLineEdit>(acerto.get(), "Edit3")->text(), QStringLiteral("x"));
}

// Accounts are listed sorted by account: all entities at first and with the consolidated item, or
// only the chosen entity's accounts after Aplicar.
TEST_F(AcertoTeste, BankAccountsOfAllEntitiesOrOfTheChosenOne)
{
    AbreContas();
    EXPECT_EQ(contas->windowTitle(), QStringLiteral("Acerta Conta Corrente para Exportar para o  SAGRES"));
    EXPECT_EQ(Listadas(), QStringLiteral("1111-1=2016-02-01 2222-2=- 3333-3=- 4444-4=-"));
    Aplica(QStringLiteral("100 - Instituto de Previdência"));
    EXPECT_EQ(Listadas(), QStringLiteral("3333-3=-"));
    Aplica(QStringLiteral("01 - Prefeitura Municipal de São João"));
    EXPECT_EQ(Listadas(), QStringLiteral("1111-1=2016-02-01 4444-4=-"));
    Aplica(foundation::kItemConsolidado);
    EXPECT_EQ(Listadas(), QStringLiteral("1111-1=2016-02-01 2222-2=- 3333-3=- 4444-4=-"));
    // The account list takes no new rows, and the count stays at the four scenario accounts.
    EXPECT_FALSE(contas->Lista().dados().append());
    EXPECT_EQ(contas->Lista().dados().rowCount(), 4);
}

TEST_F(AcertoTeste, AlterarTodasSetsTheListedAccountsAndTheSaveWritesThem)
{
    // Entity 2 loses its only account, so choosing it lists nothing and Alterar has no row to
    // change.
    Sql("DELETE FROM DESCON WHERE EMPRESA = 2");
    AbreContas();
    auto *data = W<foundation::EditData>(contas.get(), "EvDateEdit1");
    auto *alterar = W<QPushButton>(contas.get(), "BitAlterar");
    // Alterar with no date set only complains and changes nothing.
    alterar->click();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Data Inválida!")});
    seams.messages.clear();

    data->setData(QDate(2016, 7, 1));
    Aplica(QStringLiteral("02 - Câmara Municipal de São João"));  // no account
    alterar->click();
    EXPECT_EQ(contas->Lista().dados().changeCount(), 0);

    Aplica(QStringLiteral("01 - Prefeitura Municipal de São João"));
    // Alterar writes the date into every listed row of the dataset only. The database changes when
    // btnOK saves, and 3333-3, which was never listed, keeps its NULL.
    alterar->click();
    EXPECT_EQ(Listadas(), QStringLiteral("1111-1=2016-07-01 4444-4=2016-07-01"));
    EXPECT_EQ(Contas(), QStringLiteral("1111-1=2016-02-01 3333-3=- 4444-4=-"));  // pending
    W<QPushButton>(contas.get(), "btnOK")->click();
    EXPECT_EQ(Contas(), QStringLiteral("1111-1=2016-07-01 3333-3=- 4444-4=2016-07-01"));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Informações Salvas Com Sucesso!")});
}

TEST_F(AcertoTeste, FailedSaveOfTheAccountsWritesNothingAndVoltarDiscards)
{
    // The trigger rejects the update of 4444-4 in the middle of the save. The expectations show
    // that no row is written, that the four edits stay pending, and that btncancelar ends the
    // dialog with mrCancel without saving them.
    Sql("CREATE EXCEPTION ERRO_CONTA 'Conta bloqueada'");
    Sql("CREATE TRIGGER DESCON_RECUSA FOR DESCON BEFORE UPDATE AS BEGIN "
        "IF (NEW.CONTA = '4444-4') THEN EXCEPTION ERRO_CONTA; END");
    AbreContas();
    W<foundation::EditData>(contas.get(), "EvDateEdit1")->setData(QDate(2016, 7, 1));
    W<QPushButton>(contas.get(), "BitAlterar")->click();
    W<QPushButton>(contas.get(), "btnOK")->click();
    EXPECT_EQ(Contas(), QStringLiteral("1111-1=2016-02-01 2222-2=- 3333-3=- 4444-4=-"));
    ASSERT_FALSE(seams.messages.empty());
    EXPECT_FALSE(Textos().contains(QStringLiteral("Informações Salvas Com Sucesso!")));
    EXPECT_TRUE(Textos().join(u'\n').contains(QStringLiteral("Conta bloqueada"))) << Textos().join(u'\n').toStdString();
    EXPECT_EQ(contas->Lista().dados().changeCount(), 4);
    W<QPushButton>(contas.get(), "btncancelar")->click();
    EXPECT_EQ(contas->result(), int(ui::mrCancel));
    EXPECT_EQ(Contas(), QStringLiteral("1111-1=2016-02-01 2222-2=- 3333-3=- 4444-4=-"));
}

TEST_F(AcertoTeste, AccountColours)
{
    AbreContas();
    // Row 0 is 1111-1, which has a month, and row 1 is 2222-2, which has none. Column 0 of row 1
    // gets marcada, column 1 gets another colour, and a selected cell gets one colour on either
    // row. Numbers go through CorDoNumero before comparison.
    const int marcada = 8421631;
    // (row, column, selected, background): 2222-2 has no month.
    const std::tuple<int, int, bool, int> casos[] = {
        {0, 0, false, 12966618}, {1, 0, false, marcada},  {1, 1, false, 16251385},
        {1, 0, true, 7124735},   {0, 3, true, 7124735},
    };
    for (const auto &[linha, coluna, selecionada, fundo] : casos) {
        const data::CellStyle e = contas->Estilo(linha, coluna, selecionada);
        EXPECT_EQ(e.background.color(), foundation::CorDoNumero(fundo)) << linha << "," << coluna << "," << selecionada;
        EXPECT_EQ(e.foreground.color(), QColor(Qt::black));
    }
}

// The menu entries open the windows over the backdrop; the help button opens
// each adjuster's topic, and the sub-element relation has none.
TEST_F(AcertoTeste, MenuEntriesOpenTheWindowsAndTheirHelp)
{
    // relations::Registra is handed to a RegistroSubsistema that lives for the whole test, before
    // the main window is built.
    const RegistroSubsistema registro(relations::Registra);
    foundation::TDMImg imagens;
    foundation::TFrmPrincipalPB2015 principal;
    principal.show();
    // An empty help file is written at the installation path, so the file exists when spHelp is
    // clicked.
    QFile ajuda(instalacao.T(QStringLiteral("%T/programa/VRAX9.chm")));
    ASSERT_TRUE(ajuda.open(QIODevice::WriteOnly));
    ajuda.close();
    struct Caso { const char *entrada; const char *classe; const char *topico; };
    const Caso casos[] = {
        {"Relacionamento dos SubElementos de Despesa", "TFrmRelacionarCATEC", nullptr},
        {"Acerta Informações Gerais para Importação", "TfrmAcerto", "::/IDH_Topic1800.htm"},
        {"Configuração das Contas Correntes", "TfrmContaCorrentePI", "::/IDH_Topic1790.htm"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.entrada);
        QAction *entrada = nullptr;
        // Matches the full entry text, and the last matching action is the one kept.
        for (QAction *a : principal.findChildren<QAction *>())
            if (a->text() == QString::fromUtf8(c.entrada))
                entrada = a;
        ASSERT_NE(entrada, nullptr);
        EXPECT_TRUE(entrada->isEnabled());
        QString classe;
        bool comFundo = false;
        seams.helps.clear();
        // While the entry's dialog is modal, this records whether the backdrop exists and the
        // window's class, clicks the help button, and cancels.
        seams.onModal = [&](QDialog &d) {
            comFundo = foundation::FrmFundo != nullptr;
            d.show();
            classe = ClasseJanela(d);
            d.findChild<QToolButton *>(QStringLiteral("spHelp"))->click();
            return int(ui::mrCancel);
        };
        entrada->trigger();
        EXPECT_EQ(classe, QLatin1String(c.classe));
        EXPECT_TRUE(comFundo);
        // Only the two adjusters have a topic, and exactly one help request is expected. The
        // sub-element relation must request none.
        if (c.topico) {
            ASSERT_EQ(seams.helps.size(), 1u);
            EXPECT_EQ(seams.helps[0].second, QLatin1String(c.topico));
        } else {
            EXPECT_TRUE(seams.helps.empty());
        }
    }
}
