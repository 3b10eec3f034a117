/*
 * Drives the export window through its widgets in a test installation. The fixture opens it with
 * Abre, fills a good run with Preenche, starts the run with Gera, and finds components by object
 * name through C. Recording seams capture message boxes, modal dialogs, started programs and help
 * calls instead of showing or running them. The tests cover what one window passes to the next,
 * how the month sets the period, the entity lookup when the code box is left, the folder chooser,
 * opening a written file in the configured editor, what closing saves, and the main window's side
 * bar while a run is going. Order matters: a window is closed and reset before the next Abre, and
 * seams.onModal is set before the click that opens a dialog.
 */
#include "../support/ColunasEmVista.h"
#include "TfrmGeraArquivoTXTTeste.h"
#include "../foundation/RegistroJanelaTeste.h"

#include "sagres/ErroSagres.h"
#include "sagres/TfrmGeraArquivoTXTConfiguracao.h"
#include "sagres/TfrmOpenDiretorio.h"

#include "foundation/Configuracao.h"
#include "foundation/TDMImg.h"
#include "foundation/TFrmPrincipalPB2015.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QTimer>

namespace {

using sagres::ArquivoSagres;

// Caption that both the warning and the information boxes of the window are compared against.
const QString kAtencao = QStringLiteral("Atenção");

// Writer body that only calls pula on its file. It is given to falsos::Registro, so each chosen
// writer records its name and writes nothing else.
void Pula(ArquivoSagres &a)
{
    a.pula();
}

// The user leaves the box the way a key or a click does.
void Sai(QWidget *campo, Qt::FocusReason motivo = Qt::TabFocusReason)
{
    // The event is sent synchronously, so the window's focus-out handling has run when this
    // returns. The reason is passed on because tests check that some reasons do not count as
    // leaving the box.
    QFocusEvent saida(QEvent::FocusOut, motivo);
    QCoreApplication::sendEvent(campo, &saida);
}

// The first window is filled and run so its choices get stored. The second window must show the
// person, CPF, act, output folder and unit of that run. The entity code and name, the month and
// the check boxes start over.
TEST_F(JanelaGeracaoTest, ChoicesAreKeptBetweenTwoWindowsButNotTheEntityMonthOrOptions)
{
    // Receives the names of the writers called; these tests need it only to build the registry.
    std::vector<std::string> chamadas;
    Abre(falsos::Registro(chamadas, Pula));
    EXPECT_EQ(C<QLabel>("lblTitulo")->text(), QStringLiteral("S A G R E S  -  2016"));
    EXPECT_EQ(C<QLineEdit>("edNome")->text(), QStringLiteral("JOSÉ DA SILVA")) << "the client's secretary";
    EXPECT_EQ(C<QLineEdit>("edCaminho")->text(), QString());
    EXPECT_EQ(C<QComboBox>("cboMesSAGRES")->currentIndex(), -1);
    EXPECT_EQ(C<QCheckBox>("chConsolidado")->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(C("lblLog")->isVisible());
    // Before any run the error pane takes the whole share, 100.
    EXPECT_EQ(janela->PercentualPainel(), 100);

    Preenche(3);
    C<QCheckBox>("chConsolidado")->setCheckState(Qt::Checked);
    C<QCheckBox>("chFORNECEDOR")->setChecked(true);
    C<QLabel>("lblNome")->setText(QStringLiteral("Prefeitura Municipal de São João"));
    Gera();
    // inst.T expands %T to the installation's temporary folder. The run must have left this file
    // there.
    EXPECT_TRUE(QFileInfo(inst.T(QStringLiteral("%T/VRAX_8/CIDADE/ARQ2016/RAVORUZORU.INI"))).isFile());
    // close must be accepted. The reset destroys the first window before the second Abre, so the
    // second one reads only what was stored.
    EXPECT_TRUE(janela->close());
    janela.reset();

    // Abre keeps the existing data module, since it creates one only when modulo is null. Only the
    // window is new.
    Abre(falsos::Registro(chamadas, Pula));
    EXPECT_EQ(C<QLineEdit>("edNome")->text(), QStringLiteral("MARIA DAS DORES"));
    EXPECT_EQ(C<QLineEdit>("edCPF")->text(), QStringLiteral("12345678901"));
    EXPECT_EQ(C<QComboBox>("cbAto")->currentText(), QStringLiteral("2 - Decreto"));
    EXPECT_EQ(C<QComboBox>("cbAto")->currentIndex(), 1);
    EXPECT_EQ(C<QLineEdit>("edCaminho")->text(), pastaSaida);
    EXPECT_EQ(C<QLineEdit>("edUnidade")->text(), QStringLiteral("201001"));
    EXPECT_EQ(C<QLineEdit>("edEmpresa")->text(), QString());
    // lblNome was set by hand before the run and does not come back.
    EXPECT_EQ(C<QLabel>("lblNome")->text(), QString());
    EXPECT_EQ(C<QComboBox>("cboMesSAGRES")->currentIndex(), -1);
    EXPECT_FALSE(C<QCheckBox>("chINICIAL")->isChecked());
    EXPECT_EQ(C<QCheckBox>("chConsolidado")->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(C<QCheckBox>("chFORNECEDOR")->isChecked());
}

// Each case first sets the initial-files box to the opposite of its expected state, so the last
// check proves that picking the month wrote it. Indexes are zero-based: index 1 is February 2016,
// which ends on the 29th because 2016 is a leap year. Only index 0, January, leaves the box
// checked.
TEST_F(JanelaGeracaoTest, MonthSetsThePeriodAndWhetherTheInitialFilesGo)
{
    const struct
    {
        int indice;
        QDate inicio;
        QDate fim;
        bool naoExportarIniciais;
    } casos[] = {
        {1, QDate(2016, 2, 1), QDate(2016, 2, 29), true},
        {0, QDate(2016, 1, 1), QDate(2016, 1, 31), false},
        {3, QDate(2016, 4, 1), QDate(2016, 4, 30), true},
        {11, QDate(2016, 12, 1), QDate(2016, 12, 31), true},
    };
    Abre();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.indice);
        C<QCheckBox>("chINICIAL")->setChecked(!c.naoExportarIniciais);
        C<QComboBox>("cboMesSAGRES")->setCurrentIndex(c.indice);
        // Contexto is read right after each choice, so the period follows the combo at once, with
        // no run needed.
        EXPECT_EQ(janela->Contexto().dtIni, c.inicio);
        EXPECT_EQ(janela->Contexto().dtFim, c.fim);
        EXPECT_EQ(C<QCheckBox>("chINICIAL")->isChecked(), c.naoExportarIniciais);
    }
}

// --- the entity ----------------------------------------------------------------------

class JanelaGeracaoEntidadeTest : public JanelaGeracaoTest
{
protected:
    // Adds entity 3 with a NULL court code, then opens the window. A known unit and name go into
    // the fields, so each test can tell whether the lookup changed them or kept them. The tests
    // expect entity 2, with its court code, to come from the database copy.
    void SetUp() override
    {
        JanelaGeracaoTest::SetUp();
        Sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (3, 'Fundo Municipal de Saúde', NULL)");
        Abre();
        C<QLineEdit>("edUnidade")->setText(QStringLiteral("999999"));
        C<QLabel>("lblNome")->setText(QStringLiteral("anterior"));
    }

