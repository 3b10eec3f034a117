/*
 * Tests the ui seams. messageBox, showModal, startProgram, the decimal separator and today's date
 * all go through the Seams object that seams() returns. A RecordingSeams installs itself on
 * construction and puts back the previous seams when destroyed. While installed, it records boxes,
 * modal dialogs, started programs and end requests, and answers boxes from a script or with each
 * button set's first button. The production seams show real QMessageBoxes and follow the system
 * locale unless an override is set. Once endProgram has run, boxes and modals return mrCancel
 * without opening.
 */
#include "platform/ui/RecordingSeams.h"
#include "platform/ui/Seams.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace ui;

namespace {

TEST(RecordingSeams, KeepsEveryBoxExactly)
{
    RecordingSeams rec;
    QWidget owner;
    // The recorder keeps the text exactly as passed, line breaks and spaces included. The
    // production box, by contrast, normalizes line breaks, as the last test checks.
    const QString text = QStringLiteral("Linha 1\rLinha 2\r\n  fim  ");
    messageBox(QStringLiteral("Atenção"), text, Icon::Warning, Buttons::YesNoCancel, &owner);
    // Left out, the icon defaults to None, the buttons to Ok and the owner to null.
    messageBox(QStringLiteral("Erro"), QString());

    ASSERT_EQ(rec.messages.size(), 2u);
    EXPECT_EQ(rec.messages[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(rec.messages[0].text, text);
    EXPECT_EQ(rec.messages[0].icon, Icon::Warning);
    EXPECT_EQ(rec.messages[0].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(rec.messages[0].owner, &owner);
    EXPECT_EQ(rec.messages[1].icon, Icon::None);
    EXPECT_EQ(rec.messages[1].buttons, Buttons::Ok);
    EXPECT_EQ(rec.messages[1].owner, nullptr);
}

TEST(RecordingSeams, AnswersFromTheScriptThenByDefault)
{
    RecordingSeams rec;
    // Scripted answers are used front first, one per box. Once they run out, each box gets the
    // default answer.
    rec.answers = {mrNo, mrCancel};
    EXPECT_EQ(messageBox({}, {}, Icon::Question, Buttons::YesNo), mrNo);
    EXPECT_EQ(messageBox({}, {}, Icon::Question, Buttons::YesNoCancel), mrCancel);
    EXPECT_TRUE(rec.answers.empty());
    EXPECT_EQ(messageBox({}, {}, Icon::Question, Buttons::YesNo), mrYes);
}

TEST(RecordingSeams, DefaultAnswerIsTheFirstButton)
{
    // The default answer is the first button of each set.
    const struct { Buttons buttons; int answer; } cases[] = {
        {Buttons::Ok, mrOk},
        {Buttons::OkCancel, mrOk},
        {Buttons::YesNo, mrYes},
        {Buttons::YesNoCancel, mrYes},
        {Buttons::AbortRetryIgnore, mrAbort},
        {Buttons::RetryCancel, mrRetry},
    };
    RecordingSeams rec;
    for (const auto &c : cases)
        EXPECT_EQ(messageBox({}, {}, Icon::None, c.buttons), c.answer) << static_cast<int>(c.buttons);
}

// Once the program is ending nothing waits for the user: the callers on the
// way out get "cancelled" from every box and modal window without one opening.
TEST(RecordingSeams, EndingTheProgramReturnsAndNoBoxOrModalWindowOpensAfterIt)
{
    RecordingSeams rec;
    bool modalAberta = false;
    rec.onModal = [&](QDialog &) {
        modalAberta = true;
        return int(mrOk);
    };
    EXPECT_FALSE(programEnd());
    // The code given to the first endProgram becomes programEnd's value.
    endProgram(3);
    EXPECT_EQ(programEnd(), 3);
    EXPECT_EQ(messageBox(QStringLiteral("Atenção"), QStringLiteral("Continuar?"), Icon::Question, Buttons::YesNo),
              mrCancel);
    QDialog dialogo;
    // After the end the dialog is not shown: onModal is never called and mrCancel comes back.
    EXPECT_EQ(showModal(dialogo), mrCancel);
    EXPECT_FALSE(modalAberta);
    EXPECT_TRUE(rec.messages.empty());
    // The end is asked once; a second request changes nothing.
    endProgram();
    // The second request neither changes the code nor is recorded.
    EXPECT_EQ(programEnd(), 3);
    EXPECT_EQ(rec.endRequests, std::vector<int>{3});

    // Seams installed afresh (a new test) start with the program running.
    RecordingSeams outra;
    EXPECT_FALSE(programEnd());
    // This recorder has no onModal, so the modal is only recorded and gets mrCancel.
    EXPECT_EQ(showModal(dialogo), mrCancel);   // the recorder's user closes it
    EXPECT_EQ(outra.modals.size(), 1u);
}

TEST(RecordingSeams, RecordsStartedProgramsAndReportsItsClockAndSeparator)
{
    RecordingSeams rec;
    // startResult is what startProgram returns; the program and its arguments are recorded either
    // way.
    rec.startResult = false;
    EXPECT_FALSE(seams().startProgram(QStringLiteral("notepad"), {QStringLiteral("a b.txt")}));
    ASSERT_EQ(rec.started.size(), 1u);
    EXPECT_EQ(rec.started[0].first, QStringLiteral("notepad"));
    EXPECT_EQ(rec.started[0].second, QStringList{QStringLiteral("a b.txt")});

    // The recorder's defaults are a ',' separator and a fixed day, and both can be changed between
    // calls.
    EXPECT_EQ(seams().decimalSeparator(), QChar(u','));
    EXPECT_EQ(seams().today(), QDate(2016, 3, 15));
    rec.separator = u'.';
    rec.date = QDate(2020, 2, 29);
    EXPECT_EQ(seams().decimalSeparator(), QChar(u'.'));
    EXPECT_EQ(seams().today(), QDate(2020, 2, 29));
}

TEST(RecordingSeams, NestedRecordersRestoreTheOneBefore)
{
    Seams *production = &seams();
    {
        RecordingSeams outer;
        {
            RecordingSeams inner;
            EXPECT_EQ(&seams(), &inner);
        }
        EXPECT_EQ(&seams(), &outer);
    }
    EXPECT_EQ(&seams(), production);
}

TEST(Seams, SetSeamsNullRestoresProduction)
{
    Seams *production = &seams();
    RecordingSeams rec;
    // Null puts the production seams back, and their today() is the real current date.
    setSeams(nullptr);
    EXPECT_EQ(&seams(), production);
    EXPECT_EQ(seams().today(), QDate::currentDate());
    setSeams(&rec);
    EXPECT_EQ(&seams(), &rec);
}

TEST(Seams, ProductionSeparatorFollowsTheLocaleUnlessOverridden)
{
    // Only the first character of the locale's decimal point is compared. A null QChar clears the
    // override.
    const QChar locale = QLocale::system().decimalPoint().front();
    EXPECT_EQ(seams().decimalSeparator(), locale);
    setDecimalSeparatorOverride(u'.');
    EXPECT_EQ(seams().decimalSeparator(), QChar(u'.'));
    setDecimalSeparatorOverride(u',');
    EXPECT_EQ(seams().decimalSeparator(), QChar(u','));
    setDecimalSeparatorOverride(QChar());
    EXPECT_EQ(seams().decimalSeparator(), locale);
}

// Presses a button of the production box as soon as it is shown and reports
// what the box displayed.
struct BoxPresser {
    explicit BoxPresser(QMessageBox::StandardButton button) : press(button) {}

    QMessageBox::StandardButton press;
    QString shownText, shownCaption;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    QWidget *shownParent = nullptr;
    QList<QMessageBox::StandardButton> shownButtons;

    // messageBox blocks in the box's own event loop, and the single-shot timer fires inside that
    // loop. The timer re-arms every 10 ms until a QMessageBox is the active modal widget, then
    // records what it shows and clicks `press`, which closes the box.
    void arm()
    {
        QTimer::singleShot(10, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                arm();
                return;
            }
            shownText = box->text();
            shownCaption = box->windowTitle();
            shownIcon = box->icon();
            shownParent = box->parentWidget();
            for (QAbstractButton *b : box->buttons())
                shownButtons.append(box->standardButton(b));
            box->button(press)->click();
        });
    }
};

TEST(Seams, ProductionBoxShowsTheMessageAndReturnsTheModalResult)
{
    const struct { Buttons buttons; QMessageBox::StandardButton press; int result; } cases[] = {
        {Buttons::Ok, QMessageBox::Ok, mrOk},
        {Buttons::OkCancel, QMessageBox::Cancel, mrCancel},
        {Buttons::YesNo, QMessageBox::No, mrNo},
        {Buttons::YesNoCancel, QMessageBox::Yes, mrYes},
        {Buttons::AbortRetryIgnore, QMessageBox::Ignore, mrIgnore},
        {Buttons::RetryCancel, QMessageBox::Retry, mrRetry},
    };
    QWidget owner;
    for (const auto &c : cases) {
        BoxPresser presser(c.press);
        // Arming must come before messageBox, because the call returns only once the box is
        // closed.
        presser.arm();
        const int result = messageBox(QStringLiteral("Aviso"), QStringLiteral("Um\rDois\r\nTrês <b>"),
                                      Icon::Error, c.buttons, &owner);
        EXPECT_EQ(result, c.result);
        // The production box turns "\r" and "\r\n" into "\n" and shows "<b>" as given.
        EXPECT_EQ(presser.shownText, QStringLiteral("Um\nDois\nTrês <b>"));
        EXPECT_EQ(presser.shownCaption, QStringLiteral("Aviso"));
        // Icon::Error is shown as the Critical icon.
        EXPECT_EQ(presser.shownIcon, QMessageBox::Critical);
        EXPECT_EQ(presser.shownParent, &owner);
        EXPECT_TRUE(presser.shownButtons.contains(c.press));
    }
}

} // namespace
