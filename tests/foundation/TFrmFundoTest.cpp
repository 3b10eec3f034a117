/*
 * Tests AbreComFundo, which shows a dialog modally over a dimmed backdrop window held in one of
 * five level slots (FrmFundo to FrmFundo5) and frees that slot when the dialog returns. Most tests
 * go through ui::RecordingSeams. Its onModal callback plays the user and runs while the backdrop
 * is up, so it can read which levels are in use and open further windows to nest them. The
 * fixture's TearDown makes every test also prove that it left no level in use. The last test uses
 * real Qt modality offscreen, with a timer acting as the user.
 */
#include "foundation/TFrmFundo.h"

#include "platform/UserError.h"
#include "platform/ui/RecordingSeams.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

using foundation::AbreComFundo;
using foundation::FrmFundo;
using foundation::FrmFundo2;
using foundation::FrmFundo3;
using foundation::FrmFundo4;
using foundation::FrmFundo5;

namespace {

// Maps a level number to the global pointer for that level, e.g. 3 gives FrmFundo3; nivel must be
// 1 to 5, since the array is indexed with nivel - 1.
foundation::TFrmFundo *NivelEmUso(int nivel)
{
    foundation::TFrmFundo *const niveis[] = {FrmFundo, FrmFundo2, FrmFundo3, FrmFundo4, FrmFundo5};
    return niveis[nivel - 1];
}

// Counts the non-null level pointers; while windows nest, this equals the innermost level's number
// (the nesting test sees 1, 2, 3, 4, 5), which the backdrop test relies on through
// NivelEmUso(NiveisEmUso()).
int NiveisEmUso()
{
    int emUso = 0;
    for (int nivel = 1; nivel <= 5; ++nivel)
        emUso += NivelEmUso(nivel) != nullptr;
    return emUso;
}

class TFrmFundoTest : public ::testing::Test
{
protected:
    // Runs after each test body, so a level left taken by any path (a throw, an ended program)
    // fails the test that left it rather than a later one.
    void TearDown() override { EXPECT_EQ(NiveisEmUso(), 0) << "a level was left in use"; }

    ui::RecordingSeams seams;
};

TEST_F(TFrmFundoTest, GivesTheResultOfTheWindowAndFreesItsLevel)
{
    struct Caso
    {
        const char *comoFecha;
        std::function<int(QDialog &)> usuario;
        int esperado;
    };
    // The close-button case has no user callback, so onModal returns mrCancel, which is what
    // AbreComFundo must pass on.
    const Caso casos[] = {
        {"OK", [](QDialog &) { return int(ui::mrOk); }, ui::mrOk},
        {"Cancelar", [](QDialog &) { return int(ui::mrCancel); }, ui::mrCancel},
        {"Sim", [](QDialog &) { return int(ui::mrYes); }, ui::mrYes},
        {"botão fechar", nullptr, ui::mrCancel},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.comoFecha);
        QDialog janela;
        janela.setObjectName(QStringLiteral("janela"));
        foundation::TFrmFundo *fundoVisto = nullptr;
        // Runs in place of the modal loop; at that moment level 1 must hold this very dialog as X
        // and be visible, and what it returns is what AbreComFundo should give back.
        seams.onModal = [&](QDialog &d) {
            fundoVisto = FrmFundo;
            EXPECT_EQ(FrmFundo->X, &d);
            EXPECT_TRUE(FrmFundo->isVisible()) << "the window is shown over a visible backdrop";
            return c.usuario ? c.usuario(d) : int(ui::mrCancel);
        };
        seams.modals.clear();
        EXPECT_EQ(AbreComFundo(janela), c.esperado);
        EXPECT_NE(fundoVisto, nullptr);
        EXPECT_EQ(FrmFundo, nullptr);
        EXPECT_EQ(seams.modals, std::vector<QString>{QStringLiteral("janela")});
    }
}

