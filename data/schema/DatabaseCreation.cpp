/*
 * Creates a new company database on SQL Server and, when it is absent, the shared ZUVAZUZADI setup
 * database, then fills both with their modules' tables and registers the company there.
 * DMDatabaseYarat checks the name and asks the server's master catalogue whether it exists, then
 * creates the database with Turkish_CI_AS collation and simple recovery and points the session at
 * it with overrideDatabase. Order matters here: the table helpers take their connection from
 * requireSession().companyDatabase(), so the override must come before createCompanyTables and be
 * cleared only after registration and the remember prompt.
 */
#include "data/schema/DatabaseCreation.h"

#include "data/SqlHelpers.h"
#include "data/SqlLiterals.h"
#include "data/TNovartaDB.h"
#include "data/db/ConnectionString.h"
#include "data/schema/SchemaAssurance.h"
#include "data/schema/TableModules.h"
#include "platform/DialogService.h"
#include "platform/Messages.h"
#include "data/SessionLink.h"
#include "platform/ProgramIdentity.h"

#include <QRegularExpression>

namespace {

// Same text that setupDatabaseName() returns in the embedded path; DatabaseExists compares it
// against the server's database list.
const QString kSetupDatabase = QStringLiteral("ZUVAZUZADI");

// Number of master.dbo.sysdatabases rows with that exact name: 0 when absent, 1 when present. The
// auxiliary connection is switched to master first and stays there afterwards. Errors propagate:
// DatabaseExists turns them into false, but DMDatabaseYarat lets them end the action.
int masterRows(const QString& name)
{
    SessionLink& session = requireSession();
    session.pointCatalogueAt(QStringLiteral("master"));
    return int(session.serverCatalogue()
                   ->query(QStringLiteral("SELECT * FROM master.dbo.sysdatabases WHERE name=") + QuotedSQL(name))
                   .rows.size());
}

// Empty when the dialog is cancelled (no optional value) or only blanks are typed, which
// DMDatabaseYarat treats as "no name given".
QString askCompanyName()
{
    const std::optional<QString> answer = DialogService::current().inputText(QStringLiteral("Şirket Adını Giriniz "),
                                                                             QStringLiteral("Şirket Adını Giriniz "), {}, false);
    return answer ? answer->trimmed() : QString();
}

// SAYACLAR and CONFIG are built singly before the whole standard module, so SAYACLAR already
// exists when later tables with integer keys delete their counter row from it. Program modules
// numbered 8 or lower also get three more modules.
void createCompanyTables()
{
    const schema::TableModule& standard = schema::TFDMSTDTABLO();
    for (const char* table : {"SAYACLAR", "CONFIG"})
        if (const schema::TableDef* def = standard.find(QLatin1String(table))) {
            // A local owner for each table, handed to datasetForTable, so each dataset's lifetime
            // ends with that iteration.
            QObject owner;
            CreateTableFromDataset(*datasetForTable(*def, requireSession().companyDatabase(), &owner));
        }
    CreateTablesFromModule(standard, requireSession().companyDatabase());
    if (programIdentity().ModuleNo <= 8) {
        CreateTablesFromModule(schema::TFDMONTABLO(), requireSession().companyDatabase());
        CreateTablesFromModule(schema::TFDMONSATISTABLO(), requireSession().companyDatabase());
        CreateTablesFromModule(schema::TFDMPOSTABLO(), requireSession().companyDatabase());
    }
}

// The INSERT runs only when the server lists exactly one ZUVAZUZADI database. Name and connection
// string are quoted, but version and module go into the VALUES list as given, so callers must pass
// them as SQL literal text.
void registerCompany(const QString& name, const QString& version, const QString& module)
{
    // The stored connection string carries no password: the programs reading it have their own.
    db::ConnectionString cs = db::ConnectionString::parse(requireSession().companyDatabase()->connectionString());
    cs.remove(QStringLiteral("Password"));
    cs.remove(QStringLiteral("Pwd"));
    RunSQL(QStringLiteral("IF (SELECT COUNT(*) FROM master.dbo.SYSDATABASES WHERE name='ZUVAZUZADI')=1 \r INSERT INTO "
                          "ZUVAZUZADI.DBO.SIRKETLER (SIRKETADI,SIRKETCS,VORSAVERSION,MODUL) VALUES (")
           + QuotedSQL(name) + QLatin1Char(',') + QuotedSQL(cs.toString()) + QLatin1Char(',') + version + QLatin1Char(',')
           + module + QLatin1Char(')'));
}

void rememberDatabase(const QString& name)
{
    SessionLink& session = requireSession();
    // With no database configured yet, the new one is remembered without a prompt; otherwise only
    // after the user confirms.
    if (session.configuredDatabaseName().isEmpty()
        || ConfirmMsg(QStringLiteral("Bu veritabanının açılışta otomatik olarak gelmesini ister misiniz.?")))
        session.rememberDatabaseName(name);
}

}  // namespace

