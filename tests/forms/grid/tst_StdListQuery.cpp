// The list query on a real SQLite company database: limit set and cleared, reopen only on change,
// the grid filter, date bar, tabs, branches and sorting applied by the server; and the exact
// statement a SQL Server receives.

#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "forms/grid/StdListQuery.h"
#include "platform/SilentAbort.h"
#include "session/ConfigStore.h"
#include "support/QtPrinters.h"
#include "support/RecordingEngine.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

using namespace grid;
using K = CriteriaFieldKind;
using Op = CriteriaOperator;

namespace {

// Dates as the embedded engine stores them: a midnight as its date alone.
const QStringList kTables{
    "CREATE TABLE SEHIR (SEHIRID INTEGER PRIMARY KEY, ADI NVARCHAR(50) COLLATE NOCASE)",
    "INSERT INTO SEHIR VALUES (1, 'Ankara'), (2, 'İzmir')",
    "CREATE TABLE LISTE (ID INTEGER PRIMARY KEY, ADI NVARCHAR(50) COLLATE NOCASE, TUTAR FLOAT, AKTIF BIT, "
    "TARIH DATETIME, KSKODU NVARCHAR(50), SEHIRID INTEGER)",
    "INSERT INTO LISTE VALUES (1, 'Ali', 10.5, 1, '2026-03-01 08:00:00', ',01,', 1), "
    "(2, 'FALSEx1', 20, 0, '2026-03-31 18:00:00', ',02,', 2), "
    "(3, 'Veli', 30, 1, '2026-04-01', NULL, 1), "
    "(4, 'O''Brien', 40, 0, '2026-02-28 23:59:00', ',01,02,', NULL), "
    "(5, 'Zeki', 50.25, 1, NULL, '', 2)",
};

// Wraps one criterion in a group with the default group operator, the shape gridFilterChanged
// takes.
CriteriaGroup only(const Criterion& criterion)
{
    CriteriaGroup group;
    group.items << criterion;
    return group;
}

// Every test starts from a fresh database built from kTables. The limit of 3 makes an unfiltered
// open return the first three rows by ID.
class StdListQueryTest : public ::testing::Test {
protected:
    StdListQueryTest() : fixture(kTables), query(list)
    {
        list.setConnection(&fixture.db());
        list.eTableName = "LISTE";
        list.eOrder = "ID";
        query.FormMaxKayitSayisi = "3";
    }

    // Reads ID from each loaded row in order, so each expectation checks both which rows came and
    // their order.
    QList<int> ids()
    {
        QList<int> result;
        for (int row = 0; row < list.recordCount(); ++row)
            result << list.valueAt(row, list.fieldByName("ID")->index()).toInt();
        return result;
    }

    SessionFixture fixture;
    TDDSet list;
    StdListQuery query;
};

}  // namespace

// The first Filitrele opens with TOP 3 and returns true. The statement count then shows that an
// unchanged call, an empty grid filter and a sort equal to eOrder "ID" each return false and send
// nothing.
TEST_F(StdListQueryTest, LimitOnlyWithoutConditionAndNoReopenWhenNothingChanged)
{
    EXPECT_TRUE(query.Filitrele());
    EXPECT_EQ(list.eTop, "3");
    EXPECT_EQ(ids(), QList<int>({1, 2, 3}));
    EXPECT_EQ(query.RecordNoShow(), "1 / 3");

    const int statements = fixture.statementCount();
    EXPECT_FALSE(query.Filitrele());
    EXPECT_FALSE(query.gridFilterChanged(CriteriaGroup{}));
    EXPECT_FALSE(query.sortingChanged({{"ID", false}}));
    EXPECT_EQ(fixture.statementCount(), statements);

    // The old whole-text True/False replacement turned this value into "0x1".
    EXPECT_TRUE(query.gridFilterChanged(only({"ADI", K::Text, Op::Like, {"FALSEx"}, {}})));
    EXPECT_EQ(list.eTop, "");
    EXPECT_EQ(ids(), QList<int>({2}));

    // With false the group is not applied: the user condition empties and the limit of 3 returns.
    EXPECT_TRUE(query.gridFilterChanged(only({"ADI", K::Text, Op::Like, {"FALSEx"}, {}}), false));
    EXPECT_EQ(list.eTop, "3");
    EXPECT_EQ(list.eFilterUser, "");
    EXPECT_EQ(ids(), QList<int>({1, 2, 3}));
}

