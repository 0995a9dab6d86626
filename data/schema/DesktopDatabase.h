#pragma once
// The embedded company database. No ready-made file ships with the program: when the file the
// settings name does not exist, it is created with the tables of the company and point-of-sale
// modules, the view and indexes the board's statement needs, and the shared setup database in a
// second file beside it, attached under the name the suite's statements use.

#include "data/schema/TableDefinition.h"

#include <QString>

namespace db {
class Connection;
}

// The setup database's name in statements ("ZUVAZUZADI..T") and its file beside the company file.
QString setupDatabaseName();
QString setupDatabaseFile(const QString& companyFile);

// True when the connection is on the embedded engine and its file does not exist yet; its folder
// is made ready then, so that opening creates the file.
bool desktopDatabaseMissing(const db::Connection& connection);
// Creates every table, view and index of a new company database on the open connection, and the
// setup file when it is missing. Safe to repeat.
void createDesktopDatabase(db::Connection& connection);
// Attaches the setup file to an open embedded connection (creating it when missing).
void attachSetupDatabase(db::Connection& connection);
// Creates the tables that are missing in a database attached to an open embedded connection.
void createTablesIn(db::Connection& connection, const QString& database, const QVector<schema::TableDef>& tables);
// The indexes the board's statement needs, with planner figures that make it read only open lines.
void ensureBoardIndexes(db::Connection& connection);
// The board reads its lines through ADSSATIR: a view over the order lines where no table has that name.
void ensureBoardView(db::Connection& connection);
