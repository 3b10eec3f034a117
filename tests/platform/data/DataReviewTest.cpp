#include "platform/data/FieldBinding.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace data;

namespace {

// Keys typed one by one at the end of the box, each seen by the binding as
// the user's edit, the way QLineEdit reports typing.
void typeInto(QLineEdit &edit, const QString &keys)
{
    for (const QChar key : keys) {
        edit.setText(edit.text() + key);
        emit edit.textEdited(edit.text());
    }
    emit edit.editingFinished();
}

TEST(DataReview, TypingIntoABoundBoxKeepsWhatTheUserTypes)
{
    DataSet ds;
    ds.setFieldDefs({FieldDef::decimal("VALOR", 2), FieldDef::date("DATA")});
    ds.createDataSet();
    QLineEdit value, date;
    FieldBinding::bind(ds, "VALOR", &value);
    FieldBinding::bind(ds, "DATA", &date);

    typeInto(value, QStringLiteral("12,34"));
    typeInto(date, QStringLiteral("04/11/2018"));
    ds.post();

    EXPECT_EQ(ds.fieldByName("VALOR").asDecimal(), fb::Decimal(1234, 2)) << value.text().toStdString();
    EXPECT_EQ(ds.fieldByName("DATA").asDate(), QDate(2018, 11, 4)) << date.text().toStdString();
}

} // namespace