    // The entity list shown, and the user's choice in it (none: "&Voltar").
    void Escolhe(const QString &empresa)
    {
        // Stands in for the user of the entity list. An empty code returns Cancel, as "&Voltar"
        // does. Otherwise it selects the row whose first column equals the code, placing the
        // current index on column 1, and confirms. If no row matches, Ok is still returned with
        // the current row left unchanged. empresa is captured by value, so the handler outlives
        // this call.
        seams.onModal = [empresa](QDialog &lista) {
            auto *grade = lista.findChild<QTableView *>(QStringLiteral("gridpesquisa"));
            EXPECT_NE(grade, nullptr);
            if (!grade || empresa.isEmpty())
                return int(ui::mrCancel);
            const QAbstractItemModel *modelo = grade->model();
            for (int linha = 0; linha < modelo->rowCount(); ++linha)
                if (modelo->index(linha, 0).data().toString() == empresa)
                    grade->setCurrentIndex(modelo->index(linha, 1));
            return int(ui::mrOk);
        };
    }

    // Types the code as given, spaces included, then leaves the box with the given focus reason.
    void Digita(const char *codigo, Qt::FocusReason motivo = Qt::TabFocusReason)
    {
        C<QLineEdit>("edEmpresa")->setText(QString::fromUtf8(codigo));
        Sai(C("edEmpresa"), motivo);
    }