TEST_F(StdListQueryTest, GridFilterKindsRunOnTheServer)
{
    // Each case replaces the filter of the case before it.
    struct Case {
        const char* name;
        Criterion criterion;
        QList<int> ids;
    } cases[] = {
        {"boolean true", {"AKTIF", K::Boolean, Op::Equal, {true}, {}}, {1, 3, 5}},
        {"boolean false", {"AKTIF", K::Boolean, Op::Equal, {"False"}, {}}, {2, 4}},
        {"number typed with a comma", {"TUTAR", K::Number, Op::Greater, {"20,5"}, {}}, {3, 4, 5}},
        {"number range", {"TUTAR", K::Number, Op::Between, {10, 20}, {}}, {1, 2}},
        {"text list with a quote", {"ADI", K::Text, Op::InList, {"Ali", "O'Brien"}, {}}, {1, 4}},
        {"blanks", {"TARIH", K::DateTime, Op::IsNull, {}, {}}, {5}},
        {"hour and minute", {"TARIH", K::Time, Op::Equal, {"18:00"}, {}}, {2}},
        {"date range", {"TARIH", K::DateTime, Op::Between, {QDate(2026, 3, 1), QDate(2026, 4, 1)}, {}}, {1, 2, 3}},
        {"lookup", {"SEHIRID", K::Lookup, Op::Like, {"İz"}, {{"SEHIRID"}, "SEHIR", {"SEHIRID"}, "ADI", K::Text}}, {2, 5}},
    };
    for (const Case& c : cases) {
        query.gridFilterChanged(only(c.criterion));
        EXPECT_EQ(ids(), c.ids) << c.name << ": " << list.eFilterUser.toStdString();
    }
}

// A month on the date bar takes rows at 08:00 on its first day and 18:00 on its last. Row 3 at
// midnight of the next day stays out. A date condition also clears the limit.
TEST_F(StdListQueryTest, DateBarTakesTheWholeLastDayAndThePeriodFollowsToday)
{
    query.TarihFiltresiAktif = true;
    query.TarihFilitrelemeAlani = "TARIH";
    query.dateBar.shown = true;
    query.dateBar.setRange({QDate(2026, 3, 1), QDate(2026, 3, 31)});
    query.Filitrele();
    EXPECT_EQ(ids(), QList<int>({1, 2}));
    EXPECT_EQ(list.eTop, "");

    // Periods are computed from this clock, not from the system time. Today then matches only row
    // 4 at 23:59, and ThisYear matches every dated row, leaving out row 5 with its null date.
    Environment::current().clock = [] { return QDateTime(QDate(2026, 2, 28), QTime(12, 0)); };
    query.periodChosen(DatePeriod::Today);
    EXPECT_EQ(ids(), QList<int>({4}));
    query.periodChosen(DatePeriod::ThisYear);
    EXPECT_EQ(ids(), QList<int>({1, 2, 3, 4}));

    // A hidden date bar sets no condition, and the limit comes back.
    query.dateBar.shown = false;
    query.Filitrele();
    EXPECT_EQ(query.TarihFilitresi, "");
    EXPECT_EQ(list.eTop, "3");
}

// The tab value keeps its apostrophe, doubled inside a quoted literal. The all tab empties
// TabFilitresi, and with no user condition left the limit of 3 applies again.
TEST_F(StdListQueryTest, TabChoosesOneValueAndTheAllTabClearsIt)
{
    query.FilitrelemeAlani = "ADI";
    query.tabChanged("&4 O'Brien");
    EXPECT_EQ(query.TabFilitresi, "ADI='O''Brien'");
    EXPECT_EQ(ids(), QList<int>({4}));
    query.tabChanged("&0 HEPSI");
    EXPECT_EQ(query.TabFilitresi, "");
    EXPECT_EQ(list.eTop, "3");
    EXPECT_EQ(ids(), QList<int>({1, 2, 3}));
}

