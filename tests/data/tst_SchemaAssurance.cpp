// Schema assurance on both engines: done-markers, the embedded database created on first use, the
// counter, and the SQL Server texts as recorded statements.

#include "data/Counter.h"
#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "data/schema/DesktopDatabase.h"
#include "data/schema/SchemaAssurance.h"
#include "data/schema/TableModules.h"
#include "session/ConfigCache.h"
#include "session/ConfigStore.h"
#include "session/ConnectionParams.h"
#include "session/SessionState.h"
#include "session/TFSDM.h"
#include "support/RecordingEngine.h"
#include "support/SessionFixture.h"
#include "platform/SilentAbort.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

int columnCount(TNovartaDB& db, const QString& table, const QString& column)
{
    return db.query(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('%1') WHERE name='%2'").arg(table, column))
        .rows[0][0]
        .toInt();
}

// Reads the VALUESTR of one CONFIG key, or returns a null QString when no row has that key.
QString marker(TNovartaDB& db, const QString& key)
{
    const auto rows = db.query("SELECT VALUESTR FROM CONFIG WHERE KEYNAME=:K", {{"K", key}}).rows;
    return rows.isEmpty() ? QString() : rows[0][0].toString();
}

}  // namespace

TEST(SchemaAssuranceSqlite, AddColumnCreatesTheColumnOnceAndWritesItsMarker)
{
    // The table starts without either column. SAAT's SQL Server-style default GETDATE() must still
    // produce a column on SQLite.
    SessionFixture s({"CREATE TABLE FSSTRARV (COUNTER INTEGER PRIMARY KEY AUTOINCREMENT, ADET FLOAT)"});
    AddColumnIfMissing("FSSTRARV", "GONDERILDI", "BIT");
    AddColumnIfMissing("FSSTRARV", "SAAT", "DATETIME DEFAULT GETDATE()");
    EXPECT_EQ(columnCount(s.db(), "FSSTRARV", "GONDERILDI"), 1);
    EXPECT_EQ(columnCount(s.db(), "FSSTRARV", "SAAT"), 1);
    // The done-marker key is the table, the column and "Eklendi", and it holds "1".
    EXPECT_EQ(marker(s.db(), "FSSTRARV GONDERILDI Eklendi"), "1");
    // The count is taken after the marker exists, so a repeated call must run no statement at all.
    const int before = s.statementCount();
    AddColumnIfMissing("FSSTRARV", "GONDERILDI", "BIT");
    EXPECT_EQ(s.statementCount(), before);  // the cached marker answers
    EXPECT_TRUE(s.dialogs.transcript.isEmpty());
}

TEST(SchemaAssuranceSqlite, NewViewVersionReplacesTheViewOnce)
{
    SessionFixture s({"CREATE TABLE LOG (LOGID INTEGER PRIMARY KEY, ISLEM NVARCHAR(25))", "INSERT INTO LOG VALUES (1, 'SIL')"});
    // Version "1" creates LOGV with one column and version "2" replaces it with two. The SQL
    // Server NOLOCK hint in the text does not stop it on SQLite.
    CreateViewVersioned("1", "LOGV", " SELECT LOGID FROM [LOG] WITH(NOLOCK) ");
    EXPECT_EQ(s.db().query("SELECT * FROM LOGV").columns.size(), 1);
    CreateViewVersioned("2", "LOGV", " SELECT LOGID,ISLEM FROM [LOG] WITH(NOLOCK) ");
    EXPECT_EQ(s.db().query("SELECT * FROM LOGV").columns.size(), 2);
    // After the view is dropped by hand, calling again with the already applied version "2" does
    // not bring it back. The version marker decides, not the view's presence.
    s.db().execute("DROP VIEW LOGV");
    CreateViewVersioned("2", "LOGV", " SELECT LOGID,ISLEM FROM [LOG] ");
    EXPECT_EQ(s.db().query("SELECT COUNT(*) FROM sqlite_master WHERE name='LOGV'").rows[0][0].toInt(), 0);
}

