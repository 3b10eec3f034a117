#include "foundation/CorFoco.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace foundation {

namespace {

// The control the focus is in: the line edit inside a spin box or an
// editable combo box belongs to that control.
QWidget *Entrada(QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        if (qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w)
            || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w))
            return w;
        if (qobject_cast<QLineEdit *>(w) && !qobject_cast<QAbstractSpinBox *>(w->parentWidget())
            && !qobject_cast<QComboBox *>(w->parentWidget()))
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

void PintaFundo(QWidget &w, const QColor &cor)
{
    QPalette p = w.palette();
    p.setColor(QPalette::Base, cor);
    w.setPalette(p);
}

} // namespace

CorFoco::CorFoco(QObject *parent)
    : QObject(parent)
{
    connect(qApp, &QApplication::focusChanged, this, &CorFoco::MudouFoco);
}

void CorFoco::MudouFoco(QWidget *, QWidget *novo)
{
    QWidget *entrada = Entrada(novo);
    if (entrada == m_pintado)
        return;
    // Whoever changed the colour meanwhile (a window locking its inputs, say)
    // keeps its own.
    if (m_pintado && m_pintado->palette().color(QPalette::Base) == kCor)
        PintaFundo(*m_pintado, m_corAnterior);
    m_pintado = nullptr;
    if (!entrada || entrada->property("tag").toInt() == 99)
        return;
    m_pintado = entrada;
    m_corAnterior = entrada->palette().color(QPalette::Base);
    PintaFundo(*entrada, kCor);
}

} // namespace foundation
