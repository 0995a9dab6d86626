#pragma once
// Keys from the suite's counter table SAYACLAR (one row per table with the next number to hand
// out). SQL Server runs the counter procedure; on SQLite the same steps run client-side inside one
// write transaction, so two processes never draw the same number.

#include <QString>

namespace db {
class Connection;
}

// The batch that calls the counter procedure for a table and its key field.
QString counterProcedureCall(const QString& table, const QString& field);

// Draws the next number for table (seeded from the maximum of field when the table has no
// counter row yet). Throws db::DbError.
int drawCounter(db::Connection& connection, const QString& table, const QString& field);