    QString Nome() { return C<QLabel>("lblNome")->text(); }
    QString Unidade() { return C<QLineEdit>("edUnidade")->text(); }
};

// Spaces around the code are accepted. An entity with a court code fills both the name and the
// unit, with no box and no list. The check on cdsAux shows the auxiliary dataset is closed again
// after the lookup.
TEST_F(JanelaGeracaoEntidadeTest, TypedCodeOfAnEntityWithItsCourtCodeFillsNameAndUnit)
{
    Digita(" 2 ");
    EXPECT_EQ(Nome(), QStringLiteral("Câmara Municipal de São João"));
    EXPECT_EQ(Unidade(), QStringLiteral("201002"));
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_TRUE(seams.modals.empty());
    EXPECT_FALSE(modulo->cdsAux.active());
}

// Entity 3 has no court code. Its name is filled, the unit keeps SetUp's value, and exactly one
// warning points to the relationship menu.
TEST_F(JanelaGeracaoEntidadeTest, TypedCodeOfAnEntityWithoutCourtCodeWarnsAndKeepsTheUnit)
{
    Digita("3");
    EXPECT_EQ(Nome(), QStringLiteral("Fundo Municipal de Saúde"));
    EXPECT_EQ(Unidade(), QStringLiteral("999999"));
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].caption, kAtencao);
    EXPECT_EQ(seams.messages[0].icon, ui::Icon::Warning);
    EXPECT_EQ(seams.messages[0].text,
              QStringLiteral("Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\r"
                             "Estão Corretos e de Acordo Com os Códigos do S A G R E S!\r\rPara isso Utilize o Menu:\r"
                             "   > Relacionamento das Tabelas\r   >> Relacionamento das Entidades Contábeis (VRAX - "
                             "SAGRES)"));
}

// A blank code clears the name without touching the unit and without opening the list.
TEST_F(JanelaGeracaoEntidadeTest, BlankCodeClearsTheNameOnly)
{
    Digita("   ");
    EXPECT_EQ(Nome(), QString());
    EXPECT_EQ(Unidade(), QStringLiteral("999999"));
    EXPECT_TRUE(seams.modals.empty());
}

// An unknown number and a text with quotes both open the entity list; the quoted text does not
// reach the lookup as a query error. Picking entity 2 there fills the code, name and unit, and
// focus returns to the code box. Each pass resets the unit, so the next pass's check proves the
// pick again. The clear of seams.modals at the top keeps each pass's list count separate.
TEST_F(JanelaGeracaoEntidadeTest, UnknownOrNonNumericCodeOpensTheEntityList)
{
    for (const char *codigo : {"77", "1' OR '1'='1"}) {
        SCOPED_TRACE(codigo);
        seams.modals.clear();
        Escolhe(QStringLiteral("2"));
        Digita(codigo);
        EXPECT_EQ(seams.modals, std::vector<QString>{QStringLiteral("FrmPesquisaEmpresa")});
        EXPECT_EQ(C<QLineEdit>("edEmpresa")->text(), QStringLiteral("2"));
        EXPECT_EQ(Nome(), QStringLiteral("Câmara Municipal de São João"));
        EXPECT_EQ(Unidade(), QStringLiteral("201002"));
        EXPECT_EQ(janela->focusWidget(), C("edEmpresa"));
        C<QLineEdit>("edUnidade")->setText(QStringLiteral("999999"));
    }
    EXPECT_TRUE(seams.messages.empty()) << "no database error for a code that is not a number";
}

// Cancelling the list keeps the typed code, the previous name and SetUp's unit.
TEST_F(JanelaGeracaoEntidadeTest, GoingBackFromTheListChangesNothing)
{
    Escolhe(QString());
    Digita("77");
    EXPECT_EQ(seams.modals.size(), 1u);
    EXPECT_EQ(C<QLineEdit>("edEmpresa")->text(), QStringLiteral("77"));
    EXPECT_EQ(Nome(), QStringLiteral("anterior"));
    EXPECT_EQ(Unidade(), QStringLiteral("999999"));
}

