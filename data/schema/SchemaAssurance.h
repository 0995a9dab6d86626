#pragma once
// Keeps the company database's schema current: tables, columns, views and server objects are asked
// for where they are needed, each request safe to repeat and, for columns and server objects, tried
// once per database (a done-marker in CONFIG). On SQL Server the suite's statement texts run as they
// are; on the embedded SQLite engine the same calls do the equivalent work with SQLite statements.

#include "data/schema/TableDefinition.h"

#include <QString>

class TDDSet;
namespace db {
class Connection;
}

bool TableExists(const QString& table);
void CreateTableIfMissing(const QString& table, const QString& keyColumn, const QString& columnText,
                          db::Connection* connection = nullptr);
void AddColumnIfMissing(const QString& table, const QString& column, const QString& typeText);
// An index on existing columns ("FSSTRARV (HAZIRSAAT)"), made once per database.
void AddIndexIfMissing(const QString& name, const QString& tableAndColumns);
void CreateViewVersioned(const QString& version, const QString& name, const QString& text, db::Connection* connection = nullptr,
                         bool reportErrors = false);
void CreateFunctionVersioned(const QString& version, const QString& name, const QString& text,
                             db::Connection* connection = nullptr, bool reportErrors = false, bool quiet = false);
void CreateProcedureVersioned(const QString& version, const QString& name, const QString& body,
                              db::Connection* connection = nullptr, bool dropFirst = false, bool quiet = false);

// A table dataset whose persistent fields are the definition's columns.
TDDSet* datasetForTable(const schema::TableDef& table, db::Connection* connection, QObject* owner);
void CreateTableFromDataset(TDDSet& dataSet);
void CreateTablesFromModule(const schema::TableModule& module, db::Connection* connection = nullptr);

// The board reads its lines through ADSSATIR: where no table or view of that name exists, it becomes
// a view over the order lines.
void EnsureBoardView();

// The next number of the table's counter row. A failure is reported (ReportError) and ends the
// action with the silent abort: no number is returned and the counter row is left as it was.
int NextCounter(const QString& table, db::Connection* connection = nullptr);
