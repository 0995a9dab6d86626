// Creating a company database on SQL Server, checked as the recorded statements: the name is
// checked and bracketed, the company row keeps no password, and an existing database stops it.

#include "data/SqlLiterals.h"
#include "data/TNovartaDB.h"
#include "data/schema/DatabaseCreation.h"
#include "platform/SilentAbort.h"
#include "session/ConnectionParams.h"
#include "session/SessionState.h"
#include "session/LocalParams.h"
#include "session/TFSDM.h"
#include "support/RecordingEngine.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

// Fixture for the creation tests: settings that select SQL Server, and a session whose three
// connections all send their statements to one RecordingEngine log.
class DatabaseCreationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Values are written to the settings first, and ReadConnectionParams below loads them.
        WriteDatabaseIni("Database", "SQL Server 2000", "1");
        WriteDatabaseIni("SQL Server Params", "Server Name", "SRV");
        WriteDatabaseIni("SQL Server Params", "Login Name", "sa");
        WriteDatabaseIni("SQL Server Params", "Numeric Pswd Encrypted", "gizli");
        // Clearing the company connection string means no earlier value leaks into the
        // registration.
        connectionParams().CompanyConnString.clear();
        log = RecordingEngine::install(*s.session->DB);
        // The copies are taken after install, so ADODB and DBSetup receive the recording factory
        // and write to the same log.
        for (TNovartaDB* c : {s.session->ADODB, s.session->DBSetup})
            c->engineFactory = s.session->DB->engineFactory;
        ReadConnectionParams();
        // The setup tables were created just before the language check: the server says LANGCODE exists.
        QObject::connect(s.session->DB, &db::Connection::willExecute, [this](const QString& sql) {
            if (sql.contains("object_id(N'ZUVAZUZADI.DBO.LANGCODE')"))
                log->answers.prepend({singleValue("ID", 7)});
        });
    }

    SessionFixture s;
    std::shared_ptr<RecordingEngine::Log> log;
};

}  // namespace

TEST_F(DatabaseCreationTest, CreatesTheDatabaseAndRegistersItWithoutThePassword)
{
    // One empty answer is queued for the lookup in master.
    log->answers = {{}};               // master lists no such database
    s.dialogs.answers.enqueue(false);  // do not remember it for the next start
    // The last two arguments appear at the end of the registration row as ",3,8)".
    ASSERT_TRUE(DMDatabaseYarat("Otel_2027", "3", "8"));
    // The statements are compared as exact text, spaces included.
    EXPECT_TRUE(log->statements.contains("CREATE DATABASE [Otel_2027] COLLATE Turkish_CI_AS "));
    EXPECT_TRUE(log->statements.contains("ALTER  DATABASE [Otel_2027]  SET RECOVERY SIMPLE   "));
    const QStringList registration = log->statements.filter("INSERT INTO ZUVAZUZADI.DBO.SIRKETLER");
    ASSERT_EQ(registration.size(), 1);
    EXPECT_TRUE(registration[0].contains("'Otel_2027'"));
    EXPECT_TRUE(registration[0].contains("Initial Catalog=Otel_2027"));
    // "gizli" is the password written in SetUp, and it must not appear in the company row.
    EXPECT_FALSE(registration[0].contains("gizli"));
    EXPECT_TRUE(registration[0].endsWith(",3,8)"));
    // After the database, the company tables are created in it.
    EXPECT_FALSE(log->statements.filter("CREATE TABLE [dbo].[FSSTRARV]").isEmpty());
}

TEST_F(DatabaseCreationTest, RefusesNamesThatWouldChangeTheStatement)
{
    // The name holds a bracket and a semicolon. It is refused before any CREATE is sent, and the
    // one dialog shown lists the characters that are allowed.
    EXPECT_FALSE(DMDatabaseYarat("Otel]; DROP DATABASE x --", "3", "8"));
    EXPECT_TRUE(log->statements.filter("CREATE DATABASE").isEmpty());
    ASSERT_EQ(s.dialogs.texts().size(), 1);
    EXPECT_TRUE(s.dialogs.texts()[0].contains("harf, rakam"));
    // An empty name leads to a prompt, and an invalid QVariant answers that prompt as cancelled.
    s.dialogs.answers.enqueue(QVariant());  // the name prompt is cancelled
    EXPECT_FALSE(DMDatabaseYarat("", "3", "8"));
}

TEST_F(DatabaseCreationTest, AnExistingDatabaseStopsWithAMessage)
{
    // The lookup in master returns the name, which stops creation with a message before any
    // CREATE.
    log->answers = {{singleValue("name", "Otel_2027")}};
    EXPECT_THROW(DMDatabaseYarat("Otel_2027", "3", "8"), SilentAbort);
    EXPECT_EQ(s.dialogs.texts().last(), "Bu veritabanı zaten mevcut!");
    EXPECT_TRUE(log->statements.filter("CREATE DATABASE").isEmpty());
}

TEST_F(DatabaseCreationTest, SetupDatabaseTriesThePlainNameAndThenEnsuresTheLanguageTables)
{
    struct Case {
        const char* name;
        QStringList failing;
        QStringList messages;
        bool created;
    };
    // The setup database settings are read again so the name written here takes effect.
    WriteDatabaseIni("SQL Server Params", "Database Name", "OTEL");
    ReadConnectionParams();
    const Case cases[] = {
        {"bracketed name accepted", {}, {}, true},
        {"plain name accepted", {"CREATE DATABASE [ZUVAZUZADI]"}, {}, true},
        {"both refused",
         {"CREATE DATABASE [ZUVAZUZADI]", "CREATE DATABASE ZUVAZUZADI"},
         {"Can not create ZUVAZUZADI Database. yetki yok"},
         false},
    };
    for (const Case& c : cases) {
        // The log and dialogs are cleared for each case, so each check sees only that case's
        // statements.
        log->statements.clear();
        log->failures.clear();
        s.dialogs.clear();
        // Each listed statement fails with the given error text when it runs.
        for (const QString& text : c.failing)
            log->failures << qMakePair(text, db::DbError(db::ErrorKind::Other, "yetki yok"));
        if (c.created) {
            EXPECT_NO_THROW(CreateSetupDatabase()) << c.name;
        } else {
            EXPECT_THROW(CreateSetupDatabase(), SilentAbort) << c.name;
        }
        // The unbracketed CREATE is sent only after the bracketed one has failed.
        EXPECT_EQ(log->statements.contains("CREATE DATABASE ZUVAZUZADI"), !c.failing.isEmpty()) << c.name;
        // (the recorded server gives the table datasets no columns; their own messages are not looked at here)
        EXPECT_EQ(s.dialogs.texts().filter("ZUVAZUZADI"), c.messages) << c.name;
        // The language index is made only when the database was created.
        EXPECT_EQ(log->statements.filter("CREATE UNIQUE INDEX LANGDICT_IDX").size(), c.created ? 1 : 0) << c.name;
    }
}

TEST(DatabaseCreationDesktop, NeedsSqlServer)
{
    SessionFixture s;
    // "0" turns SQL Server off, and creation stops with exactly one message.
    WriteDatabaseIni("Database", "SQL Server 2000", "0");
    ReadConnectionParams();
    EXPECT_THROW(DMDatabaseYarat("X", "1", "8"), SilentAbort);
    EXPECT_EQ(s.dialogs.texts(), QStringList({"SQL Server Gereklidir."}));
}
