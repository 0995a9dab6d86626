#pragma once
// What differs between the two dialects the suite's statements meet: SQL Server, and the embedded
// SQLite file that stands in for the desktop database. Callers ask the dialect of their connection
// instead of branching on the engine. The T-SQL translation itself stays inside the SQLite engine.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace db {

class Connection;

enum class DialectKind { SqlServer, Sqlite };

// The one rule for which dialect a connection string speaks, used both to choose the engine and for
// every statement text: "Provider=SQLOLEDB" anywhere in the string (any version suffix, any letter
// case) is SQL Server.
DialectKind dialectKindOf(const QString& connectionString);

class SqlDialect {
public:
    virtual ~SqlDialect() = default;

    static const SqlDialect& of(DialectKind kind);
    static const SqlDialect& forConnectionString(const QString& connectionString);

    virtual DialectKind kind() const = 0;
    bool isSqlServer() const { return kind() == DialectKind::SqlServer; }

    // Catalogue: a table (or view) of the connection's database, a column of a table, and any
    // object (view, function, procedure) by name. Names compare without case, as the server's do.
    virtual bool hasTable(Connection& connection, const QString& table) const = 0;
    virtual bool hasColumn(Connection& connection, const QString& table, const QString& column) const = 0;
    // A table of the shared setup database, asked on the company connection.
    virtual bool hasSetupTable(Connection& connection, const QString& table) const = 0;

    // Literals of the suite's statements.
    virtual QString dateLiteral(const QDate& value) const = 0;
    virtual QString dateTimeLiteral(const QDateTime& value) const = 0;
    // The date-time literal above stops at the second. This one also carries the value's
    // milliseconds when it has any, so that a condition finds a value stored with them; for a
    // whole second it is the literal above.
    QString exactDateTimeLiteral(const QDateTime& value) const;
    // format: the suite's time format ("hh:nn:ss") for SQL Server; the embedded form is fixed.
    virtual QString timeLiteral(const QString& format, const QTime& value) const = 0;

    // The statement that reads back the key of the row the same connection inserted last, appended
    // to an INSERT batch ("INSERT ...; <identityQuery>").
    virtual QString identityQuery(const QString& alias) const = 0;

    // How the company connection names a table of the shared setup database.
    virtual QString setupTable(const QString& table) const = 0;

    // The file that holds the database, for the embedded engine; empty for a server.
    virtual QString databaseFile(const QString& connectionString) const = 0;

    // Stored functions and procedures (and the counter procedure among them) exist only on a server;
    // on the embedded engine the callers do that work client-side.
    virtual bool hasStoredRoutines() const = 0;

    // Batches with control flow (IF, DECLARE, temporary tables) run on the engine itself; where they
    // do not, callers look first and send the plain statement.
    virtual bool runsConditionalBatches() const = 0;

    // The setup database is a file attached to the company connection, rather than a database beside
    // it on the same server: the company connection's transaction then holds the setup file's write
    // lock as well, and the setup connection opens that file directly.
    virtual bool attachesSetupDatabase() const = 0;

    // Workstations meet in one server database: the lists they share (languages, companies), the
    // record of who is in, and the editing of the shared dictionary live there.
    virtual bool isSharedServer() const = 0;

    // ALTER TABLE can add an identity column to a table that holds rows, and give an existing column
    // a named default; the embedded engine gives a column either only when its table is created.
    virtual bool addsIdentityColumns() const = 0;
    virtual bool addsColumnDefaults() const = 0;

    // A cheap statement whose answer changes whenever another connection has written to the
    // database; empty when the engine has none and callers must watch a table themselves.
    virtual QString dataVersionQuery() const = 0;

    // "INSERT INTO table (columns) VALUES(values)" that inserts only while the table has no row.
    virtual QString insertIntoEmptyTable(const QString& table, const QString& columns, const QString& values) const = 0;

    // The statement that removes a view before it is created again; harmless when it does not exist.
    virtual QString dropViewIfExists(const QString& name) const = 0;

    // A date-time expression cut to its "yyyy-MM-dd" text, and to its "HH:MM" text, as list filters
    // compare them.
    virtual QString dateTextOf(const QString& expression) const = 0;
    virtual QString hourMinuteTextOf(const QString& expression) const = 0;
};

}  // namespace db
