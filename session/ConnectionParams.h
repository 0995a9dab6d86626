#pragma once
// Connection parameters of the session, read from the main parameter file, and the connection
// strings built from them.

#include <QString>

namespace db {
class Connection;
}

extern QString ServerName;
extern QString SQLPassword;
extern QString LoginName;
extern QString DatabaseName;
// What the parameter file asks for ("SQL Server 2000"); the dialect actually spoken is the opened
// connection's (SQLServerMode).
extern bool ConfiguredSqlServer;
extern QString PasswordPart;
extern bool ProgramDateFollowsNightReport;
extern QString CompanyConnString;   // a complete connection string chosen in the selection dialog
extern QString DatabaseOverride;    // a database name used instead of DatabaseName

// The suite's own SQL Server instance name.
inline const QString& SuiteInstanceName()
{
    static const QString name = QStringLiteral("VAROZIDO");
    return name;
}

// The desktop database file when the parameter file names none.
inline const QString& DefaultDesktopDatabase()
{
    static const QString file = QStringLiteral("DB\\NOVARTA.sqlite");
    return file;
}

void ReadConnectionParams();
// There is no registry of installed instances here: the lookup finds nothing.
QString DefaultServerName();
QString BuildSQLConnString(const QString& database);
bool SetConnString(db::Connection* connection, const QString& database);
// The stored SQL password, moving an old clear-text key to the encoded one on the way.
QString StoredSQLPassword();

// Tells the user which file and keys to set when no connection string can be built, then ends
// the current action.
[[noreturn]] void reportMissingConnectionSettings();
