/*
 * Tests the main window TFrmPrincipalPB2015 against a test installation and a 2016 year database
 * from InstalacaoTeste, with ui::RecordingSeams capturing messages, modals, started programs and
 * help requests instead of showing or running them. SetUp writes the configuration and creates the
 * database. Each test then seeds rows if it needs them, registers windows with Registro so they
 * are taken back when the test ends, and only then calls Inicia. Components are found by object
 * name and menu items by exact caption. Standalone tests cover how ExecutaPrograma splits a
 * command line, the text of AvisoFerramentaAusente and CorFoco's focus colouring.
 */
#include "InstalacaoTeste.h"
#include "RegistroJanelaTeste.h"

#include "foundation/Tdm.h"
#include "foundation/TDMImg.h"
#include "foundation/Funcoes.h"
#include "foundation/TFrmFundo.h"
#include "foundation/TFrmPrincipalPB2015.h"
#include "foundation/CorFoco.h"
#include "foundation/TFrmPrincipalPB2015Programas.h"
#include "platform/ui/RecordingSeams.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>

using foundation::AvisoFerramentaAusente;
using foundation::CorFoco;
using foundation::CriaJanela;
using foundation::CriaJanelaTrabalho;
using foundation::kGeraArquivos;
using foundation::PedidoJanela;

namespace {

const QString kCliente = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO");

class TFrmPrincipalPB2015Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        inst.EscreveIni();
        banco = inst.CriaBancoAno(QStringLiteral("2016"));
    }

    // Runs a statement on a connection to the test's year database, to seed or change tables
    // before or between main windows.
    void Executa(const QString &sql) { inst.Conexao(banco).execute(sql); }

    // Returns each row of the table as FICHA|COD_TCE|BALCO_TCE, in FICHA order and joined by
    // single spaces; a NULL or empty column shows as nothing between bars, e.g. ficha 3 with both
    // NULL gives "3||".
    QString Colunas(const QString &tabela)
    {
        const fb::Result r = inst.Conexao(banco).query(
            QStringLiteral("SELECT FICHA, COD_TCE, BALCO_TCE FROM ") + tabela + QStringLiteral(" ORDER BY FICHA"));
        QStringList linhas;
        for (const fb::Row &row : r.rows)
            linhas << row[0].toString() + u'|' + row[1].toString() + u'|' + row[2].toString();
        return linhas.join(u' ');
    }

    // The program as start-up leaves it: dm, the image lists, the main window shown.
    void Inicia()
    {
        // Made in this order: data module, image lists, then the main window, which is shown so
        // its start-up work runs.
        modulo = std::make_unique<foundation::Tdm>();
        imagens = std::make_unique<foundation::TDMImg>();
        janela = std::make_unique<foundation::TFrmPrincipalPB2015>();
        janela->show();
    }

    // Looks up a child of the main window by object name; the type defaults to QToolButton for the
    // side bar's buttons, and the result is null if no child of that name and type exists.
    template<class T = QToolButton>
    T *Componente(const char *nome) const
    {
        return janela->findChild<T *>(QLatin1String(nome));
    }

    // Returns the first item in any menu of the menu bar whose text equals caption exactly, or
    // nullptr; callers use the result directly, so the caption must exist.
    QAction *Item(const QString &caption) const
    {
        for (QAction *menu : janela->menuBar()->actions())
            for (QAction *item : menu->menu()->actions())
                if (item->text() == caption)
                    return item;
        return nullptr;
    }

    // Deletes the objects queued for deferred deletion; a closed working window is gone only after
    // this, so the QPointer checks come after it.
    static void Libera() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    InstalacaoTeste inst;
    ui::RecordingSeams seams;
    QString banco;
    std::unique_ptr<foundation::Tdm> modulo;
    std::unique_ptr<foundation::TDMImg> imagens;
    // Declared last, so it is destroyed first: before the image lists and the data module, and
    // while the seams still record.
    std::unique_ptr<foundation::TFrmPrincipalPB2015> janela;
};

