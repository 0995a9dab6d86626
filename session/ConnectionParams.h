#pragma once
// Connection parameters of the session, read from the main parameter file, and the connection
// strings built from them.

#include <QString>

namespace db {
class Connection;
}

// The values read from the main parameter file (or set by the database selection), each with the
// value it has before anything is read. The session state owns them (SessionState.h).
struct ConnectionParamValues {
    QString ServerName;
    QString SQLPassword;
    QString LoginName;
    // What the parameter file asks for ("SQL Server 2000"); the dialect actually spoken is the opened
    // connection's.
    bool ConfiguredSqlServer = true;
    QString DatabaseName;
    QString PasswordPart;
    bool ProgramDateFollowsNightReport = true;
    QString CompanyConnString;  // a complete connection string chosen in the selection dialog
    QString DatabaseOverride;   // a database name used instead of DatabaseName
};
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

// The central server's connection string from the session settings; empty when they do not name
// a server (and, for SQL Server, a catalogue and a login) or an embedded file.
QString CentralServerConnString();
// A password typed in clear into "Merkez Sunucu" / "Şifre" moves to "Şifre (Kodlu)", encoded, and
// the clear key is emptied: the key stays in the table for the next change.
void encodeCentralServerPassword();
// Before the central server connects: its connection string, or a DbError naming the settings
// to fill when there is none, or the embedded file when it does not exist.
void prepareCentralServerConnection(db::Connection* connection);

// Tells the user which file and keys to set when no connection string can be built, then ends
// the current action.
[[noreturn]] void reportMissingConnectionSettings();