// Activation of another window and a popup taking focus do not count as leaving the box. No list
// opens and the name stays.
TEST_F(JanelaGeracaoEntidadeTest, SwitchingToAnotherProgramIsNoLeavingTheBox)
{
    Digita("77", Qt::ActiveWindowFocusReason);
    Digita("77", Qt::PopupFocusReason);
    EXPECT_TRUE(seams.modals.empty());
    EXPECT_EQ(Nome(), QStringLiteral("anterior"));
}

// The button opens the same list. Its warning for an entity without a court code differs from the
// typed-code warning only in the marks of the menu lines.
TEST_F(JanelaGeracaoEntidadeTest, PickedEntityWithoutCourtCodeWarnsWithThePickersText)
{
    Escolhe(QStringLiteral("3"));
    C<QToolButton>("btnEntidade")->click();
    EXPECT_EQ(C<QLineEdit>("edEmpresa")->text(), QStringLiteral("3"));
    EXPECT_EQ(Unidade(), QStringLiteral("999999"));
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text,
              QStringLiteral("Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\r"
                             "Estão Corretos e de Acordo Com os Códigos do S A G R E S!\r\rPara isso Utilize o Menu:\r"
                             "   >Relacionamento das Tabelas\r   >    >Relacionamento das Entidades Contábeis (VRAX - "
                             "SAGRES)"));
}

// --- folder, editor, help ------------------------------------------------------------

TEST_F(JanelaGeracaoTest, OutputFolderComesFromTheChooserEndingWithASeparator)
{
    // The folder must exist, because the chooser's Ok takes only an existing folder.
    const QString escolhida = inst.T(QStringLiteral("%T/pasta escolhida"));
    QDir().mkpath(escolhida);
    Abre();
    // Typed text that a cancelled chooser must leave in place.
    C<QLineEdit>("edCaminho")->setText(QStringLiteral("digitada"));
    const char *botao = "BitCancelar";
    // botao is captured by reference, so changing it before the second click changes the button
    // pressed. The chooser's own result is returned as the modal result.
    seams.onModal = [&](QDialog &dialogo) {
        auto *pastas = qobject_cast<sagres::TfrmOpenDiretorio *>(&dialogo);
        EXPECT_NE(pastas, nullptr);
        if (!pastas)
            return int(ui::mrCancel);
        pastas->MostraPasta(escolhida);
        pastas->findChild<QPushButton *>(QLatin1String(botao))->click();
        return pastas->result();
    };

    C<QToolButton>("btnAbrir")->click();
    EXPECT_EQ(C<QLineEdit>("edCaminho")->text(), QStringLiteral("digitada"));
    botao = "BitOk";
    C<QToolButton>("btnAbrir")->click();
    // Ok puts the chosen folder in the field with a trailing separator, as the chooser's status
    // text has it.
    EXPECT_EQ(C<QLineEdit>("edCaminho")->text(), escolhida + u'/');
    EXPECT_EQ(seams.modals, (std::vector<QString>{QStringLiteral("frmOpenDiretorio"), QStringLiteral("frmOpenDiretorio")}));

    // The chooser opens on the folder of the field.
    seams.onModal = [&](QDialog &dialogo) {
        // Status already carries the trailing separator, so the field's text was handed to the
        // chooser as its starting folder.
        EXPECT_EQ(static_cast<sagres::TfrmOpenDiretorio &>(dialogo).Status(), escolhida + u'/');
        return int(ui::mrCancel);
    };
    C<QToolButton>("btnAbrir")->click();
    EXPECT_EQ(C<QLineEdit>("edCaminho")->text(), escolhida + u'/');
}

