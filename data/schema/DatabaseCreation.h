#pragma once
// New databases on SQL Server: a company database with every table of its modules, and the shared
// setup database. The server's "master" catalogue is reached through the session's auxiliary
// connection.

#include <QString>

// True when the configured server lists exactly one database of that name; any error gives false.
bool DatabaseExists(const QString& name);
// Creates a company database; asks for its name when none is given. False when the user gave no
// usable name. Ends the action with a message when not on SQL Server or the database exists.
bool DMDatabaseYarat(QString SK, const QString& Vers, const QString& Modul);
void CreateSetupDatabase();
// A company name becomes a database name: letters, digits, "_" and "-" only.
bool isAcceptableDatabaseName(const QString& name);
