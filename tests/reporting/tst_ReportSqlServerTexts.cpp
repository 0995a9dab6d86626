// The statements a SQL Server receives, as recorded text.
#include "data/TNovartaDB.h"
#include "reporting/library/ReportLibrary.h"
#include "reporting/library/ReportSync.h"
#include "reporting/model/TNvrReportDesigner.h"
#include "reporting/sql/ReportSql.h"
#include "support/RecordingEngine.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace reporting;

namespace {

// Puts a RecordingEngine on a TNovartaDB that has a SQL Server style connection string, and
// compares the exact statements recorded in its log. Where the code under test reads rows, canned
// ResultSets are queued in log->answers beforehand and consumed in order. The texts covered are
// report loading, lookup by legacy file name, the tree of a user group, prepare-only testing, the
// maintenance script and a module download. Id is the braced upper-case GUID the load must send.
const QString Id = "{6C1D2A10-4E6B-4B7E-9A51-2D0C1F3A8B11}";

// env and dialogs are constructed before db, and the constructor body installs the recorder on db
// before any test code runs. The first statement a test sends is therefore always at index 0.
struct Server {
    Server()
    {
        db.setConnectionString("Provider=SQLOLEDB;User ID=sa;Initial Catalog=OTEL;Data Source=SRV");
        log = RecordingEngine::install(db);
    }
    TestEnvironment env;
    ScriptedDialogs dialogs;
    TNovartaDB db;
    std::shared_ptr<RecordingEngine::Log> log;
};

// The only answer has a GUID column and no rows, so LoadReport returns false. The GUID, passed in
// lower case, is still sent braced and in upper case, after a comment line ended by \r.
TEST(ReportSqlServerTexts, LoadingAReport)
{
    Server s;
    db::ResultSet none;
    none.columns = {{"GUID"}};
    s.log->answers << QVector<db::ResultSet>{none};
    TNvrReportDesigner r;
    r.setCnn(&s.db);
    EXPECT_FALSE(r.LoadReport(guidOf(Id.toLower()), true));
    EXPECT_EQ(s.log->statements.value(0),
              "--- Rapor yükle toplam 1 kayıt \rSELECT TITLE, SQL, GRIDDESIGN, FRDESIGN, REPORTTYPE,       PAGEDESIGN, STYLESNAME, "
              "DEFAULTFORMAT, PIVOTDESIGN,        [GUID], MASTERGUID, KEYFIELDS, MODULEID, RPRNAME,        VIEW1, VIEW2, VIEW3, "
              "VIEW4, VIEW5,        VIEW1_TITLE, VIEW2_TITLE, VIEW3_TITLE, VIEW4_TITLE, VIEW5_TITLE FROM ZUVAZUZADI..RT_REPORTS  "
              "WHERE [GUID] = '{6C1D2A10-4E6B-4B7E-9A51-2D0C1F3A8B11}' ");
}

// An empty answer makes the lookup return nullptr. kCentralLibrary sends the query to STD_REPORTS,
// and the apostrophe in the name is doubled.
TEST(ReportSqlServerTexts, LookupsByLegacyNameAndServerCopy)
{
    Server s;
    s.log->answers << QVector<db::ResultSet>{db::ResultSet{}};
    EXPECT_EQ(TNvrReportDesigner::GetByRprName(8, &s.db, "o'neil.rpr", kCentralLibrary, true), nullptr);
    EXPECT_EQ(s.log->statements.value(0), "SELECT [GUID] FROM STD_REPORTS..RT_REPORTS WHERE RPRNAME = 'o''neil.rpr' ");
}

// Built as text without a connection. The recursive WITHDRAWN part collects the reports this user
// has RIGHTS < 1 on plus all their descendants through MASTERGUID, and DEPTH < 100 stops the
// recursion even if the links loop. The listing then excludes them, leaves :MODULEID as a
// parameter and doubles the quote in the user code.
TEST(ReportSqlServerTexts, TheTreeOfAGroup)
{
    EXPECT_EQ(reportListingStatement(kLocalLibrary, "MUT'FAK"),
              "WITH WITHDRAWN ([GUID], DEPTH) AS (SELECT R.[GUID], 0 FROM ZUVAZUZADI..RT_REPORTS R WHERE R.REPORTID IN "
              "(SELECT U.REPORTID FROM ZUVAZUZADI..RT_USERRIGHTS U WHERE U.USERCODE = 'MUT''FAK' AND U.RIGHTS < 1) UNION ALL "
              "SELECT C.[GUID], W.DEPTH + 1 FROM ZUVAZUZADI..RT_REPORTS C INNER JOIN WITHDRAWN W ON C.MASTERGUID = W.[GUID] "
              "WHERE W.DEPTH < 100) SELECT PARENTID, REPORTID, TITLE, CASE WHEN ISNULL(REPORTTYPE, 0) = 0 THEN 0 ELSE 1 END AS "
              "IMGINDEX, ORDERNO, REPORTTYPE, [GUID], MASTERGUID, MODULEID FROM ZUVAZUZADI..RT_REPORTS WHERE MODULEID = :MODULEID "
              "AND [GUID] NOT IN (SELECT [GUID] FROM WITHDRAWN) ORDER BY ORDERNO");
}

// Both helpers appear in the log only as PREPARE, never as executed statements. The field list
// query carries a comment line ahead of \r.
TEST(ReportSqlServerTexts, TestingAStatementOnlyPreparesIt)
{
    Server s;
    EXPECT_TRUE(TrySqlStatement("SELECT KODU, ADI FROM STOK", s.db));
    EXPECT_EQ(s.log->statements, QStringList({"PREPARE SELECT KODU, ADI FROM STOK"}));
    GetSqlFieldList("SELECT KODU FROM STOK", s.db);
    EXPECT_EQ(s.log->statements.value(1), "PREPARE --- Field listesini getir toplam 1 kayıt\rSELECT KODU FROM STOK");
}

// The whole schema is sent as one statement, so index 0 holds every CREATE TABLE, and the
// RT_REPORTS definition here has no RPRNAME column.
TEST(ReportSqlServerTexts, MaintenanceScriptAndDownload)
{
    Server s;
    TNvrReportDesigner::DBBakim(s.db);
    const QString script = s.log->statements.value(0);
    EXPECT_TRUE(script.startsWith("CREATE TABLE ZUVAZUZADI..[RT_USERRIGHTS]( [RT_USERRIGHTSID] [int] IDENTITY(1,1) NOT NULL, "));
    EXPECT_TRUE(script.contains(") ON [PRIMARY] CREATE TABLE ZUVAZUZADI..[RT_REPORTS]( [KULLANICI_ID] [int] NULL, "));
    EXPECT_TRUE(script.contains("CONSTRAINT [PK_RT_REPORTS] PRIMARY KEY CLUSTERED ( [GUID] ASC ) WITH (PAD_INDEX = OFF, "
                                "STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) "
                                "ON [PRIMARY] ) ON [PRIMARY] TEXTIMAGE_ON [PRIMARY]"));
    EXPECT_FALSE(script.contains("RPRNAME"));

    s.log->statements.clear();
    TNovartaDB local;
    local.setConnectionString("Provider=SQLOLEDB;User ID=sa;Initial Catalog=OTEL;Data Source=SRV");
    const auto localLog = RecordingEngine::install(local);
    // Each answer has only the GUID and MASTERGUID columns and no rows, with the third field left
    // at -1. The central side therefore sees only the module query, and the local side its own
    // module query and then an empty BEGIN/COMMIT.
    s.log->answers << QVector<db::ResultSet>{db::ResultSet{{{"GUID"}, {"MASTERGUID"}}, {}, -1}};
    localLog->answers << QVector<db::ResultSet>{db::ResultSet{{{"GUID"}, {"MASTERGUID"}}, {}, -1}};
    downloadReports(s.db, local, 8);
    EXPECT_EQ(s.log->statements, QStringList({"SELECT * FROM STD_REPORTS..RT_REPORTS WHERE MODULEID = 8"}));
    EXPECT_EQ(localLog->statements,
              QStringList({"SELECT * FROM ZUVAZUZADI..RT_REPORTS WHERE MODULEID = 8", "BEGIN", "COMMIT"}));
}

}  // namespace
