#include "Programa.h"

#include "platform/ui/RecordingSeams.h"
#include "relations/TFLista.h"
#include "sagres/TfrmCaminhoNotas.h"
#include "sagres/TfrmOpenDiretorio.h"

#include <QGuiApplication>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// The window system puts the application's display name, when the program
// sets one, after every title: the program sets none, so each window is
// titled with its caption alone.
TEST(Programa, EveryWindowIsTitledWithItsCaptionAlone)
{
    ui::RecordingSeams seams;
    PreparaPrograma();
    const QString nome = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("outro nome"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("outro nome"))
        << "a display name of the program's own would follow every title";
    QCoreApplication::setApplicationName(nome);

    relations::TFLista lista;
    sagres::TfrmOpenDiretorio pasta;
    sagres::TfrmCaminhoNotas editor;
    const std::pair<QWidget *, const char *> casos[] = {
        {&lista, "LISTA"},
        {&pasta, "Selecione o Diretório"},
        {&editor, "Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos"},
    };
    for (const auto &[janela, titulo] : casos) {
        janela->show();
        ASSERT_NE(janela->windowHandle(), nullptr);
        EXPECT_EQ(janela->windowHandle()->title(), QString::fromUtf8(titulo));
        janela->hide();
    }
}

} // namespace