TEST_F(TFrmPrincipalPB2015Test, StatusBarShowsClientVersionAndUserAndDmKnowsTheYear)
{
    // USER is set only around Inicia and then restored; panel 3 still shows "contador" afterwards,
    // so the window reads the user while it is being made.
    const QByteArray usuarioAntes = qgetenv("USER");
    qputenv("USER", "contador");
    Inicia();
    qputenv("USER", usuarioAntes);

    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Zirevira zi Dozada do Vovudi vi Virezez"));
    EXPECT_TRUE(janela->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(janela->Painel(0)->text(), QString());
    EXPECT_EQ(janela->Painel(1)->text(), kCliente);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Versão : \\d+\\.\\d+\\.\\d+\\.\\d+$"))
                    .match(janela->Painel(2)->text()).hasMatch())
        << janela->Painel(2)->text().toStdString();
    EXPECT_EQ(janela->Painel(3)->text(), QStringLiteral("Usuário: contador"));
    // Expected widths of the first three status panels, in order.
    const int larguras[] = {108, 360, 110};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(janela->Painel(i)->width(), larguras[i]);
    EXPECT_EQ(modulo->MEXER, QStringLiteral("2016"));
    // The data module read the client row for panel 1 and left its query closed.
    EXPECT_FALSE(modulo->qrCliente.active()) << "the client row is read and closed again";
    EXPECT_EQ(foundation::FormatoDataCurta(), QStringLiteral("dd/MM/yyyy"));
    EXPECT_TRUE(seams.messages.empty());
}

TEST_F(TFrmPrincipalPB2015Test, MenuHasTheEntriesInOrderAndOnlyRegisteredWindowsAreEnabled)
{
    // Only the entity window is registered, so of all menu entries only it and the
    // duplicate-supplier tool should be enabled.
    Registro entidade(QStringLiteral("TFSagreEntidade"), CriaJanela([](const PedidoJanela &) {
                          return std::make_unique<QDialog>();
                      }));
    Inicia();
    const std::vector<std::pair<QString, QStringList>> esperado = {
        {QStringLiteral("   Relacionamento das Tabelas"),
         {QStringLiteral("Relacionamento das Entidades Contábeis (VRAX - SAGRES)"), QStringLiteral("-"),
          QStringLiteral("Relacionamento das Unidades Orçamentárias (VRAX - SAGRES)"), QStringLiteral("-"),
          QStringLiteral("Relacionamento dos Vinculos de Aplicação"),
          QStringLiteral("Relacionamento dos SubElementos de Despesa"), QStringLiteral("-"),
          QStringLiteral("Relacionamento Receita Orçamentária"), QStringLiteral("Relacionamento das Receitas de Dedução"),
          QStringLiteral("-"), QStringLiteral("Relacionamento Receita Extra"), QStringLiteral("Relacionamento Despesa Extra"),
          QStringLiteral("-"), QStringLiteral("Relacionamento Obejetivo do Milênio / Programas do PPA")}},
        {QStringLiteral("   Cadastros"),
         {QStringLiteral("Cadastro de Ordenadores de Despesas (por Entidade)"), QStringLiteral("-"),
          QStringLiteral("Cadastro do Código do Agrupamento da Folha")}},
        {QStringLiteral("   Utilitários"),
         {QStringLiteral("Acerta Informações Gerais para Importação"), QStringLiteral("-"),
          QStringLiteral("Configuração das Contas Correntes"), QStringLiteral("-"),
          QStringLiteral("Acerta Cadastros Duplicador  (Fornecedores)"), QStringLiteral("-"),
          QStringLiteral("Caminho do Editor de Texto (Bloco de Notas)")}},
    };
    std::vector<std::pair<QString, QStringList>> visto;
    QStringList habilitados;
    for (QAction *menu : janela->menuBar()->actions()) {
        QStringList itens;
        for (QAction *item : menu->menu()->actions()) {
            // Separators are recorded as "-" so the expected lists can show where they fall.
            itens << (item->isSeparator() ? QStringLiteral("-") : item->text());
            if (!item->isSeparator() && item->isEnabled())
                habilitados << item->text();
        }
        visto.emplace_back(menu->text(), itens);
    }
    EXPECT_EQ(visto, esperado);
    // The tool needs no window of a later subsystem.
    EXPECT_EQ(habilitados, (QStringList{QStringLiteral("Relacionamento das Entidades Contábeis (VRAX - SAGRES)"),
                                        QStringLiteral("Acerta Cadastros Duplicador  (Fornecedores)")}));
    // With no working window registered in this test, spSAGRES and SpeedButton2 are disabled,
    // while Sair (SpeedButton1) and help stay enabled.
    EXPECT_FALSE(Componente("spSAGRES")->isEnabled());
    EXPECT_FALSE(Componente("SpeedButton2")->isEnabled());
    EXPECT_TRUE(Componente("SpeedButton1")->isEnabled());
    EXPECT_TRUE(Componente("BitHelp")->isEnabled());
}

