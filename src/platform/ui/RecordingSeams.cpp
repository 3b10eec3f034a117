/*
 * Recording seams for tests. They install themselves while alive and restore the previous seams
 * when destroyed. Each message, end request, program start, modal dialog and help call is
 * recorded, and the answers come from queued or preset fields.
 */
#include "platform/ui/RecordingSeams.h"

#include <QDialog>

namespace ui {

RecordingSeams::RecordingSeams()
    : previous_(&seams())
{
    setSeams(this);
}

RecordingSeams::~RecordingSeams()
{
    setSeams(previous_);
}

int RecordingSeams::defaultAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel: return mrOk;
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return mrYes;
    case Buttons::AbortRetryIgnore: return mrAbort;
    case Buttons::RetryCancel: return mrRetry;
    }
    // Reached only for a value outside the listed button sets.
    return mrOk;
}

int RecordingSeams::showMessage(const Message &m)
{
    messages.push_back(m);
    // Queued answers are used in order. Once they run out, each message gets its buttons' default,
    // for example YesNoCancel gets mrYes.
    if (answers.empty())
        return defaultAnswer(m.buttons);
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

void RecordingSeams::requestEnd(int exitCode)
{
    endRequests.push_back(exitCode);
}

bool RecordingSeams::startProgram(const QString &program, const QStringList &arguments)
{
    started.emplace_back(program, arguments);
    return startResult;
}

QChar RecordingSeams::decimalSeparator() const
{
    return separator;
}

QDate RecordingSeams::today() const
{
    return date;
}

int RecordingSeams::showModal(QDialog &dialog)
{
    modals.push_back(dialog.objectName());
    // A modal counts as cancelled unless onModal is set; that function can drive the dialog and
    // chooses the result.
    return onModal ? onModal(dialog) : int(mrCancel);
}

bool RecordingSeams::openHelp(const QString &helpFile, const QString &topic)
{
    helps.emplace_back(helpFile, topic);
    return helpResult;
}

} // namespace ui
