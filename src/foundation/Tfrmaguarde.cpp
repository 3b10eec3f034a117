/*
 * Builds the wait notice from its designer form, exposes the label and progress bar to callers and
 * registers itself as frmaguarde until destroyed. Each time it is shown it hides the bar unless
 * tagged, turns "\r" breaks into "\n" and centres itself on its screen.
 */
#include "foundation/Tfrmaguarde.h"

#include "ui_Tfrmaguarde.h"

#include "foundation/TDMImg.h"

#include <QScreen>

namespace foundation {

Tfrmaguarde *frmaguarde = nullptr;

Tfrmaguarde::Tfrmaguarde(QWidget *owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint)
    , m_ui(std::make_unique<Ui::frmaguarde>())
{
    m_ui->setupUi(this);
    lblCaption = m_ui->lblCaption;
    PROGRESS = m_ui->PROGRESS;
    m_ui->imgAguarde->setPixmap(ListaImagens(QString(), 64).Imagem(Figura::Aguarde));
    frmaguarde = this;
}

Tfrmaguarde::~Tfrmaguarde()
{
    // The global is cleared only while it still points here, so a notice created later keeps its
    // registration.
    if (frmaguarde == this)
        frmaguarde = nullptr;
}

void Tfrmaguarde::showEvent(QShowEvent *event)
{
    PROGRESS->setVisible(PROGRESS->property("tag").toInt() != 0);
    // Callers write line breaks as "\r"; a label breaks only at "\n".
    QString texto = lblCaption->text();
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    lblCaption->setText(texto);
    if (const QScreen *tela = screen())
        move(tela->geometry().center() - rect().center());
    QWidget::showEvent(event);
}

} // namespace foundation
