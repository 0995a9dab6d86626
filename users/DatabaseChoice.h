#pragma once
// The work of "Database Operations": the embedded database files of DB/, a server's databases, the
// choice written to Database.Ini, and the check of the current user in the chosen database.

#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class Connection;
}

// The company database files in the program's DB folder (the shared setup file is not one).
QStringList desktopDatabaseFiles();
// A new database name: ASCII letters and digits only.
bool isValidNewDatabaseName(const QString& name);

struct SqlServerLogin {
    QString server;
    QString user;
    QString password;
};
// The connection string that lists a server's databases (on "master").
QString serverListConnectionString(const SqlServerLogin& login);
// "SELECT TOP 1000 name FROM sysdatabases WHERE dbid>4 "; errors reach the caller.
QStringList listServerDatabases(const SqlServerLogin& login);

// The question asked before a choice is written.
QString choiceConfirmation(const QString& name);
// Writes the embedded file ("DB\" + file) or the server settings (the password encoded, and a line
// in Actions/Sistem.Act), then forgets the cached configuration and any company override.
void writeDesktopChoice(const QString& fileName);
// A new embedded file made with its tables before the running session is pointed at it: the
// session opens only files that exist once it has been connected, so that a file gone missing
// never comes back empty under the kitchen.
void createDesktopFile(const QString& fileName);
void writeServerChoice(const SqlServerLogin& login, const QString& database);

// A name for "Create": plain letters and digits, and none of the server's databases (in any case).
bool isFreeNewDatabaseName(const QString& name, const QStringList& existing);
// "Create": the settings name the new database, which is made with its tables and the setup
// database's; the next start-up runs the general maintenance. False when nothing was created.
bool createServerDatabase(const SqlServerLogin& login, const QString& name);

// After a switch: the session user must still pass the login's checks in the new database (not a
// group row, not closed, same stored password, module permission). On success the session's group,
// name and level are refreshed; false means the login dialog must follow.
bool currentUserStillValid();

// The company connection of SIRKETLER.SIRKETCS: a SQL login without a password takes the local
// settings' password when the company is on the same server, otherwise asks once per server.
QString companyConnectionString(const QString& storedText);

// The companies of SIRKETLER (name, stored connection text). A table that cannot be read is created
// and seeded with the current database, its connection text without the password.
struct CompanyEntry {
    QString name;
    QString connection;
};
QVector<CompanyEntry> readCompanies(db::Connection& setup, const db::Connection& company);
