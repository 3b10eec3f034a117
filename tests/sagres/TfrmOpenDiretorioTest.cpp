// The folder chooser: its folder logic on a scratch folder, then the dialog
// driven through its buttons with the name box and the messages recorded.

#include "sagres/TfrmOpenDiretorio.h"

#include "platform/ui/RecordingSeams.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace sagres;

namespace {

// Shown when confirming, creating or removing without an existing current folder.
const QString kPastaInvalida = QStringLiteral("Diretório Selecionado Não Existe ou Caminho Inválido!");

class PastasTest : public ::testing::Test
{
protected:
    // Each test gets a fresh temporary folder holding an empty folder, a folder with one file, and
    // a plain file named arquivo that sits where a folder is expected. The files are created by
    // opening them for writing; each QFile closes when it goes out of scope.
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        base = tmp.path() + u'/';
        QDir().mkpath(base + QStringLiteral("vazia"));
        QDir().mkpath(base + QStringLiteral("cheia"));
        QFile arquivo(base + QStringLiteral("cheia/arquivo.txt"));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        QFile comum(base + QStringLiteral("arquivo"));
        ASSERT_TRUE(comum.open(QIODevice::WriteOnly));
    }

    // Resolves the path against base and is true only for a directory, never for a plain file.
    bool existe(const QString &relativo) const { return QFileInfo(base + relativo).isDir(); }

    QTemporaryDir tmp;
    QString base;   // ends with a separator, as a status text
};

// textoStatus adds a separator only when the path does not already end in one. A backslash counts
// as a separator, so drive roots keep theirs, and an empty path stays empty.
TEST(Pastas, TheStatusTextEndsWithOneSeparator)
{
    const struct { const char *caminho, *status; } casos[] = {
        {"/", "/"},                 // the root is a folder like any other
        {"/home", "/home/"},
        {"/home/", "/home/"},
        {"/pasta com espaço/sub", "/pasta com espaço/sub/"},
        {"C:/", "C:/"},
        {"C:\\", "C:\\"},
        {"", ""},                   // a node without a path
    };
    for (const auto &c : casos)
        EXPECT_EQ(textoStatus(QString::fromUtf8(c.caminho)), QString::fromUtf8(c.status)) << c.caminho;
}

