/*
 * Keeps USER fit for login. It adds late columns, runs one-time upgrades whose done marks are
 * configuration keys, tracks the mark that a user must choose a password, and seeds an empty
 * table. Each one-time step runs only while its key reads "0" and stores "1" after its work, so a
 * step stopped by an exception before the store runs again at the next call. The module-number
 * lookups map a module to its USER permission and rights-level columns.
 */
#include "users/UserTable.h"

#include "users/UsersConfig.h"
#include "session/SettingRead.h"

#include "data/SqlHelpers.h"
#include "data/SqlLiterals.h"
#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "data/db/Connection.h"
#include "data/schema/SchemaAssurance.h"
#include "data/schema/SchemaDdl.h"
#include "data/schema/TableModules.h"
#include "session/ConfigStore.h"
#include "session/TFSDM.h"

#include <memory>

namespace {

const QString kUser = QStringLiteral("USER");

bool keyIsOff(UsersSetting marker)
{
    // Only the exact text "0" means not done; any other value skips the step.
    return config(marker) == QLatin1String("0");
}

void addMissingColumnsFromDefinition(db::Connection& connection)
{
    const schema::TableDef* def = schema::findTable(kUser);
    // Without a definition for USER nothing is added.
    if (!def)
        return;
    // Dialects with identity columns let the table dataset alter USER to its definition; the
    // others add each missing column one statement at a time.
    if (connection.dialect().addsIdentityColumns()) {
        std::unique_ptr<TDDSet> dataSet(datasetForTable(*def, &connection, nullptr));
        dataSet->AlterTable();
        dataSet->close();
        return;
    }
    for (const schema::ColumnDef& column : def->columns)
        if (!connection.dialect().hasColumn(connection, kUser, column.name))
            connection.runBatch(schema::sqliteAddColumn(kUser, column));
}

}  // namespace

void ensureLoginColumns()
{
    AddColumnIfMissing(kUser, QStringLiteral("DEPARTID"), QStringLiteral("INT"));
    AddColumnIfMissing(kUser, QStringLiteral("MUHONAY"), QStringLiteral("INT"));
    AddColumnIfMissing(kUser, QStringLiteral("USERGRUPID"), QStringLiteral("INT"));
    AddColumnIfMissing(kUser, QStringLiteral("COKLUCALISMA"), QStringLiteral("TINYINT"));
    // Fills NULL COKLUCALISMA with 1 once, then stores the key so the fill does not repeat.
    if (keyIsOff(UsersSetting::UserTableMultiSession)) {
        RunSQL(QStringLiteral("UPDATE [USER] SET COKLUCALISMA=1 WHERE COKLUCALISMA IS NULL"));
        storeConfig(UsersSetting::UserTableMultiSession, QStringLiteral("1"));
    }
}

void upgradeUserTable()
{
    if (!keyIsOff(UsersSetting::UserTableUpgraded))
        return;
    db::Connection& connection = *FSDM->DB;
    if (connection.dialect().addsIdentityColumns()) {
        // On identity dialects USERID and VORSA are added with explicit types before the
        // definition pass.
        AddColumnIfMissing(kUser, QStringLiteral("USERID"), QStringLiteral("int NOT NULL IDENTITY (1, 1)"));
        AddColumnIfMissing(kUser, QStringLiteral("VORSA"), QStringLiteral("tinyint"));
    }
    addMissingColumnsFromDefinition(connection);
    // NULL module columns become 1, which opens these modules to every row that held no value.
    for (const char* column : {"VORSA", "ONBURO", "PERSONEL", "MUHASEBE"})
        RunSQL(QStringLiteral("UPDATE [USER] SET %1=1 WHERE %1 IS NULL ").arg(QLatin1String(column)));
    storeConfig(UsersSetting::UserTableUpgraded, QStringLiteral("1"));
}

void ensureCostCentreColumns()
{
    AddColumnIfMissing(kUser, QStringLiteral("MASRAFMERKEZLERI"), QStringLiteral("NVARCHAR(500)"));
    AddColumnIfMissing(kUser, QStringLiteral("OZELKODLAR"), QStringLiteral("NVARCHAR(500)"));
}

void ensurePasswordDueColumn()
{
    AddColumnIfMissing(kUser, passwordDueColumn(), QStringLiteral("TINYINT"));
}

bool passwordDue(db::Connection& connection, const QString& userCode)
{
    const db::ResultSet row = connection.query(QStringLiteral("SELECT ") + passwordDueColumn()
                                               + QStringLiteral(",SIFRESI FROM [USER] WHERE KODU=") + QuotedSQL(userCode));
    // A missing row answers false. A NULL SIFRESI reads as empty text, so a marked user without a
    // stored password is due.
    return !row.rows.isEmpty() && row.rows[0][0].toInt() == 1 && row.rows[0][1].toString().isEmpty();
}

void clearPasswordDue(db::Connection& connection, const QString& userCode)
{
    connection.execute(QStringLiteral("UPDATE [USER] SET ") + passwordDueColumn() + QStringLiteral("=0 WHERE KODU=")
                       + QuotedSQL(userCode));
}