TEST_F(TFrmFundoTest, NestsFiveLevelsAndRefusesASixthWithoutShowingIt)
{
    std::vector<int> niveisVistos;
    int resultadoSexta = -1;
    // Each modal call records the levels in use and opens the next window from inside itself, so
    // the calls nest until five levels are taken.
    seams.onModal = [&](QDialog &) {
        niveisVistos.push_back(NiveisEmUso());
        if (NiveisEmUso() < 5) {
            QDialog proxima;
            // An inner result other than mrOk becomes mrAbort, so a failure at any depth surfaces
            // as a mismatch at the outermost call.
            return AbreComFundo(proxima) == ui::mrOk ? int(ui::mrOk) : int(ui::mrAbort);
        }
        for (int nivel = 1; nivel <= 5; ++nivel)
            EXPECT_EQ(NivelEmUso(nivel)->Nivel(), nivel);
        QDialog sexta;
        // With all five levels taken, this sixth call must return 0 without reaching onModal,
        // which the count of five recorded modals confirms.
        resultadoSexta = AbreComFundo(sexta);
        return int(ui::mrOk);
    };
    QDialog primeira;
    EXPECT_EQ(AbreComFundo(primeira), ui::mrOk);
    EXPECT_EQ(niveisVistos, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(resultadoSexta, 0);
    EXPECT_EQ(seams.modals.size(), 5u) << "the sixth window is never shown";
    EXPECT_EQ(NiveisEmUso(), 0);

    // Everything freed: the next window uses level 1 again.
    int nivelUsado = 0;
    seams.onModal = [&](QDialog &) {
        nivelUsado = FrmFundo ? FrmFundo->Nivel() : 0;
        EXPECT_EQ(FrmFundo2, nullptr);
        return int(ui::mrOk);
    };
    QDialog outra;
    AbreComFundo(outra);
    EXPECT_EQ(nivelUsado, 1);
}

TEST_F(TFrmFundoTest, AWindowThatFailsOrEndsTheProgramGivesCancelAndFreesItsLevel)
{
    // The failure is told: a text written for the user as it stands, any
    // other as a problem of the program.
    QDialog janela;
    // A platform::UserError is shown as its own text under the caption "Erro" with the error icon,
    // and the window counts as cancelled.
    seams.onModal = [](QDialog &) -> int { throw platform::UserError(QStringLiteral("O arquivo não existe.")); };
    EXPECT_EQ(AbreComFundo(janela), ui::mrCancel);
    EXPECT_EQ(FrmFundo, nullptr);
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(seams.messages[0].text, QStringLiteral("O arquivo não existe."));
    EXPECT_EQ(seams.messages[0].icon, ui::Icon::Error);

    // Inside a second level: only that level closes, the first goes on.
    seams.messages.clear();
    int resultadoInterno = -1;
    // The outer call opens an inner window whose modal step throws a plain runtime_error; only the
    // inner call returns mrCancel and frees level 2, and the message gets the prefix "Ocorreram
    // Problemas..." and a carriage return before the exception text.
    seams.onModal = [&](QDialog &) {
        if (FrmFundo2)
            throw std::runtime_error("falhou");
        QDialog interna;
        resultadoInterno = AbreComFundo(interna);
        EXPECT_EQ(FrmFundo2, nullptr);
        return int(ui::mrOk);
    };
    EXPECT_EQ(AbreComFundo(janela), ui::mrOk);
    EXPECT_EQ(resultadoInterno, ui::mrCancel);
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text, QStringLiteral("Ocorreram Problemas...\rfalhou"));
    EXPECT_TRUE(seams.endRequests.empty());

    // The program ending inside the second level: both levels close, and no
    // window opens over a backdrop any more.
    std::vector<int> resultados;
    // The inner level asks the program to end with code 3 and returns mrOk; that first nested call
    // still yields mrOk, but once the end is requested the second nested call, and the fresh call
    // after the outer one returns, give mrCancel without showing anything.
    seams.onModal = [&](QDialog &) {
        if (FrmFundo2) {
            ui::endProgram(3);
            return int(ui::mrOk);
        }
        QDialog interna;
        resultados.push_back(AbreComFundo(interna));
        resultados.push_back(AbreComFundo(interna));
        return int(ui::mrOk);
    };
    EXPECT_EQ(AbreComFundo(janela), ui::mrOk);
    EXPECT_EQ(resultados, (std::vector<int>{ui::mrOk, ui::mrCancel}));
    EXPECT_EQ(ui::programEnd(), 3);
    EXPECT_EQ(seams.endRequests, std::vector<int>{3});
    EXPECT_EQ(AbreComFundo(janela), ui::mrCancel);
    EXPECT_EQ(FrmFundo, nullptr);
    EXPECT_EQ(FrmFundo2, nullptr);
}