// pastaValida is true only for an existing directory. A file with a trailing slash and an empty
// status are both false.
TEST_F(PastasTest, OnlyAnExistingFolderIsValid)
{
    const struct { QString status; bool valida; } casos[] = {
        {QStringLiteral("/"), true},
        {base, true},
        {base + QStringLiteral("vazia/"), true},
        {base + QStringLiteral("nenhuma/"), false},
        {base + QStringLiteral("arquivo/"), false},
        {QString(), false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(pastaValida(c.status), c.valida) << c.status.toStdString();
}

// The cases run in order and build on one another: the second Nova Pasta finds the one the first
// created. A plain file in the way gives Falhou, and a status that is not an existing folder gives
// Invalida.
TEST_F(PastasTest, CreatingAFolder)
{
    const struct { QString status; const char *nome; CriacaoPasta resultado; const char *criada; } casos[] = {
        {base, "Nova Pasta", CriacaoPasta::Criada, "Nova Pasta"},
        {base, "Nova Pasta", CriacaoPasta::Existe, "Nova Pasta"},
        {base, "vazia", CriacaoPasta::Existe, "vazia"},
        {base, "a/b/c", CriacaoPasta::Criada, "a/b/c"},          // nested folders in one go
        {base + QStringLiteral("vazia/"), "dentro", CriacaoPasta::Criada, "vazia/dentro"},
        {base, "arquivo", CriacaoPasta::Falhou, nullptr},         // a file of that name is there
        {base, "arquivo/sub", CriacaoPasta::Falhou, nullptr},
        {QString(), "Nova Pasta", CriacaoPasta::Invalida, nullptr}, // no folder to create it in
        {base + QStringLiteral("nenhuma/"), "x", CriacaoPasta::Invalida, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.status.toStdString() + " + " + c.nome);
        EXPECT_EQ(criaPasta(c.status, QString::fromUtf8(c.nome)), c.resultado);
        // Checked only for cases that must leave a folder behind.
        if (c.criada) {
            EXPECT_TRUE(existe(QString::fromUtf8(c.criada)));
        }
    }
    // Nothing is created under a missing folder, and an empty status does not fall back to the
    // root.
    EXPECT_FALSE(existe(QStringLiteral("nenhuma")));
    EXPECT_FALSE(QDir(QStringLiteral("/Nova Pasta")).exists());
}

// Order matters here too: the second case tries the folder the first one removed, so it gets
// Invalida. A folder with a file gives Falhou and stays, file included.
TEST_F(PastasTest, RemovingAFolder)
{
    const struct { QString status; RemocaoPasta resultado; bool fica; } casos[] = {
        {base + QStringLiteral("vazia/"), RemocaoPasta::Removida, false},
        {base + QStringLiteral("vazia/"), RemocaoPasta::Invalida, false},
        {base + QStringLiteral("cheia/"), RemocaoPasta::Falhou, true},
        {base + QStringLiteral("arquivo/"), RemocaoPasta::Invalida, false},
        {QString(), RemocaoPasta::Invalida, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.status.toStdString());
        EXPECT_EQ(removePasta(c.status), c.resultado);
        // An empty status has no path to check on disk.
        if (!c.status.isEmpty()) {
            EXPECT_EQ(QFileInfo(c.status).isDir(), c.fica);
        }
    }
    EXPECT_TRUE(QFile::exists(base + QStringLiteral("cheia/arquivo.txt")));
}

// --- the dialog ---------------------------------------------------------------------

class DialogoPastasTest : public PastasTest
{
protected:
    void SetUp() override
    {
        PastasTest::SetUp();
        // A fresh dialog for each test. Some tests replace it again to start from a dialog with no
        // current node.
        dialogo = std::make_unique<TfrmOpenDiretorio>();
    }

    QPushButton *botao(const char *nome) const { return dialogo->findChild<QPushButton *>(QLatin1String(nome)); }
    QTreeView *arvore() const { return dialogo->findChild<QTreeView *>(QStringLiteral("RzShellTree1")); }
    QString barra() const { return dialogo->findChild<QStatusBar *>(QStringLiteral("RzStatusBar1"))->currentMessage(); }

    // The name box's user: types the name and confirms, or cancels (null name).
    void nomeia(const char *nome)
    {
        // Checks the name box's title, label and default text, then types the name and confirms. A
        // null name cancels instead. nome is captured by value, and the literals passed in outlive
        // the dialog.
        seams.onModal = [nome](QDialog &caixa) {
            auto *entrada = qobject_cast<QInputDialog *>(&caixa);
            EXPECT_NE(entrada, nullptr);
            if (!entrada || !nome)
                return int(ui::mrCancel);
            EXPECT_EQ(entrada->windowTitle(), QStringLiteral("Nova Pasta"));
            EXPECT_EQ(entrada->labelText(), QStringLiteral("Digite o Nome:"));
            EXPECT_EQ(entrada->textValue(), QStringLiteral("Nova Pasta"));
            entrada->setTextValue(QString::fromUtf8(nome));
            return int(ui::mrOk);
        };
    }

    // The names of the folders the tree shows under the current one, once it has read them.
    QStringList filhas()
    {
        // QFileSystemModel reads folders in the background, so this polls for up to five seconds
        // and stops at the first non-empty listing. If the folder really has no children, the list
        // comes back empty after the wait. It is sorted so comparisons do not depend on reading
        // order.
        const QModelIndex atual = arvore()->currentIndex();
        auto *modelo = qobject_cast<QFileSystemModel *>(arvore()->model());
        QStringList nomes;
        QElapsedTimer relogio;
        relogio.start();
        while (relogio.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
            nomes.clear();
            for (int i = 0; i < modelo->rowCount(atual); ++i)
                nomes << modelo->index(i, 0, atual).data().toString();
            if (!nomes.isEmpty())
                break;
        }
        nomes.sort();
        return nomes;
    }

    // Texts of the recorded message boxes, in the order shown.
    QStringList textos() const
    {
        QStringList t;
        for (const ui::Message &m : seams.messages)
            t << m.text;
        return t;
    }

    ui::RecordingSeams seams;
    std::unique_ptr<TfrmOpenDiretorio> dialogo;
};

TEST_F(DialogoPastasTest, TheStatusBarShowsTheCurrentFolder)
{
    EXPECT_EQ(dialogo->objectName(), QStringLiteral("frmOpenDiretorio"));
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Selecione o Diretório"));
    // The status stays empty until a folder is shown.
    EXPECT_EQ(dialogo->Status(), QString());
    dialogo->MostraPasta(base + QStringLiteral("vazia"));
    EXPECT_EQ(dialogo->Status(), base + QStringLiteral("vazia/"));
    EXPECT_EQ(barra(), dialogo->Status());
    dialogo->MostraPasta(QStringLiteral("/"));
    EXPECT_EQ(barra(), QStringLiteral("/"));
}

// The root is accepted as a folder. With no node, or with a folder removed after it was shown, Ok
// gives the invalid-folder message and the dialog stays open with no selection. Cancel also clears
// DiretorioSelecionado.
TEST_F(DialogoPastasTest, SelectingTakesAnExistingFolderOnly)
{
    // The root is a real folder here.
    dialogo->MostraPasta(QStringLiteral("/"));
    botao("BitOk")->click();
    EXPECT_EQ(dialogo->result(), ui::mrOk);
    EXPECT_EQ(dialogo->DiretorioSelecionado, QStringLiteral("/"));

    // No node, then a folder removed behind the dialog's back.
    dialogo = std::make_unique<TfrmOpenDiretorio>();
    botao("BitOk")->click();
    dialogo->MostraPasta(base + QStringLiteral("vazia"));
    QDir().rmdir(base + QStringLiteral("vazia"));
    botao("BitOk")->click();
    EXPECT_EQ(textos(), (QStringList{kPastaInvalida, kPastaInvalida}));
    EXPECT_EQ(dialogo->result(), 0) << "the dialog stays";
    EXPECT_EQ(dialogo->DiretorioSelecionado, QString());

    dialogo->MostraPasta(base + QStringLiteral("cheia"));
    botao("BitOk")->click();
    EXPECT_EQ(dialogo->result(), ui::mrOk);
    EXPECT_EQ(dialogo->DiretorioSelecionado, base + QStringLiteral("cheia/"));

    botao("BitCancelar")->click();
    EXPECT_EQ(dialogo->result(), ui::mrCancel);
    EXPECT_EQ(dialogo->DiretorioSelecionado, QString());
}

// A cancelled name box creates nothing. A confirmed name creates the folder under the current one,
// keeps the current folder, and the tree lists the new folder. The same name again gives Diretório
// Já Existe!, and the name of a plain file gives a message naming the path.
TEST_F(DialogoPastasTest, NewFolderUnderTheCurrentOne)
{
    dialogo->MostraPasta(base + QStringLiteral("vazia"));
    nomeia(nullptr);
    botao("BitNovaPasta")->click();
    EXPECT_EQ(seams.modals, std::vector<QString>{QStringLiteral("InputBox")});
    EXPECT_TRUE(QDir(base + QStringLiteral("vazia")).isEmpty()) << "a cancelled name box creates nothing";

    nomeia("Nova Pasta");
    botao("BitNovaPasta")->click();
    EXPECT_TRUE(existe(QStringLiteral("vazia/Nova Pasta")));
    EXPECT_EQ(dialogo->Status(), base + QStringLiteral("vazia/"));
    EXPECT_EQ(filhas(), QStringList{QStringLiteral("Nova Pasta")}) << "the tree shows the new folder";
    EXPECT_TRUE(seams.messages.empty());

    botao("BitNovaPasta")->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Diretório Já Existe!")});

    seams.messages.clear();
    dialogo->MostraPasta(base);
    nomeia("arquivo");
    botao("BitNovaPasta")->click();
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_TRUE(seams.messages[0].text.contains(base + QStringLiteral("arquivo"))) << "the message names the folder";
}

// With no current folder, the message comes first and no name box is shown.
TEST_F(DialogoPastasTest, NewFolderNeedsAFolderOfTheFileSystem)
{
    nomeia("Nova Pasta");
    botao("BitNovaPasta")->click();
    EXPECT_TRUE(seams.modals.empty()) << "no name is asked for";
    EXPECT_EQ(textos(), QStringList{kPastaInvalida});
}

// A folder that is not empty is refused with a message naming it and stays on disk. An empty
// folder is removed and its parent becomes current. With no current folder, the invalid-folder
// message is shown.
TEST_F(DialogoPastasTest, RemovingTheCurrentFolder)
{
    dialogo->MostraPasta(base + QStringLiteral("cheia"));
    botao("BitDeletePasta")->click();
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_TRUE(seams.messages[0].text.contains(base + QStringLiteral("cheia/"))) << "the message names the folder";
    EXPECT_TRUE(existe(QStringLiteral("cheia")));

    seams.messages.clear();
    dialogo->MostraPasta(base + QStringLiteral("vazia"));
    botao("BitDeletePasta")->click();
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_FALSE(existe(QStringLiteral("vazia")));
    EXPECT_EQ(dialogo->Status(), base) << "its parent becomes current";
    EXPECT_EQ(filhas(), QStringList{QStringLiteral("cheia")}) << "the tree no longer shows it";

    dialogo = std::make_unique<TfrmOpenDiretorio>();
    botao("BitDeletePasta")->click();
    EXPECT_EQ(textos(), QStringList{kPastaInvalida});
}

} // namespace
