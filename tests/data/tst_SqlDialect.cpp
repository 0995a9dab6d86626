// What the two dialects write for the statements that differ between them, and the embedded
// dialect's texts run against a real file.

#include "data/TNovartaDB.h"
#include "data/db/SqlDialect.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

struct TextCase {
    const char* name;
    DialectKind kind;
    QString (*text)(const SqlDialect&);
    const char* expected;
};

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
};

class DialectText : public ::testing::TestWithParam<TextCase> {};

}  // namespace

TEST_P(DialectText, WritesTheStatementOfItsEngine)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(c.text(SqlDialect::of(c.kind)), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Dialects, DialectText, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqlDialect, OnlyTheServerHasStoredRoutines)
{
    EXPECT_TRUE(SqlDialect::of(DialectKind::SqlServer).hasStoredRoutines());
    EXPECT_FALSE(SqlDialect::of(DialectKind::Sqlite).hasStoredRoutines());
}

TEST(SqlDialect, EmbeddedDropViewRunsWhetherOrNotTheViewExists)
{
    TestEnvironment env;
    TNovartaDB connection;
    connection.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1").arg(env.path("views.sqlite")));
    connection.execute("CREATE TABLE T (A INT)");
    connection.execute("CREATE VIEW \"V]X\" AS SELECT A FROM T");
    const SqlDialect& dialect = connection.dialect();
    connection.execute(dialect.dropViewIfExists("V]X"));
    EXPECT_FALSE(dialect.hasTable(connection, "V]X"));
    EXPECT_NO_THROW(connection.execute(dialect.dropViewIfExists("V]X")));
}
