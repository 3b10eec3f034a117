/*
 * Binds one data-set field to a form widget in both directions. The base class listens to the data
 * set's cursor, row, reset and state signals, and refresh passes the current value to the
 * subclass's show. Each widget subclass sends user changes through write, which starts an edit
 * when needed and returns any error as text. The m_showing flag keeps the widget's own change
 * signals, fired while show runs, from being written back. Bindings come only from bind, which
 * refreshes once at creation; each binding is a child of its widget and is destroyed with it.
 */
#include "FieldBinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include <utility>

namespace data {

FieldBinding::FieldBinding(DataSet &dataSet, const QString &field, QWidget *control)
    : QObject(control), m_ds(&dataSet), m_field(field)
{
    connect(&dataSet, &DataSet::currentRowChanged, this, &FieldBinding::refresh);
    // Changes to other rows are ignored; only the current row is shown again.
    connect(&dataSet, &DataSet::rowChanged, this, [this](int row) {
        if (row == m_ds->currentRow())
            refresh();
    });
    connect(&dataSet, &DataSet::resetDone, this, &FieldBinding::refresh);
    connect(&dataSet, &DataSet::stateChanged, this, &FieldBinding::refresh);
}

void FieldBinding::setErrorHandler(std::function<void(const QString &)> handler)
{
    m_onError = std::move(handler);
}

void FieldBinding::refresh()
{
    // The field is looked up by name on every refresh. A missing field, an inactive data set, or
    // an empty one not in edit state shows null, which leaves the widget blank.
    const int field = m_ds ? m_ds->fieldIndex(m_field) : -1;
    const bool hasRow = field >= 0 && m_ds->active() && (m_ds->isEditing() || !m_ds->isEmpty());
    // While the flag is set, write ignores the widget signals that show itself triggers.
    m_showing = true;
    show(hasRow ? m_ds->field(field).value() : fb::Value());
    m_showing = false;
}

QString FieldBinding::write(const fb::Value &value)
{
    // A suppressed write returns an empty text, which callers treat as no error.
    if (m_showing || !m_ds)
        return {};
    try {
        // The first change in a form starts editing the current row automatically.
        if (!m_ds->isEditing())
            m_ds->edit();
        m_ds->fieldByName(m_field).setValue(value);
    } catch (const std::exception &e) {
        // Any exception's text becomes the reported error; it is decoded from UTF-8.
        return QString::fromUtf8(e.what());
    }
    return {};
}

void FieldBinding::writeOrReport(const fb::Value &value)
{
    report(write(value));
}

void FieldBinding::report(const QString &error)
{
    // Nothing happens on an empty text. Otherwise, after the handler runs (if one is set), refresh
    // puts the field's kept value back, undoing the refused input in the widget.
    if (error.isEmpty())
        return;
    if (m_onError)
        m_onError(error);
    refresh();
}

namespace {

// Text typed into the box goes into the field at every change, so that a save
// started from the keyboard, before the box loses the focus, loses nothing. A
// text the field cannot take yet ("-" on the way to "-5") is reported only
// when the user leaves the box with it.
class LineEditBinding : public FieldBinding
{
public:
    LineEditBinding(DataSet &ds, const QString &field, QLineEdit *edit) : FieldBinding(ds, field, edit), m_edit(edit)
    {
        connect(edit, &QLineEdit::textEdited, this, [this](const QString &text) {
            // The row echoes the value back at once; shown then, "1" of
            // "12,34" would come back as "1.00" under the user's caret.
            m_typing = true;
            // Empty text is written as null. The error is kept, not reported, until the user
            // leaves the box.
            m_pendingError = write(text.isEmpty() ? fb::Value() : fb::Value(text));
            m_typing = false;
        });
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            // The pending error is taken and cleared in one step. On a clean exit, refresh
            // replaces the typed text with the value as the field keeps it.
            const QString error = std::exchange(m_pendingError, {});
            if (error.isEmpty())
                refresh(); // the value as the field keeps it
            else
                report(error);
        });
    }

protected:
    void show(const fb::Value &value) override
    {
        // Skipped during this binding's own write, so the echo does not reset the box under the
        // caret.
        if (m_typing)
            return;
        const QString text = value.toString();
        if (m_edit->text() != text) // leaves the caret alone while the user types
            m_edit->setText(text);
    }

private:
    QLineEdit *m_edit;
    QString m_pendingError;
    bool m_typing = false;
};

