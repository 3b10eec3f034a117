#pragma once

// While an input of any window of the program has the focus its background
// is money green, so the user sees at once where typing goes. Inputs with
// the dynamic property "tag" 99 keep their colours.

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QPointer>

class QWidget;

namespace foundation {

class CorFoco : public QObject
{
    Q_OBJECT

public:
    static inline const QColor kCor = QColor(192, 220, 192);

    explicit CorFoco(QObject *parent = nullptr);

private:
    void MudouFoco(QWidget *antigo, QWidget *novo);

    QPointer<QWidget> m_pintado;
    QColor m_corAnterior;
};

} // namespace foundation
