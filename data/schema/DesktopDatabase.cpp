/*
 * Creates and maintains the embedded SQLite company database through db::Connection.
 * createDesktopDatabase runs all its DDL in one transaction, its own unless the caller already has
 * one: module tables first, then the ADSSATIR view, then the board indexes with planner figures.
 * attachSetupDatabase attaches the ZUVAZUZADI file that sits beside the company file, and only on
 * the first attach, when LANGCODE is missing there, creates its tables and seeds the languages.
 * desktopDatabaseMissing prepares the folder so opening the connection can create the file.
 */
#include "data/schema/DesktopDatabase.h"

#include "data/SqlLiterals.h"
#include "data/db/Connection.h"
#include "data/schema/SchemaDdl.h"
#include "data/schema/TableModules.h"

#include <QDir>
#include <QFileInfo>

using db::Connection;

namespace {

// The board's statement filters open lines of one business date and orders them by key.
const QStringList kBoardIndexes = {
    "CREATE INDEX IF NOT EXISTS IX_FISARSIV_TARIH ON FISARSIV (TARIH)",
    "CREATE INDEX IF NOT EXISTS IX_FSSTRARV_FISCOUNTER ON FSSTRARV (FISCOUNTER)",
    "CREATE INDEX IF NOT EXISTS IX_FSSTRARV_ACIK ON FSSTRARV (COUNTER) WHERE IFNULL(GONDERILDI,0)=0",
};

// Each table's DDL from sqliteCreateTable goes through runBatch, so one text can carry the table
// and its triggers.
void createModuleTables(Connection& c, const schema::TableModule& module)
{
    for (const schema::TableDef& table : module.tables)
        c.runBatch(schema::sqliteCreateTable(table));
}

// Looks up a table, view, index or trigger by name in the given schema's sqlite_master, ignoring
// case. The schema name is spliced into the text, so it must be "main" or an attached name.
bool hasObject(Connection& c, const QString& name, const QString& schemaName = QStringLiteral("main"))
{
    return !c.query(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE name=:N COLLATE NOCASE").arg(schemaName),
                    {{QStringLiteral("N"), name}})
                .rows.isEmpty();
}

void seedLanguages(Connection& c, const QString& schemaName)
{
    const QString table = schemaName + QStringLiteral(".LANGCODE");
    // An empty result gives 0 through value(0) defaults, so a table with no rows is seeded, while
    // a table with any row is left as it is.
    if (c.query(QStringLiteral("SELECT COUNT(*) FROM ") + table).rows.value(0).value(0).toInt() > 0)
        return;
    for (const auto& language : languageCodes())
        c.execute(QStringLiteral("INSERT INTO %1 (LANGCODE, LANGNAME) VALUES (:C, :N)").arg(table),
                  {{QStringLiteral("C"), language.first}, {QStringLiteral("N"), language.second}});
}

}  // namespace

QString setupDatabaseName()
{
    return QStringLiteral("ZUVAZUZADI");
}

// For "/data/firm.sqlite" this gives "/data/ZUVAZUZADI.sqlite".
QString setupDatabaseFile(const QString& companyFile)
{
    return QFileInfo(companyFile).dir().filePath(setupDatabaseName() + QStringLiteral(".sqlite"));
}

bool desktopDatabaseMissing(const Connection& connection)
{
    const QString file = connection.dialect().databaseFile(connection.connectionString());
    // An empty file name means the dialect is not file based, so there is nothing to create and
    // nothing to report as missing.
    if (file.isEmpty() || QFileInfo::exists(file))
        return false;
    // Creates only the folder, including missing parent folders; the file itself appears when the
    // connection opens it.
    QDir().mkpath(QFileInfo(file).absolutePath());
    return true;
}

