/*
 * Backs the database-choice screens: it lists the SQLite files under the program folder's DB
 * directory or a server's databases, and writes the choice into Database.Ini. After each write it
 * clears cached configuration and overrides, so later reads see the new choice. Creating a server
 * database reuses that write and points DatabaseOverride at the new name only while the tables are
 * made. After a switch, currentUserStillValid repeats the user checks on the session connection,
 * and readCompanies and companyConnectionString supply the company list with passwords filled in
 * per server.
 */
#include "users/DatabaseChoice.h"

#include "users/UsersConfig.h"
#include "session/SettingRead.h"

#include "data/SqlLiterals.h"
#include "data/TNovartaDB.h"
#include "data/db/Connection.h"
#include "data/db/ConnectionString.h"
#include "data/schema/DatabaseCreation.h"
#include "data/schema/DesktopDatabase.h"
#include "platform/ActionLog.h"
#include "platform/DialogService.h"
#include "platform/Environment.h"
#include "platform/IniFile.h"
#include "platform/ProgramIdentity.h"
#include "session/ConfigCache.h"
#include "session/ConfigStore.h"
#include "session/ConnectionParams.h"
#include "session/LocalParams.h"
#include "session/PasswordEncoding.h"
#include "session/TFSDM.h"
#include "users/LoginService.h"
#include "users/LoginState.h"
#include "users/UserTable.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>

namespace {

// The SQL passwords typed for servers other than the configured one.
struct AskedServerPasswords {
    // Keyed by the upper-cased server name, so "srv1" and "SRV1" share one typed password; a
    // cancelled prompt is stored as an empty password and is not asked again.
    QHash<QString, QString> byServer;
};

const QString kSqlSection = QStringLiteral("SQL Server Params");

QDir databaseFolder()
{
    return QDir(QDir(Environment::current().programFolder).filePath(QStringLiteral("DB")));
}

void forgetOverrides()
{
    // Called after every write so that the next read of settings comes from the rewritten
    // Database.Ini, not from cached values or a company override left from before.
    ConfigCacheClear();
    connectionParams().CompanyConnString.clear();
    connectionParams().DatabaseOverride.clear();
}

}  // namespace

QStringList desktopDatabaseFiles()
{
    // Only plain files ending in .sqlite, sorted by name; the setup database file is dropped by
    // exact, case-sensitive name.
    QStringList files = databaseFolder().entryList({QStringLiteral("*.sqlite")}, QDir::Files, QDir::Name);
    files.removeAll(setupDatabaseName() + QStringLiteral(".sqlite"));
    return files;
}

bool isValidNewDatabaseName(const QString& name)
{
    // One or more ASCII letters or digits: an empty name, a space, an underscore or a letter such
    // as ç fails.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9]+$"));
    return pattern.match(name).hasMatch();
}

QString serverListConnectionString(const SqlServerLogin& login)
{
    db::ConnectionString text;
    text.set(QStringLiteral("Provider"), QStringLiteral("SQLOLEDB"));
    text.set(QStringLiteral("User ID"), login.user);
    // With an empty password only User ID is sent and Persist Security Info is False; user sa with
    // no password gives no Password key at all.
    if (!login.password.isEmpty())
        text.set(QStringLiteral("Password"), login.password);
    text.set(QStringLiteral("Persist Security Info"),
             login.password.isEmpty() ? QStringLiteral("False") : QStringLiteral("True"));
    text.set(QStringLiteral("Initial Catalog"), QStringLiteral("master"));
    text.set(QStringLiteral("Data Source"), login.server);
    return text.toString();
}

QStringList listServerDatabases(const SqlServerLogin& login)
{
    db::Connection connection;
    connection.setConnectionString(serverListConnectionString(login));
    QStringList names;
    // dbid>4 leaves out the server's first four databases by id, and at most 1000 names come back;
    // query errors are not caught.
    for (const auto& row : connection.query(QStringLiteral("SELECT TOP 1000 name FROM sysdatabases WHERE dbid>4 ")).rows)
        names << row.value(0).toString();
    return names;
}

QString choiceConfirmation(const QString& name)
{
    // The two sentences are joined by a carriage return alone.
    return QStringLiteral("Açılıştaki Varsayılan Olarak Seçilen Şirket : ") + name + QLatin1Char('\r')
        + QStringLiteral("Tüm Kullanıcılar Sisteme Tekrar Girdiğinde Bu Şirkette Çalışacaklar ! Emin misiniz ?");
}