class CheckBoxBinding : public FieldBinding
{
public:
    CheckBoxBinding(DataSet &ds, const QString &field, QCheckBox *box, QString checked, QString unchecked)
        : FieldBinding(ds, field, box), m_box(box), m_checked(std::move(checked)), m_unchecked(std::move(unchecked))
    {
        connect(box, &QCheckBox::toggled, this, [this](bool on) { writeOrReport(on ? m_checked : m_unchecked); });
    }

protected:
    void show(const fb::Value &value) override
    {
        // The comparison ignores case, so a stored "s" ticks a box whose checked value is "S";
        // null leaves it unticked.
        m_box->setChecked(!value.isNull() && value.toString().compare(m_checked, Qt::CaseInsensitive) == 0);
    }

private:
    QCheckBox *m_box;
    QString m_checked;
    QString m_unchecked;
};

// QDateEdit has no empty state: its minimum date, shown as a blank, stands for null.
class DateEditBinding : public FieldBinding
{
public:
    DateEditBinding(DataSet &ds, const QString &field, QDateEdit *edit) : FieldBinding(ds, field, edit), m_edit(edit)
    {
        // A single space makes the minimum date display as blank, unless the form already set its
        // own special text.
        if (m_edit->specialValueText().isEmpty())
            m_edit->setSpecialValueText(QStringLiteral(" "));
        connect(edit, &QDateEdit::dateChanged, this, [this](QDate date) {
            // Choosing the minimum date writes null.
            writeOrReport(date == m_edit->minimumDate() ? fb::Value() : fb::Value(date));
        });
    }

protected:
    void show(const fb::Value &value) override
    {
        m_edit->setDate(value.isNull() ? m_edit->minimumDate() : value.toDate());
    }

private:
    QDateEdit *m_edit;
};

class ComboBoxBinding : public FieldBinding
{
public:
    ComboBoxBinding(DataSet &ds, const QString &field, QComboBox *combo) : FieldBinding(ds, field, combo), m_combo(combo)
    {
        connect(combo, &QComboBox::currentTextChanged, this, [this](const QString &text) {
            writeOrReport(text.isEmpty() ? fb::Value() : fb::Value(text));
        });
    }

protected:
    void show(const fb::Value &value) override
    {
        const QString text = value.toString();
        // An editable combo shows any text; otherwise findText returns -1 for an unknown value,
        // which leaves no item selected.
        if (m_combo->isEditable())
            m_combo->setEditText(text);
        else
            m_combo->setCurrentIndex(m_combo->findText(text));
    }

private:
    QComboBox *m_combo;
};

template <class Binding, class... Args>
FieldBinding *make(Args &&...args)
{
    // refresh is called here, after construction, because inside the base constructor the
    // subclass's show override would not yet be called.
    auto *b = new Binding(std::forward<Args>(args)...);
    b->refresh();
    return b;
}

} // namespace

FieldBinding *FieldBinding::bind(DataSet &dataSet, const QString &field, QLineEdit *edit)
{
    return make<LineEditBinding>(dataSet, field, edit);
}

FieldBinding *FieldBinding::bind(DataSet &dataSet, const QString &field, QCheckBox *box,
                                 const QString &checked, const QString &unchecked)
{
    return make<CheckBoxBinding>(dataSet, field, box, checked, unchecked);
}

FieldBinding *FieldBinding::bind(DataSet &dataSet, const QString &field, QDateEdit *edit)
{
    return make<DateEditBinding>(dataSet, field, edit);
}

FieldBinding *FieldBinding::bind(DataSet &dataSet, const QString &field, QComboBox *combo)
{
    return make<ComboBoxBinding>(dataSet, field, combo);
}

} // namespace data