TEST(SchemaAssuranceSqlite, CounterStartsAtOneOrAfterTheTablesMaximum)
{
    SessionFixture s({"CREATE TABLE SAYACLAR (TABLENAME NVARCHAR(50) PRIMARY KEY, SIRANO INTEGER)",
                      "CREATE TABLE STOK (STOKID INTEGER, ADI NVARCHAR(100))", "INSERT INTO STOK VALUES (41, 'Çay')"});
    // YOKTABLO has no rows, so its counter starts at 1. STOK's largest STOKID is 41, so its
    // counter starts at 42. Each later draw adds one.
    EXPECT_EQ(drawCounter(s.db(), "YOKTABLO", "YOKID"), 1);
    EXPECT_EQ(drawCounter(s.db(), "YOKTABLO", "YOKID"), 2);
    EXPECT_EQ(drawCounter(s.db(), "STOK", "STOKID"), 42);
    EXPECT_EQ(drawCounter(s.db(), "STOK", "STOKID"), 43);
    // A quote inside the counter name must not break the statement.
    EXPECT_EQ(NextCounter("O'NEIL"), 1);
    EXPECT_EQ(NextCounter("O'NEIL"), 2);
}

// With error messages off nothing stops the counter code after a failure: it must neither re-seed
// the row nor hand out a number of its own.
TEST(SchemaAssuranceSqlServer, FailedCounterGivesNoNumberAndWritesNothing)
{
    struct Case {
        const char* name;
        const char* failingText;
    } cases[] = {
        {"read fails", "SELECT SIRANO"},
        {"update fails", "UPDATE SAYACLAR"},
    };
    for (const Case& c : cases) {
        // A fresh fixture and server for each case keep the statements and config of one case out
        // of the other.
        SessionFixture s;
        // Error messages are turned off through config, so the failure can surface only as
        // SilentAbort.
        WriteConfig("Error Handling", "Error Mesajlarini Goster", "0");
        TNovartaDB server;
        server.setConnectionString("Provider=SQLOLEDB.1;User ID=sa;Initial Catalog=OTEL;Data Source=srv");
        auto log = RecordingEngine::install(server);
        // The SIRANO read is answered with 7, and a failure is registered for the case's statement
        // text.
        log->answers << QVector<db::ResultSet>{singleValue("SIRANO", 7)};
        log->failures << qMakePair(QString(c.failingText), db::DbError(db::ErrorKind::Other, "zaman aşımı"));
        EXPECT_THROW(NextCounter("STOK", &server), SilentAbort) << c.name;
        // Any DELETE or INSERT here would mean the counter row was re-seeded after the failure.
        for (const QString& statement : log->statements)
            EXPECT_FALSE(statement.startsWith("DELETE") || statement.startsWith("INSERT"))
                << c.name << ": " << qPrintable(statement);
        EXPECT_TRUE(s.dialogs.transcript.isEmpty()) << c.name;
    }
}

TEST(SchemaAssuranceSqlite, DatasetWithABooleanKeyCreatesNoTable)
{
    SessionFixture s;
    TDDSet flags;
    flags.setConnection(&s.db());
    flags.eTableName = "BAYRAK";
    flags.addField({.name = "ACIK", .kind = db::FieldKind::Boolean});
    flags.addField({.name = "ADI", .kind = db::FieldKind::WideString, .size = 20});
    // With the first field Boolean, no table is created. The same call creates BAYRAK once that
    // field is changed to Integer.
    CreateTableFromDataset(flags);
    EXPECT_FALSE(TableExists("BAYRAK"));
    flags.field(0)->def().kind = db::FieldKind::Integer;
    CreateTableFromDataset(flags);
    EXPECT_TRUE(TableExists("BAYRAK"));
}