TEST_F(TFrmFundoTest, BackdropCoversTheWorkAreaDimmedAndBorderless)
{
    // The expected backdrop rectangle starts at 0,0 and reaches the right and bottom edges of the
    // primary screen's available area, e.g. right 1023 and bottom 767 give a 1024 by 768
    // rectangle.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Visto
    {
        QRect geometria;
        bool semBorda;
        double opacidade;
        int intervalo;
        QColor cor;   // what the backdrop paints, at its centre
    };
    std::vector<Visto> vistos;
    seams.onModal = [&](QDialog &) {
        // The innermost backdrop, the one shown under the dialog of this call.
        foundation::TFrmFundo *fundo = NivelEmUso(NiveisEmUso());
        const QImage pintado = fundo->grab().toImage();
        vistos.push_back({fundo->geometry(), bool(fundo->windowFlags() & Qt::FramelessWindowHint),
                          fundo->windowOpacity(), fundo->Timer1->interval(),
                          pintado.pixelColor(pintado.rect().center())});
        // Nests until five levels are up, so every level's backdrop gets sampled once.
        if (NiveisEmUso() < 5) {
            QDialog proxima;
            AbreComFundo(proxima);
        }
        return int(ui::mrOk);
    };
    QDialog janela;
    AbreComFundo(janela);
    ASSERT_EQ(vistos.size(), 5u);
    // Timer1's expected interval per level: 100 ms for levels 1 to 3 and 50 ms for levels 4 and 5.
    const int intervalos[] = {100, 100, 100, 50, 50};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(vistos[i].geometria, QRect(0, 0, area.right() + 1, area.bottom() + 1));
        EXPECT_TRUE(vistos[i].semBorda);
        // The opacity is compared within 0.01 of 200/255.
        EXPECT_NEAR(vistos[i].opacidade, 200.0 / 255.0, 0.01);
        EXPECT_EQ(vistos[i].intervalo, intervalos[i]);
        EXPECT_EQ(vistos[i].cor, QColor(83, 83, 83)) << "every level dims";
    }
}

// The real thing, offscreen: the window shows over the backdrop and a timer
// plays the user.
TEST(TFrmFundoNaTela, ShowsTheWindowModallyAndTakesHowItWasClosed)
{
    struct Caso
    {
        const char *comoFecha;
        std::function<void(QDialog &)> usuario;
        int esperado;
    };
    const Caso casos[] = {
        {"OK", [](QDialog &d) { d.done(ui::mrOk); }, ui::mrOk},
        {"botão fechar", [](QDialog &d) { d.close(); }, ui::mrCancel},
        {"Esc",
         [](QDialog &d) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(&d, &esc);
         },
         ui::mrCancel},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.comoFecha);
        QDialog janela;
        bool fundoPorBaixo = false;
        QTimer usuario;
        usuario.setInterval(20);
        // The timer fires every 20 ms until the dialog is visible, then stops itself so it acts
        // exactly once: it records whether the backdrop is visible and the dialog modal, then
        // closes the dialog the case's way; the close button and Esc both must give mrCancel.
        QObject::connect(&usuario, &QTimer::timeout, [&] {
            if (!janela.isVisible())
                return;
            usuario.stop();
            fundoPorBaixo = FrmFundo && FrmFundo->isVisible() && janela.isModal();
            c.usuario(janela);
        });
        usuario.start();
        EXPECT_EQ(AbreComFundo(janela), c.esperado);
        EXPECT_TRUE(fundoPorBaixo);
        EXPECT_EQ(FrmFundo, nullptr);
    }
}

} // namespace
