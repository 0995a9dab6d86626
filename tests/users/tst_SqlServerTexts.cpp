// What the login sends to a SQL Server, as recorded text.
#include "support/RecordingEngine.h"
#include "support/SessionFixture.h"

#include "data/SqlLiterals.h"
#include "data/TNovartaDB.h"
#include "session/ConfigCache.h"
#include "session/ConnectionParams.h"
#include "session/TFSDM.h"
#include "users/LoginState.h"
#include "users/LoginSupport.h"
#include "users/DatabaseChoice.h"
#include "users/LoginService.h"
#include "session/LocalParams.h"
#include "users/UserTable.h"

#include <gtest/gtest.h>

namespace {

// Checks the exact SQL text the login code sends over a SQL Server connection, using
// RecordingEngine to log statements and to feed queued answers or failures. ServerFixture sets a
// SQL Server company connection string, installs the recorder on the session database and opens
// it. It then clears what the open sent, so each test sees only its own statements. The tests
// cover access rows, the first-run bootstrap under a table lock, seeding a missing company table,
// and creating the setup tables when the language list cannot be read.
struct ServerFixture {
    ServerFixture()
    {
        connectionParams().CompanyConnString = QStringLiteral(
            "Provider=SQLOLEDB;User ID=sa;Initial Catalog=OTEL;Data Source=SRV");
        log = RecordingEngine::install(*s.session->DB);
        s.session->DB->open();
        // Clearing after open() keeps whatever opening the connection sent out of every expected
        // list.
        log->statements.clear();
    }
    // Login state set by a test, such as SessionSubeID, is cleared so it cannot carry into the
    // next test.
    ~ServerFixture() { clearLoginState(); }
    SessionFixture s;
    std::shared_ptr<RecordingEngine::Log> log;
};

TEST(SqlServerTexts, AccessRowIsInsertedThenUpdated)
{
    ServerFixture f;
    ConfigCacheAdd("Sistem", "Erisimleri izle", "1");
    FSDM->User = "ALI";
    loginState().SessionSubeID = "3";
    const QDateTime now = f.s.env.env.now();
    const QString date = SQLDate(now.date(), true);
    const QString time = SQLTime("hh:nn:ss", now.time(), true);

    // Answers are used in order: the USERID lookup gets 5 and the ERISIM lookup gets nothing, so a
    // new row is inserted. The recorded numbers appear as 05 and 03.
    f.log->answers = {{singleValue("USERID", 5)}};
    RecordAccess("P");
    EXPECT_EQ(f.log->statements,
              QStringList({"SELECT USERID FROM [USER] WHERE KODU='ALI'", "SELECT * FROM ERISIM WHERE USERID=05",
                           "INSERT INTO ERISIM (USERID,TARIH,SAAT,SUBEID,STATU) VALUES (05," + date + "," + time + ",03,'P') "}));

    f.log->statements.clear();
    // A second answer holding an ERISIMID makes the third statement an UPDATE of the existing row
    // instead of an INSERT.
    f.log->answers = {{singleValue("USERID", 5)}, {singleValue("ERISIMID", 1)}};
    RecordAccess("A");
    EXPECT_EQ(f.log->statements.value(2),
              "UPDATE ERISIM SET TARIH=" + date + ",SAAT=" + time + ",SUBEID=03,STATU='A' WHERE USERID=05");
}

TEST(SqlServerTexts, AccessRowsAreNotKeptWhenSwitchedOff)
{
    ServerFixture f;
    // With access tracking set to 0, nothing at all is sent.
    ConfigCacheAdd("Sistem", "Erisimleri izle", "0");
    RecordAccess("P");
    EXPECT_TRUE(f.log->statements.isEmpty());
}

TEST(SqlServerTexts, FirstRunBootstrapCountsAgainWhileHoldingTheTable)
{
    ServerFixture f;
    // Both counts return 0: the first without a lock, then the recount under UPDLOCK, HOLDLOCK
    // inside the transaction. So GENEL and S are inserted, S is marked as having to set a
    // password, and the transaction commits.
    f.log->answers = {{singleValue("N", 0)}, {singleValue("N", 0)}};
    EXPECT_TRUE(bootstrapFirstUser(*FSDM->DB, "TR"));
    EXPECT_EQ(f.log->statements,
              QStringList({"SELECT COUNT(*) FROM [USER] ", "BEGIN", "SELECT COUNT(*) FROM [USER] WITH (UPDLOCK, HOLDLOCK)",
                           "INSERT INTO [USER] (KODU,ADI,YETKISI,YGRUBU,SUBEID,ONBURO,STOK,SANTRAL,POS,MUHASEBE,VORSA,PERSONEL,"
                           "RAPORLAR,SATINALMA,DUVRA,PELVAR) VALUES  ('GENEL','GENEL',7,1,1,1,1,1,1,1,1,1,1,1,1,1)",
                           "INSERT INTO [USER] (KODU,ADI,DIL,GRUBU,YETKISI,SUBEID,ONBURO,VORSA,PERSONEL,YGRUBU,MUHONAY) VALUES  "
                           "('S','Supervisor','TR','GENEL',7,1,1,1,1,0,7)",
                           "UPDATE [USER] SET SIFREBELIRLENMELI=1 WHERE KODU='S'", "COMMIT"}));
}

TEST(SqlServerTexts, StationThatCameSecondInsertsNothing)
{
    ServerFixture f;
    // The locked recount sees 2 rows, as when another station inserted first, so the transaction
    // rolls back with no insert.
    f.log->answers = {{singleValue("N", 0)}, {singleValue("N", 2)}};
    EXPECT_FALSE(bootstrapFirstUser(*FSDM->DB, "TR"));
    EXPECT_EQ(f.log->statements.last(), "ROLLBACK");
}

TEST(SqlServerTexts, MissingCompanyTableIsCreatedAndSeededWithoutThePassword)
{
    ServerFixture f;
    connectionParams().CompanyConnString = "Provider=SQLOLEDB;User ID=sa;Password=gizli;Initial Catalog=OTEL;Data Source=SRV";
    FSDM->DB->close();
    FSDM->DB->open();
    db::Connection setup;
    setup.setConnectionString("Provider=SQLOLEDB;User ID=sa;Initial Catalog=ZUVAZUZADI;Data Source=SRV");
    auto log = RecordingEngine::install(setup);
    // The first read of SIRKETLER fails as if the table were missing. The failure is dropped just
    // before the INSERT runs, so the reread after seeding succeeds.
    log->failures.append({"SELECT  * FROM [SIRKETLER]", db::DbError(db::ErrorKind::Other, "Invalid object name 'SIRKETLER'")});
    QObject::connect(&setup, &db::Connection::willExecute, [log](const QString& sql) {
        if (sql.startsWith("INSERT"))
            log->failures.clear();
    });
    readCompanies(setup, *FSDM->DB);
    ASSERT_EQ(log->statements.size(), 4);
    EXPECT_EQ(
        log->statements[1],
        " CREATE TABLE [dbo].[SIRKETLER] ( \t[SIRKETID] [int] IDENTITY(1,1) NOT NULL,\t[SIRKETADI] [nvarchar](50) NULL,        "
        "\t[SIRKETCS] [nvarchar](500) NULL,         ) ON [PRIMARY] ");
    // The seeded connection string is the company's, with its Password part removed.
    EXPECT_EQ(log->statements[2],
              "INSERT INTO [SIRKETLER] (SIRKETADI,SIRKETCS) VALUES ('OTEL','Provider=SQLOLEDB;User ID=sa;Initial "
              "Catalog=OTEL;Data Source=SRV')");
    connectionParams().CompanyConnString.clear();
}


// The language list lives in the setup database: when it cannot be read, the setup tables are
// created and the list read again.
TEST(SqlServerTexts, LanguageListThatCannotBeReadCreatesTheSetupTables)
{
    SessionFixture s;
    // ReadConnectionParams reads these entries to set up the session's SQL Server connection to
    // SRV and OTEL.
    WriteDatabaseIni("Database", "SQL Server 2000", "1");
    WriteDatabaseIni("SQL Server Params", "Server Name", "SRV");
    WriteDatabaseIni("SQL Server Params", "Login Name", "sa");
    WriteDatabaseIni("SQL Server Params", "Database Name", "OTEL");
    connectionParams().CompanyConnString.clear();
    ReadConnectionParams();
    auto log = RecordingEngine::install(*s.session->DB);
    // DBSetup shares the engine factory of DB, so its statements reach the same recorder log.
    s.session->DBSetup->engineFactory = s.session->DB->engineFactory;
    const QString select = "SELECT LANGCODE,LANGNAME FROM LANGCODE";
    log->failures.append({select, db::DbError(db::ErrorKind::Other, "Invalid object name 'LANGCODE'")});
    db::ResultSet languages;
    for (const char* name : {"LANGCODE", "LANGNAME"}) {
        db::ColumnInfo column;
        column.name = name;
        languages.columns << column;
    }
    languages.rows = {{"tr ", "Türkçe"}, {"en", "English"}};
    // The failure is dropped as soon as the CREATE TABLE for LANGCODE is about to run. The
    // following SELECT then gets the two rows prepended as its answer.
    QObject::connect(s.session->DBSetup, &db::Connection::willExecute, [log, select, languages](const QString& sql) {
        if (sql.contains("CREATE TABLE") && sql.contains("[LANGCODE]"))
            log->failures.clear();
        if (sql == select && log->failures.isEmpty())
            log->answers.prepend({languages});
    });

    const auto list = LoginService(*FSDM).languages();

    ASSERT_EQ(list.size(), 2);
    // The stored "tr " comes back as "tr", so codes are trimmed.
    EXPECT_EQ(list[0], qMakePair(QString("tr"), QString("Türkçe")));
    // The select is sent twice, failing then succeeding, and is the last statement; each of the
    // four setup tables is created exactly once.
    EXPECT_EQ(log->statements.count(select), 2);
    EXPECT_EQ(log->statements.last(), select);
    const QStringList created = log->statements.filter("CREATE TABLE");
    for (const char* table : {"[LANGCODE]", "[LANGDICT]", "[SIRKETLER]", "[RT_USERRIGHTS]"})
        EXPECT_EQ(created.filter(table).size(), 1) << table;
}

}  // namespace
