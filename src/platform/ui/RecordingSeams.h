#pragma once

// The test double of the seams: records every box, end request and started
// program, answers boxes from a script, and reports a fixed date and decimal
// separator. It installs itself on construction and puts back the seams that
// were in force when it is destroyed.

#include "platform/ui/Seams.h"

#include <deque>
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

    int showMessage(const Message &m) override;
    void requestEnd(int exitCode) override;
    bool startProgram(const QString &program, const QStringList &arguments) override;
    QChar decimalSeparator() const override;
    QDate today() const override;

    // The answer given to a box with these buttons when no answer is scripted.
    static int defaultAnswer(Buttons buttons);

private:
    Seams *previous_;
};

} // namespace ui