TEST_F(TFrmPrincipalPB2015Test, MenuOpensItsWindowFreshOverABackdropOrWithoutOne)
{
    std::vector<PedidoJanela> pedidos;
    std::vector<QPointer<QDialog>> criadas;
    // Each request is recorded and gets a fresh dialog named FM9, tracked by a QPointer so its
    // deletion can be checked.
    Registro fm9(QStringLiteral("TFM9"), CriaJanela([&](const PedidoJanela &p) {
                     pedidos.push_back(p);
                     auto d = std::make_unique<QDialog>();
                     d->setObjectName(QStringLiteral("FM9"));
                     criadas.emplace_back(d.get());
                     return d;
                 }));
    Inicia();
    std::vector<bool> comFundo;
    seams.onModal = [&](QDialog &) {
        comFundo.push_back(foundation::FrmFundo != nullptr);
        return int(ui::mrOk);
    };
    // Two entries open the same class TFM9 with different titles and pages; the first opens over a
    // backdrop and the second without one.
    Item(QStringLiteral("Relacionamento Receita Extra"))->trigger();
    Item(QStringLiteral("Relacionamento das Receitas de Dedução"))->trigger();
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].classe, QStringLiteral("TFM9"));
    EXPECT_EQ(pedidos[0].titulo, QStringLiteral("   Relacionamento da Receita Extra"));
    EXPECT_EQ(pedidos[0].pagina, QStringLiteral("tReceita"));
    EXPECT_EQ(pedidos[1].titulo, QStringLiteral("   Relacionamento das Receitas de Deduções"));
    EXPECT_EQ(pedidos[1].pagina, QStringLiteral("tabDeducao"));
    EXPECT_EQ(comFundo, (std::vector<bool>{true, false}));
    EXPECT_EQ(seams.modals, (std::vector<QString>{QStringLiteral("FM9"), QStringLiteral("FM9")}));
    // Checked with no call to Libera, so each dialog must already be deleted when its menu action
    // returns.
    for (const QPointer<QDialog> &d : criadas)
        EXPECT_TRUE(d.isNull()) << "each window is freed after it closes";
}

TEST_F(TFrmPrincipalPB2015Test, CourtCodesMoveOncePerTableAndAFailingTableLeavesTheOtherMoving)
{
    // DESDIS gets one ficha with a code already in COD_TCE; no RECDIS ficha has one (NULL or
    // empty). Start-up moves BALCO_TCE into COD_TCE and empties it only in RECDIS, e.g. ficha 1
    // '1112' becomes COD_TCE 1112, while ficha 3's NULL stays empty.
    Executa(QStringLiteral("INSERT INTO DESDIS (FICHA, COD_TCE, BALCO_TCE) VALUES (1, '3190', 'A1')"));
    Executa(QStringLiteral("INSERT INTO DESDIS (FICHA, COD_TCE, BALCO_TCE) VALUES (2, NULL, 'A2')"));
    Executa(QStringLiteral("INSERT INTO RECDIS (FICHA, COD_TCE, BALCO_TCE) VALUES (1, NULL, '1112')"));
    Executa(QStringLiteral("INSERT INTO RECDIS (FICHA, COD_TCE, BALCO_TCE) VALUES (2, '', '1113')"));
    Executa(QStringLiteral("INSERT INTO RECDIS (FICHA, COD_TCE, BALCO_TCE) VALUES (3, NULL, NULL)"));
    Inicia();
    EXPECT_EQ(Colunas(QStringLiteral("DESDIS")), QStringLiteral("1|3190|A1 2||A2")) << "a coded table is left alone";
    EXPECT_EQ(Colunas(QStringLiteral("RECDIS")), QStringLiteral("1|1112| 2|1113| 3||"));

    // Once moved, never again: the column holds the current edition's data now.
    Executa(QStringLiteral("UPDATE RECDIS SET BALCO_TCE = '218810' WHERE FICHA = 3"));
    // A new main window runs the start-up move again; RECDIS now holds codes, so ficha 3's new
    // BALCO_TCE value stays where it is.
    janela = std::make_unique<foundation::TFrmPrincipalPB2015>();
    janela->show();
    EXPECT_EQ(Colunas(QStringLiteral("RECDIS")), QStringLiteral("1|1112| 2|1113| 3||218810"));
    EXPECT_TRUE(seams.messages.empty());

    // A database without the expense table's columns: explained, and the
    // revenue fichas still move.
    janela.reset();
    // Without COD_TCE in DESDIS that table's move fails; RECDIS's codes are cleared, so it moves
    // again: ficha 1 takes 9, ficha 2's BALCO_TCE is already empty, and ficha 3 takes 218810. A
    // single message names the missing field and the window stays shown.
    Executa(QStringLiteral("ALTER TABLE DESDIS DROP COD_TCE"));
    Executa(QStringLiteral("UPDATE RECDIS SET COD_TCE = NULL, BALCO_TCE = '9' WHERE FICHA = 1"));
    Executa(QStringLiteral("UPDATE RECDIS SET COD_TCE = NULL WHERE FICHA = 2"));
    janela = std::make_unique<foundation::TFrmPrincipalPB2015>();
    janela->show();
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("Campo não encontrado"))) << seams.messages[0].text.toStdString();
    EXPECT_EQ(Colunas(QStringLiteral("RECDIS")), QStringLiteral("1|9| 2|| 3|218810|"));
    EXPECT_TRUE(janela->isVisible());
}