void attachSetupDatabase(Connection& connection)
{
    // The setup file's path is derived from the company file in the connection string, so each
    // company folder gets its own setup file.
    const QString file = setupDatabaseFile(db::sqliteFileOf(connection.connectionString()));
    // Already attached on this connection: a second ATTACH under the same name would fail, so
    // return early.
    if (!connection
             .query(QStringLiteral("SELECT name FROM pragma_database_list WHERE name=:N"),
                    {{QStringLiteral("N"), setupDatabaseName()}})
             .rows.isEmpty())
        return;
    connection.execute(QStringLiteral("ATTACH DATABASE ") + QuotedSQL(file) + QStringLiteral(" AS ") + setupDatabaseName());
    // LANGCODE marks a filled setup file. When it is present, table creation and seeding are
    // skipped entirely.
    if (hasObject(connection, QStringLiteral("LANGCODE"), setupDatabaseName()))
        return;
    createTablesIn(connection, setupDatabaseName(), schema::TFDMSETUPTABLO().tables);
    seedLanguages(connection, setupDatabaseName());
}

void createTablesIn(Connection& connection, const QString& database, const QVector<schema::TableDef>& tables)
{
    for (const schema::TableDef& table : tables) {
        // sqliteCreateTable writes unqualified names, which would land in main. Replacing the
        // bracketed prefix turns "CREATE TABLE IF NOT EXISTS [LANGCODE]" into "CREATE TABLE IF NOT
        // EXISTS ZUVAZUZADI.[LANGCODE]".
        QString ddl = schema::sqliteCreateTable(table);
        // Created inside the attached file: the table name is qualified with its database.
        ddl.replace(QStringLiteral("CREATE TABLE IF NOT EXISTS ["),
                    QStringLiteral("CREATE TABLE IF NOT EXISTS ") + database + QStringLiteral(".["));
        ddl.replace(QStringLiteral("CREATE TRIGGER IF NOT EXISTS ["),
                    QStringLiteral("CREATE TRIGGER IF NOT EXISTS ") + database + QStringLiteral(".["));
        connection.runBatch(ddl);
    }
}

void ensureBoardView(Connection& connection)
{
    // Skipped when anything named ADSSATIR exists, a table included, so an existing table of that
    // name keeps serving the board.
    if (!hasObject(connection, QStringLiteral("ADSSATIR")))
        connection.execute(QStringLiteral("CREATE VIEW ADSSATIR AS SELECT * FROM FSSTRARV"));
}

// Planner statistics of a kitchen's day: many tickets share one business date, a few lines are open.
// Without them SQLite drives the board's statement from the date index and reads the whole day's
// lines at every refresh; with them it reads the open lines alone. A later ANALYZE replaces them
// with measured figures, which tell the same story on a real day.
const QStringList kBoardStatistics = {
    "INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES ('FISARSIV', 'IX_FISARSIV_TARIH', '100000 2000')",
    "INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES ('FSSTRARV', 'IX_FSSTRARV_FISCOUNTER', '400000 4')",
    "INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES ('FSSTRARV', 'IX_FSSTRARV_ACIK', '50 1')",
};

void ensureBoardIndexes(Connection& connection)
{
    for (const QString& sql : kBoardIndexes)
        connection.execute(sql);
    // ANALYZE creates sqlite_stat1 when it is absent, so the inserts below have a table to go
    // into.
    if (!hasObject(connection, QStringLiteral("sqlite_stat1")))
        connection.execute(QStringLiteral("ANALYZE sqlite_master"));
    // Any row for either table, measured or inserted earlier, leaves the figures alone, so
    // repeated calls never add duplicates.
    const bool measured = !connection.query(QStringLiteral("SELECT 1 FROM sqlite_stat1 WHERE tbl IN ('FISARSIV','FSSTRARV')"))
                               .rows.isEmpty();
    if (measured)
        return;
    // Each stat string is a row count followed by rows per indexed value: "50 1" reports a small
    // partial index of open lines with one row per key.
    for (const QString& sql : kBoardStatistics)
        connection.execute(sql);
    connection.execute(QStringLiteral("ANALYZE sqlite_master"));  // loads the figures into the planner
}

void createDesktopDatabase(Connection& connection)
{
    // Joins a transaction the caller already has; otherwise it begins, commits or rolls back its
    // own.
    const bool own = !connection.inTransaction();
    if (own)
        connection.beginTrans();
    try {
        createModuleTables(connection, schema::TFDMSTDTABLO());
        createModuleTables(connection, schema::TFDMPOSTABLO());
        ensureBoardView(connection);
        ensureBoardIndexes(connection);
        if (own)
            connection.commitTrans();
    } catch (...) {
        if (own)
            connection.rollbackTrans();
        throw;
    }
}
