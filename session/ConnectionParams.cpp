/*
 * Fills the session's ConnectionParamValues from the main parameter file and builds connection
 * strings for the local connection and the central server. ReadConnectionParams must run before
 * BuildSQLConnString or SetConnString, because the PasswordPart it fills holds the separators
 * between user ID and catalogue. The central server takes its values from the session settings
 * instead: CentralServerConnString assembles them, and prepareCentralServerConnection throws a
 * DbError when the result is empty or names a missing file.
 */
#include "session/ConnectionParams.h"

#include "session/SessionConfig.h"
#include "session/SettingRead.h"

#include "data/SqlLiterals.h"
#include "data/db/Connection.h"
#include "data/db/ConnectionString.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "platform/IniFile.h"
#include "session/LocalParams.h"
#include "platform/ProgramIdentity.h"
#include "session/ConfigStore.h"
#include "session/PasswordEncoding.h"
#include "session/SessionState.h"

#include <QFileInfo>

#include <QDir>

namespace {

const QString kSqlSection = QStringLiteral("SQL Server Params");

// Goes through ReadDatabaseIni, so a missing key is written into the main parameter file with its
// default, and these reads never come from the configuration cache.
QString readParam(const QString& section, const QString& key, const QString& def)
{
    QString value;
    ReadDatabaseIni(section, key, def, value);
    return value;
}

// The password of the suite's own instance when none is stored: an installation setting.
QString suiteInstancePassword()
{
    return readParam(kSqlSection, QStringLiteral("Varsayilan Instance Sifresi"), QString());
}

// A password with ";" would cut the connection string short: such a value is quoted.
QString quotedConnectionValue(const QString& value)
{
    // Example: a;b becomes "a;b", and "x becomes """x"; a value without ";" that starts with
    // neither a quote nor a brace is returned unchanged.
    if (!value.contains(QLatin1Char(';')) && !value.startsWith(QLatin1Char('"')) && !value.startsWith(QLatin1Char('{')))
        return value;
    QString doubled = value;
    doubled.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

}  // namespace

QString DefaultServerName()
{
    return QString();
}

QString StoredSQLPassword()
{
    // The encoded key wins; the older clear-text key is consulted only when it is empty.
    const QString encoded = readParam(kSqlSection, QStringLiteral("Pswd Encrypted"), QString());
    if (!encoded.isEmpty())
        return DecodePassword(encoded);
    const QString clear = readParam(kSqlSection, QStringLiteral("Numeric Pswd Encrypted"), QString());
    if (clear.isEmpty())
        return QString();
    // The clear value is stored encoded and the clear key is removed from the file, so the next
    // call takes the first branch.
    WriteDatabaseIni(kSqlSection, QStringLiteral("Pswd Encrypted"), EncodePassword(clear));
    IniFile(paramFilePath(mainParamFileBase())).removeKey(kSqlSection, QStringLiteral("Numeric Pswd Encrypted"));
    return clear;
}

void ReadConnectionParams()
{
    ConnectionParamValues& p = connectionParams();
    // Only the exact text "1" selects SQL Server; any other value, "0" included, selects the
    // embedded database.
    p.ConfiguredSqlServer = readParam(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"), QStringLiteral("1"))
        == QLatin1String("1");
    // DefaultServerName gives an empty text, so a missing Server Name leaves ServerName empty and
    // BuildSQLConnString then returns nothing.
    p.ServerName = readParam(kSqlSection, QStringLiteral("Server Name"), DefaultServerName());
    p.SQLPassword = StoredSQLPassword();
    if (p.SQLPassword.isEmpty() && p.ServerName.contains(SuiteInstanceName()))
        p.SQLPassword = suiteInstancePassword();
    p.LoginName = readParam(kSqlSection, QStringLiteral("Login Name"), QStringLiteral("SA"));
    p.ProgramDateFollowsNightReport = readParam(QStringLiteral("Otel"),
                                                QStringLiteral("Program Tarihi Gece Raporu Alınca Değişsin"), QStringLiteral("1"))
        == QLatin1String("1");
    // With password pw this is ;Password=pw;Persist Security Info=True;, which is why
    // BuildSQLConnString appends Initial Catalog straight after it.
    p.PasswordPart = p.SQLPassword.isEmpty()
        ? QStringLiteral(";Persist Security Info=False;")
        : QStringLiteral(";Password=") + quotedConnectionValue(p.SQLPassword) + QStringLiteral(";Persist Security Info=True;");
    // An SQL Server reads the catalogue name; the embedded database reads a file path from the
    // program's own section, defaulting to DefaultDesktopDatabase.
    p.DatabaseName = p.ConfiguredSqlServer
        ? readParam(kSqlSection, QStringLiteral("Database Name"), QString())
        : readParam(programIdentity().ProgramIniSection, QStringLiteral("Veri Tabanı Dosyası"), DefaultDesktopDatabase());
}

QString BuildSQLConnString(const QString& database)
{
    const ConnectionParamValues& p = connectionParams();
    // Example: login SA, database X, server S and password pw give Provider=SQLOLEDB;User
    // ID=SA;Password=pw;Persist Security Info=True;Initial Catalog=X;Data Source=S. Any of the
    // three checked values empty gives an empty text.
    if (p.LoginName.isEmpty() || database.isEmpty() || p.ServerName.isEmpty())
        return QString();
    return QStringLiteral("Provider=SQLOLEDB;User ID=") + p.LoginName + p.PasswordPart + QStringLiteral("Initial Catalog=")
        + database + QStringLiteral(";Data Source=") + p.ServerName;
}

bool SetConnString(db::Connection* connection, const QString& database)
{
    connection->close();
    // A relative embedded file such as DefaultDesktopDatabase is then resolved against the program
    // folder.
    QDir::setCurrent(Environment::current().programFolder);
    QString text;
    if (connectionParams().ConfiguredSqlServer)
        text = BuildSQLConnString(database);
    else if (!database.isEmpty())
        text = QStringLiteral("Provider=SQLite;Data Source=") + database + QStringLiteral(";Persist Security Info=False");
    // The string is set even when empty; the false return tells the caller there was nothing to
    // connect with.
    connection->setConnectionString(text);
    return !text.isEmpty();
}

QString CentralServerConnString()
{
    const SessionSettingValues& central = sessionSettings();
    db::ConnectionString text;
    // An embedded central database needs only its file; an SQL Server one needs server, catalogue
    // and login, each trimmed.
    if (!central.CentralSqlServer) {
        if (central.CentralDatabase.trimmed().isEmpty())
            return QString();
        text.set(QStringLiteral("Provider"), QStringLiteral("SQLite"));
        text.set(QStringLiteral("Data Source"), central.CentralDatabase.trimmed());
        return text.toString();
    }
    if (central.CentralServerName.trimmed().isEmpty() || central.CentralDatabase.trimmed().isEmpty()
        || central.CentralLogin.trimmed().isEmpty())
        return QString();
    text.set(QStringLiteral("Provider"), QStringLiteral("SQLOLEDB"));
    text.set(QStringLiteral("User ID"), central.CentralLogin.trimmed());
    const QString password = DecodePassword(central.CentralPasswordCode);
    if (!password.isEmpty())
        text.set(QStringLiteral("Password"), password);
    // With no stored password the Password key is left out and Persist Security Info is False.
    text.set(QStringLiteral("Persist Security Info"), password.isEmpty() ? QStringLiteral("False") : QStringLiteral("True"));
    text.set(QStringLiteral("Initial Catalog"), central.CentralDatabase.trimmed());
    text.set(QStringLiteral("Data Source"), central.CentralServerName.trimmed());
    return text.toString();
}

void encodeCentralServerPassword()
{
    // Nothing moves when the clear key is empty; otherwise the encoded value goes to memory and
    // the table, and the clear key is stored empty.
    const QString clear = config(SessionSetting::CentralPasswordClear);
    if (clear.isEmpty())
        return;
    sessionSettings().CentralPasswordCode = EncodePassword(clear);
    storeConfig(SessionSetting::CentralPasswordCode, sessionSettings().CentralPasswordCode);
    storeConfig(SessionSetting::CentralPasswordClear, QString());
}

void prepareCentralServerConnection(db::Connection* connection)
{
    const QString text = CentralServerConnString();
    if (text.isEmpty())
        throw db::DbError(db::ErrorKind::ConnectionFailed,
                          QStringLiteral("Merkez sunucu ayarları boş. CONFIG tablosunun \"Merkez Sunucu\" bölümünde "
                                         "\"SQL Server\" (1 veya 0), \"Sunucu Adı\", \"Veritabanı Adı\" (gömülü veritabanında "
                                         "dosya), \"Kullanıcı Adı\" ve \"Şifre\" anahtarlarını doldurun (şifre ilk oturumda kodlanır)."));
    // An embedded file that is not there is a server that does not answer, not a new empty one.
    const QString file = db::SqlDialect::forConnectionString(text).databaseFile(text);
    // The file's existence is checked only when the dialect reports a database file; the
    // connection string is then set, but the connection is not opened here.
    if (!file.isEmpty() && !QFileInfo::exists(file))
        throw db::DbError(db::ErrorKind::ConnectionFailed, QStringLiteral("Merkez sunucu veritabanı dosyası yok: ") + file);
    connection->setConnectionString(text);
}

void reportMissingConnectionSettings()
{
    ShowErrorStop(QStringLiteral("Veritabanı bağlantı bilgileri eksik. %1 dosyasında şu anahtarları doldurun:\n"
                                 "[Database] SQL Server 2000=1 (SQL Server) veya 0 (gömülü veritabanı)\n"
                                 "[SQL Server Params] Server Name, Login Name, Database Name, Pswd Encrypted\n"
                                 "ya da gömülü veritabanı için [%2] Veri Tabanı Dosyası")
                      .arg(paramFilePath(mainParamFileBase()), programIdentity().ProgramIniSection));
}
