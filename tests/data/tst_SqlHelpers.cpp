// The SQL helpers on a real session database: which texts run as queries, literals in both
// dialects, scalar lookups, error reporting and logging, and the wait cursor.

#include "data/SqlHelpers.h"
#include "data/SqlLiterals.h"
#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "data/db/SqlDialect.h"
#include "data/db/SqliteEngine.h"
#include "platform/AppError.h"
#include "platform/SilentAbort.h"
#include "session/ActivityLog.h"
#include "session/ConfigStore.h"
#include "platform/IniFile.h"
#include "session/TFSDM.h"
#include "support/SessionFixture.h"

#include <QDir>
#include <functional>
#include <sqlite3.h>
#include <gtest/gtest.h>

namespace {
// Shared schema for most tests: row 1 has every column set, row 2 has B and D null, so lookups can
// be checked on values and on nulls.
const QStringList kTables = {"CREATE TABLE T (A INTEGER, B NVARCHAR(20), D DATETIME)",
                             "INSERT INTO T VALUES (1, 'bir', '2026-12-14 10:00:00'), (2, NULL, NULL)"};
}

// Where the leading SELECT sits and its case pick the path: RunSQL opens rows on FSDM->q only for
// an upper-case SELECT after at most two spaces, while RunLookupSQL opens rows on FSDM->qL in all
// four cases.
TEST(SqlHelpers, SelectPositionDecidesBetweenQueryAndStatement)
{
    struct Case {
        const char* sql;
        bool runSqlOpensRows;
        bool lookupOpensRows;
    } cases[] = {
        {"SELECT A FROM T", true, true},
        {"  SELECT A FROM T", true, true},
        {"   SELECT A FROM T", false, true},
        {"select A from T", false, true},
    };
    SessionFixture s(kTables);
    for (const Case& c : cases) {
        // Cleared per case so dialog state starts empty for each text.
        s.dialogs.clear();
        // A text RunSQL does not open as a query may end in SilentAbort; it is swallowed so the
        // lookup half of the case still runs.
        try {
            RunSQL(c.sql);
        } catch (const SilentAbort&) {
        }
        EXPECT_EQ(FSDM->q->isActive(), c.runSqlOpensRows) << c.sql;
        RunLookupSQL(c.sql);
        EXPECT_EQ(FSDM->qL->isActive(), c.lookupOpensRows) << c.sql;
        // Both datasets are closed so the next case's isActive reflects only its own call.
        FSDM->q->close();
        FSDM->qL->close();
    }
    // The wait cursor peaked at depth 1 and is back at 0, so no helper nested cursors or left one
    // shown, the abort path included.
    EXPECT_EQ(s.dialogs.maxWaitCursorDepth, 1);
    EXPECT_EQ(s.dialogs.waitCursorDepth, 0);
}

