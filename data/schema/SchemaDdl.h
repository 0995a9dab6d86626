#pragma once
// Statement texts generated from the table definitions, one generator per engine, and the fixed
// schema texts the session issues. SQL Server receives the suite's statement texts byte for byte;
// SQLite receives its own DDL, with text columns compared case-insensitively as on the server.

#include "data/schema/TableDefinition.h"

#include <QString>
#include <QStringList>

namespace schema {

// ---------------------------------------------------------------------------------------------
// SQLite

// "CREATE TABLE IF NOT EXISTS [T] (...)". An identity column that is not the key (SQLite allows
// AUTOINCREMENT only on the key) is numbered by a trigger that follows in the same batch, so run the
// text with a call that executes every statement of it.
QString sqliteCreateTable(const TableDef& table);

// "ALTER TABLE [T] ADD COLUMN ...". An identity column gets the numbering trigger and numbers the
// rows already there, in the same batch.
QString sqliteAddColumn(const QString& table, const ColumnDef& column);

// Declared type of a non-key column, e.g. "NVARCHAR(50) COLLATE NOCASE"; empty for an unknown kind.
QString sqliteColumnType(const ColumnDef& column);

// ---------------------------------------------------------------------------------------------
// SQL Server: table creation from a definition

// Column text for the key column, ending the CREATE statement: e.g. "FISCOUNTER INT NOT NULL ) ON
// [PRIMARY] ". Empty for a key kind the creation does not support (Boolean, memo, float, ...): such
// a table is not created.
QString sqlServerKeyColumnText(const ColumnDef& key);

// The guarded CREATE TABLE of a table with the given column text (which carries the closing
// parenthesis and the filegroup clause).
QString sqlServerCreateIfMissingText(const QString& table, const QString& columnText);

// The guarded statement giving a table its clustered primary key and unique index on the key column.
QString sqlServerPrimaryKeyText(const QString& table, const QString& keyColumn);

// The CREATE statement for a definition: the guarded CREATE with the key column alone (the other
// columns are added afterwards by the column repair). Empty when the key kind creates nothing.
QString sqlServerCreateTableText(const TableDef& table);

// Column type of the column repair. `known` is false for a kind the repair does not handle (the
// result is then empty). sqlServer false gives the desktop-database dialect.
QString alterTableColumnType(db::FieldKind kind, int size, bool sqlServer, bool& known);

// "ALTER TABLE [T] ADD  [C] type" of the column repair; empty for a kind it does not handle.
QString sqlServerAddColumnText(const QString& table, const ColumnDef& column);

// Every statement that creates a definition's table on SQL Server, in order: the guarded CREATE,
// the primary key, then one column-repair statement per further column. Empty when the key kind
// creates nothing.
QStringList sqlServerCreateScript(const TableDef& table);

// ---------------------------------------------------------------------------------------------
// Server objects

// Body of the counter procedure SPREADID2 (parameters onwards; the creator prefixes the CREATE
// PROCEDURE head).
QString spreadId2ProcedureBody();
inline constexpr char kSpreadId2Name[] = "SPREADID2";

// The log listing view, created at session start.
QString logListesiViewText();
inline constexpr char kLogListesiName[] = "LOGLISTESI";
inline constexpr char kLogListesiVersion[] = "3";

// ---------------------------------------------------------------------------------------------
// Tables the session ensures at every start, with their fixed column texts

struct SessionTable {
    QString table;
    QString keyColumn;
    QString columnText;  // carries the closing parenthesis and the filegroup clause
};

SessionTable erisimTable();     // user presence
SessionTable otelTable();       // company identity
SessionTable tdMenuTable();     // SQL Server only
SessionTable tdConnStrTable();  // SQL Server only

}  // namespace schema