// Only a file of the run, put in place, opens: not an empty one, not the one
// that failed, and not the folder's older file of a run that did not end.
TEST_F(JanelaGeracaoTest, DoubleClickOpensAWrittenFileInTheConfiguredEditor)
{
    // Only orders 14, 15 and 16 get this body. 15 skips its file, 16 throws when falha is set, and
    // the rest write one line. The status list's topLevelItem(13) is the row of the written file
    // and topLevelItem(14) the skipped one.
    std::vector<std::string> chamadas;
    bool falha = false;
    Abre(falsos::Registro(chamadas, [&falha](ArquivoSagres &a) {
        if (a.entrada().ordem == 15)
            return a.pula();
        if (a.entrada().ordem == 16 && falha)
            throw sagres::ErroSagres(QStringLiteral("falha de teste"));
        falsos::UmaLinha(a);
    }, {14, 15, 16}));
    Preenche(3);
    Gera();
    QTreeWidget *lista = C<QTreeWidget>("lstStatus");
    QTreeWidgetItem *escrito = lista->topLevelItem(13), *vazio = lista->topLevelItem(14);
    ASSERT_NE(vazio, nullptr);
    // Expected name, traced: unit 201001, then month 03, then year 2016, then Empenhos.txt, inside
    // the output folder.
    const QString arquivo = pastaSaida + QStringLiteral("201001032016Empenhos.txt");
    // Emits the list's signal directly, standing in for a mouse double-click on that row.
    auto clica = [&](QTreeWidgetItem *linha) { emit lista->itemDoubleClicked(linha, 0); };
    seams.messages.clear();

    // With no editor configured, the double-click only shows the information box.
    clica(escrito);
    ASSERT_EQ(seams.messages.size(), 1u) << "no editor configured yet";
    EXPECT_EQ(seams.messages[0].caption, kAtencao);
    EXPECT_EQ(seams.messages[0].icon, ui::Icon::Information);
    EXPECT_EQ(seams.messages[0].text,
              QStringLiteral("Aplicativo para abrir o Arquivo ainda não foi definido.\r\rObs.: Para Defini-lo entre no "
                             "menu \"Utilitários\" e escolha a opção \r\"Caminho do Editor de Textos\"."));

    // A small shell script serves as the editor. Its path goes to key BLOCO_NOTAS of section PCEPB
    // in the configuration file, and seams.started records the start instead of launching it.
    const QString editor = inst.T(QStringLiteral("%T/editor de texto/editor"));
    QDir().mkpath(QFileInfo(editor).path());
    GravaArquivo(editor, "#!/bin/sh\n");
    ini::IniFile(sagres::ArquivoConfiguracaoSagres())
        .writeString(QStringLiteral("PCEPB"), QStringLiteral("BLOCO_NOTAS"), editor);
    // The skipped row starts nothing. The written row starts the editor with the file's path as
    // its only argument.
    clica(vazio);
    clica(escrito);
    ASSERT_EQ(seams.started.size(), 1u);
    EXPECT_EQ(seams.started[0].first, editor);
    EXPECT_EQ(seams.started[0].second, QStringList{arquivo});

    // A run that fails at Liquidacao: Empenhos.txt in the folder is the first run's.
    falha = true;
    Gera();
    ASSERT_EQ(lista->topLevelItemCount(), 16);
    ASSERT_TRUE(QFileInfo(arquivo).isFile());
    seams.messages.clear();
    for (QTreeWidgetItem *linha : {lista->topLevelItem(13), lista->topLevelItem(14), lista->topLevelItem(15)})
        clica(linha);
    EXPECT_EQ(seams.started.size(), 1u);

    // The editor now points to a file that does not exist.
    ini::IniFile(sagres::ArquivoConfiguracaoSagres())
        .writeString(QStringLiteral("PCEPB"), QStringLiteral("BLOCO_NOTAS"), editor + QStringLiteral("2"));
    falha = false;
    Gera();
    clica(lista->topLevelItem(13));
    clica(nullptr);
    // After the clear, only the message the last run leaves is recorded. The missing editor and
    // the null row add none.
    EXPECT_EQ(seams.started.size(), 1u) << "an editor that is not there starts nothing";
    EXPECT_EQ(seams.messages.size(), 1u) << "the last run's box only";
}

