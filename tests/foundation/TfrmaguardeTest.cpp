/*
 * Tests the wait window and the image data module. The window is expected to register itself in
 * the global frmaguarde while it is alive and to clear it when destroyed. When shown, it should
 * turn each \r in its caption into \n, be a frameless 400×100 window centred on its screen, and
 * show its progress bar only once the bar's "tag" property is set. Each image list must give, for
 * every figure tried, a pixmap of the list's own size with alpha and a non-null icon.
 */
#include "foundation/Tfrmaguarde.h"
#include "foundation/TDMImg.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include <gtest/gtest.h>

using foundation::Figura;

namespace {

TEST(Tfrmaguarde, ShowsTheCallersTextCentredWithoutTheBarUnlessTagged)
{
    QWidget chamador;
    {
        // The inner scope ends the window's life, so the global can be checked as null afterwards.
        foundation::Tfrmaguarde aguarde(&chamador);
        EXPECT_EQ(foundation::frmaguarde, &aguarde);
        EXPECT_EQ(aguarde.lblCaption->text(), QStringLiteral("Aguarde..."));
        EXPECT_EQ(aguarde.windowTitle(), QStringLiteral("Aguarde..."));
        aguarde.lblCaption->setText(QStringLiteral("Aguarde\rSalvando Registros..."));
        aguarde.show();
        EXPECT_EQ(aguarde.lblCaption->text(), QStringLiteral("Aguarde\nSalvando Registros..."));
        EXPECT_EQ(aguarde.size(), QSize(400, 100));
        EXPECT_TRUE(aguarde.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(aguarde.geometry().center(), aguarde.screen()->geometry().center());
        EXPECT_FALSE(aguarde.PROGRESS->isVisible());
        EXPECT_EQ(aguarde.PROGRESS->maximum(), 100);

        // The tag is set while the window is hidden and checked after the next show.
        aguarde.hide();
        aguarde.PROGRESS->setProperty("tag", 1);
        aguarde.show();
        EXPECT_TRUE(aguarde.PROGRESS->isVisible());
    }
    EXPECT_EQ(foundation::frmaguarde, nullptr);
}

TEST(DMImg, EveryPictureHasItsListsSize)
{
    foundation::TDMImg imagens;
    EXPECT_EQ(foundation::DMImg, &imagens);
    for (const foundation::ListaImagens *lista : {&imagens.Img16x16, &imagens.Img24x24, &imagens.ImgCadastro26x26,
                                      &imagens.ImgGeral26x26, &imagens.imgTCE})
        for (Figura f : {Figura::Sair, Figura::Ok, Figura::Cancelar, Figura::Salvar, Figura::Aviso}) {
            const QPixmap imagem = lista->Imagem(f);
            EXPECT_EQ(imagem.size(), lista->Tamanho()) << lista->Nome().toStdString();
            EXPECT_TRUE(imagem.hasAlpha());
            EXPECT_FALSE(lista->Icone(f).isNull());
        }
}

} // namespace
