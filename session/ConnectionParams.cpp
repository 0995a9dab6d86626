#include "session/ConnectionParams.h"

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
#include "session/SessionSettings.h"

#include <QFileInfo>

#include <QDir>

ConnectionParamValues connectionParamValues;

void resetConnectionParams()
{
    connectionParamValues = ConnectionParamValues{};
}

namespace {

const QString kSqlSection = QStringLiteral("SQL Server Params");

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
    const QString encoded = readParam(kSqlSection, QStringLiteral("Pswd Encrypted"), QString());
    if (!encoded.isEmpty())
        return DecodePassword(encoded);
    const QString clear = readParam(kSqlSection, QStringLiteral("Numeric Pswd Encrypted"), QString());
    if (clear.isEmpty())
        return QString();
    WriteDatabaseIni(kSqlSection, QStringLiteral("Pswd Encrypted"), EncodePassword(clear));
    IniFile(paramFilePath(mainParamFileBase())).removeKey(kSqlSection, QStringLiteral("Numeric Pswd Encrypted"));
    return clear;
}

void ReadConnectionParams()
{
    ConfiguredSqlServer = readParam(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"), QStringLiteral("1"))
        == QLatin1String("1");
    ServerName = readParam(kSqlSection, QStringLiteral("Server Name"), DefaultServerName());
    SQLPassword = StoredSQLPassword();
    if (SQLPassword.isEmpty() && ServerName.contains(SuiteInstanceName()))
        SQLPassword = suiteInstancePassword();
    LoginName = readParam(kSqlSection, QStringLiteral("Login Name"), QStringLiteral("SA"));
    ProgramDateFollowsNightReport = readParam(QStringLiteral("Otel"),
                                              QStringLiteral("Program Tarihi Gece Raporu Alınca Değişsin"), QStringLiteral("1"))
        == QLatin1String("1");
    PasswordPart = SQLPassword.isEmpty()
        ? QStringLiteral(";Persist Security Info=False;")
        : QStringLiteral(";Password=") + quotedConnectionValue(SQLPassword) + QStringLiteral(";Persist Security Info=True;");
    DatabaseName = ConfiguredSqlServer
        ? readParam(kSqlSection, QStringLiteral("Database Name"), QString())
        : readParam(ProgramIniSection, QStringLiteral("Veri Tabanı Dosyası"), DefaultDesktopDatabase());
}

QString BuildSQLConnString(const QString& database)
{
    if (LoginName.isEmpty() || database.isEmpty() || ServerName.isEmpty())
        return QString();
    return QStringLiteral("Provider=SQLOLEDB;User ID=") + LoginName + PasswordPart + QStringLiteral("Initial Catalog=") + database
        + QStringLiteral(";Data Source=") + ServerName;
}

bool SetConnString(db::Connection* connection, const QString& database)
{
    connection->close();
    QDir::setCurrent(Environment::current().programFolder);
    QString text;
    if (ConfiguredSqlServer)
        text = BuildSQLConnString(database);
    else if (!database.isEmpty())
        text = QStringLiteral("Provider=SQLite;Data Source=") + database + QStringLiteral(";Persist Security Info=False");
    connection->setConnectionString(text);
    return !text.isEmpty();
}

QString CentralServerConnString()
{
    db::ConnectionString text;
    if (!CentralSqlServer) {
        if (CentralDatabase.trimmed().isEmpty())
            return QString();
        text.set(QStringLiteral("Provider"), QStringLiteral("SQLite"));
        text.set(QStringLiteral("Data Source"), CentralDatabase.trimmed());
        return text.toString();
    }
    if (CentralServerName.trimmed().isEmpty() || CentralDatabase.trimmed().isEmpty() || CentralLogin.trimmed().isEmpty())
        return QString();
    text.set(QStringLiteral("Provider"), QStringLiteral("SQLOLEDB"));
    text.set(QStringLiteral("User ID"), CentralLogin.trimmed());
    const QString password = DecodePassword(CentralPasswordCode);
    if (!password.isEmpty())
        text.set(QStringLiteral("Password"), password);
    text.set(QStringLiteral("Persist Security Info"), password.isEmpty() ? QStringLiteral("False") : QStringLiteral("True"));
    text.set(QStringLiteral("Initial Catalog"), CentralDatabase.trimmed());
    text.set(QStringLiteral("Data Source"), CentralServerName.trimmed());
    return text.toString();
}

void encodeCentralServerPassword()
{
    const QString section = QStringLiteral("Merkez Sunucu");
    const QString clear = ConfigValue(section, QStringLiteral("Şifre"), QString());
    if (clear.isEmpty())
        return;
    CentralPasswordCode = EncodePassword(clear);
    WriteConfig(section, QStringLiteral("Şifre (Kodlu)"), CentralPasswordCode);
    WriteConfig(section, QStringLiteral("Şifre"), QString());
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
                      .arg(paramFilePath(mainParamFileBase()), ProgramIniSection));
}
