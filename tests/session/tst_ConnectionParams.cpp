// Connection settings from the main parameter file: both modes, the stored password and its
// migration, and the message when nothing is configured.

#include "data/SqlLiterals.h"
#include "data/TNovartaDB.h"
#include "data/db/ConnectionString.h"
#include "session/ConnectionParams.h"
#include "session/SessionState.h"
#include "platform/IniFile.h"
#include "session/LocalParams.h"
#include "platform/ProgramIdentity.h"
#include "session/TFSDM.h"
#include "platform/SilentAbort.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "session/PasswordEncoding.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

class ConnectionParamsTest : public ::testing::Test {
protected:
    // Program identity and connection overrides are process-wide, so each test sets or clears them
    // before it writes the file.
    void SetUp() override
    {
        programIdentity().ProgramIniSection = "POS";
        programIdentity().ModuleNo = 8;
        connectionParams().CompanyConnString.clear();
        connectionParams().DatabaseOverride.clear();
    }
    void write(const QString& section, const QString& key, const QString& value)
    {
        // A failed write stops only this helper, not the test that called it.
        ASSERT_TRUE(WriteDatabaseIni(section, key, value));
    }

    TestEnvironment env;
    ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(ConnectionParamsTest, SqlServerModeBuildsTheSuitesConnectionString)
{
    write("Database", "SQL Server 2000", "1");
    write("SQL Server Params", "Server Name", "SRV\\OTEL");
    write("SQL Server Params", "Login Name", "sa");
    write("SQL Server Params", "Database Name", "OTEL2026");
    write("SQL Server Params", "Pswd Encrypted", EncodePassword("gizli;1"));
    ReadConnectionParams();
    EXPECT_TRUE(connectionParams().ConfiguredSqlServer);
    // The password holds a ';', so it is quoted in the connection string. Parsing the string gives
    // the raw password back.
    EXPECT_EQ(BuildSQLConnString(connectionParams().DatabaseName),
              "Provider=SQLOLEDB;User ID=sa;Password=\"gizli;1\";Persist Security Info=True;Initial Catalog=OTEL2026;"
              "Data Source=SRV\\OTEL");
    TNovartaDB connection;
    EXPECT_TRUE(SetConnString(&connection, connectionParams().DatabaseName));
    EXPECT_TRUE(connection.dialect().isSqlServer());
    EXPECT_EQ(db::ConnectionString::parse(connection.connectionString()).value("Password"), "gizli;1");
}

TEST_F(ConnectionParamsTest, DesktopModeWithoutAFileNameUsesTheDefaultFile)
{
    write("Database", "SQL Server 2000", "0");
    ReadConnectionParams();
    EXPECT_FALSE(connectionParams().ConfiguredSqlServer);
    // With SQL Server mode off and no file name set, the database is DB\NOVARTA.sqlite, opened
    // through the SQLite provider.
    EXPECT_EQ(connectionParams().DatabaseName, "DB\\NOVARTA.sqlite");
    TNovartaDB connection;
    EXPECT_TRUE(SetConnString(&connection, connectionParams().DatabaseName));
    EXPECT_EQ(connection.connectionString(), "Provider=SQLite;Data Source=DB\\NOVARTA.sqlite;Persist Security Info=False");
    EXPECT_FALSE(connection.dialect().isSqlServer());
}

TEST_F(ConnectionParamsTest, OldClearPasswordMovesToTheEncodedKey)
{
    // Only the old key is present, holding the password in clear text.
    write("SQL Server Params", "Numeric Pswd Encrypted", "eski'sifre");
    ReadConnectionParams();
    EXPECT_EQ(connectionParams().SQLPassword, "eski'sifre");
    IniFile file(paramFilePath(mainParamFileBase()));
    // Reading moves the password: it is written encoded under "Pswd Encrypted" and the old key is
    // removed. This password has no ';' and appears unquoted in PasswordPart.
    EXPECT_EQ(DecodePassword(file.value("SQL Server Params", "Pswd Encrypted", "")), "eski'sifre");
    EXPECT_FALSE(file.value("SQL Server Params", "Numeric Pswd Encrypted").has_value());
    EXPECT_EQ(connectionParams().PasswordPart, ";Password=eski'sifre;Persist Security Info=True;");
}

TEST_F(ConnectionParamsTest, NothingConfiguredNamesTheFileAndKeysAndStops)
{
    write("Database", "SQL Server 2000", "1");
    TFSDM session(QCoreApplication::instance());
    // In SQL Server mode with no server name, opening shows one dialog that names the parameter
    // file and the missing key. It then throws SilentAbort and leaves the connection closed.
    EXPECT_THROW(session.DB->open(), SilentAbort);
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].contains(env.path("Database.Ini")));
    EXPECT_TRUE(dialogs.texts()[0].contains("Server Name"));
    EXPECT_FALSE(session.DB->isConnected());
}
