/*
 * A line edit for dd/mm/yyyy dates with a calendar button on its right. LeDataDigitada reads the
 * masked text as empty, valid or invalid, and setData writes a date back or clears the edit.
 * AbreCalendario opens a pop-up calendar at the point PosicaoCalendario gives, and a click on a
 * day is written through setData.
 */
#include "foundation/EditData.h"

#include "platform/ui/Seams.h"

#include <QAction>
#include <QCalendarWidget>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QWidgetAction>

#include <algorithm>

namespace foundation {

DataDigitada LeDataDigitada(const QString &texto)
{
    // With no digit at all, only the mask's separators and blanks remain, so the date reads as
    // empty rather than invalid.
    bool algumDigito = false;
    for (const QChar c : texto)
        algumDigito = algumDigito || c.isDigit();
    if (!algumDigito)
        return {};
    const QDate data = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    // Once any digit is typed, a half-typed "12/0" or an impossible day fails the strict parse and
    // is reported as invalid.
    if (!data.isValid())
        return {DataDigitada::Invalida, QDate()};
    return {DataDigitada::Valida, data};
}

EditData::EditData(QWidget *parent) : QLineEdit(parent)
{
    // Each '9' requires a digit, and '_' shows the places still blank.
    setInputMask(QStringLiteral("99/99/9999;_"));
    const QIcon icone = QIcon::fromTheme(QStringLiteral("x-office-calendar"),
                                         style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    QAction *calendario = addAction(icone, QLineEdit::TrailingPosition);
    calendario->setObjectName(QStringLiteral("actCalendario"));
    connect(calendario, &QAction::triggered, this, &EditData::AbreCalendario);
}

void EditData::setData(const QDate &data)
{
    setText(data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

void EditData::AbreCalendario()
{
    QMenu menu(this);
    auto *calendario = new QCalendarWidget(&menu);
    const DataDigitada atual = Data();
    // The calendar starts on the typed date when it is valid, otherwise on today as the platform
    // seams report it.
    calendario->setSelectedDate(atual.estado == DataDigitada::Valida ? atual.data : ui::seams().today());
    auto *acao = new QWidgetAction(&menu);
    acao->setDefaultWidget(calendario);
    menu.addAction(acao);
    // The menu lives in this stack frame and exec blocks until it closes, so capturing it by
    // reference holds for every click.
    connect(calendario, &QCalendarWidget::clicked, &menu, [this, &menu](QDate data) {
        setData(data);
        menu.close();
    });
    menu.exec(PosicaoCalendario(menu.sizeHint()));
}

// Below the edit, or above it when the screen ends first, and never past the
// screen's sides: an edit near the bottom of a small screen keeps its whole
// calendar in view.
QPoint EditData::PosicaoCalendario(const QSize &tamanho) const
{
    const QRect tela = screen() ? screen()->availableGeometry() : QRect();
    QPoint pos = mapToGlobal(rect().bottomLeft());
    if (tela.isEmpty())
        return pos;
    // Example: screen bottom 767, edit bottom 700, pop-up 200 high; 900 passes 768, so the pop-up
    // opens 200 above the edit's top.
    if (pos.y() + tamanho.height() > tela.bottom() + 1)
        pos.setY(mapToGlobal(rect().topLeft()).y() - tamanho.height());
    // std::max keeps the upper bound no lower than the lower one for a pop-up wider than the
    // screen, as std::clamp requires. Example: x 900 with a width of 250 on a 1024-wide screen
    // becomes 774.
    pos.setX(std::clamp(pos.x(), tela.left(), std::max(tela.left(), tela.right() + 1 - tamanho.width())));
    pos.setY(std::clamp(pos.y(), tela.top(), std::max(tela.top(), tela.bottom() + 1 - tamanho.height())));
    return pos;
}

} // namespace foundation
