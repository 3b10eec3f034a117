/*
 * Tests FieldBinding, which ties Qt edit controls to fields of a DataSet. The fixture loads a
 * two-row list and binds five controls before each test. The tests then move the cursor or act as
 * the user. Showing a row only refreshes the controls. User input puts the list in Edit or Insert.
 * A refused value goes to the error handler. A binding ends when its control is deleted.
 */
#include "platform/data/FieldBinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace data;

namespace {

// A register window's controls over an authoriser list.
class RegisterControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The row values below follow this field order.
        ds.setFieldDefs({FieldDef::integer("CODIGO").asRequired().asKey(), FieldDef::text("NOME", 40),
                         FieldDef::text("ATIVO", 1), FieldDef::date("POSSE"), FieldDef::text("CARGO", 20)});
        // The second row's null NOME and POSSE check how the controls show nulls.
        ds.loadRows({{qint64(1), "Ana", "S", QDate(2013, 1, 2), "Prefeito"},
                     {qint64(2), fb::Value(), "N", fb::Value(), "Secretário"}});
        combo.addItems({"Prefeito", "Secretário", "Ordenador"});
        // This minimum date is the blank value: a null date shows as it, and choosing it stores
        // null.
        date.setMinimumDate(QDate(1900, 1, 1));
        FieldBinding::bind(ds, "NOME", &name);
        // S is stored for checked and N for unchecked.
        FieldBinding::bind(ds, "ATIVO", &active, "S", "N");
        FieldBinding::bind(ds, "POSSE", &date);
        FieldBinding::bind(ds, "CARGO", &combo);
        // Only the CODIGO binding collects its messages into errors.
        FieldBinding::bind(ds, "CODIGO", &code)->setErrorHandler([this](const QString &m) { errors << m; });
    }

    // Reads the kept value by row number, apart from the cursor.
    fb::Value stored(int row, const char *field) const { return ds.value(row, ds.fieldIndex(field)); }

    DataSet ds;
    QLineEdit name, code;
    QCheckBox active;
    QDateEdit date;
    QComboBox combo;
    QStringList errors;
};

TEST_F(RegisterControls, ControlsFollowTheCursor)
{
    EXPECT_EQ(name.text(), QStringLiteral("Ana"));
    EXPECT_TRUE(active.isChecked());
    EXPECT_EQ(date.date(), QDate(2013, 1, 2));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Prefeito"));
    EXPECT_EQ(code.text(), QStringLiteral("1"));

    ds.next();
    EXPECT_EQ(name.text(), QString()) << "null shows empty";
    EXPECT_FALSE(active.isChecked());
    EXPECT_EQ(date.date(), date.minimumDate()) << "null date shows blank";
    EXPECT_EQ(combo.currentText(), QStringLiteral("Secretário"));
    EXPECT_EQ(ds.state(), DataSetState::Browse) << "showing a row does not edit it";

    // After close the combo shows no selection, index -1.
    ds.close();
    EXPECT_EQ(name.text(), QString());
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST_F(RegisterControls, UserChangesGoIntoTheRowInEditState)
{
    ds.next();
    name.setText(QString()); // programmatic changes are not the user's
    EXPECT_EQ(ds.state(), DataSetState::Browse);

    // setText does not emit textEdited, so emitting it directly stands in for typing.
    name.textEdited(QStringLiteral("Bruno")); // as typing does
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    EXPECT_EQ(ds.fieldByName("NOME").asString(), QStringLiteral("Bruno"));
    active.setChecked(true);
    date.setDate(QDate(2014, 5, 6));
    combo.setCurrentIndex(2);
    ds.post();

    EXPECT_EQ(stored(1, "NOME").toString(), QStringLiteral("Bruno"));
    EXPECT_EQ(stored(1, "ATIVO").toString(), QStringLiteral("S"));
    EXPECT_EQ(stored(1, "POSSE").toDate(), QDate(2014, 5, 6));
    EXPECT_EQ(stored(1, "CARGO").toString(), QStringLiteral("Ordenador"));
    // Row index 1 is the second row, reached by next above.
    EXPECT_EQ(ds.rowStatus(1), RowStatus::Modified);

    // Clearing the box and going back to the blank date give nulls.
    name.textEdited(QString());
    date.setDate(date.minimumDate());
    ds.post();
    EXPECT_TRUE(stored(1, "NOME").isNull());
    EXPECT_TRUE(stored(1, "POSSE").isNull());

    // Cancelling puts the row's values back in the controls.
    name.textEdited(QStringLiteral("Carla"));
    // Cancel brings back the last posted value, which was null.
    ds.cancel();
    EXPECT_EQ(name.text(), QString());
}

TEST_F(RegisterControls, AValueTheFieldRefusesIsReportedAndNotStored)
{
    // The text is checked only when editingFinished is emitted, not on each edit.
    code.setText(QStringLiteral("-"));
    code.textEdited(QStringLiteral("-"));
    EXPECT_TRUE(errors.isEmpty()) << "not while the user is still typing";
    code.editingFinished();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("CODIGO"))) << errors[0].toStdString();
    // The field keeps the first row's 1.
    EXPECT_EQ(ds.fieldByName("CODIGO").asInteger(), 1);
    EXPECT_EQ(code.text(), QStringLiteral("1")) << "the control shows the field again";
}

TEST_F(RegisterControls, TypingIntoAnEmptyListStartsANewRow)
{
    // Reapplying the same definitions and creating the data set leaves an empty list with the same
    // fields.
    ds.setFieldDefs(ds.fieldDefs());
    ds.createDataSet();
    name.textEdited(QStringLiteral("Nova"));
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    EXPECT_EQ(ds.fieldByName("NOME").asString(), QStringLiteral("Nova"));
}

TEST_F(RegisterControls, TheBindingEndsWithItsControl)
{
    auto edit = std::make_unique<QLineEdit>();
    FieldBinding::bind(ds, "NOME", edit.get());
    // Deletes the control while the list lives on.
    edit.reset();
    ds.next(); // would reach a deleted control if the binding outlived it
    EXPECT_EQ(name.text(), QString());
}

} // namespace
