// The client-side dataset over a real SQLite file: reading, navigation, bookmarks, editing and the
// write-back of joined rows with the optimistic check.

#include "data/TNovartaDB.h"
#include "data/dataset/DataSet.h"
#include "platform/SilentAbort.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

// Both connections open the same file: the dataset works through connection, while other stands
// for a second station writing beside it. SetUp makes two tickets with three unsent lines.
class DataSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString cs = QStringLiteral("Provider=SQLite;Data Source=%1").arg(env.path("board.sqlite"));
        connection.setConnectionString(cs);
        other.setConnectionString(cs);
        connection.execute("CREATE TABLE FISARSIV (FISCOUNTER INTEGER PRIMARY KEY, MASANO NVARCHAR(10))");
        connection.execute(
            "CREATE TABLE FSSTRARV (COUNTER INTEGER PRIMARY KEY AUTOINCREMENT, FISCOUNTER INT, "
            "URUN NVARCHAR(50), ADET FLOAT, GONDERILDI BIT)");
        connection.execute("INSERT INTO FISARSIV VALUES (1, 'A1'), (2, 'B2')");
        connection.execute(
            "INSERT INTO FSSTRARV (FISCOUNTER, URUN, ADET) VALUES (1, 'Çorba', 1), (1, 'Köfte', 2), "
            "(2, 'Ayran', 3)");
        // The object name prefixes the dataset's error messages, as "tSip: Field 'GADI' not found"
        // shows below.
        lines.setObjectName("tSip");
        lines.setConnection(&connection);
        lines.setCommandText(kBoard);
    }

    // GONDERILDI is not filled in SetUp, so the ISNULL filter keeps all three lines at first; a
    // line marked sent drops out on the next query.
    static constexpr const char* kBoard =
        "SELECT ADSSATIR.COUNTER, ADISYON.MASANO, ADSSATIR.URUN, ADSSATIR.ADET, ADSSATIR.GONDERILDI "
        "FROM FSSTRARV AS ADSSATIR INNER JOIN FISARSIV AS ADISYON ON ADISYON.FISCOUNTER=ADSSATIR.FISCOUNTER "
        "WHERE ISNULL(ADSSATIR.GONDERILDI,0)=0 ORDER BY COUNTER";

    // Declared first, so it is destroyed last, after both connections and the dataset.
    TestEnvironment env;
    TNovartaDB connection;
    TNovartaDB other;  // another station on the same file
    DataSet lines;
    QStringList seen;
};

}  // namespace

TEST_F(DataSetTest, NavigatesTheRowsOfTheResult)
{
    lines.open();
    EXPECT_EQ(lines.recordCount(), 3);
    // A freshly opened dataset is at bof on its first row, Çorba.
    EXPECT_TRUE(lines.bof());
    EXPECT_EQ(lines.fieldByName("URUN")->asString(), QStringLiteral("Çorba"));
    lines.next();
    lines.next();
    EXPECT_FALSE(lines.eof());
    EXPECT_EQ(lines.recNo(), 3);
    lines.next();
    EXPECT_TRUE(lines.eof());
    // Moving past the last row sets eof but leaves the position on row 3.
    EXPECT_EQ(lines.recNo(), 3);  // stays on the last row
    lines.prior();
    EXPECT_EQ(lines.fieldByName("URUN")->asString(), QStringLiteral("Köfte"));
    lines.first();
    EXPECT_EQ(lines.fieldByName("COUNTER")->asInteger(), 1);
    EXPECT_THROW(lines.fieldByName("NOPE"), DbError);
}

TEST_F(DataSetTest, LocateFindsByOneOrSeveralFields)
{
    lines.open();
    EXPECT_TRUE(lines.locate("COUNTER", {3}));
    EXPECT_EQ(lines.fieldByName("URUN")->asString(), "Ayran");
    // The field names are separated by ';', and the values follow in the same order;
    // caseInsensitive lets "köfte" match "Köfte".
    EXPECT_TRUE(lines.locate("MASANO;URUN", {"A1", QStringLiteral("köfte")}, {.caseInsensitive = true}));
    EXPECT_EQ(lines.fieldByName("COUNTER")->asInteger(), 2);
    EXPECT_FALSE(lines.locate("COUNTER", {99}));
    EXPECT_EQ(lines.fieldByName("COUNTER")->asInteger(), 2);  // a miss does not move
}

TEST_F(DataSetTest, PostingAJoinedRowWritesOnlyTheChangedColumnToItsTable)
{
    lines.open();
    lines.locate("COUNTER", {2});
    QObject::connect(&connection, &Connection::willExecute, [this](const QString& sql) { seen << sql; });
    lines.edit();
    lines.fieldByName("GONDERILDI")->setValue(true);
    lines.post();
    ASSERT_EQ(seen.size(), 1);
    // Only the changed column is written to its own table. The WHERE adds the column's original
    // value as the optimistic check, written as IS NULL because the original was null.
    EXPECT_EQ(seen[0], "UPDATE [FSSTRARV] SET [GONDERILDI]=:P0 WHERE [COUNTER]=:K1 AND [GONDERILDI] IS NULL");
    EXPECT_EQ(other.query("SELECT GONDERILDI FROM FSSTRARV WHERE COUNTER=2").rows[0][0].toBool(), true);
    EXPECT_EQ(lines.state(), DataSetState::Browse);
    EXPECT_TRUE(lines.fieldByName("GONDERILDI")->asBoolean());
}

