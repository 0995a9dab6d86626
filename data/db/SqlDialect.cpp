/*
 * Produces the SQL text that differs between SQL Server and SQLite, for callers that hold only a
 * connection string or a DialectKind. dialectKindOf reads the connection string, and
 * SqlDialect::of hands out one static instance per kind. The has… probes run a query on the given
 * Connection and look only at whether rows came back. The other methods build text without
 * touching a database. Both dialects qualify setup tables with the same database name, each in its
 * own syntax.
 */
#include "data/db/SqlDialect.h"

#include "data/db/Connection.h"
#include "data/dataset/Field.h"
#include "platform/Environment.h"

namespace db {

namespace {

// Name of the database that holds the setup tables. SQL Server reaches it through a three-part
// name, SQLite as an attached schema, which is why attachesSetupDatabase is true only for SQLite.
const QString kSetupDatabase = QStringLiteral("ZUVAZUZADI");

// Builds a single-quoted literal and doubles each embedded quote, so a'b becomes 'a''b'.
QString quoted(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

class SqlServerDialect final : public SqlDialect {
public:
    DialectKind kind() const override { return DialectKind::SqlServer; }

    bool hasTable(Connection& connection, const QString& table) const override
    {
        // The name is spliced into an N'…' literal inside object_id, so quotes are doubled first.
        // The lookup is always under [dbo] and must find a user table, so a view does not count.
        QString name = table;
        name.replace(QLatin1Char('\''), QLatin1String("''"));
        return !connection
                    .query(QStringLiteral("select * from sysobjects where id = object_id(N'[dbo].[") + name
                           + QStringLiteral("]') and OBJECTPROPERTY(id, N'IsUserTable') = 1"))
                    .rows.isEmpty();
    }

    bool hasColumn(Connection& connection, const QString& table, const QString& column) const override
    {
        // Unlike hasTable, this binds both names as parameters and applies no schema or
        // object-type filter, so a column of any sysobjects entry with that name matches.
        return !connection
                    .query(QStringLiteral("SELECT * FROM syscolumns INNER JOIN sysobjects ON sysobjects.id = SYSCOLUMNS.id "
                                          "WHERE SYSCOLUMNS.NAME = :C AND sysobjects.name = :T"),
                           {{QStringLiteral("C"), column}, {QStringLiteral("T"), table}})
                    .rows.isEmpty();
    }

    bool hasSetupTable(Connection& connection, const QString& table) const override
    {
        // object_id yields NULL for an unknown name, and ISNULL turns that into 0. The result is
        // therefore read from the returned value, not from the row count.
        QString name = setupTable(table);
        name.replace(QLatin1Char('\''), QLatin1String("''"));
        const ResultSet found = connection.query(QStringLiteral("SELECT ISNULL(object_id(N'") + name + QStringLiteral("'),0) "));
        return !found.rows.isEmpty() && found.rows[0].value(0).toInt() != 0;
    }

    QString dateLiteral(const QDate& value) const override
    {
        return QLatin1Char('\'') + value.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
    }

    QString dateTimeLiteral(const QDateTime& value) const override
    {
        // Month first and dot separated, to whole seconds. exactDateTimeLiteral may insert
        // milliseconds before the closing quote.
        return QLatin1Char('\'') + value.toString(QStringLiteral("MM.dd.yyyy HH:mm:ss")) + QLatin1Char('\'');
    }

    QString timeLiteral(const QString& format, const QTime& value) const override
    {
        // The caller's format passes through qtDateTimeFormat, so the output pattern depends on
        // the caller rather than on a fixed form.
        return QLatin1Char('\'') + value.toString(qtDateTimeFormat(format)) + QLatin1Char('\'');
    }

    // SCOPE_IDENTITY reports the identity produced in the current scope, so this query must follow
    // the INSERT on the same connection.
    QString identityQuery(const QString& alias) const override { return QStringLiteral("SELECT SCOPE_IDENTITY() AS ") + alias; }

    QString setupTable(const QString& table) const override { return kSetupDatabase + QStringLiteral(".DBO.") + table; }

    // A server database has no file behind it, so the result is empty.
    QString databaseFile(const QString&) const override { return QString(); }

    QString dateTextOf(const QString& expression) const override
    {
        // Style 121 yields yyyy-mm-dd hh:mi:ss.mmm, and the NVARCHAR(10) width keeps only the date
        // part.
        return QStringLiteral("CONVERT(NVARCHAR(10),") + expression + QStringLiteral(",121)");
    }

    QString hourMinuteTextOf(const QString& expression) const override
    {
        // Style 8 yields hh:mi:ss, and characters 1 to 5 keep hh:mi.
        return QStringLiteral("SUBSTRING(CONVERT(NVARCHAR(10),") + expression + QStringLiteral(",8),1,5)");
    }

    bool hasStoredRoutines() const override { return true; }
    bool runsConditionalBatches() const override { return true; }
    bool attachesSetupDatabase() const override { return false; }
    bool isSharedServer() const override { return true; }
    bool addsIdentityColumns() const override { return true; }
    bool addsColumnDefaults() const override { return true; }
    // The board's own probe watches its lines table instead.
    QString dataVersionQuery() const override { return QString(); }

    QString insertIntoEmptyTable(const QString& table, const QString& columns, const QString& values) const override
    {
        // The INSERT runs only when the table has no rows. The columns and values are spliced in
        // exactly as given.
        return QStringLiteral("IF (SELECT COUNT(*) FROM ") + table + QStringLiteral(")=0 \r\nINSERT INTO ") + table
            + QStringLiteral(" (") + columns + QStringLiteral(") VALUES(") + values + QLatin1Char(')');
    }

    QString dropViewIfExists(const QString& name) const override
    {
        // The name appears twice: escaped as a string literal for the OBJECT_ID lookup, and as
        // given after DROP VIEW.
        return QStringLiteral("IF  EXISTS (SELECT * FROM sys.views WHERE object_id = OBJECT_ID(N") + quoted(name)
            + QStringLiteral(")) ") + QLatin1Char('\r') + QStringLiteral(" DROP VIEW ") + name;
    }
};

class SqliteDialect final : public SqlDialect {
public:
    DialectKind kind() const override { return DialectKind::Sqlite; }

    bool hasTable(Connection& connection, const QString& table) const override
    {
        // Matches both tables and views through a bound name, ignoring case.
        return !connection
                    .query(QStringLiteral(
                               "SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name=:N COLLATE NOCASE"),
                           {{QStringLiteral("N"), table}})
                    .rows.isEmpty();
    }

    bool hasColumn(Connection& connection, const QString& table, const QString& column) const override
    {
        return !connection
                    .query(QStringLiteral("SELECT name FROM pragma_table_info(:T) WHERE name=:C COLLATE NOCASE"),
                           {{QStringLiteral("T"), table}, {QStringLiteral("C"), column}})
                    .rows.isEmpty();
    }

    bool hasSetupTable(Connection& connection, const QString& table) const override
    {
        // Reads the setup schema's own sqlite_master, which only works once the setup database is
        // attached on this connection.
        return !connection
                    .query(QStringLiteral("SELECT name FROM ") + kSetupDatabase
                               + QStringLiteral(".sqlite_master WHERE type='table' AND name=:N COLLATE NOCASE"),
                           {{QStringLiteral("N"), table}})
                    .rows.isEmpty();
    }

    // The desktop forms: #MM/dd/yyyy# and the registered DATEVALUE/TIMEVALUE functions, which the
    // engine's translation and functions turn into stored values.
    QString dateLiteral(const QDate& value) const override
    {
        // The text follows the environment's short date format, so DATEVALUE has to read that same
        // format back.
        return QStringLiteral("DATEVALUE('") + value.toString(Environment::current().shortDateFormat) + QStringLiteral("')");
    }

    QString dateTimeLiteral(const QDateTime& value) const override
    {
        QString text = QLatin1Char('#') + value.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")) + QLatin1Char('#');
        return text.replace(QLatin1Char('.'), QLatin1Char('/'));
    }

    QString timeLiteral(const QString&, const QTime& value) const override
    {
        // The format argument is ignored here; the environment's time format decides the text.
        return QStringLiteral("TIMEVALUE('") + value.toString(Environment::current().timeFormat) + QStringLiteral("')");
    }

    QString identityQuery(const QString& alias) const override
    {
        // last_insert_rowid is per connection, so this query must run on the connection that did
        // the insert.
        return QStringLiteral("SELECT last_insert_rowid() AS ") + alias;
    }

    QString setupTable(const QString& table) const override { return kSetupDatabase + QLatin1Char('.') + table; }

    // sqliteFileOf pulls the file path out of the connection string.
    QString databaseFile(const QString& connectionString) const override { return sqliteFileOf(connectionString); }

    // The file stores ISO texts, which the engine's date functions read.
    QString dateTextOf(const QString& expression) const override
    {
        return QStringLiteral("date(") + expression + QLatin1Char(')');
    }

    QString hourMinuteTextOf(const QString& expression) const override
    {
        return QStringLiteral("strftime('%H:%M',") + expression + QLatin1Char(')');
    }

    bool hasStoredRoutines() const override { return false; }
    bool runsConditionalBatches() const override { return false; }
    bool attachesSetupDatabase() const override { return true; }
    bool isSharedServer() const override { return false; }
    bool addsIdentityColumns() const override { return false; }
    bool addsColumnDefaults() const override { return false; }
    // Changes whenever another connection commits to the file; the connection's own writes leave it.
    QString dataVersionQuery() const override { return QStringLiteral("PRAGMA data_version"); }

    QString insertIntoEmptyTable(const QString& table, const QString& columns, const QString& values) const override
    {
        // SQLite has no IF batches, so a single INSERT … SELECT … WHERE NOT EXISTS adds the row
        // only when the table is empty.
        return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns + QStringLiteral(") SELECT ") + values
            + QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM ") + table + QLatin1Char(')');
    }

    QString dropViewIfExists(const QString& name) const override
    {
        // Double quotes: the engine's [name] form has no way to escape a closing bracket.
        QString escaped = name;
        escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
        // A name a"b becomes "a""b".
        return QStringLiteral("DROP VIEW IF EXISTS \"") + escaped + QLatin1Char('"');
    }
};

}  // namespace

DialectKind dialectKindOf(const QString& connectionString)
{
    // Any string without Provider=SQLOLEDB, matched regardless of case, is treated as SQLite, and
    // that includes an empty string.
    return connectionString.contains(QLatin1String("Provider=SQLOLEDB"), Qt::CaseInsensitive) ? DialectKind::SqlServer
                                                                                              : DialectKind::Sqlite;
}

const SqlDialect& SqlDialect::of(DialectKind kind)
{
    // Function-local statics are created once, with thread-safe initialisation, and the returned
    // references stay valid for the rest of the program.
    static const SqlServerDialect sqlServer;
    static const SqliteDialect sqlite;
    if (kind == DialectKind::SqlServer)
        return sqlServer;
    return sqlite;
}

const SqlDialect& SqlDialect::forConnectionString(const QString& connectionString)
{
    // Reduces the connection string to a kind and then returns the shared instance for it.
    return of(dialectKindOf(connectionString));
}

// Both literals end in their one closing delimiter (' or #); the milliseconds go before it.
QString SqlDialect::exactDateTimeLiteral(const QDateTime& value) const
{
    QString literal = dateTimeLiteral(value);
    // A time with 5 ms gives …:ss.005' on SQL Server or …:ss.005# on SQLite. Zero milliseconds
    // leave the literal untouched.
    if (const int msec = value.time().msec())
        literal.insert(literal.size() - 1, QStringLiteral(".%1").arg(msec, 3, 10, QLatin1Char('0')));
    return literal;
}

}  // namespace db
