/*
 * Tests the relations menu of the main window. The fixture seeds one unit, one expense ficha, one
 * vinculo and one program, registers the relations subsystem and shows the main window. Each test
 * finds menu actions by caption with Item and triggers them. The modal dialog each action opens
 * goes to the seams.onModal hook, which records what the test needs and returns mrCancel, so every
 * window closes unsaved before the next case. The first test checks each window's class, title,
 * grid rows, close button and backdrop; the second sends Return to every visible grid and expects
 * no button to be clicked.
 */
#include "RelacaoTeste.h"
#include "../foundation/RegistroJanelaTeste.h"
#include "ClasseJanela.h"

#include "relations/Relacoes.h"

#include "foundation/TDMImg.h"
#include "foundation/TFrmFundo.h"
#include "foundation/TFrmPrincipalPB2015.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>

namespace {

class MenuRelacoes : public RelacaoTeste
{
protected:
    void SetUp() override
    {
        // The base setup runs before the inserts so they land in the database it prepares.
        RelacaoTeste::SetUp();
        Sql("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP, CODTCE) "
            "VALUES ('1', '002', '01', '02001', 'SECRETARIA DE FINANÇAS', '201', '2 Prefeitura Municip')");
        Sql("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (1, 1, '02001', 'N')");
        Sql("INSERT INTO VINCODIGO VALUES ('1', '001', 'Recursos Próprios', '10')");
        Sql("INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJ_MILENIO) VALUES ('0001', 'Gestão', 9)");
        // Registering before the main window is built is what leaves its menu entries enabled,
        // which the first test asserts.
        registro = std::make_unique<RegistroSubsistema>(relations::Registra);
        IniciaModulo();
        imagens = std::make_unique<foundation::TDMImg>();
        principal = std::make_unique<foundation::TFrmPrincipalPB2015>();
        principal->show();
    }

    void TearDown() override
    {
        // Released in reverse order of creation: the window goes before the images and before the
        // base teardown.
        principal.reset();
        imagens.reset();
        RelacaoTeste::TearDown();
    }

    // Searches only one level deep: the actions of each menu-bar menu, compared by exact text,
    // returning the first match or nullptr.
    QAction *Item(const QString &caption) const
    {
        for (QAction *menu : principal->menuBar()->actions())
            for (QAction *item : menu->menu()->actions())
                if (item->text() == caption)
                    return item;
        return nullptr;
    }

    std::unique_ptr<RegistroSubsistema> registro;
    std::unique_ptr<foundation::TDMImg> imagens;
    std::unique_ptr<foundation::TFrmPrincipalPB2015> principal;
};

TEST_F(MenuRelacoes, EachEntryOpensItsWindowLoadedOverABackdrop)
{
    // linhas is the row count expected in the DBGrid1 grid; caixaFechar is whether the window
    // offers a close button.
    struct Caso { const char *item; const char *classe; const char *titulo; int linhas; bool caixaFechar; };
    const Caso casos[] = {
        {"Relacionamento das Entidades Contábeis (VRAX - SAGRES)", "TFSagreEntidade",
         "Relacionamento das Entidades Contábeis (VRAX - SAGRES)", 2, true},
        {"Relacionamento das Unidades Orçamentárias (VRAX - SAGRES)", "TFSagresUnidade",
         "Relacionamento das Unidades Orçamentárias (VRAX - SAGRES)", 1, true},
        {"Relacionamento dos Vinculos de Aplicação", "TFrmRelacionarFonte",
         "Relacionamento dos Vinculos de Aplicação com a Tabelas do SAGRES", 1, false},
        {"Relacionamento Obejetivo do Milênio / Programas do PPA", "TFrmRelacionarPrograma",
         "Informe o Objetivo do Milênio", 1, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.classe);
        QAction *item = Item(QString::fromUtf8(c.item));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled());
        QString classe, titulo;
        int linhas = -1;
        bool comFundo = false, caixaFechar = false;
        // Runs in place of the modal loop, so FrmFundo is read while the dialog is open; a
        // non-null value means a backdrop exists behind it.
        seams.onModal = [&](QDialog &janela) {
            classe = ClasseJanela(janela);
            comFundo = foundation::FrmFundo != nullptr;
            janela.show();
            // Lets the events queued by show() be handled before the title, flags and grid are
            // read.
            QApplication::processEvents();
            titulo = janela.windowTitle();
            caixaFechar = janela.windowFlags().testFlag(Qt::WindowCloseButtonHint);
            // Every window listed in casos is expected to have a QTableView named DBGrid1.
            linhas = janela.findChild<QTableView *>(QStringLiteral("DBGrid1"))->model()->rowCount();
            Fotografa(janela, classe);
            return int(ui::mrCancel);
        };
        // trigger() runs the slot synchronously, so the captured values are filled by the time it
        // returns.
        item->trigger();
        EXPECT_EQ(classe, QLatin1String(c.classe));
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(linhas, c.linhas);
        EXPECT_EQ(caixaFechar, c.caixaFechar);
        EXPECT_TRUE(comFundo);
    }
    // No message box may appear across all four openings; on failure the texts are printed joined
    // by '|'.
    EXPECT_TRUE(seams.messages.empty()) << Textos().join(u'|').toStdString();
}

// Enter on a list is no command: it neither inserts, nor deletes, nor
// classifies, whatever button the window happens to show first.
TEST_F(MenuRelacoes, EnterOnAListClicksNoButton)
{
    const char *const itens[] = {
        "Relacionamento das Entidades Contábeis (VRAX - SAGRES)",
        "Relacionamento das Unidades Orçamentárias (VRAX - SAGRES)",
        "Relacionamento dos Vinculos de Aplicação",
        "Relacionamento dos SubElementos de Despesa",
        "Relacionamento Receita Orçamentária",
        "Relacionamento das Receitas de Dedução",
        "Relacionamento Receita Extra",
        "Relacionamento Despesa Extra",
        "Relacionamento Obejetivo do Milênio / Programas do PPA",
        "Cadastro de Ordenadores de Despesas (por Entidade)",
        "Cadastro do Código do Agrupamento da Folha",
        "Configuração das Contas Correntes",
    };
    for (const char *caption : itens) {
        SCOPED_TRACE(caption);
        QAction *item = Item(QString::fromUtf8(caption));
        ASSERT_NE(item, nullptr);
        QStringList clicados;
        int listas = 0;
        seams.onModal = [&](QDialog &janela) {
            janela.show();
            QApplication::processEvents();
            // Buttons are hooked only after show(), and each click is recorded by objectName, so
            // any button that Enter activates shows up in clicados.
            for (QPushButton *botao : janela.findChildren<QPushButton *>())
                QObject::connect(botao, &QPushButton::clicked, &janela,
                                 [&clicados, botao] { clicados << botao->objectName(); });
            for (QTableView *grade : janela.findChildren<QTableView *>()) {
                // Grids hidden inside the window, such as those on other tabs, are skipped; listas
                // counts the rest so a window with no visible list fails.
                if (!grade->isVisibleTo(&janela))
                    continue;
                ++listas;
                // Focus goes to the grid first so it is the focus widget, as it would be for a
                // real key press; sendEvent then delivers Enter to it directly.
                grade->setFocus();
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(grade, &enter);
            }
            return int(ui::mrCancel);
        };
        item->trigger();
        EXPECT_GT(listas, 0);
        EXPECT_TRUE(clicados.isEmpty()) << clicados.join(u' ').toStdString();
    }
}

} // namespace
