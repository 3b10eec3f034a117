// The editor-path window: the program saved and shown again, browsing for
// it, a settings file that cannot take it, and the menu entry that opens it.

#include "TfrmGeraArquivoTXTTeste.h"
#include "../foundation/RegistroJanelaTeste.h"

#include "sagres/TfrmCaminhoNotas.h"

#include "foundation/TDMImg.h"
#include "foundation/TFrmPrincipalPB2015.h"
#include "foundation/TFrmPrincipalPB2015Menu.h"

#include <QFileDialog>
#include <QMenuBar>

using sagres::TfrmCaminhoNotas;

namespace {

// The text of the message shown after a save; the tests tell success from failure by comparing
// against it.
const QString kSucesso = QStringLiteral("Parâmetro Salvo Com Sucesso!");

// Each TfrmCaminhoNotas reads the saved path when it is built, which is why the tests rebuild
// janelaNotas to see a change.
class CaminhoNotasTest : public JanelaGeracaoTest
{
protected:
    void SetUp() override
    {
        JanelaGeracaoTest::SetUp();
        janelaNotas = std::make_unique<TfrmCaminhoNotas>();
    }

    template<class T = QWidget>
    T *N(const char *nome) const
    {
        // Looks up the child by object name. A missing child is recorded as a failure that names
        // it, and null is returned.
        T *componente = janelaNotas->findChild<T *>(QLatin1String(nome));
        EXPECT_NE(componente, nullptr) << nome;
        return componente;
    }

    QString Caminho() const { return N<QLineEdit>("edCaminho")->text(); }

    std::unique_ptr<TfrmCaminhoNotas> janelaNotas;
};

TEST_F(CaminhoNotasTest, TheSavedProgramIsShownTheNextTime)
{
    EXPECT_EQ(janelaNotas->windowTitle(),
              QStringLiteral("Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos"));
    EXPECT_EQ(Caminho(), QString());
    // Kept as typed: the export window checks the program when it uses it.
    const QString editor = QStringLiteral("/opt/editor de texto/ainda não instalado");
    // A path to a program that does not exist is saved as typed.
    N<QLineEdit>("edCaminho")->setText(editor);
    N<QPushButton>("btnOK")->click();
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text, kSucesso);
    // Saved in section PCEPB under the key BLOCO_NOTAS.
    EXPECT_EQ(Ini("PCEPB", "BLOCO_NOTAS"), editor);
    EXPECT_EQ(janelaNotas->result(), 0) << "the window stays open";

    // A new window shows what was saved.
    janelaNotas = std::make_unique<TfrmCaminhoNotas>();
    EXPECT_EQ(Caminho(), editor);
}

TEST_F(CaminhoNotasTest, BrowsingFillsThePathWhenConfirmed)
{
    const QString editor = inst.T(QStringLiteral("%T/programas/editor"));
    QDir().mkpath(QFileInfo(editor).path());
    GravaArquivo(editor, "#!/bin/sh\n");
    N<QLineEdit>("edCaminho")->setText(QStringLiteral("anterior"));
    // Captured by reference, so changing it between the two clicks changes the dialog's reply.
    int resposta = ui::mrCancel;
    seams.onModal = [&](QDialog &dialogo) {
        auto *arquivos = qobject_cast<QFileDialog *>(&dialogo);
        EXPECT_NE(arquivos, nullptr);
        if (!arquivos)
            return int(ui::mrCancel);
        // The only filter matches every file.
        EXPECT_EQ(arquivos->nameFilters(), QStringList{QStringLiteral("Aplicativos (*)")}) << "every file is listed";
        arquivos->selectFile(editor);
        return resposta;
    };
    N<QToolButton>("btnAbrir")->click();
    // Cancelling the file dialog keeps the earlier text.
    EXPECT_EQ(Caminho(), QStringLiteral("anterior"));
    resposta = ui::mrOk;
    N<QToolButton>("btnAbrir")->click();
    EXPECT_EQ(Caminho(), editor);
    // Both clicks open the same file dialog, named RzSaveDialog1.
    EXPECT_EQ(seams.modals, (std::vector<QString>{QStringLiteral("RzSaveDialog1"), QStringLiteral("RzSaveDialog1")}));
    EXPECT_EQ(Ini("PCEPB", "BLOCO_NOTAS"), QString()) << "browsing saves nothing";
}

