// The table dataset's client-side filter on a real SQLite company database: navigation, counting and
// the grid model see only the rows it lets through; switching it off brings every row back in its
// place; a filter it cannot read is reported and changes nothing.

#include "data/TDDSet.h"
#include "data/TDDTransaction.h"
#include "data/TNovartaDB.h"
#include "data/dataset/DataSetModel.h"
#include "platform/SilentAbort.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

// Fixture for the filter tests: a session whose database holds five FSSTRARV rows, and a TDDSet
// over that table ordered by COUNTER. The set is configured but left closed so that each test
// chooses when to open it. The rows with MASANO 'A1' are counters 1, 3 and 5, and the rows with
// ADET 1 are counters 1 and 4.
class ClientFilter : public ::testing::Test {
protected:
    // The session fixture runs these statements on its database. Because s is declared before t, s
    // is built first, so the table exists before t is set up.
    ClientFilter()
        : s({"CREATE TABLE FSSTRARV (COUNTER INTEGER PRIMARY KEY, URUN NVARCHAR(50), ADET FLOAT, MASANO NVARCHAR(10))",
             "INSERT INTO FSSTRARV VALUES (1, 'Çorba', 1, 'A1'), (2, 'Köfte', 2, 'B2'), (3, 'Ayran', 3, 'A1'), "
             "(4, 'Kola', 1, 'C3'), (5, 'İçli köfte', 2, 'A1')"})
    {
        t.setObjectName("tSip");
        t.eTableName = "FSSTRARV";
        t.eOrder = "COUNTER";
    }

    // COUNTER serves as each row's identity, so this returns the current row's identity.
    int counter() const { return t.fieldByName("COUNTER")->asInteger(); }

    // The rows a walk from first to end meets.
    QList<int> walk()
    {
        // Rows are collected in the order the cursor meets them, so the result reflects both the
        // filter and the row order.
        QList<int> seen;
        // The loop moves the cursor. Once it ends, eof is set and the cursor is left on the last
        // row the filter lets through.
        for (t.first(); !t.eof(); t.next())
            seen << counter();
        return seen;
    }

    // Reads COUNTER through the model's column for that field, so the result is what the grid
    // shows rather than what the cursor meets.
    QList<int> modelRows(const DataSetModel& model) const
    {
        QList<int> rows;
        for (int r = 0; r < model.rowCount(); ++r)
            rows << model.data(model.index(r, model.columnOfField("COUNTER"))).toInt();
        return rows;
    }

    // The text is set first and the filter switched on second. Switching on is the step at which a
    // stored text is read and applied.
    void filter(const QString& text)
    {
        t.setFilterText(text);
        t.setFiltered(true);
    }

    // Members are destroyed in reverse order, so the dataset goes before the session that owns its
    // database.
    SessionFixture s;
    TDDSet t;
};

}  // namespace

TEST_F(ClientFilter, NavigationCountAndTheGridSeeOnlyTheRowsItLetsThrough)
{
    t.open();
    DataSetModel model(&t);
    // Both the field name and the value are lower case here, yet rows 1, 3 and 5 with 'A1' pass.
    // Field names and text values are therefore compared without regard to case.
    filter("masano = 'a1'");

    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_EQ(modelRows(model), QList<int>({1, 3, 5}));
    EXPECT_EQ(counter(), 1);  // setting the filter goes to the first row
    // The first row of the filtered set also counts as bof.
    EXPECT_TRUE(t.bof());

    t.next();
    EXPECT_EQ(counter(), 3);
    // recNo counts only the rows the filter lets through, so row 3 is record 2.
    EXPECT_EQ(t.recNo(), 2);
    t.next();
    // The first step reaches row 5. The second step runs past the end, which sets eof but leaves
    // row 5 current.
    t.next();
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(counter(), 5);
    t.prior();
    EXPECT_EQ(counter(), 3);
    t.last();
    EXPECT_EQ(counter(), 5);
    // setRecNo is 1-based over the filtered rows.
    t.setRecNo(1);
    EXPECT_EQ(counter(), 1);

    // Row 2 exists in the table, but the filter hides it, so locate fails and the cursor stays on
    // row 1.
    EXPECT_FALSE(t.locate("COUNTER", {2}));
    EXPECT_EQ(counter(), 1);
    // With these options the leading text 'İçli' finds the row whose URUN begins with it, which is
    // row 5.
    EXPECT_TRUE(t.locate("URUN", {"İçli"}, {false, true}));
    EXPECT_EQ(counter(), 5);

    // Switching the filter off brings rows 2 and 4 back in their original places, and the model
    // follows.
    t.setFiltered(false);
    EXPECT_EQ(t.recordCount(), 5);
    EXPECT_EQ(walk(), QList<int>({1, 2, 3, 4, 5}));
    EXPECT_EQ(modelRows(model), QList<int>({1, 2, 3, 4, 5}));
}