TEST_F(TFrmPrincipalPB2015Test, WorkingWindowsOpenFreshMaximisedOneAtATime)
{
    std::vector<QPointer<QWidget>> criadas;
    // Builds a factory that makes a new QWidget with the given object name on each call and
    // records it.
    const auto fabrica = [&criadas](const char *nome) {
        return CriaJanelaTrabalho([&criadas, nome] {
            auto *w = new QWidget;
            w->setObjectName(QLatin1String(nome));
            criadas.emplace_back(w);
            return w;
        });
    };
    Registro exportacao(kGeraArquivos, fabrica("exportacao"));
    Registro anexos(foundation::kAnexos, fabrica("anexos"));
    Inicia();
    EXPECT_FALSE(Componente<QLabel>("lblResolucao")->isVisible());

    // SpeedButton2 opens the annexes window and shows lblResolucao; each spSAGRES click then opens
    // a fresh export window that replaces the one open before, so of three widgets only the last
    // survives, as the single maximised subwindow.
    Componente("SpeedButton2")->click();
    EXPECT_TRUE(Componente<QLabel>("lblResolucao")->isVisible());
    Componente("spSAGRES")->click();
    Libera();
    Componente("spSAGRES")->click();
    Libera();
    ASSERT_EQ(criadas.size(), 3u);
    EXPECT_TRUE(criadas[0].isNull()) << "the annexes were closed";
    EXPECT_TRUE(criadas[1].isNull()) << "the first export window was closed";
    ASSERT_FALSE(criadas[2].isNull());
    ASSERT_EQ(janela->AreaTrabalho()->subWindowList().size(), 1);
    EXPECT_EQ(janela->JanelaTrabalhoAtiva()->widget(), criadas[2].data());
    EXPECT_TRUE(janela->JanelaTrabalhoAtiva()->isMaximized());
}

TEST_F(TFrmPrincipalPB2015Test, SairClosesTheWorkingWindowFirstThenTheProgram)
{
    QPointer<QWidget> filha;
    // The factory records the widget in a QPointer and returns it, so its deletion can be seen
    // after Libera.
    Registro exportacao(kGeraArquivos, CriaJanelaTrabalho([&filha] { return filha = new QWidget; }));
    Inicia();
    Componente("spSAGRES")->click();
    ASSERT_FALSE(filha.isNull());

    // The first Sair click only closes the open working window; the second, with none open, closes
    // the main window.
    Componente("SpeedButton1")->click();
    Libera();
    EXPECT_TRUE(filha.isNull());
    EXPECT_TRUE(janela->isVisible());

    Componente("SpeedButton1")->click();
    EXPECT_FALSE(janela->isVisible());
}

