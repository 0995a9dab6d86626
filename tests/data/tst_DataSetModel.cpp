// The grid model over a dataset: captions, hidden fields, formats, and refreshes that keep rows
// instead of resetting the view.

#include "data/TNovartaDB.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/DataSetModel.h"
#include "support/TestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace db;

namespace {

// Fixture for the model tests: a SQLite file holding three FSSTRARV rows, and a DataSet with five
// declared fields, the last of them hidden. The members are built in order env, connection, lines
// and destroyed in reverse.
class DataSetModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1").arg(env.path("m.sqlite")));
        connection.execute(
            "CREATE TABLE FSSTRARV (COUNTER INTEGER PRIMARY KEY AUTOINCREMENT, URUN NVARCHAR(50), "
            "SAAT DATETIME, ADET FLOAT, GKODU NVARCHAR(5))");
        // For i = 2 the row gets 'Ürün 2', '2026-12-14 19:02:00', 2.5 and 'G1'. COUNTER is
        // assigned by AUTOINCREMENT as 1, 2, 3.
        for (int i = 1; i <= 3; ++i)
            connection.execute(QStringLiteral("INSERT INTO FSSTRARV (URUN, SAAT, ADET, GKODU) VALUES ('Ürün %1', "
                                              "'2026-12-14 19:0%1:00', %1.5, 'G1')")
                                   .arg(i));
        lines.setConnection(&connection);
        lines.setCommandText("SELECT * FROM FSSTRARV ORDER BY COUNTER");
        // The fields are declared before the open, so the model gets its labels, formats and
        // visibility from them.
        lines.addField({.name = "COUNTER", .kind = FieldKind::AutoInc, .displayLabel = "Satır Kayıt No"});
        lines.addField({.name = "URUN", .kind = FieldKind::WideString, .size = 50, .displayLabel = "Ürün Adı"});
        // With the format "hh:nn", a value at 19:02 is shown as "19:02".
        lines.addField({.name = "SAAT", .kind = FieldKind::DateTime, .displayLabel = "Saat", .displayFormat = "hh:nn"});
        lines.addField({.name = "ADET", .kind = FieldKind::Float, .displayLabel = "Adet"});
        // This field is loaded but has no column in the model.
        lines.addField({.name = "GKODU", .kind = FieldKind::WideString, .size = 5, .visible = false});
        lines.open();
    }

    TestEnvironment env;
    TNovartaDB connection;
    DataSet lines;
};

}  // namespace

TEST_F(DataSetModelTest, ShowsVisibleFieldsWithLabelsAndFormats)
{
    DataSetModel model(&lines);
    // There are five fields but four columns, because GKODU is hidden.
    ASSERT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Ürün Adı"));
    // A hidden field reports -1 as its column.
    EXPECT_EQ(model.columnOfField("GKODU"), -1);
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), "19:02");
    // 2.5 is shown with a decimal comma.
    EXPECT_EQ(model.data(model.index(1, 3)).toString(), "2,5");
    EXPECT_EQ(model.rowCount(), 3);
}

// The rows keep their keys, so a changed value has to arrive as dataChanged rather than as a reset
// or a remove and insert.
TEST_F(DataSetModelTest, RequeryWithTheSameRowsResetsNothing)
{
    DataSetModel model(&lines);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    connection.execute("UPDATE FSSTRARV SET ADET=9 WHERE COUNTER=2");
    lines.requery();
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(removed.count() + inserted.count(), 0);
    EXPECT_GE(changed.count(), 1);
    // A whole number is shown without decimals.
    EXPECT_EQ(model.data(model.index(1, 3)).toString(), "9");
}

TEST_F(DataSetModelTest, LinesThatComeAndGoAreInsertedAndRemoved)
{
    DataSetModel model(&lines);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    connection.execute("DELETE FROM FSSTRARV WHERE COUNTER=1");
    connection.execute("INSERT INTO FSSTRARV (URUN) VALUES ('Yeni')");
    // While controls are disabled, the requery's changes are held back from the view.
    lines.disableControls();
    lines.requery();
    EXPECT_EQ(model.rowCount(), 3);  // nothing reaches the view while controls are disabled
    // When controls are enabled again, the held changes arrive as one removal and one insertion,
    // with no reset.
    lines.enableControls();
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(inserted.count(), 1);
    ASSERT_EQ(model.rowCount(), 3);
    // Row 1 is gone, so the first row is now COUNTER 2, and the new 'Yeni' row comes last.
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "2");
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), "Yeni");
}

TEST_F(DataSetModelTest, CurrentRowFollowsBothWays)
{
    DataSetModel model(&lines);
    QSignalSpy current(&model, &DataSetModel::currentRowChanged);
    // Model rows are 0-based and recNo is 1-based, so model row 2 becomes record 3.
    model.setCurrentRow(2);
    EXPECT_EQ(lines.recNo(), 3);
    lines.first();
    // Both moves signal, and the last signal carries model row 0 after first().
    ASSERT_GE(current.count(), 2);
    EXPECT_EQ(current.last().at(0).toInt(), 0);
}

namespace {

// A row being inserted is shown where it will go, with what is typed, and becomes the dataset's own
// row in the same place when posted; cancelled, nothing of it stays.
struct NewRowCase {
    const char* name;
    bool append;
    // shownAt is the 0-based model row where the new row is expected.
    int currentBefore;  // 1-based
    int shownAt;
    bool posted;
};

// Reuses the fixture's three rows, one parameter set per run.
class NewRowShown : public DataSetModelTest, public ::testing::WithParamInterface<NewRowCase> {};

TEST_P(NewRowShown, WhereItWillGoUntilPostedOrCancelled)
{
    const NewRowCase c = GetParam();
    DataSetModel model(&lines);
    lines.setRecNo(c.currentBefore);
    c.append ? lines.append() : lines.insert();
    // The row being inserted counts as a fourth row while it is open.
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.currentRow(), c.shownAt);
    lines.fieldByName("URUN")->setValue("Yeni Ürün");
    EXPECT_EQ(model.data(model.index(c.shownAt, 1)).toString(), "Yeni Ürün");
    // Checks a neighbouring row: row 1 when the new row is at 0, and row 0 otherwise. It must
    // still read 'Ürün 1'.
    EXPECT_EQ(model.data(model.index(c.shownAt == 0 ? 1 : 0, 1)).toString(), "Ürün 1");
    // Model row 3 holds the new row only when it was appended.
    EXPECT_EQ(model.data(model.index(3, 1)).toString(), c.shownAt == 3 ? "Yeni Ürün" : "Ürün 3");

    c.posted ? lines.post() : lines.cancel();
    ASSERT_EQ(model.rowCount(), c.posted ? 4 : 3);
    for (int row = 0; row < model.rowCount(); ++row)
        EXPECT_EQ(model.data(model.index(row, 1)).toString(), lines.valueAt(row, 1).toString()) << row;
    if (c.posted) {
        EXPECT_EQ(model.data(model.index(c.shownAt, 1)).toString(), "Yeni Ürün");
    }
}

// Append puts the new row last (row 3). Insert with record 2 current shows it at model row 1, and
// insert with record 1 current shows it at row 0. The lambda names each run after its case.
INSTANTIATE_TEST_SUITE_P(Model, NewRowShown,
                         ::testing::Values(NewRowCase{"AppendPosted", true, 2, 3, true},
                                           NewRowCase{"AppendCancelled", true, 2, 3, false},
                                           NewRowCase{"InsertPosted", false, 2, 1, true},
                                           NewRowCase{"InsertCancelled", false, 1, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