TEST_F(CaminhoNotasTest, ASettingsFileThatCannotTakeThePathShowsTheErrorAndNoSuccess)
{
    // Writes an earlier value first, so the test can see that a failed save leaves it in place.
    ini::IniFile(sagres::ArquivoConfiguracaoSagres())
        .writeString(QStringLiteral("PCEPB"), QStringLiteral("BLOCO_NOTAS"), QStringLiteral("/usr/bin/antigo"));
    // Two ways to fail: a path with characters the settings file's encoding lacks, and a folder
    // where the settings file should be.
    const struct { const char *caso; const char *caminho; bool arquivoEhPasta; } casos[] = {
        {"a character the file's encoding lacks", "/opt/编辑器", false},
        {"a folder where the file should be", "/usr/bin/novo", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Replacing the settings file with a folder of the same name makes the save fail.
        if (c.arquivoEhPasta) {
            QFile::remove(sagres::ArquivoConfiguracaoSagres());
            QDir().mkpath(sagres::ArquivoConfiguracaoSagres());
        }
        janelaNotas = std::make_unique<TfrmCaminhoNotas>();
        seams.messages.clear();
        N<QLineEdit>("edCaminho")->setText(QString::fromUtf8(c.caminho));
        N<QPushButton>("btnOK")->click();
        // Exactly one message is shown; it is an error and never the success text.
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_NE(seams.messages[0].text, kSucesso);
        EXPECT_EQ(seams.messages[0].icon, ui::Icon::Error);
        // Only the encoding case checks the old value, because the folder case removed the file
        // that held it.
        if (!c.arquivoEhPasta) {
            EXPECT_EQ(Ini("PCEPB", "BLOCO_NOTAS"), QStringLiteral("/usr/bin/antigo"));
        }
    }
}

TEST_F(CaminhoNotasTest, TheMenuEntryOpensTheWindow)
{
    ini::IniFile(sagres::ArquivoConfiguracaoSagres())
        .writeString(QStringLiteral("PCEPB"), QStringLiteral("BLOCO_NOTAS"), QStringLiteral("/usr/bin/editor"));
    // Registering the subsystem adds its entries to the main window's menus; the data module and
    // the image module are created before the main window.
    const RegistroSubsistema registro(sagres::Registra);
    modulo = std::make_unique<foundation::Tdm>();
    foundation::TDMImg imagens;
    foundation::TFrmPrincipalPB2015 principal;
    principal.show();
    QAction *entrada = nullptr;
    // Searches every menu of the menu bar for the entry by its text; the last match is kept.
    for (QAction *menu : principal.menuBar()->actions())
        for (QAction *item : menu->menu()->actions())
            if (item->text() == QStringLiteral("Caminho do Editor de Texto (Bloco de Notas)"))
                entrada = item;
    ASSERT_NE(entrada, nullptr);
    EXPECT_TRUE(entrada->isEnabled());
    QString mostrado;
    // The window opened from the menu already shows the saved path in edCaminho.
    seams.onModal = [&](QDialog &dialogo) {
        mostrado = dialogo.findChild<QLineEdit *>(QStringLiteral("edCaminho"))->text();
        return int(ui::mrCancel);
    };
    entrada->trigger();
    // Exactly one modal dialog, frmCaminhoNotas, was shown.
    EXPECT_EQ(seams.modals, std::vector<QString>{QStringLiteral("frmCaminhoNotas")});
    EXPECT_EQ(mostrado, QStringLiteral("/usr/bin/editor"));
}

} // namespace