// With no filtering field and no tab source the strip is empty. Tabs lines are used as written,
// behind the all tab. A TabSql query takes precedence over the lines and numbers its results from
// 1.
TEST_F(StdListQueryTest, TabStripFromItsQueryOrItsLines)
{
    EXPECT_EQ(query.tabStripTexts(), QStringList());
    query.FilitrelemeAlani = "SEHIRID";
    query.Tabs = "&1 1:: Ankara\r\n&2 2:: İzmir\r\n";
    EXPECT_EQ(query.tabStripTexts(), QStringList({"&0 HEPSI", "&1 1:: Ankara", "&2 2:: İzmir"}));
    query.TabSql = "SELECT ADI FROM SEHIR ORDER BY SEHIRID";
    EXPECT_EQ(query.tabStripTexts(), QStringList({"&0 HEPSI", "&1 Ankara", "&2 İzmir"}));

    query.TabSql.clear();
    // With TabSql cleared the strip comes from the lines again. "&2 2:: İzmir" is numeric, so the
    // condition is SEHIRID=2 without quotes.
    query.tabChanged(query.tabStripTexts()[2]);
    EXPECT_EQ(query.TabFilitresi, "SEHIRID=2");
    EXPECT_EQ(ids(), QList<int>({2, 5}));
}

// The grid group matches ID 1 or 2 and the tab matches Veli, which is row 3, so the correct result
// is empty. Joined without brackets as "ID=1 OR ID=2 AND ADI='Veli'", it would return row 1.
TEST_F(StdListQueryTest, GridOrAndTabAreBracketedBeforeTheyAreJoined)
{
    CriteriaGroup either;
    either.op = CriteriaGroupOperator::Or;
    either.items << Criterion{"ID", K::Number, Op::Equal, {1}, {}} << Criterion{"ID", K::Number, Op::Equal, {2}, {}};
    query.FilitrelemeAlani = "ADI";
    query.tabChanged("&1 Veli");
    query.gridFilterChanged(either);
    EXPECT_EQ(ids(), QList<int>());
}

// The branch condition goes into eFilterSube and not the user filter, so the limit stays. Without
// the limit, code 01 keeps rows 1 and 4 and also rows 3 and 5, which have no code.
TEST_F(StdListQueryTest, BranchChoiceAndSessionBranchKeepRowsWithoutACode)
{
    query.branchEditShown = true;
    query.branchChoice = "01";
    query.Filitrele();
    EXPECT_EQ(list.eFilterSube, "(KSKODU LIKE '%,01,%') OR  ISNULL(KSKODU,'')=''");
    EXPECT_EQ(list.eTop, "3");  // a branch is no user condition
    query.FormMaxKayitSayisi = "";
    query.Filitrele();
    EXPECT_EQ(ids(), QList<int>({1, 3, 4, 5}));

    query.branchChoice.clear();
    // With no branch chosen, the session branch is used: 02 keeps row 2, row 4 with ",01,02," and
    // the rows without a code.
    query.sessionBranch = "02";
    query.Filitrele();
    EXPECT_EQ(ids(), QList<int>({2, 3, 4, 5}));
}

// The sort items become eOrder. Active rows come first, cheapest first, and the limit of 3 leaves
// ids 1, 3 and 5. Sending the same sort again returns false.
TEST_F(StdListQueryTest, HeaderSortGoesToTheServerAndTheSameSortDoesNotReopen)
{
    EXPECT_TRUE(query.sortingChanged({{"AKTIF", true}, {"TUTAR", false}}));
    EXPECT_EQ(list.eOrder, "AKTIF DESC,TUTAR");
    EXPECT_EQ(ids(), QList<int>({1, 3, 5}));
    EXPECT_FALSE(query.sortingChanged({{"AKTIF", true}, {"TUTAR", false}}));
}

