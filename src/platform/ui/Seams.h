#pragma once

// Everything that would stop a headless run (a modal box, a started program,
// ending the process) or that depends on the workstation (today's date, the
// regional decimal separator) goes through the seams in force, so tests can
// install a recorder and window code never calls QMessageBox or QProcess itself.

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class QDialog;
class QWidget;

namespace ui {

enum class Icon { None, Information, Warning, Error, Question };

// Modal results keep the numbers the original platform used, since callers
// compare and store them as plain integers.
enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
                   mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10, mrClose = 11 };

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, AbortRetryIgnore, RetryCancel };

struct Message {
    QString caption;
    QString text;                 // kept exactly, "\r" included; only the shown box turns "\r" into a break
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    QWidget *owner = nullptr;
};

class Seams {
public:
    virtual ~Seams() = default;
    virtual int showMessage(const Message &m) = 0;      // returns the ModalResult of the button pressed
    // Production: hides the modal windows that are open, which ends their
    // loops, and QCoreApplication::exit(exitCode), which ends every event loop.
    virtual void requestEnd(int exitCode) = 0;
    [[nodiscard]] virtual bool startProgram(const QString &program, const QStringList &arguments) = 0; // detached, not waited for
    virtual QChar decimalSeparator() const = 0;         // production: system locale, unless overridden
    virtual QDate today() const = 0;
    // Shows the dialog modally and gives its result as a ModalResult: the
    // dialog ends with done(mrOk) and the like; closing it with its close
    // button or Esc (QDialog::Rejected) gives mrCancel.
    virtual int showModal(QDialog &dialog) = 0;
    // Opens a topic ("::/IDH_Topic190.htm") of a help file; false when nothing
    // could be asked to show it.
    [[nodiscard]] virtual bool openHelp(const QString &helpFile, const QString &topic) = 0;
};

Seams &seams();                 // the one in force (production by default)
void setSeams(Seams *s);        // nullptr restores production; either way no end is pending afterwards

// Makes the production seams report this decimal separator instead of the
// system locale's; a null QChar goes back to the locale.
void setDecimalSeparatorOverride(QChar separator);

// A box through the seams in force; once the program is ending, none is shown
// and the answer is mrCancel.
int messageBox(const QString &caption, const QString &text, Icon icon = Icon::None,
               Buttons buttons = Buttons::Ok, QWidget *owner = nullptr);
// A dialog shown modally through the seams in force; once the program is
// ending, it is not shown and the answer is mrCancel.
int showModal(QDialog &dialog);

// Ends the program: the modal windows that are open close, the application
// is asked to quit with the code (seams().requestEnd), and the call returns.
// The caller returns too, and so does each of its callers, as after a
// cancelled action: no exception is thrown, since none may cross Qt's event
// loop or a dialog's exec(). From then on no box and no modal window opens,
// so nothing left on the way out waits for the user. The end is asked once: a
// later call changes nothing. Called before the event loop runs, main() finds
// the code in programEnd() and does not start the loop.
void endProgram(int exitCode = 1);
// The code asked for by endProgram; empty while the program is not ending.
[[nodiscard]] std::optional<int> programEnd();

} // namespace ui