bool isAcceptableDatabaseName(const QString& name)
{
    // One or more characters from the set: "Acme_01" and "A-1" match, "Acme Ltd" (space) and an
    // empty string do not.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return pattern.match(name).hasMatch();
}

bool DatabaseExists(const QString& name)
{
    try {
        // Two or more rows also give false, because the count must be exactly 1.
        return masterRows(name) == 1;
    } catch (const std::exception&) {
        return false;
    }
}

bool DMDatabaseYarat(QString SK, const QString& Vers, const QString& Modul)
{
    if (!requireSession().configuredForSqlServer())
        ShowErrorStop(QStringLiteral("SQL Server Gereklidir."));
    // A blank or whitespace-only name leads to the prompt; a name that has content is used without
    // trimming.
    if (SK.trimmed().isEmpty())
        SK = askCompanyName();
    if (SK.isEmpty())
        return false;
    // Checked before the name is put into the CREATE DATABASE text.
    if (!isAcceptableDatabaseName(SK)) {
        ShowMsg(QStringLiteral("Şirket adı yalnızca harf, rakam, \"_\" ve \"-\" içerebilir: %1").arg(SK));
        return false;
    }
    if (masterRows(SK) == 1)
        ShowErrorStop(QStringLiteral("Bu veritabanı zaten mevcut!"));
    SessionLink& session = requireSession();
    // Runs on the auxiliary connection, which masterRows has just pointed at master.
    session.serverCatalogue()->execute(QStringLiteral("CREATE DATABASE ") + BracketedName(SK)
                                       + QStringLiteral(" COLLATE Turkish_CI_AS "));
    session.serverCatalogue()->execute(QStringLiteral("ALTER  DATABASE ") + BracketedName(SK)
                                       + QStringLiteral("  SET RECOVERY SIMPLE   "));
    session.serverCatalogue()->close();
    session.companyDatabase()->close();

    session.overrideDatabase(SK);
    createCompanyTables();
    session.requestMaintenance();
    if (!DatabaseExists(kSetupDatabase))
        CreateSetupDatabase();
    CreateTablesFromModule(schema::TFDMSETUPTABLO(), session.setupDatabase());
    registerCompany(SK, Vers, Modul);
    rememberDatabase(SK);
    session.companyDatabase()->close();
    session.overrideDatabase(QString());
    return true;
}

// Each of the four statements is tried even when an earlier one fails; any failure only sets the
// flag.
void CreateSetupDatabase()
{
    SessionLink& session = requireSession();
    TNovartaDB* db = session.companyDatabase();
    bool failed = false;
    for (const QString& sql :
         {QStringLiteral("CREATE DATABASE [ZUVAZUZADI] COLLATE Turkish_CI_AS"),
          QStringLiteral("ALTER  DATABASE [ZUVAZUZADI] SET RECOVERY SIMPLE"),
          QStringLiteral("ALTER  DATABASE [ZUVAZUZADI] MODIFY FILE (NAME = ZUVAZUZADI    , SIZE = 30MB, FILEGROWTH = 10%)"),
          QStringLiteral("ALTER  DATABASE [ZUVAZUZADI] MODIFY FILE (NAME = ZUVAZUZADI_log, SIZE =  5MB, FILEGROWTH = 10%)")}) {
        try {
            db->execute(sql);
        } catch (const db::DbError&) {
            failed = true;
        }
    }
    // The fallback runs only when a statement failed and the database is still not listed. If it
    // also fails, ShowErrorStop ends the action.
    if (failed && !DatabaseExists(kSetupDatabase)) {
        // Some servers refuse the bracketed name or the collation: the plain statement is the last try.
        try {
            db->execute(QStringLiteral("CREATE DATABASE ZUVAZUZADI"));
        } catch (const db::DbError& e) {
            ShowErrorStop(QStringLiteral("Can not create ZUVAZUZADI Database. ") + e.message());
        }
    }
    // SAYACLAR is made directly with an existence guard before the module tables; a failure here
    // is shown but does not stop creation.
    try {
        session.setupDatabase()->execute(QStringLiteral(
            "if not exists (select * from sysobjects where id = object_id(N'[dbo].[SAYACLAR]') and "
            "OBJECTPROPERTY(id, N'IsUserTable') = 1) CREATE TABLE [dbo].[SAYACLAR] ([TABLENAME] [nvarchar] (50) NOT NULL "
            "CONSTRAINT [PK_SAYACLAR] PRIMARY KEY CLUSTERED, [SIRANO] [int] NULL)"));
    } catch (const db::DbError& e) {
        ShowMsg(e.message());
    }
    CreateTablesFromModule(schema::TFDMSETUPTABLO(), session.setupDatabase());
    session.ensureLanguageTables();
}
