// The demo folder set-up: what the board needs to start on the embedded database, made once, and
// never poured over settings that point elsewhere.

#include "data/TNovartaDB.h"
#include "order_board/OrderBoard.h"
#include "platform/IniFile.h"
#include "reporting/library/ReportLibrary.h"
#include "reporting/model/TNvrReportDesigner.h"
#include "reporting/pivot/PivotLayout.h"
#include "reporting/sql/ReportSql.h"
#include "support/TestSupport.h"
#include "tools/pos/DemoSetup.h"
#include "tools/pos/ToolDatabase.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Each test gets a new fixture, so its TestEnvironment folder and connection start fresh.
class DemoSetupTest : public ::testing::Test {
protected:
    // The connection follows the folder's settings, as the board's would.
    TNovartaDB& connected()
    {
        // With no connection string given, the connection is rebuilt from the folder's settings on
        // every call. This way a query made after prepareDemoFolder sees the database that run
        // chose.
        configureConnection(db, QString());
        return db;
    }
    // Reads the first column of the first row as an int, which suits the COUNT queries below.
    int scalar(const QString& sql) { return connected().query(sql).rows.value(0).value(0).toInt(); }
    int boardLines(const QString& condition)
    {
        // The board's statement carries a [POSTURU] placeholder. "1=1" lists every station's
        // lines, while "POSTURU=1" or "POSTURU=2" lists one station's lines. replace edits sql in
        // place, which is why it is a local copy.
        QString sql = OrderBoard::statementTemplate(false);
        return int(connected().query(sql.replace("[POSTURU]", condition)).rows.size());
    }
    // Each call builds a new IniFile on the folder's Database.Ini, so setValue and value in
    // separate calls meet only through the file.
    IniFile ini() const { return IniFile(env.path("Database.Ini")); }

    TestEnvironment env;
    TNovartaDB db;
};

// The second run must add nothing. The row counts stay equal to the first run's. Equal COUNT(*)
// and COUNT(DISTINCT STOKID) show that no STOKID appears twice, and PTARIH keeps a single row.
TEST_F(DemoSetupTest, RunningTwiceKeepsOneMenuAndAddsNothing)
{
    const DemoReport first = prepareDemoFolder();
    EXPECT_FALSE(first.serverLeftAlone);
    EXPECT_EQ(first.productsAdded, 8);
    EXPECT_EQ(first.waitersAdded, 2);
    EXPECT_GT(first.linesAdded, 0);

    const DemoReport second = prepareDemoFolder();
    EXPECT_EQ(second.productsAdded, 0);
    EXPECT_EQ(second.waitersAdded, 0);
    EXPECT_EQ(second.linesAdded, 0);

    EXPECT_EQ(scalar("SELECT COUNT(*) FROM STOK"), 8);
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT STOKID) FROM STOK"), 8);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM GARSON"), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM PTARIH"), 1);
    // Unsent lines from the first run are neither removed nor doubled by the second run.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FSSTRARV"), first.linesAdded);
    EXPECT_EQ(ini().value("Database", "SQL Server 2000", "?"), "0");
    // The setting holds a backslash path relative to the folder, while the file check goes through
    // env.path with a forward slash.
    EXPECT_EQ(ini().value("POS", "Veri Tabanı Dosyası", "?"), "DB\\NOVARTA.sqlite");
    EXPECT_TRUE(QFileInfo::exists(env.path("DB/NOVARTA.sqlite")));
}