TEST_F(TFrmPrincipalPB2015Test, EscInAWorkingWindowNeverEndsTheProgramOnlyOnTheFrame)
{
    QPointer<QLineEdit> campo;
    Registro exportacao(kGeraArquivos, CriaJanelaTrabalho([&campo] {
                            auto *w = new QWidget;
                            campo = new QLineEdit(w);
                            return w;
                        }));
    Inicia();
    Componente("spSAGRES")->click();
    campo->setFocus();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Esc in the working window's edit must not hide the frame; only once no working window is
    // open does Esc sent to the frame hide it.
    QCoreApplication::sendEvent(campo, &esc);   // the edit leaves it; it travels up to the frame
    ASSERT_TRUE(janela->isVisible());

    janela->JanelaTrabalhoAtiva()->close();
    Libera();
    QKeyEvent escNaMoldura(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(janela.get(), &escNaMoldura);
    EXPECT_FALSE(janela->isVisible());
}

TEST_F(TFrmPrincipalPB2015Test, AWorkingWindowThatEditsLocksTheMenuAndAModalWindowDoesNot)
{
    QPointer<QWidget> filha;
    Registro exportacao(kGeraArquivos, CriaJanelaTrabalho([&filha] { return filha = new QWidget; }));
    Registro tipoFolha(QStringLiteral("TFrmTipoFolha"),
                       CriaJanela([](const PedidoJanela &) { return std::make_unique<QDialog>(); }));
    Inicia();
    QAction *registrado = Item(QStringLiteral("Cadastro do Código do Agrupamento da Folha"));
    QAction *semJanela = Item(QStringLiteral("Relacionamento Receita Extra"));
    Componente("spSAGRES")->click();

    // LiberaCampos on the working window locks registered menu entries and the spSAGRES, Sair and
    // help buttons; BloqueiaCampos restores them, while unregistered entries and SpeedButton2 stay
    // disabled.
    foundation::LiberaCampos(*filha);
    EXPECT_FALSE(registrado->isEnabled());
    for (const char *botao : {"spSAGRES", "SpeedButton1", "BitHelp"})
        EXPECT_FALSE(Componente(botao)->isEnabled()) << botao;

    foundation::BloqueiaCampos(*filha);
    EXPECT_TRUE(registrado->isEnabled());
    EXPECT_FALSE(semJanela->isEnabled()) << "a window nobody registered stays unavailable";
    for (const char *botao : {"spSAGRES", "SpeedButton1", "BitHelp"})
        EXPECT_TRUE(Componente(botao)->isEnabled()) << botao;
    EXPECT_FALSE(Componente("SpeedButton2")->isEnabled());

    QDialog modal;
    // The same call on a modal dialog leaves the menu as it was.
    foundation::LiberaCampos(modal);
    EXPECT_TRUE(registrado->isEnabled());
}

TEST_F(TFrmPrincipalPB2015Test, DuplicateSupplierToolStartsWhenPresentOtherwiseSaysWhereToGetIt)
{
    Inicia();
    QAction *ferramenta = Item(QStringLiteral("Acerta Cadastros Duplicador  (Fornecedores)"));
    // With no tool file present, an information message names the file and the download address,
    // and nothing starts.
    ferramenta->trigger();
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(seams.messages[0].icon, ui::Icon::Information);
    EXPECT_EQ(seams.messages[0].text,
              AvisoFerramentaAusente(QStringLiteral("Quorvel.exe"), foundation::kEnderecoQuorvel));
    EXPECT_TRUE(seams.started.empty());

    // The exact name only: another spelling is another file here.
    const QString programa = inst.T(QStringLiteral("%T/programa/Quorvel.exe"));
    // A file differing only in letter case is another file and does not count; once the exact name
    // exists the tool starts with no arguments and no message.
    QFile(inst.T(QStringLiteral("%T/programa/quorvel.exe"))).open(QIODevice::WriteOnly);
    ferramenta->trigger();
    EXPECT_EQ(seams.messages.size(), 2u);
    QFile(programa).open(QIODevice::WriteOnly);
    ferramenta->trigger();
    EXPECT_EQ(seams.messages.size(), 2u);
    ASSERT_EQ(seams.started.size(), 1u);
    EXPECT_EQ(seams.started[0], std::make_pair(programa, QStringList()));

    // The system refuses to start it: the user hears of it.
    seams.startResult = false;
    ferramenta->trigger();
    EXPECT_EQ(seams.started.size(), 2u);
    ASSERT_EQ(seams.messages.size(), 3u);
    EXPECT_EQ(seams.messages[2].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(seams.messages[2].icon, ui::Icon::Information);
    EXPECT_EQ(seams.messages[2].text, QStringLiteral("Houve Algum Problema Com o \"Acerta Cadastros Duplicados\" !\r\r"
                                                     "               Favor Verificar !!!               "));
}

TEST(AvisoFerramentaAusente, NamesTheDownloadAddressOnlyWhenOneIsKnown)
{
    const QString falta = QStringLiteral(
        "O arquivo Necessário para Execução do Programa não foi Localizado\" !\r\rArquivo: \"Quorvel.exe\"");
    // An empty address gives only the missing-file text; a known one appends a carriage return and
    // a line naming it.
    const std::pair<QString, QString> casos[] = {
        {QString(), falta},
        {QStringLiteral("https://exemplo.org/q"),
         falta + QStringLiteral("\rFaça um Donwload do Arquivo em: \"https://exemplo.org/q\"!")},
    };
    for (const auto &[endereco, texto] : casos)
        EXPECT_EQ(AvisoFerramentaAusente(QStringLiteral("Quorvel.exe"), endereco), texto) << endereco.toStdString();
}

TEST_F(TFrmPrincipalPB2015Test, HelpButtonOpensTheMainTopic)
{
    // The help file is created so that the help button has a file to open with its topic.
    QFile(inst.T(QStringLiteral("%T/programa/VRAX9.chm"))).open(QIODevice::WriteOnly);
    Inicia();
    Componente("BitHelp")->click();
    ASSERT_EQ(seams.helps.size(), 1u);
    EXPECT_EQ(seams.helps[0].second, QStringLiteral("::/IDH_Topic190.htm"));
}

// ------------------------------------------------------------- ExecutaPrograma

TEST(ExecutaPrograma, SplitsTheCommandLineAtTheProgramFile)
{
    QTemporaryDir dir;
    // The folder name holds spaces, so the expected split keeps the whole file path as the
    // program: bare, followed by a quoted argument, or quoted itself; a line naming no existing
    // file, like "gedit /tmp/a.txt", splits at spaces.
    const QString pasta = dir.path() + QStringLiteral("/Bloco de Notas/");
    QDir().mkpath(pasta);
    const QString editor = pasta + QStringLiteral("editor");
    QFile(editor).open(QIODevice::WriteOnly);
    struct Caso
    {
        QString linha;
        QString programa;
        QStringList argumentos;
    };
    const Caso casos[] = {
        {editor, editor, {}},
        {editor + QStringLiteral(" \"/tmp/SAGRES/ARQ 01.TXT\""), editor, {QStringLiteral("/tmp/SAGRES/ARQ 01.TXT")}},
        {u'"' + editor + QStringLiteral("\" -a b"), editor, {QStringLiteral("-a"), QStringLiteral("b")}},
        {QStringLiteral("gedit /tmp/a.txt"), QStringLiteral("gedit"), {QStringLiteral("/tmp/a.txt")}},
    };
    ui::RecordingSeams seams;
    for (const Caso &c : casos)
        EXPECT_TRUE(foundation::ExecutaPrograma(c.linha)) << c.linha.toStdString();
    ASSERT_EQ(seams.started.size(), std::size(casos));
    for (std::size_t i = 0; i < std::size(casos); ++i)
        EXPECT_EQ(seams.started[i], std::make_pair(casos[i].programa, casos[i].argumentos)) << i;
    // A blank line starts nothing and gives false.
    EXPECT_FALSE(foundation::ExecutaPrograma(QStringLiteral("   ")));
    EXPECT_EQ(seams.started.size(), std::size(casos));
}

TEST(ExecutaPrograma, AWindowsProgramIsRefusedSilently)
{
    QTemporaryDir dir;
    const QString programa = dir.filePath(QStringLiteral("Quorvel.exe"));
    QFile arquivo(programa);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("MZ\x90");   // a Windows program's first bytes; not executable here
    arquivo.close();
    EXPECT_FALSE(foundation::ExecutaPrograma(programa));
}

// What users pick by mistake as their editor: the system refuses each, and
// the caller hears of it.
TEST(ExecutaPrograma, AFileTheSystemCannotRunIsNotStarted)
{
    QTemporaryDir dir;
    struct Caso { const char *nome, *conteudo; QFileDevice::Permissions permissoes; };
    // Each file gets owner read and write but no execute permission, so the system refuses to
    // start it, script with a shebang included.
    const Caso casos[] = {
        {"texto.txt", "um texto\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner},
        {"script.sh", "#!/bin/sh\nexit 0\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner},
    };
    for (const Caso &c : casos) {
        const QString programa = dir.filePath(QLatin1String(c.nome));
        QFile arquivo(programa);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(c.conteudo);
        arquivo.close();
        arquivo.setPermissions(c.permissoes);
        EXPECT_FALSE(ui::seams().startProgram(programa, {dir.filePath(QStringLiteral("a.txt"))})) << c.nome;
    }
}

} // namespace

// ------------------------------------------------------------------- CorFoco

TEST(CorFoco, TheFocusedInputTurnsMoneyGreenAndGetsItsColourBack)
{
    // Focus moves between line edits: the focused one takes kCor and the one left gets the
    // palette's base colour back; fixo, tagged 99, never changes, and a date edit is coloured
    // through its inner line edit.
    CorFoco corFoco;
    QWidget form;
    auto *a = new QLineEdit(&form);
    auto *b = new QLineEdit(&form);
    auto *fixo = new QLineEdit(&form);
    fixo->setProperty("tag", 99);
    auto *data = new QDateEdit(&form);
    form.show();
    QApplication::setActiveWindow(&form);
    const QColor branco = QApplication::palette().color(QPalette::Base);
    const auto cor = [](QWidget *w) { return w->palette().color(QPalette::Base); };

    a->setFocus();
    EXPECT_EQ(cor(a), CorFoco::kCor);
    b->setFocus();
    EXPECT_EQ(cor(a), branco);
    EXPECT_EQ(cor(b), CorFoco::kCor);
    fixo->setFocus();
    EXPECT_EQ(cor(b), branco);
    EXPECT_EQ(cor(fixo), branco);
    data->setFocus();   // the focus is in the line edit inside it
    EXPECT_EQ(cor(data), CorFoco::kCor);

    // Locked while it had the focus: it keeps the locked colour.
    b->setFocus();
    EXPECT_EQ(cor(data), branco);
    // After locking every field and re-enabling only a, b keeps the locked colour and a focused a
    // still turns kCor.
    foundation::BloqueiaCampos(form);
    a->setEnabled(true);
    a->setFocus();
    EXPECT_EQ(cor(b), foundation::kCorBloqueado);
    EXPECT_EQ(cor(a), CorFoco::kCor);
}

// What the user sees of the frame: the program's own icon on its windows (a
// working window's title bar included), and the side bar's buttons, each as
// wide as the bar, with their pictures one above the other.
TEST_F(TFrmPrincipalPB2015Test, WindowsCarryTheProgramsIconAndTheSideBarButtonsLineUp)
{
    Registro exportacao(kGeraArquivos, CriaJanelaTrabalho([] { return new QWidget; }));
    Inicia();
    janela->resize(1024, 768);
    QApplication::processEvents();

    const QIcon icone = QApplication::windowIcon();
    ASSERT_FALSE(icone.isNull());
    // The application icon matches IconePrograma at 32 px, and the open working window's icon
    // matches it at 16 px.
    EXPECT_EQ(icone.pixmap(32, 32).toImage(), foundation::IconePrograma().pixmap(32, 32).toImage());
    Componente("spSAGRES")->click();
    ASSERT_NE(janela->JanelaTrabalhoAtiva(), nullptr);
    EXPECT_EQ(janela->JanelaTrabalhoAtiva()->windowIcon().pixmap(16, 16).toImage(),
              foundation::IconePrograma().pixmap(16, 16).toImage());

    QWidget *barra = Componente<QWidget>("pnlLateral");
    // The horizontal centre of a button in the side bar's coordinates; each checked button must
    // sit within 1 px of the bar's middle and share spSAGRES's icon size.
    const auto centro = [barra](QWidget *botao) { return botao->mapTo(barra, botao->rect().center()).x(); };
    for (const char *nome : {"spSAGRES", "BitHelp"}) {
        QToolButton *botao = Componente(nome);
        EXPECT_EQ(botao->iconSize(), Componente("spSAGRES")->iconSize()) << nome;
        EXPECT_LE(std::abs(centro(botao) - barra->width() / 2), 1) << nome;
    }
}
