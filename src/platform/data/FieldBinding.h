#pragma once

// Data-aware controls: an edit box, a check box, a date edit or a combo box
// that shows one field of the data set's current row, follows the cursor, and
// writes what the user changes back into the row (putting the data set in edit
// state first, as typing into such a control does). The row is posted by
// whoever posts it (the window's save, or a move of the cursor).

#include "DataSet.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QWidget;

namespace data {

class FieldBinding : public QObject
{
    Q_OBJECT

public:
    // The binding belongs to the control and ends with it.
    static FieldBinding *bind(DataSet &dataSet, const QString &field, QLineEdit *edit);
    // Ticked when the value equals `checked` (letter case aside); the user's
    // click writes `checked` or `unchecked`.
    static FieldBinding *bind(DataSet &dataSet, const QString &field, QCheckBox *box,
                              const QString &checked, const QString &unchecked);
    // A null date shows as a blank box: the box's minimum date stands for null.
    static FieldBinding *bind(DataSet &dataSet, const QString &field, QDateEdit *edit);
    // The field holds the combo's text (the items are the caller's).
    static FieldBinding *bind(DataSet &dataSet, const QString &field, QComboBox *combo);

    // Receives the message when the data set refuses what the user entered
    // (a text that is not a number or a date of the field, say).
    void setErrorHandler(std::function<void(const QString &message)> handler);

    // Shows the current row's value again.
    void refresh();

protected:
    FieldBinding(DataSet &dataSet, const QString &field, QWidget *control);

    // Puts the value shown into the control; null when there is no row.
    virtual void show(const fb::Value &value) = 0;
    // The control was changed by the user: the value goes into the row. Returns
    // the data set's message when it refuses the value (empty when taken).
    QString write(const fb::Value &value);
    void writeOrReport(const fb::Value &value);
    // Passes a refusal to the error handler and shows the field's value again.
    void report(const QString &error);

private:
    QPointer<DataSet> m_ds; // the control may outlive the data set
    QString m_field;
    std::function<void(const QString &)> m_onError;
    bool m_showing = false;
};

} // namespace data
