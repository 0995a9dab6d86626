// What the two dialects write for the statements that differ between them, and the embedded
// dialect's texts run against a real file.

#include "data/TNovartaDB.h"
#include "data/db/SqlDialect.h"
#include "data/schema/DesktopDatabase.h"
#include "support/RecordingEngine.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

// One row of the table: the dialect kind to pick, a function that asks that dialect for one text,
// and the exact text it must give; name becomes the gtest case name, so each must be unique and
// usable as an identifier.
struct TextCase {
    const char* name;
    DialectKind kind;
    QString (*text)(const SqlDialect&);
    const char* expected;
};

// Cases come in server and embedded pairs for the same call, so each pair shows where the two
// dialects part. An empty expected text marks a call the server dialect answers with nothing. The
// view names carry a quote, a bracket and a double quote: the server doubles the single quote
// inside N'...' but writes the name after DROP VIEW as given, while the embedded dialect wraps the
// name in double quotes and doubles the one inside.
const TextCase kTextCases[] = {
    {"ServerSetupTable", DialectKind::SqlServer, [](const SqlDialect& d) { return d.setupTable("LANGCODE"); },
     "ZUVAZUZADI.DBO.LANGCODE"},
    {"EmbeddedSetupTable", DialectKind::Sqlite, [](const SqlDialect& d) { return d.setupTable("LANGCODE"); },
     "ZUVAZUZADI.LANGCODE"},
    {"ServerIdentity", DialectKind::SqlServer, [](const SqlDialect& d) { return d.identityQuery("ID"); },
     "SELECT SCOPE_IDENTITY() AS ID"},
    {"EmbeddedIdentity", DialectKind::Sqlite, [](const SqlDialect& d) { return d.identityQuery("ID"); },
     "SELECT last_insert_rowid() AS ID"},
    {"ServerDropViewQuotesTheName", DialectKind::SqlServer, [](const SqlDialect& d) { return d.dropViewIfExists("V'X"); },
     "IF  EXISTS (SELECT * FROM sys.views WHERE object_id = OBJECT_ID(N'V''X')) \r DROP VIEW V'X"},
    {"EmbeddedDropViewQuotesTheName", DialectKind::Sqlite, [](const SqlDialect& d) { return d.dropViewIfExists("V]\"X"); },
     "DROP VIEW IF EXISTS \"V]\"\"X\""},
    {"ServerHasNoDatabaseFile", DialectKind::SqlServer,
     [](const SqlDialect& d) { return d.databaseFile("Provider=SQLOLEDB;Data Source=srv;Initial Catalog=OTEL"); }, ""},
    {"EmbeddedDatabaseFile", DialectKind::Sqlite,
     [](const SqlDialect& d) { return d.databaseFile("Provider=SQLite;Data Source=/var/lib/novarta/OTEL.sqlite"); },
     "/var/lib/novarta/OTEL.sqlite"},
    {"ServerInsertIntoEmptyTable", DialectKind::SqlServer,
     [](const SqlDialect& d) { return d.insertIntoEmptyTable("PTARIH", "TARIH", "'2026-12-14'"); },
     "IF (SELECT COUNT(*) FROM PTARIH)=0 \r\nINSERT INTO PTARIH (TARIH) VALUES('2026-12-14')"},
    {"EmbeddedInsertIntoEmptyTable", DialectKind::Sqlite,
     [](const SqlDialect& d) { return d.insertIntoEmptyTable("PTARIH", "TARIH", "'2026-12-14'"); },
     "INSERT INTO PTARIH (TARIH) SELECT '2026-12-14' WHERE NOT EXISTS (SELECT 1 FROM PTARIH)"},
    {"ServerHasNoDataVersion", DialectKind::SqlServer, [](const SqlDialect& d) { return d.dataVersionQuery(); }, ""},
    {"EmbeddedDataVersion", DialectKind::Sqlite, [](const SqlDialect& d) { return d.dataVersionQuery(); }, "PRAGMA data_version"},
};

// Fixture with no state of its own; each instance receives one TextCase as its parameter.
class DialectText : public ::testing::TestWithParam<TextCase> {};

}  // namespace

TEST_P(DialectText, WritesTheStatementOfItsEngine)
{
    const TextCase& c = GetParam();
    // SqlDialect::of gives the dialect for a kind, used here only through a const reference; the
    // expected C string is read as UTF-8 so both sides are QStrings.
    EXPECT_EQ(c.text(SqlDialect::of(c.kind)), QString::fromUtf8(c.expected));
}