bool bootstrapFirstUser(db::Connection& connection, const QString& language)
{
    // A table that already has rows returns at once, without a transaction or lock.
    if (connection.query(QStringLiteral("SELECT COUNT(*) FROM [USER] ")).rows.value(0).value(0).toInt() != 0)
        return false;
    connection.beginTrans();
    try {
        // Counted again while the table is held: the station that got here second finds the rows.
        if (connection.query(QStringLiteral("SELECT COUNT(*) FROM [USER] WITH (UPDLOCK, HOLDLOCK)"))
                .rows.value(0)
                .value(0)
                .toInt()
            != 0) {
            connection.rollbackTrans();
            return false;
        }
        // The group row gets YGRUBU 1, level 7, and 1 in every module column.
        connection.execute(
            QStringLiteral("INSERT INTO [USER] (KODU,ADI,YETKISI,YGRUBU,SUBEID,ONBURO,STOK,SANTRAL,POS,MUHASEBE,VORSA,"
                           "PERSONEL,RAPORLAR,SATINALMA,DUVRA,PELVAR) VALUES  ('GENEL','GENEL',7,1,1,1,1,1,1,1,1,1,1,1,1,1)"));
        // The user S joins group GENEL with YGRUBU 0, level 7, MUHONAY 7 and the given language in
        // DIL; no SIFRESI is written.
        connection.execute(
            QStringLiteral("INSERT INTO [USER] (KODU,ADI,DIL,GRUBU,YETKISI,SUBEID,ONBURO,VORSA,PERSONEL,YGRUBU,MUHONAY) "
                           "VALUES  ('S','Supervisor',")
            + QuotedSQL(language) + QStringLiteral(",'GENEL',7,1,1,1,1,0,7)"));
        // Kept with the row, so every program's login asks until a password is stored.
        connection.execute(QStringLiteral("UPDATE [USER] SET ") + passwordDueColumn() + QStringLiteral("=1 WHERE KODU=")
                           + QuotedSQL(firstRunUserCode()));
        connection.commitTrans();
    } catch (...) {
        // Rolls back only while a transaction is still open, then rethrows so the caller sees the
        // failure.
        if (connection.inTransaction())
            connection.rollbackTrans();
        throw;
    }
    return true;
}

void prepareModulePermissions(db::Connection& connection)
{
    if (!keyIsOff(UsersSetting::ModulePermissionsPrepared))
        return;
    for (const char* name : {"VORSA", "ONBURO", "POS", "PELVAR", "PERSONEL"}) {
        const QString column = QLatin1String(name);
        // Padding to 8 characters only adds spaces after the name ("POS" plus five), which SQL
        // ignores between tokens.
        const QString padded = column.leftJustified(8);
        connection.execute(QStringLiteral("UPDATE [USER] SET ") + padded + QStringLiteral(" = 1 WHERE ") + padded
                           + QStringLiteral(" IS NULL"));
        // Checked after the NULL fill, so it finds nothing only when no row holds 1 there; the
        // whole column is then set to 1.
        if (connection.query(QStringLiteral("SELECT * FROM [USER] WHERE ") + column + QStringLiteral("=1")).rows.isEmpty())
            connection.execute(QStringLiteral("UPDATE [USER] SET ") + column + QStringLiteral("=1 "));
    }
    storeConfig(UsersSetting::ModulePermissionsPrepared, QStringLiteral("1"));
}

void prepareModuleRightsLevels(db::Connection& connection)
{
    if (!keyIsOff(UsersSetting::ModuleRightsLevelsPrepared))
        return;
    for (const char* name : {"YETKISIOTEL", "YETKISIPOS", "YETKISIVORSA", "YETKISIPERSONEL", "YETKISIPELVAR"}) {
        const QString column = QLatin1String(name);
        // The column is added as SMALLINT only when the dialect reports it absent.
        if (!connection.dialect().hasColumn(connection, kUser, column))
            AddColumnIfMissing(kUser, column, QStringLiteral("SMALLINT"));
        const QString padded = column.leftJustified(15);
        // Only NULL entries take YETKISI, so levels already set per module are kept.
        connection.execute(QStringLiteral("UPDATE [USER] SET ") + padded + QStringLiteral(" = YETKISI WHERE ") + padded
                           + QStringLiteral(" IS NULL"));
    }
    storeConfig(UsersSetting::ModuleRightsLevelsPrepared, QStringLiteral("1"));
}

QString permissionColumnOf(int moduleNo)
{
    // Only 1, 8, 16, 128 and 8192 have columns: 8 gives POS, while 2 gives empty text.
    switch (moduleNo) {
    case 1: return QStringLiteral("ONBURO");
    case 8: return QStringLiteral("POS");
    case 16: return QStringLiteral("VORSA");
    case 128: return QStringLiteral("PERSONEL");
    case 8192: return QStringLiteral("PELVAR");
    default: return QString();
    }
}

QString rightsLevelColumnOf(int moduleNo)
{
    // Unknown module numbers fall back to the general YETKISI column, so 2 gives YETKISI while 8
    // gives YETKISIPOS.
    switch (moduleNo) {
    case 1: return QStringLiteral("YETKISIOTEL");
    case 8: return QStringLiteral("YETKISIPOS");
    case 16: return QStringLiteral("YETKISIVORSA");
    case 128: return QStringLiteral("YETKISIPERSONEL");
    case 8192: return QStringLiteral("YETKISIPELVAR");
    default: return QStringLiteral("YETKISI");
    }
}