TEST_F(ClientFilter, NewTextAppliesAtOnceAndAnEmptyTextLetsEveryRowThrough)
{
    t.open();
    // Only rows 1 and 4 have ADET 1.
    filter("ADET = 1");
    EXPECT_EQ(walk(), QList<int>({1, 4}));
    // Changing the text while the filter is on applies it at once. '*' is the wildcard, and
    // 'Köfte' matches '*köfte', so LIKE ignores case. Row 3 fails on URUN and row 4 fails on ADET,
    // which leaves rows 2 and 5.
    t.setFilterText("ADET >= 2 AND URUN LIKE '*köfte'");
    EXPECT_EQ(walk(), QList<int>({2, 5}));
    // With the filter still on, an empty text lets every row through.
    t.setFilterText("");
    EXPECT_EQ(walk(), QList<int>({1, 2, 3, 4, 5}));
    // No row matches, so the set is empty and eof and bof are both true.
    t.setFilterText("URUN = 'Yok'");
    EXPECT_TRUE(t.isEmpty());
    EXPECT_TRUE(t.eof() && t.bof());
}

TEST_F(ClientFilter, AFilterSetBeforeTheOpenHoldsThroughRequeryAndRefresh)
{
    // The filter is accepted before the open, and the open applies it.
    filter("MASANO = 'A1'");
    t.open();
    EXPECT_EQ(walk(), QList<int>({1, 3, 5}));

    // Row 6 matches the filter and row 7 does not. Both are added behind the dataset's back.
    s.db().execute("INSERT INTO FSSTRARV VALUES (6, 'Su', 1, 'A1'), (7, 'Çay', 1, 'B2')");
    t.locate("COUNTER", {3});
    // Requery fetches again and filters again (1, 3, 5, 6), and it keeps row 3 current.
    t.requery();
    EXPECT_EQ(counter(), 3);
    EXPECT_EQ(t.recordCount(), 4);

    // RefreshWithoutBlink also keeps both the filter and the current row.
    t.RefreshWithoutBlink();
    EXPECT_EQ(counter(), 3);
    EXPECT_EQ(walk(), QList<int>({1, 3, 5, 6}));

    // Closing and reopening keeps the filter switched on.
    t.close();
    t.open();
    EXPECT_EQ(t.recordCount(), 4);
    t.setFiltered(false);
    EXPECT_EQ(walk(), QList<int>({1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(ClientFilter, AnEditedRowThatNoLongerMatchesStaysUntilTheFilterRunsAgain)
{
    t.open();
    filter("MASANO = 'A1'");
    t.locate("COUNTER", {3});
    t.edit();
    // After the post, row 3 no longer matches the filter.
    t.fieldByName("MASANO")->setValue("C9");
    // Posting does not run the filter again, so row 3 stays current and visible.
    t.post();

    EXPECT_EQ(counter(), 3);
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_EQ(walk(), QList<int>({1, 3, 5}));

    // Requery runs the filter over the fetched rows, and that is the point at which row 3 drops
    // out.
    t.requery();
    EXPECT_EQ(walk(), QList<int>({1, 5}));
    // The edit reached the table itself, not only the dataset's buffer.
    EXPECT_EQ(s.db().query("SELECT MASANO FROM FSSTRARV WHERE COUNTER = 3").rows.value(0).value(0).toString(), "C9");
}

TEST_F(ClientFilter, RowsInsertedOrDeletedWhileFilteredKeepTheOrderOfTheRest)
{
    t.open();
    filter("ADET <> 1");  // 2, 3, 5
    t.locate("COUNTER", {5});
    t.insert();  // before 5, as the dataset inserts at the current row
    // Row 9 gets ADET 1, which the filter would reject. It stays visible anyway, because a posted
    // row is not checked again.
    t.fieldByName("COUNTER")->setValue(9);
    t.fieldByName("ADET")->setValue(1);
    t.post();
    t.locate("COUNTER", {2});
    // Deleting row 2 leaves row 3 current among the filtered rows.
    t.deleteRecord();

    EXPECT_EQ(walk(), QList<int>({3, 9, 5}));
    t.setFiltered(false);
    // Once the filter is off, row 9 sits just before row 5 among all the rows. It is placed
    // neither at the end nor by its COUNTER value.
    EXPECT_EQ(walk(), QList<int>({1, 3, 4, 9, 5}));
}

// Three texts the filter cannot read: a quote that never closes, a field the rows lack, and a
// value that cannot be read for its field. Each message ends with a line holding the text itself.
TEST_F(ClientFilter, AFilterItCannotReadIsReportedAndChangesNothing)
{
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"MASANO = 'A1", "Filtre okunamadı: 10. karakterde başlayan metnin tırnağı kapanmıyor\nMASANO = 'A1"},
        {"MASA = 'A1'", "Filtre okunamadı: MASA alanı bulunamadı\nMASA = 'A1'"},
        {"ADET > 'çok'", "Filtre okunamadı: \"çok\" değeri ADET alanı için okunamadı\nADET > 'çok'"},
    };
    t.open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Clearing the dialogs for each case lets the check at the end see only this case's two
        // messages.
        s.dialogs.clear();
        t.setFilterText(QString::fromUtf8(c.text));  // kept until the filter is switched on
        // Switching on with a bad text throws and leaves the filter off, with all five rows in
        // place.
        EXPECT_THROW(t.setFiltered(true), SilentAbort);
        EXPECT_FALSE(t.filtered());
        EXPECT_EQ(t.recordCount(), 5);

        // A working filter is put in place so the next step can show that a bad text leaves it
        // untouched.
        t.setFilterText("ADET = 1");
        t.setFiltered(true);
        // While the filter is on, a bad text is read at once and rejected, and the previous text
        // with its two rows stays.
        EXPECT_THROW(t.setFilterText(QString::fromUtf8(c.text)), SilentAbort);
        EXPECT_EQ(t.filterText(), "ADET = 1");
        EXPECT_EQ(t.recordCount(), 2);
        // Turning the filter off again means the next case starts from an unfiltered set.
        t.setFiltered(false);

        // The same message is expected twice, once for each rejected attempt.
        EXPECT_EQ(s.dialogs.textsOf(MessageKind::Error),
                  QStringList({QString::fromUtf8(c.message), QString::fromUtf8(c.message)}));
    }
}

TEST_F(ClientFilter, AFilterNamingAFieldTheRowsLackLeavesTheDatasetClosedAtTheOpen)
{
    filter("MASA = 'A1'");  // fields are known only once open
    // Before the open there are no fields to check the text against, so switching on is accepted.
    EXPECT_TRUE(t.filtered());
    // The open checks the field names, throws, and leaves the dataset inactive.
    EXPECT_THROW(t.open(), SilentAbort);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(s.dialogs.textsOf(MessageKind::Error), QStringList({"Filtre okunamadı: MASA alanı bulunamadı\nMASA = 'A1'"}));

    // The filter is still on, so a readable text applies at the next open.
    t.setFilterText("MASANO = 'A1'");
    t.open();
    EXPECT_EQ(t.recordCount(), 3);
}

TEST_F(ClientFilter, IsRefusedWithTheMessageInACachedEditingGroup)
{
    TDDTransaction group;
    // With a transaction attached, the two filter calls that follow are refused, each with the
    // same information message.
    t.setTransaction(&group);
    t.open();
    t.setFilterText("MASANO = 'A1'");
    t.setFiltered(true);
    EXPECT_EQ(
        s.dialogs.textsOf(MessageKind::Information),
        QStringList({"Transaction kullanıldığında filtre kullanılamaz.!", "Transaction kullanıldığında filtre kullanılamaz.!"}));
    // The refused calls change nothing: the text stays empty, the filter stays off and all five
    // rows are there.
    EXPECT_EQ(t.filterText(), "");
    EXPECT_FALSE(t.filtered());
    EXPECT_EQ(t.recordCount(), 5);
    // Detaching matters because group is a local and is destroyed before the fixture's dataset.
    t.setTransaction(nullptr);
}

// LIKE on fields that hold no text, against the engine's own LIKE on the same rows: both compare
// the text the engine stores or makes of the value.
TEST(ClientFilterLike, OnNumbersDatesAndTimesMatchesWhatTheEnginesLikeMatches)
{
    // Row 5 holds only NULLs. Row 3 adds milliseconds, a large float and a NULL time.
    SessionFixture s({"CREATE TABLE OLCUM (COUNTER INTEGER PRIMARY KEY, TARIH DATETIME, TUTAR FLOAT, ADET INT, HAZIR BIT, "
                      "SAAT TIME)",
                      "INSERT INTO OLCUM VALUES (1, '2026-03-05 12:30:00', 2.0, 10, 1, '12:30:00'), "
                      "(2, '2026-03-05', 2.5, 25, 0, '08:05:00'), (3, '2026-03-05 12:30:00.250', 1e20, -3, 1, NULL), "
                      "(4, '2026-04-01 00:00:01', 0.1, 100, 0, '23:59:59'), (5, NULL, NULL, NULL, NULL, NULL)"});
    TDDSet t;
    t.eTableName = "OLCUM";
    t.eOrder = "COUNTER";
    t.open();
    // Each condition is run once by SQLite and once by the client filter.
    const char* conditions[] = {
        "TARIH LIKE '2026-03-05 *'", "TARIH LIKE '2026-03-05*'", "TARIH LIKE '*.250'", "TARIH LIKE '*T*'",
        "TARIH NOT LIKE '2026-03*'", "TUTAR LIKE '*.0'",         "TUTAR LIKE '2*'",    "TUTAR LIKE '*e+20'",
        "TUTAR LIKE '0.1'",          "ADET LIKE '1*'",           "ADET LIKE '-*'",     "HAZIR LIKE '1'",
        "HAZIR LIKE 'true'",         "SAAT LIKE '12:30*'",       "SAAT LIKE '*:59'",
    };
    for (const char* condition : conditions) {
        const QString text = QString::fromUtf8(condition);
        QList<int> engine;
        // The engine's answer comes from the same condition with '*' turned into SQL's '%'.
        for (const QVector<QVariant>& row :
             s.db().query("SELECT COUNTER FROM OLCUM WHERE " + QString(text).replace('*', '%') + " ORDER BY COUNTER").rows)
            engine << row.value(0).toInt();
        // Setting the text while the filter is off stores it, and switching on applies it.
        t.setFilterText(text);
        t.setFiltered(true);
        QList<int> client;
        for (t.first(); !t.eof(); t.next())
            client << t.fieldByName("COUNTER")->asInteger();
        // The filter is switched off so that the next text is set on an unfiltered set.
        t.setFiltered(false);
        // In a NOT LIKE condition, the all-NULL row 5 has to be left out by the client just as the
        // engine leaves it out.
        EXPECT_EQ(client, engine) << condition;
    }
}
