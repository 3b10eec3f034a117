/*
 * Tests the start-up step guard and the installation of Qt's translations. Each start-up step runs
 * through EtapaInicio, whose boolean result is chained with && so that a failed step stops the
 * later ones. Recording seams capture the error box and the end request instead of ending the
 * process. A second test installs Qt's Brazilian Portuguese translations and checks the labels of
 * a non-native file dialog, then removes and deletes the translator it got back.
 */
#include "foundation/Inicio.h"

#include "platform/UserError.h"
#include "platform/ui/RecordingSeams.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Whatever leaves a step of the start-up is told in one box and ends the
// program with 1; a step that ended the program itself keeps its code and
// gets no second box; the steps after a failed one do not run.
TEST(Inicio, AFailedStepIsToldOnceAndEndsTheProgramWithOne)
{
    // The expected text is a fixed lead line, two CRs, then the UserError's text, the standard
    // exception's what() text, or a fixed phrase for a thrown value of any other type.
    const struct
    {
        const char *nome;
        std::function<void()> etapa;
        int codigo;
        const char *texto;   // nullptr: no box
    } casos[] = {
        {"texto para o usuário", [] { throw platform::UserError(QStringLiteral("Arquivo de imagens ausente.")); }, 1,
         "O programa não pôde ser iniciado e será finalizado.\r\rArquivo de imagens ausente."},
        {"erro da biblioteca", [] { throw std::bad_alloc(); }, 1,
         "O programa não pôde ser iniciado e será finalizado.\r\rstd::bad_alloc"},
        {"sem tipo conhecido", [] { throw 42; }, 1,
         "O programa não pôde ser iniciado e será finalizado.\r\rErro desconhecido."},
        {"o próprio passo finalizou", [] { ui::endProgram(2); }, 2, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Fresh seams per case, so each case's recorded boxes and end requests start empty.
        ui::RecordingSeams seams;
        bool seguinte = false;
        // When the first step fails, && skips the second call, so seguinte staying false checks
        // the chaining callers rely on as well as the false result.
        EXPECT_FALSE(foundation::EtapaInicio(c.etapa) && foundation::EtapaInicio([&] { seguinte = true; }));
        EXPECT_FALSE(seguinte);
        EXPECT_EQ(ui::programEnd(), c.codigo);
        // Exactly one end request, with the step's own code: a step that already ended the program
        // is not ended again with 1.
        EXPECT_EQ(seams.endRequests, std::vector<int>{c.codigo});
        if (!c.texto) {
            EXPECT_TRUE(seams.messages.empty());
            continue;
        }
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_EQ(seams.messages[0].caption, QStringLiteral("Erro"));
        EXPECT_EQ(seams.messages[0].text, QString::fromUtf8(c.texto));
        EXPECT_EQ(seams.messages[0].icon, ui::Icon::Error);
    }
    ui::RecordingSeams seams;
    // A step that returns normally gives true and leaves no exit code set.
    EXPECT_TRUE(foundation::EtapaInicio([] {}));
    EXPECT_FALSE(ui::programEnd());
}

// Qt's own file dialog, as an export opens it, in Portuguese.
TEST(Inicio, QtsOwnDialogsSpeakPortuguese)
{
    QTranslator *traducoes = foundation::InstalaTraducoesQt();
    // The test fails instead of being skipped when the system lacks the translation files.
    ASSERT_NE(traducoes, nullptr) << "Qt's pt_BR translations are not installed (qt6-translations-l10n)";
    {
        QFileDialog dialogo;
        // Non-native, so the dialog's widgets exist as Qt children that can be inspected; save
        // mode decides which labels appear.
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        const auto *botoes = dialogo.findChild<QDialogButtonBox *>();
        ASSERT_NE(botoes, nullptr);
        EXPECT_EQ(botoes->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
        QStringList rotulos;
        for (const QLabel *rotulo : dialogo.findChildren<QLabel *>())
            rotulos << rotulo->text();
        EXPECT_EQ(rotulos, (QStringList{QStringLiteral("Procurar em:"), QStringLiteral("&Nome do arquivo:"),
                                        QStringLiteral("Arquivos do tipo:")}));
    }
    // The caller owns the translator: it is removed from the application before deletion, so later
    // code does not run with it installed.
    QCoreApplication::removeTranslator(traducoes);
    delete traducoes;
}

} // namespace