TEST(DesktopDatabase, MissingFileIsCreatedWithTheBoardsTablesAndRunsTheBoardStatement)
{
    TestEnvironment env;
    ScriptedDialogs dialogs;
    TNovartaDB db;
    // The path uses a backslash, yet the file is expected at env.path("DB/NOVARTA.sqlite").
    db.setConnectionString("Provider=SQLite;Data Source=DB\\NOVARTA.sqlite");
    // The check runs before open, while no file exists yet.
    ASSERT_TRUE(desktopDatabaseMissing(db));
    db.open();
    createDesktopDatabase(db);
    // The second file is reached as ZUVAZUZADI..LANGCODE, in SQL Server's two-dot form, and holds
    // 9 language rows. The created FISARSIV has 99 columns.
    attachSetupDatabase(db);
    EXPECT_TRUE(QFileInfo::exists(env.path("DB/NOVARTA.sqlite")));
    EXPECT_TRUE(QFileInfo::exists(env.path("DB/ZUVAZUZADI.sqlite")));
    EXPECT_FALSE(desktopDatabaseMissing(db));
    EXPECT_EQ(db.query("SELECT COUNT(*) FROM ZUVAZUZADI..LANGCODE").rows[0][0].toInt(), 9);
    EXPECT_EQ(db.query("SELECT COUNT(*) FROM pragma_table_info('FISARSIV')").rows[0][0].toInt(), 99);

    // The board query uses the SQL Server functions ISNULL and LEFT. On the new SQLite file it
    // must run and return no rows.
    const QString board =
        "SELECT ADISYON.TARIH,ADSSATIR.COUNTER,ADISYON.FISNO,ADISYON.MASANO,ADSSATIR.GARSONKODU AS GKODU,G.GADI,"
        "ADSSATIR.SAAT AS  ASAATI,STOK.ADI AS URUNADI,ADET,SIP,ADSSATIR.ACIKLAMA,ADSSATIR.GONDERILDI  FROM FSSTRARV AS "
        "ADSSATIR  INNER JOIN FISARSIV AS ADISYON ON ADISYON.FISCOUNTER=ADSSATIR.FISCOUNTER  LEFT JOIN GARSON AS G ON "
        "G.GKODU=ADSSATIR.GARSONKODU  INNER JOIN STOK ON STOK.STOKID=ADSSATIR.STOKID WHERE ISNULL(GONDERILDI,0)=0  AND "
        "LEFT(MASANO,1)<>'Z' AND STOK.EK5='LCD' AND POSTURU=1 AND  TARIH IN(SELECT MIN(TARIH) FROM PTARIH) ORDER BY COUNTER ";
    EXPECT_TRUE(db.query(board).rows.isEmpty());
    EXPECT_EQ(db.query("SELECT COUNT(*) FROM ADSSATIR").rows[0][0].toInt(), 0);
    QStringList plan;
    // The last column of each EXPLAIN QUERY PLAN row holds the step's text. The lines are joined
    // so the checks below can search all of them.
    for (const auto& row : db.query("EXPLAIN QUERY PLAN " + board).rows)
        plan << row.last().toString();
    const QString text = plan.join('\n');
    // The open lines are read through their partial index, already in board order.
    EXPECT_TRUE(text.contains("SCAN ADSSATIR USING INDEX IX_FSSTRARV_ACIK")) << qPrintable(text);
    // A TEMP B-TREE step would mean SQLite sorts or groups separately instead of taking the order
    // from the index.
    EXPECT_FALSE(text.contains("TEMP B-TREE")) << qPrintable(text);

    createDesktopDatabase(db);  // repeating changes nothing
}

TEST(SchemaAssuranceSqlServer, RecordedTexts)
{
    SessionFixture s;
    TNovartaDB server;
    server.setObjectName("DB");
    server.setConnectionString("Provider=SQLOLEDB.1;User ID=sa;Initial Catalog=OTEL;Data Source=srv");
    auto log = RecordingEngine::install(server);
    CreateTableIfMissing("ERISIM", "ERISIMID", " ([X] int) ON [PRIMARY] ", &server);
    // CreateTableIfMissing issues exactly two texts, compared verbatim with their spacing and
    // tabs: a CREATE TABLE guarded by sysobjects, then a primary key and unique constraint on
    // ERISIMID guarded by sys.indexes.
    ASSERT_EQ(log->statements.size(), 2);
    EXPECT_EQ(log->statements[0],
              "if not exists (select * from sysobjects where id = object_id(N'[dbo].[ERISIM]') and "
              "OBJECTPROPERTY(id, N'IsUserTable') = 1) CREATE TABLE [dbo].[ERISIM] (  ([X] int) ON [PRIMARY] ");
    EXPECT_EQ(log->statements[1],
              "IF  NOT EXISTS (SELECT * FROM sys.indexes WHERE object_id = OBJECT_ID(N'ERISIM') AND name = N'PK_ERISIM')  "
              " ALTER TABLE [dbo].[ERISIM] WITH NOCHECK ADD CONSTRAINT [PK_ERISIM] PRIMARY KEY  CLUSTERED \t( [ERISIMID] )"
              "  ON [PRIMARY] ,\tCONSTRAINT [IX_ERISIM] UNIQUE  NONCLUSTERED \t(\t\t[ERISIMID] \t)  ON [PRIMARY] ");
    log->statements.clear();
    // On SQL Server the counter is one SPREADID2 batch whose lines are joined by \r. With no
    // answer recorded, the drawn value is 0.
    EXPECT_EQ(drawCounter(server, "STOK", "STOKID"), 0);
    EXPECT_EQ(log->statements, QStringList({"DECLARE @ID INT\rEXEC SPREADID2 'STOK','STOKID', @ID OUTPUT\rSELECT @ID"}));
}

