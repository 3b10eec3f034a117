#pragma once

// The test double of the seams: records every box, end request and started
// program, answers boxes from a script, and reports a fixed date and decimal
// separator. It installs itself on construction and puts back the seams that
// were in force when it is destroyed.

#include "platform/ui/Seams.h"

#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace ui {

class RecordingSeams : public Seams {
public:
    RecordingSeams();
    ~RecordingSeams() override;
    RecordingSeams(const RecordingSeams &) = delete;
    RecordingSeams &operator=(const RecordingSeams &) = delete;

    std::vector<Message> messages;       // every box shown, exact
    std::deque<int> answers;             // scripted answers; when empty: mrOk for Ok/OkCancel, mrYes for YesNo*,
                                         // mrAbort/mrRetry for the others (the first button)
    std::vector<int> endRequests;        // exit codes passed to requestEnd
    std::vector<std::pair<QString, QStringList>> started;
    bool startResult = true;
    QChar separator = u',';
    QDate date = QDate(2016, 3, 15);
    std::vector<QString> modals;         // the object name of every dialog shown modally, in order
    // Plays the user of a dialog shown modally (it may look at the dialog, fill
    // it in, even open further dialogs) and gives its result; unset: the user
    // closes it (mrCancel).
    std::function<int(QDialog &)> onModal;
    std::vector<std::pair<QString, QString>> helps;   // (help file, topic)
    bool helpResult = true;

    int showMessage(const Message &m) override;
    void requestEnd(int exitCode) override;
    [[nodiscard]] bool startProgram(const QString &program, const QStringList &arguments) override;
    QChar decimalSeparator() const override;
    QDate today() const override;
    int showModal(QDialog &dialog) override;
    [[nodiscard]] bool openHelp(const QString &helpFile, const QString &topic) override;

    // The answer given to a box with these buttons when no answer is scripted.
    static int defaultAnswer(Buttons buttons);

private:
    Seams *previous_;
};

} // namespace ui