TEST(SqlHelpers, ScalarLookups)
{
    SessionFixture s(kTables);
    // A missing row and a null column both come back as 0, so SQLLookupInt cannot tell them apart
    // from a stored zero.
    EXPECT_EQ(SQLLookupInt("SELECT A FROM T WHERE A=2"), 2);
    EXPECT_EQ(SQLLookupInt("SELECT A FROM T WHERE A=99"), 0);
    EXPECT_EQ(SQLLookupInt("SELECT B FROM T WHERE A=2"), 0);
    QString text;
    // The text comes back through the out parameter; the second argument is passed as nullptr
    // here.
    SQLLookup("SELECT B FROM T WHERE A=1", nullptr, text);
    EXPECT_EQ(text, "bir");
    EXPECT_EQ(SQLLookupDate("SELECT D FROM T WHERE A=1"), QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    // A null date gives an invalid QDateTime, not a default date.
    EXPECT_FALSE(SQLLookupDate("SELECT D FROM T WHERE A=2").isValid());
    // None of these lookups shows a dialog.
    EXPECT_TRUE(s.dialogs.transcript.isEmpty());
}

TEST(SqlHelpers, FailedLookupIsShownOnceAndGivesZero)
{
    SessionFixture s(kTables);
    // An unknown column makes the lookup show one dialog with the fixed prefix and still return 0,
    // without throwing; the wait cursor is released too.
    EXPECT_EQ(SQLLookupInt("SELECT NOPE FROM T"), 0);
    ASSERT_FALSE(s.dialogs.transcript.isEmpty());
    EXPECT_TRUE(s.dialogs.texts()[0].startsWith("Query Calismadi : "));
    EXPECT_EQ(s.dialogs.waitCursorDepth, 0);
}

TEST(SqlHelpers, ReportErrorShowsOrLogsAsConfigured)
{
    SessionFixture s;
    // The message holds a Password= value; both the dialog and the log carry it masked as ***, and
    // ReportError ends the action with SilentAbort after showing it.
    EXPECT_THROW(ReportError("Bağlantı koptu: Password=gizli;"), SilentAbort);
    EXPECT_EQ(s.dialogs.texts(), QStringList({"Bağlantı koptu: Password=***;"}));
    // The log is an INI file under Errors in the environment, with a section per day and a key
    // made of the time followed by " : ".
    const QString log = QDir(s.env.path("Errors")).filePath("ErrorLog.Txt");
    IniFile file(log);
    EXPECT_EQ(file.value("14.12.2026", "19:30:15 : ", ""), "Bağlantı koptu: Password=***;");

    // With both Error Handling switches set to "0" the next report shows nothing and, since it is
    // called outside EXPECT_THROW, must not throw either.
    WriteConfig("Error Handling", "Error Mesajlarini Goster", "0");
    WriteConfig("Error Handling", "Error Mesajlarini Kaydet", "0");
    s.dialogs.clear();
    ReportError("ikinci");
    EXPECT_TRUE(s.dialogs.transcript.isEmpty());
}

TEST(SqlHelpers, FailingStatementReportsTextAndStopsTheAction)
{
    SessionFixture s(kTables);
    // A failing statement shows one dialog ending in the statement text and aborts; RunSQLQuiet on
    // the same text neither adds a dialog nor throws.
    EXPECT_THROW(RunSQL("DELETE FROM NOPE"), SilentAbort);
    ASSERT_EQ(s.dialogs.texts().size(), 1);
    EXPECT_TRUE(s.dialogs.texts()[0].endsWith(" DELETE FROM NOPE"));
    EXPECT_EQ(s.dialogs.waitCursorDepth, 0);
    RunSQLQuiet("DELETE FROM NOPE");
    EXPECT_EQ(s.dialogs.texts().size(), 1);
}

// The connection-settings message has been shown and the action ended: no helper adds its own
// message about the failed statement, and the abort reaches the caller.
TEST(SqlHelpers, SilentAbortPassesThroughEveryHelperUntouched)
{
    // Each helper runs with the connection closed, so it has to connect, and beforeConnect throws
    // SilentAbort as if the connection-settings message had already been shown.
    const std::pair<const char*, std::function<void()>> helpers[] = {
        {"RunSQL2 query", [] { RunSQL2("SELECT A FROM T"); }},
        {"RunSQL3 query", [] { RunSQL3("SELECT A FROM T"); }},
        {"RunSQL5 query", [] { RunSQL5("SELECT A FROM T"); }},
        {"RunSQL6 query", [] { RunSQL6("SELECT A FROM T"); }},
        {"RunSQL2 statement", [] { RunSQL2("DELETE FROM T"); }},
        {"RunSQLQuiet query", [] { RunSQLQuiet("SELECT A FROM T"); }},
        {"RunSQLQuiet statement", [] { RunSQLQuiet("DELETE FROM T"); }},
        {"WriteLog", [] { WriteLog("STOK", "1", "SIL", "x"); }},
    };
    SessionFixture s(kTables);
    for (const auto& [name, run] : helpers) {
        // Closing before each helper makes it reach beforeConnect again, even after an earlier
        // helper connected.
        s.db().close();
        s.dialogs.clear();
        // The throwing slot is removed after each helper so later connects in the fixture are not
        // aborted.
        const auto guard = QObject::connect(&s.db(), &db::Connection::beforeConnect, [] { throw SilentAbort(); });
        EXPECT_THROW(run(), SilentAbort) << name;
        QObject::disconnect(guard);
        // On failure the joined dialog texts are printed to show which message a helper added.
        EXPECT_TRUE(s.dialogs.transcript.isEmpty()) << name << ": " << s.dialogs.texts().join(" | ").toStdString();
        EXPECT_EQ(s.dialogs.waitCursorDepth, 0) << name;
    }
}

TEST(SqlHelpers, LostConnectionClosesTheConnectionAndTheNextCallReconnects)
{
    SessionFixture s(kTables);
    s.db().open();
    // The file's input failing under the statement: an error of the lost-connection kind.
    auto* engine = static_cast<db::SqliteEngine*>(s.db().engine());
    // A user function that fails with SQLITE_IOERR makes the file's input fail under the
    // statement; the cast to SqliteEngine gives the raw handle to register it on.
    sqlite3_create_function(
        engine->handle(), "LOST", 0, SQLITE_UTF8, nullptr,
        [](sqlite3_context* c, int, sqlite3_value**) {
            sqlite3_result_error(c, "disk I/O error", -1);
            // The I/O error code is what marks this failure as a lost connection; the next test
            // sets only a message and gets a plain statement error.
            sqlite3_result_error_code(c, SQLITE_IOERR);
        },
        nullptr, nullptr);
    // The lost connection makes OpenSQL return false without a dialog or throw and closes the
    // connection; the next OpenSQL connects again and succeeds.
    EXPECT_FALSE(OpenSQL("SELECT LOST() FROM T"));
    EXPECT_TRUE(s.dialogs.transcript.isEmpty());
    EXPECT_FALSE(s.db().isConnected());
    EXPECT_TRUE(OpenSQL("SELECT * FROM T"));
    EXPECT_TRUE(s.db().isConnected());
}

TEST(SqlHelpers, AMessageThatMentionsAConnectionIsReportedAndTheConnectionStays)
{
    SessionFixture s(kTables);
    s.db().open();
    // A failure of the statement itself, whose words happen to name a connection.
    auto* engine = static_cast<db::SqliteEngine*>(s.db().engine());
    sqlite3_create_function(
        engine->handle(), "WORDS", 0, SQLITE_UTF8, nullptr,
        [](sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_error(c, "Bağlantı kodu geçersiz", -1); }, nullptr,
        nullptr);
    // Only the message is set, so the error is of the plain kind: although its words name a
    // connection, it is reported and aborts, and the connection stays open.
    EXPECT_THROW(OpenSQL("SELECT WORDS() FROM T"), SilentAbort);  // after the report
    EXPECT_TRUE(s.dialogs.texts().join('\n').contains("Bağlantı kodu geçersiz")) << s.dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(s.db().isConnected());
}

TEST(SqlHelpers, ConnectionFailureIsTheErrorsKindNotItsWords)
{
    struct Case {
        const char* name;
        std::function<bool()> judge;
        bool connection;
    } cases[] = {
        {"lost", [] { return isConnectionFailure(db::DbError(db::ErrorKind::ConnectionLost, "disk I/O error")); }, true},
        {"failed", [] { return isConnectionFailure(db::DbError(db::ErrorKind::ConnectionFailed, "Login failed")); }, true},
        {"wordsOfAStatement",
         [] { return isConnectionFailure(db::DbError(db::ErrorKind::Other, "Bağlantı tablosunda kayıt yok")); }, false},
        {"wordsOfAnotherError", [] { return isConnectionFailure(AppError("Bağlantı Metni boş")); }, false},
    };
    // isConnectionFailure goes by the error's kind: ConnectionLost and ConnectionFailed count,
    // ErrorKind::Other and an AppError do not, whatever their words.
    for (const Case& c : cases)
        EXPECT_EQ(c.judge(), c.connection) << c.name;
}

TEST(SqlHelpers, OpenSqlIntoCreatesADatasetWhenGivenNone)
{
    SessionFixture s(kTables);
    TDDSet* into = nullptr;
    // Given a null pointer, OpenSQLInto creates the dataset and stores it in into; the caller then
    // owns it and deletes it at the end.
    EXPECT_TRUE(OpenSQLInto(into, "SELECT * FROM T"));
    ASSERT_NE(into, nullptr);
    EXPECT_EQ(into->recordCount(), 2);
    // A query that finds no row gives false.
    EXPECT_FALSE(SQLHasRows("SELECT * FROM T WHERE A=5"));
    delete into;
}

TEST(SqlHelpers, NamesOfDatabaseAndServer)
{
    SessionFixture s;
    s.db().open();
    // For the embedded connection the name is the data source's file name; for the server one it
    // is the Initial Catalog.
    EXPECT_EQ(DatabaseNameOf(&s.db()), "company.sqlite");
    TNovartaDB server;
    server.setConnectionString("Provider=SQLOLEDB;User ID=sa;Initial Catalog=OTEL;Data Source=SRV\\X");
    EXPECT_EQ(DatabaseNameOf(&server), "OTEL");
    // ServerNameOf gives the session's database file for SQLite, and a fixed text once the
    // connection string names no data source.
    EXPECT_EQ(ServerNameOf(), s.databaseFile());
    s.db().setConnectionString("Provider=SQLite");
    EXPECT_EQ(ServerNameOf(), "No Database Selected");
}

TEST(SqlLiterals, BothDialects)
{
    TestEnvironment env;
    const QDateTime when(QDate(2026, 12, 14), QTime(9, 5, 7));
    // QuotedSQL doubles an inner single quote. For the literals the bool picks the form: true
    // gives quoted ISO dates and month-first quoted date-times, false gives DATEVALUE of the
    // regional date and date-times between # marks.
    EXPECT_EQ(QuotedSQL("O'Brien"), "'O''Brien'");
    EXPECT_EQ(SQLDate(when.date(), true), "'2026-12-14'");
    EXPECT_EQ(SQLDate(when.date(), false), "DATEVALUE('14.12.2026')");
    EXPECT_EQ(SQLDateTime(when, true), "'12.14.2026 09:05:07'");
    EXPECT_EQ(SQLDateTime(when, false), "#12/14/2026 09:05:07#");
    // The suite's statements keep their form to the second; conditions that must find a stored
    // time stamp ask for the exact literal.
    EXPECT_EQ(SQLDateTime(when.addMSecs(250), true), "'12.14.2026 09:05:07'");
    EXPECT_EQ(db::SqlDialect::of(db::DialectKind::SqlServer).exactDateTimeLiteral(when.addMSecs(250)),
              "'12.14.2026 09:05:07.250'");
    EXPECT_EQ(db::SqlDialect::of(db::DialectKind::Sqlite).exactDateTimeLiteral(when.addMSecs(5)), "#12/14/2026 09:05:07.005#");
    EXPECT_EQ(db::SqlDialect::of(db::DialectKind::Sqlite).exactDateTimeLiteral(when), "#12/14/2026 09:05:07#");
    EXPECT_EQ(SQLTime("hh:nn", when.time(), true), "'09:05'");
    // The quoted form follows the format's hours and minutes; the TIMEVALUE form passes the
    // seconds whatever the format asks for.
    EXPECT_EQ(SQLTime("hh:nn", when.time(), false), "TIMEVALUE('09:05:07')");
    EXPECT_EQ(SQLFloat(12.5), "12.5");  // the environment's decimal separator is ","
    // A negative value keeps its sign and its leading zero.
    EXPECT_EQ(SQLFloat(-0.1), "-0.1");
}

TEST(SqlLiterals, MonthAndYearDays)
{
    // 2028 is a leap year, so February ends on the 29th; 2026 is not, so it ends on the 28th.
    EXPECT_EQ(LastDayOfMonth(QDate(2028, 2, 10)), QDate(2028, 2, 29));
    EXPECT_EQ(LastDayOfMonth(QDate(2026, 2, 10)), QDate(2026, 2, 28));
    EXPECT_EQ(FirstDayOfMonth(QDate(2026, 12, 14)), QDate(2026, 12, 1));
    EXPECT_EQ(FirstDayOfYear(QDate(2026, 12, 14)), QDate(2026, 1, 1));
    EXPECT_EQ(LastDayOfYear(QDate(2026, 2, 14)), QDate(2026, 12, 31));
}
