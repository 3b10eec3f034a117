/*
 * Checks three points where user text and stored values meet: keys typed one at a time into line
 * edits bound to a decimal and a date field, float cells edited through DataSetModel with
 * Brazilian Portuguese as the default locale, and a packet timestamp at a local midnight that
 * summer time skips. DefaultLocale restores the previous default locale when its scope ends.
 */
#include "platform/data/DataPacket.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/FieldBinding.h"

#include "LocalZone.h"

#include <QLineEdit>
#include <QLocale>

#include <gtest/gtest.h>

using namespace data;

namespace {

// Holds the default locale for its lifetime. m_old is built before the constructor body runs, so
// it keeps the locale in force beforehand, and the destructor puts it back even when an
// expectation fails.
class DefaultLocale
{
public:
    explicit DefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(m_old); }

private:
    QLocale m_old;
};

// Keys typed one by one at the end of the box, each seen by the binding as
// the user's edit, the way QLineEdit reports typing.
void typeInto(QLineEdit &edit, const QString &keys)
{
    // editingFinished is sent once after the loop, so a binding that acts on the finished edit
    // sees the whole text.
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

    // With two decimals, "12,34" must become Decimal(1234, 2), and "04/11/2018" is read day first
    // as 4 November 2018.
    typeInto(value, QStringLiteral("12,34"));
    typeInto(date, QStringLiteral("04/11/2018"));
    ds.post();

    EXPECT_EQ(ds.fieldByName("VALOR").asDecimal(), fb::Decimal(1234, 2)) << value.text().toStdString();
    EXPECT_EQ(ds.fieldByName("DATA").asDate(), QDate(2018, 11, 4)) << date.text().toStdString();
}

TEST(DataReview, GridEditsOfFloatsUnderTheBrazilianLocale)
{
    DefaultLocale locale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    DataSet ds;
    ds.setFieldDefs({FieldDef("TAXA", FieldType::Float)});
    ds.loadRows({{1234.5}});
    DataSetModel model(ds);
    QStringList errors;
    model.setErrorHandler([&](const QString &m) { errors << m; });

    // A view commits its editor's text even when the user changed nothing.
    const QModelIndex cell = model.index(0, 0);
    EXPECT_TRUE(model.setData(cell, model.data(cell, Qt::EditRole), Qt::EditRole));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    // Writing back what data() returned in this locale must leave the row unmodified.
    EXPECT_EQ(ds.rowStatus(0), RowStatus::Unmodified);

    // The comma is the decimal separator here, so "1234,75" is stored as 1234.75.
    EXPECT_TRUE(model.setData(cell, QStringLiteral("1234,75"), Qt::EditRole));
    EXPECT_DOUBLE_EQ(ds.value(0, 0).toDouble(), 1234.75);
}

TEST(DataReview, PacketTimestampsAtAMidnightSkippedBySummerTime)
{
    LocalZone zone("America/Sao_Paulo");
    const QByteArray file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                            "<FIELD attrname=\"QUANDO\" fieldtype=\"dateTime\"/></FIELDS><PARAMS/></METADATA>"
                            "<ROWDATA><ROW QUANDO=\"20181104T00:00:00000\"/></ROWDATA></DATAPACKET>";
    const Packet p = parsePacket(file, QStringLiteral("log.xml"));
    ASSERT_EQ(p.rows.size(), 1u);
    // The value is checked as a separate date and time, since 00:00 on that day does not exist in
    // this zone's local time.
    EXPECT_EQ(p.rows[0][0].toDate(), QDate(2018, 11, 4));
    EXPECT_EQ(p.rows[0][0].toTime(), QTime(0, 0));
    // Writing the packet back must give the timestamp text exactly as it was read.
    EXPECT_TRUE(packetBytes(p).contains("QUANDO=\"20181104T00:00:00000\""));
}

} // namespace