// A grid whose sorting was cleared reports an empty sort: the list keeps the order it has and is
// not opened again.
TEST_F(StdListQueryTest, ClearedSortingKeepsTheOrderAndDoesNotReopen)
{
    // With the limit cleared all five rows show, highest TUTAR first.
    query.FormMaxKayitSayisi.clear();
    query.sortingChanged({{"TUTAR", true}});
    ASSERT_EQ(ids(), QList<int>({5, 4, 3, 2, 1}));
    int opens = 0;
    // Counting opens proves that an empty sort neither reopens the list nor changes eOrder.
    list.afterOpen = [&opens](db::DataSet&) { ++opens; };

    EXPECT_FALSE(query.sortingChanged({}));
    EXPECT_EQ(list.eOrder, "TUTAR DESC");
    EXPECT_EQ(opens, 0);
    EXPECT_EQ(ids(), QList<int>({5, 4, 3, 2, 1}));
}

// A condition on an unknown column leaves the list closed and shows exactly one message, which
// names the column.
TEST_F(StdListQueryTest, ListThatCannotOpenIsReportedAndRepaired)
{
    query.gridFilterChanged(only({"YOKALAN", K::Text, Op::Equal, {"x"}, {}}));
    EXPECT_FALSE(list.isActive());
    ASSERT_EQ(fixture.dialogs.texts().size(), 1);
    EXPECT_TRUE(fixture.dialogs.texts()[0].contains("YOKALAN")) << fixture.dialogs.texts()[0].toStdString();
}

// Changing row 1's ID to 2 repeats an existing key, so posting fails. A "Kayıt yapılamadı" message
// is shown and SilentAbort is thrown before the filter is applied, so eFilterUser stays empty.
TEST_F(StdListQueryTest, RowThatCannotBePostedStopsTheFiltering)
{
    query.Filitrele();
    list.edit();
    list.fieldByName("ID")->setValue(2);
    EXPECT_THROW(query.gridFilterChanged(only({"ADI", K::Text, Op::Equal, {"Ali"}, {}})), SilentAbort);
    ASSERT_FALSE(fixture.dialogs.texts().isEmpty());
    EXPECT_TRUE(fixture.dialogs.texts().last().startsWith("Kayıt yapılamadı : ")) << fixture.dialogs.texts().last().toStdString();
    EXPECT_EQ(list.eFilterUser, "");
}

TEST_F(StdListQueryTest, LimitThatIsNoNumberDoesNotReachTheStatement)
{
    // A limit that is not a plain number is ignored entirely: no TOP is set and all five rows
    // load.
    query.FormMaxKayitSayisi = "1; DELETE FROM LISTE";
    query.Filitrele();
    EXPECT_EQ(list.eTop, "");
    EXPECT_EQ(list.recordCount(), 5);
}

namespace {

// A result with no rows whose columns point to LISTE, so the recording engine can answer an open
// without data.
db::ResultSet emptyResult(const QStringList& names)
{
    db::ResultSet result;
    for (const QString& name : names) {
        db::ColumnInfo column;
        column.name = name;
        column.baseTable = "LISTE";
        column.baseColumn = name;
        result.columns << column;
    }
    return result;
}

}  // namespace