// startResult set to false makes the recorded start report failure. The message then names the
// editor's path and the menu where another one is chosen.
TEST_F(JanelaGeracaoTest, AnEditorThatCannotStartIsNamedWithWhereToChooseAnother)
{
    std::vector<std::string> chamadas;
    Abre(falsos::Registro(chamadas, falsos::UmaLinha, {14}));
    Preenche(3);
    Gera();
    QTreeWidget *lista = C<QTreeWidget>("lstStatus");
    const QString editor = inst.T(QStringLiteral("%T/notas.txt"));
    GravaArquivo(editor, "um texto, não um programa\n");
    ini::IniFile(sagres::ArquivoConfiguracaoSagres())
        .writeString(QStringLiteral("PCEPB"), QStringLiteral("BLOCO_NOTAS"), editor);
    seams.messages.clear();
    seams.startResult = false;
    emit lista->itemDoubleClicked(lista->topLevelItem(13), 0);
    ASSERT_EQ(seams.started.size(), 1u);
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].caption, kAtencao);
    EXPECT_EQ(seams.messages[0].icon, ui::Icon::Warning);
    EXPECT_EQ(seams.messages[0].text,
              QStringLiteral("Não foi possível iniciar o editor de texto:\r\"") + editor
                  + QStringLiteral("\"\r\rVerifique se ele é um programa que pode ser executado, ou escolha outro no "
                                   "menu \"Utilitários\", opção\r\"Caminho do Editor de Texto (Bloco de Notas)\"."));
}

TEST_F(JanelaGeracaoTest, HelpButtonOpensTheWindowsTopic)
{
    // The help file must exist in the program folder. The button hands the file and its topic path
    // to the help seam.
    GravaArquivo(foundation::PastaPrograma() + QStringLiteral("VRAX9.chm"), "ajuda");
    Abre();
    C<QToolButton>("spHelp")->click();
    ASSERT_EQ(seams.helps.size(), 1u);
    EXPECT_EQ(seams.helps[0].first, foundation::PastaPrograma() + QStringLiteral("VRAX9.chm"));
    EXPECT_EQ(seams.helps[0].second, QStringLiteral("::/IDH_Topic1820.htm"));
}

// --- closing ---------------------------------------------------------------------------

TEST_F(JanelaGeracaoTest, ClosingSavesThePaneShareAndTheGridLayoutForTheNextWindow)
{
    // LinhaComErro records a failed check, so the log grid gets rows and the pane opens below a
    // share of 100.
    std::vector<std::string> chamadas;
    Abre(falsos::Registro(chamadas, falsos::LinhaComErro, {14}));
    QHeaderView *cabecalho = C<QTableView>("DBGridLog")->horizontalHeader();
    const QStringList titulos = {QStringLiteral("..."), QStringLiteral("SEQ"), QStringLiteral("TIPO"),
                                 QStringLiteral("CHAVE"), QStringLiteral("ERRO"), QStringLiteral("SOLUÇÃO")};
    for (int coluna = 0; coluna < 6; ++coluna)
        EXPECT_EQ(cabecalho->model()->headerData(coluna, Qt::Horizontal).toString(), titulos[coluna]);
    EsperaColunasEmVista(C<QTableView>("DBGridLog"), 5);
    Preenche(3);
    Gera();
    // The user widens the subject and puts the key before it.
    cabecalho->resizeSection(2, 300);
    cabecalho->moveSection(cabecalho->visualIndex(3), cabecalho->visualIndex(2));
    Gera();
    EXPECT_EQ(cabecalho->sectionSize(2), 300) << "a new run keeps the user's columns";
    EXPECT_EQ(cabecalho->visualIndex(3), 2);
    const int aberto = janela->PercentualPainel();
    EXPECT_LT(aberto, 100);

    // Closing writes the pane share to PNLERRO of section RURAD_2014, never of RURAD. The grid
    // layout goes to a file in the program folder named after NomeExecutavel plus _DBGridLog.GRD.
    EXPECT_TRUE(janela->close());
    EXPECT_EQ(Ini("RURAD_2014", "PNLERRO"), QString::number(aberto));
    EXPECT_EQ(Ini("RURAD", "PNLERRO"), QString()) << "the key the pane opens at is never written";
    EXPECT_EQ(sagres::NomeExecutavel(), QStringLiteral("TEST_SAGRES"));
    EXPECT_TRUE(QFileInfo(foundation::PastaPrograma() + QStringLiteral("TEST_SAGRES_DBGridLog.GRD")).isFile());
    janela.reset();

    // The next window keeps the order; the widths follow its own width.
    Abre();
    EXPECT_EQ(C<QTableView>("DBGridLog")->horizontalHeader()->visualIndex(3), 2);
    EsperaColunasEmVista(C<QTableView>("DBGridLog"), 5);
    EXPECT_EQ(janela->PercentualPainel(), 100);
}

