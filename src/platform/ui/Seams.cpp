#include "platform/ui/Seams.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

namespace ui {
namespace {

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

int modalResult(int qtButton)
{
    switch (qtButton) {
    case QMessageBox::Ok: return mrOk;
    case QMessageBox::Cancel: return mrCancel;
    case QMessageBox::Abort: return mrAbort;
    case QMessageBox::Retry: return mrRetry;
    case QMessageBox::Ignore: return mrIgnore;
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    default: return mrCancel;   // closed with Escape or the title bar
    }
}

// Texts are written with "\r" line breaks; a plain-text box only breaks at "\n".
QString shownText(const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

class ProductionSeams : public Seams {
public:
    int showMessage(const Message &m) override
    {
        QMessageBox box(qtIcon(m.icon), m.caption, shownText(m.text), qtButtons(m.buttons), m.owner);
        box.setTextFormat(Qt::PlainText);
        return modalResult(box.exec());
    }

    void requestEnd(int exitCode) override
    {
        // Hiding a modal window ends its exec() (without the close event, so
        // no window asks anything on its way out); exit() ends every event
        // loop still running, the application's included.
        for (QWidget *janela : QApplication::topLevelWidgets()) {
            if (janela->isVisible() && janela->isModal())
                janela->hide();
        }
        QCoreApplication::exit(exitCode);
    }

    bool startProgram(const QString &program, const QStringList &arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }

    QChar decimalSeparator() const override
    {
        if (!separatorOverride.isNull())
            return separatorOverride;
        const QString point = QLocale::system().decimalPoint();
        return point.isEmpty() ? QChar(u'.') : point.front();
    }

    QDate today() const override { return QDate::currentDate(); }

    int showModal(QDialog &dialog) override
    {
        const int result = dialog.exec();
        return result == QDialog::Rejected ? int(mrCancel) : result;
    }

    // The desktop's opener gets the file with the topic as the address's
    // fragment; viewers that understand it go to the topic, the others open
    // the file at its start.
    bool openHelp(const QString &helpFile, const QString &topic) override
    {
        QUrl url = QUrl::fromLocalFile(helpFile);
        if (!topic.isEmpty())
            url.setFragment(topic);
        return QDesktopServices::openUrl(url);
    }

    QChar separatorOverride;
};

ProductionSeams &production()
{
    static ProductionSeams instance;
    return instance;
}

Seams *current = nullptr;
std::optional<int> endCode;

} // namespace

Seams &seams()
{
    return current ? *current : production();
}

void setSeams(Seams *s)
{
    current = s;
    endCode.reset();
}

void setDecimalSeparatorOverride(QChar separator)
{
    production().separatorOverride = separator;
}

int messageBox(const QString &caption, const QString &text, Icon icon, Buttons buttons, QWidget *owner)
{
    if (endCode)
        return mrCancel;
    return seams().showMessage(Message{caption, text, icon, buttons, owner});
}

int showModal(QDialog &dialog)
{
    if (endCode)
        return mrCancel;
    return seams().showModal(dialog);
}

void endProgram(int exitCode)
{
    if (endCode)
        return;
    endCode = exitCode;
    seams().requestEnd(exitCode);
}

std::optional<int> programEnd()
{
    return endCode;
}

} // namespace ui