// The recording engine keeps every statement sent and answers opens from the queued results, one
// per open.
TEST(StdListQuerySqlServer, RecordedStatementsOfTheListQuery)
{
    TestEnvironment env;
    ScriptedDialogs dialogs;
    TNovartaDB connection;
    connection.setConnectionString("Provider=SQLOLEDB.1;User ID=sa;Initial Catalog=OTEL;Data Source=srv");
    auto log = RecordingEngine::install(connection);
    const QStringList names{"ID", "ADI", "TARIH", "KSKODU", "SKODU", "SUBEID"};
    TDDSet list;
    list.setConnection(&connection);
    list.eTableName = "LISTE";
    for (const QString& name : names)
        list.addField({.name = name, .kind = db::FieldKind::WideString, .size = 50});
    for (int i = 0; i < 4; ++i)
        log->answers << QVector<db::ResultSet>{emptyResult(names)};

    StdListQuery query(list);
    query.FormMaxKayitSayisi = "1000";
    query.Filitrele();
    // On SQL Server the limit becomes TOP n, and the table is bracketed and read WITH(NOLOCK).
    EXPECT_EQ(log->statements.last(), "SELECT TOP 1000  * FROM [LISTE] WITH(NOLOCK) ");

    query.TarihFiltresiAktif = true;
    query.TarihFilitrelemeAlani = "TARIH";
    query.dateBar.shown = true;
    query.dateBar.setRange({QDate(2026, 3, 1), QDate(2026, 3, 31)});
    query.FilitrelemeAlani = "SEHIR";
    query.TabFilitresi = "SEHIR='ANKARA'";
    query.branchEditShown = true;
    query.branchChoice = "01,02";
    CriteriaGroup filter;
    filter.op = CriteriaGroupOperator::Or;
    filter.items << Criterion{"ADI", K::Text, Op::Like, {"A"}, {}} << Criterion{"ID", K::Number, Op::Equal, {7}, {}};
    // The grid group, the date condition and the tab condition are each bracketed and joined by
    // AND. The date compares CONVERT style 121 text with the two day bounds. The branch condition
    // follows with AND and tests both KSKODU and SKODU. With a user condition present, no TOP is
    // sent.
    query.gridFilterChanged(filter);
    EXPECT_EQ(log->statements.last(),
              "SELECT  * FROM [LISTE] WITH(NOLOCK)  WHERE ( (( (ADI LIKE 'A%') OR  (ID = 7)) AND ( (CONVERT(NVARCHAR(10),"
              "TARIH,121) BETWEEN '2026-03-01' AND '2026-03-31')) AND (SEHIR='ANKARA'))  AND  ((KSKODU LIKE '%,01,%') OR "
              "(KSKODU LIKE '%,02,%') OR  ISNULL(KSKODU,'')='' OR (SKODU LIKE '%,01,%') OR (SKODU LIKE '%,02,%') OR  "
              "ISNULL(SKODU,'')='') )");

    // eSubeZorunlu switches the branch condition to the SUBEID subquery on SUBELER. With the date
    // filter off and the tab cleared, only the grid group remains, and the sort adds ORDER BY.
    list.eSubeZorunlu = true;
    query.TarihFiltresiAktif = false;
    query.TabFilitresi.clear();
    query.sortingChanged({{"ADI", true}, {"ID", false}});
    EXPECT_EQ(log->statements.last(),
              "SELECT  * FROM [LISTE] WITH(NOLOCK)  WHERE ( ( (ADI LIKE 'A%') OR  (ID = 7))  AND  ( (SUBEID IN (SELECT "
              "SUBEID FROM SUBELER WHERE SUBEKODU IN ('01','02') )) ) ) ORDER BY ADI DESC,ID ");
}

// On MADI1 a Like searches inside the name by default, so "YIL" matches YILMAZ and AYYILDIZ. With
// the setting at "0" it matches from the start only, which leaves YILMAZ.
TEST(StdListQueryGuestName, LikeOnAGuestNameSearchesInsideTheNameUnlessTheSettingIsOff)
{
    SessionFixture fixture({"CREATE TABLE REZ (ID INTEGER PRIMARY KEY, MADI1 NVARCHAR(50) COLLATE NOCASE)",
                            "INSERT INTO REZ VALUES (1, 'YILMAZ'), (2, 'AYYILDIZ')"});
    TDDSet list;
    list.setConnection(&fixture.db());
    list.eTableName = "REZ";
    list.eOrder = "ID";
    StdListQuery query(list);
    query.gridFilterChanged(only({"MADI1", K::Text, Op::Like, {"YIL"}, {}}));
    EXPECT_EQ(list.recordCount(), 2) << list.eFilterUser.toStdString();

    // Applying the same criterion again after the setting is written makes the condition use the
    // new value.
    WriteConfig("Rezervasyon", "Misafir adi filtresinde otomatik iceren aramasi kullan", "0");
    query.gridFilterChanged(only({"MADI1", K::Text, Op::Like, {"YIL"}, {}}));
    EXPECT_EQ(list.recordCount(), 1) << list.eFilterUser.toStdString();
}