TEST_F(DataSetTest, RowChangedByAnotherStationIsNotOverwritten)
{
    struct Case {
        const char* name;
        const char* otherStation;
    } cases[] = {
        {"changed", "UPDATE FSSTRARV SET GONDERILDI=1 WHERE COUNTER=2"},
        {"deleted", "DELETE FROM FSSTRARV WHERE COUNTER=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first puts row 2 back unsent; INSERT OR IGNORE recreates it after the
        // "deleted" case and does nothing when it is there.
        connection.execute("UPDATE FSSTRARV SET GONDERILDI=NULL, ADET=2 WHERE COUNTER=2");
        connection.execute("INSERT OR IGNORE INTO FSSTRARV (COUNTER, FISCOUNTER, URUN, ADET) VALUES (2, 1, 'Köfte', 2)");
        lines.close();
        lines.open();
        lines.locate("COUNTER", {2});
        other.execute(c.otherStation);
        lines.edit();
        lines.fieldByName("GONDERILDI")->setValue(true);
        try {
            lines.post();
            FAIL() << "a stale row was written";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::RecordChanged);
        }
        // The failed post leaves the dataset in Edit, so the change is not lost; cancel drops it.
        EXPECT_EQ(lines.state(), DataSetState::Edit);
        lines.cancel();
        // No other row may have been marked sent by the refused post.
        EXPECT_EQ(other.query("SELECT COUNT(*) FROM FSSTRARV WHERE GONDERILDI=1 AND COUNTER<>2").rows[0][0].toInt(), 0);
    }
}

TEST_F(DataSetTest, InsertReturnsTheAutoIncrementKeyAndDeleteRemovesByKey)
{
    lines.setCommandText("SELECT * FROM FSSTRARV ORDER BY COUNTER");
    lines.open();
    lines.append();
    lines.fieldByName("FISCOUNTER")->setValue(2);
    lines.fieldByName("URUN")->setValue("Su");
    lines.post();
    // Three rows exist, so the new row gets COUNTER 4, and the dataset stays on it as record 4.
    EXPECT_EQ(lines.fieldByName("COUNTER")->asInteger(), 4);
    EXPECT_EQ(lines.recNo(), 4);
    lines.locate("COUNTER", {1});
    lines.deleteRecord();
    EXPECT_EQ(lines.recordCount(), 3);
    EXPECT_EQ(other.query("SELECT COUNT(*) FROM FSSTRARV").rows[0][0].toInt(), 3);
    EXPECT_EQ(other.query("SELECT URUN FROM FSSTRARV WHERE COUNTER=4").rows[0][0].toString(), "Su");
}

TEST_F(DataSetTest, RequeryKeepsBookmarksAndTheCurrentRowOfLinesStillThere)
{
    lines.open();
    lines.locate("COUNTER", {2});
    const Bookmark kofte = lines.bookmark();
    lines.locate("COUNTER", {3});
    const Bookmark ayran = lines.bookmark();
    other.execute("UPDATE FSSTRARV SET GONDERILDI=1 WHERE COUNTER=3");
    other.execute("INSERT INTO FSSTRARV (FISCOUNTER, URUN) VALUES (2, 'Su')");
    lines.locate("COUNTER", {2});
    // Row 3 is now sent and leaves the filter, while the new "Su" row is unsent and joins it. That
    // leaves rows 1, 2 and the new one: three rows, with 2 still current.
    lines.requery();
    EXPECT_EQ(lines.recordCount(), 3);
    EXPECT_EQ(lines.fieldByName("COUNTER")->asInteger(), 2);
    EXPECT_TRUE(lines.bookmarkValid(kofte));
    // The bookmark of a row that has left the result is no longer valid.
    EXPECT_FALSE(lines.bookmarkValid(ayran));
    lines.last();
    EXPECT_EQ(lines.fieldByName("URUN")->asString(), "Su");
    lines.gotoBookmark(kofte);
    EXPECT_EQ(lines.fieldByName("URUN")->asString(), QStringLiteral("Köfte"));
}

TEST_F(DataSetTest, RequeryShowsRowsChangedInPlaceUnderTheirBookmarks)
{
    lines.open();
    const Bookmark corba = lines.bookmark();
    other.execute("UPDATE FSSTRARV SET URUN='Ezogelin', ADET=4 WHERE COUNTER=1");
    lines.requery();
    // A row changed in place keeps its bookmark and shows its new values after requery.
    EXPECT_EQ(lines.bookmark(), corba);
    EXPECT_EQ(lines.fieldByName("URUN")->asString(), "Ezogelin");
    EXPECT_DOUBLE_EQ(lines.fieldByName("ADET")->asFloat(), 4);
    // Both indices count from zero: row 1 is Köfte, and column 2 is URUN, after COUNTER and
    // MASANO.
    EXPECT_EQ(lines.valueAt(1, 2), QVariant(QStringLiteral("Köfte")));
}