void writeDesktopChoice(const QString& fileName)
{
    // At start-up the connection is still being made: there is nothing to close then.
    if (FSDM && FSDM->DB->isConnected())
        FSDM->DB->close();
    // The open session connection is closed before the settings change under it; the Database key
    // gets "0" here and "1" for a server, and the file is stored relative to the program folder
    // with a backslash.
    WriteDatabaseIni(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"), QStringLiteral("0"));
    WriteDatabaseIni(programIdentity().ProgramIniSection, QStringLiteral("Veri Tabanı Dosyası"),
                     QStringLiteral("DB\\") + fileName);
    forgetOverrides();
}

void writeServerChoice(const SqlServerLogin& login, const QString& database)
{
    // At start-up the connection is still being made: there is nothing to close then.
    if (FSDM && FSDM->DB->isConnected())
        FSDM->DB->close();
    WriteDatabaseIni(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"), QStringLiteral("1"));
    WriteDatabaseIni(kSqlSection, QStringLiteral("Server Name"), login.server);
    WriteDatabaseIni(kSqlSection, QStringLiteral("Database Name"), database);
    WriteDatabaseIni(kSqlSection, QStringLiteral("Pswd Encrypted"), EncodePassword(login.password));
    WriteDatabaseIni(kSqlSection, QStringLiteral("Login Name"), login.user);
    // The log line names the session user, or starts with " Db:" when there is no session.
    ActionLog(QStringLiteral("Sistem.Act")).write((FSDM ? FSDM->User : QString()) + QStringLiteral(" Db:") + database + QStringLiteral(" Degistirdi."));
    forgetOverrides();
}

void createDesktopFile(const QString& fileName)
{
    // Makes DB if it is missing, then opens the file by its full path, which creates it, and
    // builds its tables before closing.
    databaseFolder().mkpath(QStringLiteral("."));
    db::Connection file;
    file.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=") + databaseFolder().filePath(fileName));
    file.open();
    createDesktopDatabase(file);
    file.close();
}

bool isFreeNewDatabaseName(const QString& name, const QStringList& existing)
{
    // Compared without case: "Kasa" is taken when the server lists "KASA".
    return isValidNewDatabaseName(name) && !existing.contains(name, Qt::CaseInsensitive);
}

bool createServerDatabase(const SqlServerLogin& login, const QString& name)
{
    // The new name is written as the server choice and read back first; DatabaseOverride then
    // points the creation at it and is cleared on both the success and the failing path.
    writeServerChoice(login, name);
    ReadConnectionParams();
    connectionParams().DatabaseOverride = name;
    bool created = false;
    try {
        // No version is known here: an empty one would leave ",," in the company row's INSERT.
        created = DMDatabaseYarat(name, QStringLiteral("NULL"), QString::number(programIdentity().ModuleNo));
    } catch (...) {
        // A creation stopped half-way must not leave the session pointed at the override.
        connectionParams().DatabaseOverride.clear();
        throw;
    }
    connectionParams().DatabaseOverride.clear();
    // Maintenance is flagged only when a database was actually made and a session exists.
    if (created && FSDM)
        FSDM->DatabaseGenelBakimYapilmali = true;
    return created;
}

bool currentUserStillValid()
{
    if (!FSDM || FSDM->User.isEmpty())
        return false;
    TNovartaDB& db = *FSDM->DB;
    const db::ResultSet users = db.query(QStringLiteral("SELECT * FROM [USER] WHERE ((YGRUBU IS NULL) OR (YGRUBU=0)) AND KODU=N")
                                         + QuotedSQL(FSDM->User));
    if (users.rows.isEmpty())
        return false;
    // A column missing from the result reads as a null QVariant, which becomes 0 or an empty
    // string below.
    const auto value = [&users](const char* column) {
        const int index = users.columnIndex(QLatin1String(column));
        return index < 0 ? QVariant() : users.rows[0][index];
    };
    if (value("PASIF").toInt() != 0 || value("SIFRESI").toString() != FSDM->UserSifre)
        return false;
    // An empty GRUBU makes the user its own group.
    const QString group = value("GRUBU").toString().isEmpty() ? FSDM->User : value("GRUBU").toString();
    const db::ResultSet groups = db.query(QStringLiteral("SELECT * FROM [USER] WHERE KODU=N") + QuotedSQL(group));
    const QString permission = permissionColumnOf(programIdentity().ModuleNo);
    const bool enforced = configOn(UsersSetting::ModuleLoginLimited);
    // Checked only when the setting is on and the module has a permission column; a missing group
    // row, a 0 there, or a column absent from the row (read as 0) fails.
    if (enforced && !permission.isEmpty()
        && (groups.rows.isEmpty() || groups.rows[0].value(groups.columnIndex(permission)).toInt() == 0))
        return false;
    FSDM->UserG = group;
    FSDM->UserName = value("ADI").toString();
    // Level 0 when the group row is missing.
    loginState().UserLevel = groups.rows.isEmpty() ? 0
                                                   : groups.rows[0].value(groups.columnIndex(QStringLiteral("YETKISI"))).toInt();
    return true;
}

QString companyConnectionString(const QString& storedText)
{
    db::ConnectionString text = db::ConnectionString::parse(storedText);
    const bool sqlLogin = text.contains(QStringLiteral("User ID"));
    const bool hasPassword = text.contains(QStringLiteral("Password")) || text.contains(QStringLiteral("Pwd"));
    // Returned unchanged unless it is a SQL Server login with neither Password nor Pwd.
    if (!sqlLogin || hasPassword || db::dialectKindOf(storedText) != db::DialectKind::SqlServer)
        return storedText;
    const QString server = text.value(QStringLiteral("Data Source"));
    // per server, for this session only
    QHash<QString, QString>& asked = sessionPart<AskedServerPasswords>().byServer;
    QString password;
    // The configured server, ignoring case, takes the local settings' password without a prompt.
    if (server.compare(connectionParams().ServerName, Qt::CaseInsensitive) == 0) {
        password = connectionParams().SQLPassword;
    } else if (asked.contains(server.toUpper())) {
        password = asked.value(server.toUpper());
    } else {
        const std::optional<QString> typed = DialogService::current().inputText(server, QStringLiteral("SQL Kullanıcı Şifresi"),
                                                                                QString(), true);
        password = typed.value_or(QString());
        asked.insert(server.toUpper(), password);
    }
    text.set(QStringLiteral("Password"), password);
    return text.toString();
}

namespace {

QVector<CompanyEntry> companiesOf(const db::ResultSet& rows)
{
    QVector<CompanyEntry> companies;
    // A missing column gives index -1, which reads as an empty string for every row.
    const int name = rows.columnIndex(QStringLiteral("SIRKETADI"));
    const int text = rows.columnIndex(QStringLiteral("SIRKETCS"));
    for (const auto& row : rows.rows)
        companies.append({row.value(name).toString(), row.value(text).toString()});
    return companies;
}

}  // namespace

QVector<CompanyEntry> readCompanies(db::Connection& setup, const db::Connection& company)
{
    const QString select = QStringLiteral("SELECT  * FROM [SIRKETLER]");
    // Any failure other than a lost connection is taken to mean the table is absent.
    try {
        return companiesOf(setup.query(select));
    } catch (const db::DbError& e) {
        if (e.isConnectionError())
            throw;
    }
    // Errors from the create, the seeding insert and the second read all reach the caller.
    setup.execute(QStringLiteral(
        " CREATE TABLE [dbo].[SIRKETLER] ( \t[SIRKETID] [int] IDENTITY(1,1) NOT NULL,\t[SIRKETADI] [nvarchar](50) NULL,"
        "        \t[SIRKETCS] [nvarchar](500) NULL,         ) ON [PRIMARY] "));
    db::ConnectionString text = db::ConnectionString::parse(company.connectionString());
    text.remove(QStringLiteral("Password"));
    text.remove(QStringLiteral("Pwd"));
    setup.execute(QStringLiteral("INSERT INTO [SIRKETLER] (SIRKETADI,SIRKETCS) VALUES (") + QuotedSQL(company.defaultDatabase())
                  + QLatin1Char(',') + QuotedSQL(text.toString()) + QLatin1Char(')'));
    return companiesOf(setup.query(select));
}