// The layout file cannot be written (a folder stands in its place): the user
// is told which file and why, the window closes all the same, and the pane's
// share is still kept.
TEST_F(JanelaGeracaoTest, ALayoutThatCannotBeSavedIsToldAndTheWindowClosesAllTheSame)
{
    // A folder made at the layout file's path makes the write fail.
    const QString arquivo = foundation::PastaPrograma() + QStringLiteral("TEST_SAGRES_DBGridLog.GRD");
    ASSERT_TRUE(QDir().mkpath(arquivo));
    Abre();
    seams.messages.clear();

    EXPECT_TRUE(janela->close());

    ASSERT_EQ(seams.messages.size(), 1u);
    const ui::Message &aviso = seams.messages[0];
    EXPECT_EQ(aviso.caption, QStringLiteral("Erro"));
    EXPECT_EQ(aviso.icon, ui::Icon::Error);
    // The message holds the native path, then a reason, then the closing sentence. The size check
    // proves the reason between them is not empty.
    const QString inicio = QStringLiteral("Não foi possível gravar o arquivo \"") + QDir::toNativeSeparators(arquivo)
                           + QStringLiteral("\": ");
    const QString fim = QStringLiteral(".\rA largura e a ordem das colunas da grade não foram guardadas.");
    EXPECT_TRUE(aviso.text.startsWith(inicio)) << aviso.text.toStdString();
    EXPECT_TRUE(aviso.text.endsWith(fim)) << aviso.text.toStdString();
    EXPECT_GT(aviso.text.size(), inicio.size() + fim.size()) << "the reason is named";
    EXPECT_TRUE(QFileInfo(arquivo).isDir());
    // The pane share is written anyway; with no run it is 100.
    EXPECT_EQ(Ini("RURAD_2014", "PNLERRO"), QStringLiteral("100"));
}

// --- the main window ----------------------------------------------------------------------

TEST_F(JanelaGeracaoTest, SideBarOpensTheWindowAndCannotReplaceItDuringARun)
{
    // Registers the sagres subsystem for this test's scope. It then creates the data module, the
    // image module and the main window, all alive until the test ends.
    const RegistroSubsistema registro(sagres::Registra);
    modulo = std::make_unique<foundation::Tdm>();
    foundation::TDMImg imagens;
    foundation::TFrmPrincipalPB2015 principal;
    principal.show();
    auto *gerar = principal.findChild<QToolButton *>(QStringLiteral("spSAGRES"));
    ASSERT_NE(gerar, nullptr);
    EXPECT_TRUE(gerar->isEnabled());

    gerar->click();
    QMdiSubWindow *filha = principal.JanelaTrabalhoAtiva();
    ASSERT_NE(filha, nullptr);
    EXPECT_TRUE(filha->isMaximized());
    // QPointer lets the test see when the window has been deleted.
    QPointer<sagres::TfrmGeraArquivoTXT> geracao = qobject_cast<sagres::TfrmGeraArquivoTXT *>(filha->widget());
    ASSERT_NE(geracao, nullptr);
    EXPECT_EQ(sagres::frmGeraArquivoTXT, geracao.data());

    // C, Preenche and Gera now act on the window the side bar opened.
    raiz = geracao;
    Preenche(3);
    // The zero-delay click is queued and fires once the run started by Gera processes events. It
    // must neither replace the window nor add a second sub window, and it shows the in-progress
    // message.
    QTimer::singleShot(0, gerar, &QToolButton::click);
    Gera();
    EXPECT_EQ(principal.JanelaTrabalhoAtiva(), filha);
    EXPECT_EQ(principal.AreaTrabalho()->subWindowList().size(), 1);
    EXPECT_FALSE(geracao.isNull());
    ASSERT_FALSE(seams.messages.empty());
    EXPECT_TRUE(seams.messages[0].text.startsWith(QStringLiteral("A geração dos arquivos está em andamento.")));

    // Once the run is over the side bar gives a fresh window.
    gerar->click();
    // Processes the pending deferred deletions, so the old window is really gone and the QPointer
    // turns null before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(geracao.isNull());
    ASSERT_NE(principal.JanelaTrabalhoAtiva(), nullptr);
    EXPECT_NE(principal.JanelaTrabalhoAtiva()->widget(), nullptr);
    EXPECT_EQ(principal.AreaTrabalho()->subWindowList().size(), 1);
}

} // namespace