TEST(SchemaAssuranceSqlServer, BoardViewAndIndexesAreGuardedAndTriedOnce)
{
    SessionFixture s;
    // The database is closed and reopened around installing the recorder, so the connection it
    // reopens, and with it the dialect, is the SQL Server company database.
    s.db().close();
    connectionParams().CompanyConnString = "Provider=SQLOLEDB.1;User ID=sa;Initial Catalog=OTEL;Data Source=srv";
    auto log = RecordingEngine::install(s.db());
    s.db().open();            // the dialect is the connected database's
    // Two empty result sets answer the marker reads.
    log->answers = {{}, {}};  // no marker rows
    // The test runs the board view setup twice.
    EnsureBoardView();
    EnsureBoardView();
    EXPECT_EQ(log->statements.filter("CREATE VIEW ADSSATIR").size(), 2);  // guarded by its existence test
    EXPECT_EQ(log->statements.filter("CREATE INDEX").size(), 2);          // the marker stops the second round
    EXPECT_TRUE(
        log->statements.contains("IF NOT EXISTS (SELECT * FROM sys.indexes WHERE name='IX_FISARSIV_TARIH') "
                                 "CREATE INDEX IX_FISARSIV_TARIH ON FISARSIV (TARIH)"));
}

TEST(SchemaAssuranceSqlServer, AddColumnRunsOneStatementUntilItsMarkerIsDeleted)
{
    SessionFixture s;
    s.db().close();
    connectionParams().CompanyConnString = "Provider=SQLOLEDB.1;User ID=sa;Initial Catalog=OTEL;Data Source=srv";
    auto log = RecordingEngine::install(s.db());
    log->answers = {{}};  // the marker read finds no row
    AddColumnIfMissing("FSSTRARV", "GONDERILDI", "BIT");
    AddColumnIfMissing("FSSTRARV", "GONDERILDI", "BIT");
    const QString add =
        "IF NOT EXISTS (SELECT * FROM syscolumns INNER JOIN sysobjects ON sysobjects.id = SYSCOLUMNS.id  "
        "WHERE SYSCOLUMNS.NAME = 'GONDERILDI' AND sysobjects.name = 'FSSTRARV')  ALTER TABLE [FSSTRARV] "
        "ADD [GONDERILDI] BIT";
    // Across both calls there is one ALTER, and it includes the syscolumns guard shown above.
    EXPECT_EQ(log->statements.filter("ALTER TABLE").size(), 1);
    EXPECT_TRUE(log->statements.contains(add)) << qPrintable(log->statements.join("\n"));
    // Clearing the cache forces a new marker read. That read again finds no row, so the ALTER runs
    // once more.
    ConfigCacheClear();
    log->statements.clear();
    log->answers = {{}};  // marker deleted: no row again
    AddColumnIfMissing("FSSTRARV", "GONDERILDI", "BIT");
    EXPECT_EQ(log->statements.filter("ALTER TABLE").size(), 1);
}

TEST(SchemaAssuranceSqlServer, AddIndexRunsOneGuardedStatement)
{
    SessionFixture s;
    s.db().close();
    connectionParams().CompanyConnString = "Provider=SQLOLEDB.1;User ID=sa;Initial Catalog=OTEL;Data Source=srv";
    auto log = RecordingEngine::install(s.db());
    log->answers = {{}};  // the marker read finds no row
    // The test calls it twice; only one CREATE INDEX is recorded, guarded by its sys.indexes name
    // test.
    AddIndexIfMissing("IX_FSSTRARV_HAZIRSAAT", "FSSTRARV (HAZIRSAAT)");
    AddIndexIfMissing("IX_FSSTRARV_HAZIRSAAT", "FSSTRARV (HAZIRSAAT)");
    EXPECT_EQ(log->statements.filter("CREATE INDEX"),
              QStringList({"IF NOT EXISTS (SELECT * FROM sys.indexes WHERE name='IX_FSSTRARV_HAZIRSAAT') "
                           "CREATE INDEX IX_FSSTRARV_HAZIRSAAT ON FSSTRARV (HAZIRSAAT)"}));
}