// The name lambda lists each case under its own name in test output and filters.
INSTANTIATE_TEST_SUITE_P(Dialects, DialectText, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqlDialect, OnlyTheServerHasStoredRoutines)
{
    EXPECT_TRUE(SqlDialect::of(DialectKind::SqlServer).hasStoredRoutines());
    EXPECT_FALSE(SqlDialect::of(DialectKind::Sqlite).hasStoredRoutines());
}

// The view name holds a closing bracket, which the embedded dialect has to quote; the second drop,
// on a view already gone, must not throw.
TEST(SqlDialect, EmbeddedDropViewRunsWhetherOrNotTheViewExists)
{
    TestEnvironment env;
    TNovartaDB connection;
    // With Provider=SQLite the connection takes the embedded dialect, whose texts this test runs
    // on a real file.
    connection.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1").arg(env.path("views.sqlite")));
    connection.execute("CREATE TABLE T (A INT)");
    connection.execute("CREATE VIEW \"V]X\" AS SELECT A FROM T");
    const SqlDialect& dialect = connection.dialect();
    connection.execute(dialect.dropViewIfExists("V]X"));
    // hasTable goes through the same connection, so it sees the file the drop ran on.
    EXPECT_FALSE(dialect.hasTable(connection, "V]X"));
    EXPECT_NO_THROW(connection.execute(dialect.dropViewIfExists("V]X")));
}

TEST(SqlDialect, EmbeddedInsertIntoEmptyTableInsertsOnce)
{
    TestEnvironment env;
    TNovartaDB connection;
    connection.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1").arg(env.path("empty.sqlite")));
    connection.execute("CREATE TABLE PTARIH (TARIH TEXT)");
    const SqlDialect& dialect = connection.dialect();
    // The second value must be skipped because the table is no longer empty; one row holding the
    // first value shows the emptiness guard is checked at each statement.
    for (const char* value : {"'2026-12-14'", "'2026-12-15'"})
        connection.execute(dialect.insertIntoEmptyTable("PTARIH", "TARIH", value));
    const ResultSet rows = connection.query("SELECT TARIH FROM PTARIH");
    ASSERT_EQ(rows.rows.size(), 1);
    EXPECT_EQ(rows.rows[0][0].toString(), "2026-12-14");
}

TEST(SqlDialect, EmbeddedSetupTableIsLookedUpInTheAttachedFile)
{
    TestEnvironment env;
    TNovartaDB connection;
    connection.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1").arg(env.path("company.sqlite")));
    connection.open();
    // attachSetupDatabase makes the setup file reachable under the ZUVAZUZADI name that setupTable
    // writes for the embedded dialect.
    attachSetupDatabase(connection);
    const SqlDialect& dialect = connection.dialect();
    connection.execute("CREATE TABLE COMPANYONLY (A INT)");
    // Both are false: the first table exists but only in the company file, the second in neither
    // file.
    EXPECT_FALSE(dialect.hasSetupTable(connection, "COMPANYONLY"));
    EXPECT_FALSE(dialect.hasSetupTable(connection, "NOSUCHTABLE"));
    connection.execute("CREATE TABLE ZUVAZUZADI.SETUPONLY (A INT)");
    // Asked in lower case for a table created in upper case, so the lookup does not depend on
    // letter case.
    EXPECT_TRUE(dialect.hasSetupTable(connection, "setuponly"));
}

TEST(SqlDialect, ServerSetupTableIsAskedOfTheServerCatalogue)
{
    TNovartaDB server;
    server.setConnectionString("Provider=SQLOLEDB.1;User ID=sa;Initial Catalog=OTEL;Data Source=SRV");
    // RecordingEngine takes the place of the server engine, so no server is reached: each
    // statement is logged and answered from the queued result sets in turn.
    const auto log = RecordingEngine::install(server);
    // Two one-column, one-row answers are queued: object id 0 for the first call, a nonzero id for
    // the second, which the dialect reads as missing and present.
    for (const int objectId : {0, 1365579903}) {
        ResultSet answer;
        answer.columns << ColumnInfo{};
        answer.rows = {{objectId}};
        log->answers << QVector<ResultSet>{answer};
    }
    const SqlDialect& dialect = server.dialect();
    EXPECT_FALSE(dialect.hasSetupTable(server, "LANGCODE"));
    EXPECT_TRUE(dialect.hasSetupTable(server, "LANGCODE"));
    // Both calls send the same catalogue query on the server-qualified setup name; ISNULL turns an
    // unknown object into 0.
    EXPECT_EQ(log->statements, QStringList(2, "SELECT ISNULL(object_id(N'ZUVAZUZADI.DBO.LANGCODE'),0) "));
}