// The seven listing rows mix category rows and report rows. Only rows whose column 5 is 1 are
// loaded as reports, and four captions are expected from them.
TEST_F(DemoSetupTest, ADemoReportLibraryInTwoLevelsWhoseReportsRun)
{
    EXPECT_EQ(prepareDemoFolder().reportsAdded, 7);
    EXPECT_EQ(prepareDemoFolder().reportsAdded, 0);
    TNovartaDB& c = connected();
    // This must come before the listing query and the MASTERGUID lookup, because both read the
    // library's tables.
    reporting::attachReportLibrary(c, reporting::kLocalLibrary);
    const db::ResultSet tree = c.query(reporting::reportListingStatement(reporting::kLocalLibrary, "GENEL"), {{"MODULEID", 8}});
    ASSERT_EQ(tree.rows.size(), 7);
    // The board adds the prepared time when it starts; the waiting-time report reads it.
    c.execute("ALTER TABLE FSSTRARV ADD COLUMN HAZIRSAAT DATETIME");
    c.execute("UPDATE FSSTRARV SET HAZIRSAAT = SAAT");
    QStringList reports;
    for (const auto& row : tree.rows) {
        if (row[5].toInt() != 1)
            continue;
        reporting::TNvrReportDesigner report;
        report.setCnn(&c);
        // Column 6 holds the report's GUID as text, which guidOf converts for LoadReport. Column 7
        // is the key used for the parent lookup below.
        ASSERT_TRUE(report.LoadReport(reporting::guidOf(row[6].toString()), true));
        reports << report.ReportCaption();
        // The caption is streamed into the failure message so that a report returning no rows is
        // named.
        EXPECT_FALSE(c.query(report.GetSql()).rows.isEmpty()) << report.ReportCaption().toStdString();
        reporting::GridDesign design;
        // An empty message means the grid design loaded.
        EXPECT_EQ(report.LoadGridDesign(design), "");
        EXPECT_FALSE(report.SummaryItems.isEmpty());
        // The pivot report opens as its pivot: products down, waiters across.
        if (report.DefaultReportType() == tnvrRTPivot) {
            reporting::PivotLayout pivot;
            ASSERT_TRUE(pivot.load(report.PivotDesign()));
            EXPECT_EQ(pivot.area(reporting::PivotArea::Row).value(0)->field, "URUN");
            EXPECT_EQ(pivot.area(reporting::PivotArea::Column).value(0)->field, "GARSON");
        }
        // A report hangs under a category that hangs under the root.
        const QString parent = c.query("SELECT MASTERGUID FROM ZUVAZUZADI..RT_REPORTS WHERE [GUID] = :G", {{"G", row[7]}})
                                   .rows.value(0)
                                   .value(0)
                                   .toString();
        // An empty MASTERGUID would leave the report without a category.
        EXPECT_FALSE(parent.isEmpty());
    }
    // Sorting makes the comparison independent of the listing order.
    reports.sort();
    EXPECT_EQ(reports, QStringList({"Bekleme Süreleri", "Garson Performansı", "Ürün Satışları", "Ürün ve Garson Satışları"}));
}

TEST_F(DemoSetupTest, DemoLinesShowOnBothStationsForToday)
{
    const DemoReport report = prepareDemoFolder();
    EXPECT_EQ(boardLines("1=1"), report.linesAdded);
    EXPECT_GT(boardLines("POSTURU=1"), 0);
    EXPECT_GT(boardLines("POSTURU=2"), 0);
    // Both stations show lines, and their sum equals the total. So every demo line belongs to
    // exactly one of stations 1 and 2.
    EXPECT_EQ(boardLines("POSTURU=1") + boardLines("POSTURU=2"), report.linesAdded);
    // The business date written into PTARIH is the test environment's today.
    EXPECT_EQ(connected().query("SELECT TARIH FROM PTARIH").rows[0][0].toDateTime().date(), env.env.today());
    // Every waiter of the demo can be reached at the hub.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM GARSON WHERE IFNULL(SIGNALID,'')=''"), 0);
}

// After every line is marked GONDERILDI=1, the next run writes a fresh set. The board's statement
// lists exactly those new lines, and no products are added again.
TEST_F(DemoSetupTest, PreparedLinesAreReplacedOnTheNextRunOnly)
{
    prepareDemoFolder();
    connected().execute("UPDATE FSSTRARV SET GONDERILDI=1");
    const DemoReport again = prepareDemoFolder();
    EXPECT_GT(again.linesAdded, 0);
    EXPECT_EQ(boardLines("1=1"), again.linesAdded);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM STOK"), 8);
}

// When settings already choose the embedded database and name a file, that file is created and
// used. No DB\NOVARTA.sqlite appears, and FSSTRARV stays empty.
TEST_F(DemoSetupTest, ExistingEmbeddedSettingsAreKept)
{
    ini().setValue("Database", "SQL Server 2000", "0");
    ini().setValue("POS", "Veri Tabanı Dosyası", "data\\kitchen.sqlite");
    prepareDemoFolder(false);
    EXPECT_EQ(ini().value("POS", "Veri Tabanı Dosyası", "?"), "data\\kitchen.sqlite");
    EXPECT_TRUE(QFileInfo::exists(env.path("data/kitchen.sqlite")));
    EXPECT_FALSE(QFileInfo::exists(env.path("DB/NOVARTA.sqlite")));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FSSTRARV"), 0);
}

// With the server setting on, the run only reports that it left the settings alone. No embedded
// file key is written and no DB folder is created.
TEST_F(DemoSetupTest, SqlServerSettingsAreLeftAlone)
{
    ini().setValue("Database", "SQL Server 2000", "1");
    ini().setValue("SQL Server Params", "Server Name", "kitchen-srv");
    const DemoReport report = prepareDemoFolder();
    EXPECT_TRUE(report.serverLeftAlone);
    EXPECT_FALSE(ini().value("POS", "Veri Tabanı Dosyası").has_value());
    EXPECT_FALSE(QFileInfo::exists(env.path("DB")));
}

}  // namespace