TEST_F(DataSetTest, RequeryRefusesToDropCachedChanges)
{
    // With BatchOptimistic, post keeps the new row in a cache instead of writing it to the file.
    lines.setLockType(LockType::BatchOptimistic);
    lines.open();
    lines.append();
    lines.fieldByName("URUN")->setValue("Su");
    lines.post();
    // Requery and reopen both throw while a cached change is pending, and the row stays.
    EXPECT_THROW(lines.requery(), DbError);
    EXPECT_THROW(lines.reopen(), DbError);
    EXPECT_EQ(lines.recordCount(), 4) << "the row not yet written is still there";
    lines.cancelCachedUpdates();
    // With the cache emptied, requery succeeds and the three rows on file come back.
    lines.requery();
    EXPECT_EQ(lines.recordCount(), 3);
}

TEST_F(DataSetTest, BookmarksStayValidAcrossEdits)
{
    lines.open();
    lines.locate("COUNTER", {2});
    const Bookmark mark = lines.bookmark();
    lines.edit();
    lines.fieldByName("ADET")->setValue(5.5);
    lines.post();
    lines.first();
    lines.gotoBookmark(mark);
    EXPECT_DOUBLE_EQ(lines.fieldByName("ADET")->asFloat(), 5.5);
}

TEST_F(DataSetTest, PersistentFieldsTakeTheirKindsAndMissingOnesFailTheOpen)
{
    FieldDef sent{.name = "GONDERILDI", .kind = FieldKind::Boolean};
    FieldDef masa{.name = "MASANO", .kind = FieldKind::WideString, .size = 10, .displayLabel = "Masa No"};
    // Declared fields limit the dataset to these three of the query's five columns, and give them
    // these kinds and labels.
    lines.addField({.name = "COUNTER", .kind = FieldKind::AutoInc});
    lines.addField(masa);
    lines.addField(sent);
    lines.open();
    EXPECT_EQ(lines.fieldCount(), 3);
    // The unsent GONDERILDI comes back as an invalid QVariant.
    EXPECT_EQ(lines.fieldByName("GONDERILDI")->value(), QVariant());
    EXPECT_EQ(lines.field(1)->displayLabel(), "Masa No");
    lines.close();
    // GADI is not in the query's result, so the next open must fail.
    lines.addField({.name = "GADI", .kind = FieldKind::WideString, .size = 20});
    try {
        lines.open();
        FAIL();
    } catch (const DbError& e) {
        // The message carries the dataset's name and the field's name.
        EXPECT_EQ(e.message(), "tSip: Field 'GADI' not found");
        EXPECT_EQ(e.kind(), ErrorKind::MissingColumn);  // what the table repair mends
    }
    // The failed open leaves the dataset closed.
    EXPECT_FALSE(lines.isActive());
}

TEST_F(DataSetTest, HandlersRunAroundEachStepAndASilentAbortCancelsTheChange)
{
    QStringList calls;
    lines.beforeOpen = [&](DataSet&) { calls << "beforeOpen"; };
    lines.afterOpen = [&](DataSet&) { calls << "afterOpen"; };
    lines.beforeEdit = [&](DataSet&) {
        calls << "beforeEdit";
        // abortSilently throws SilentAbort out of edit(); the dataset stays in Browse, and no
        // later edit handler runs.
        abortSilently();
    };
    lines.open();
    EXPECT_THROW(lines.edit(), SilentAbort);
    EXPECT_EQ(lines.state(), DataSetState::Browse);
    EXPECT_EQ(calls, QStringList({"beforeOpen", "afterOpen", "beforeEdit"}));
}

TEST_F(DataSetTest, DetailFollowsItsMaster)
{
    DataSet tickets;
    tickets.setConnection(&connection);
    tickets.setCommandText("SELECT * FROM FISARSIV ORDER BY FISCOUNTER");
    DataSet detail;
    detail.setConnection(&connection);
    // :FISCOUNTER is filled from the master's current row, so ticket 1 gives two lines and ticket
    // 2 one.
    detail.setCommandText("SELECT * FROM FSSTRARV WHERE FISCOUNTER=:FISCOUNTER ORDER BY COUNTER");
    detail.setMasterSource(&tickets);
    tickets.open();
    detail.open();
    EXPECT_EQ(detail.recordCount(), 2);
    // Moving the master to ticket 2 refreshes the detail to its only line, Ayran.
    tickets.next();
    EXPECT_EQ(detail.recordCount(), 1);
    EXPECT_EQ(detail.fieldByName("URUN")->asString(), "Ayran");
}
