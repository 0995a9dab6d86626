#pragma once
// The USER table's own upkeep at login: the columns the login adds, the one-time upgrades guarded by
// "Guncelleme" / "Yetkilendirme" keys, and the first-run bootstrap of an empty table.

#include <QString>

namespace db {
class Connection;
}

// Dialog creation: DEPARTID, MUHONAY, USERGRUPID, COKLUCALISMA, and the one-time COKLUCALISMA fill.
void ensureLoginColumns();
// Dialog show: the one-time "User Tablosu 5Guncellendi" upgrade. On the embedded engine the missing
// columns come from the table's definition, so USERID is a real auto-numbered column.
void upgradeUserTable();
// OK: MASRAFMERKEZLERI and OZELKODLAR.
void ensureCostCentreColumns();

// The user row's mark that its password must be chosen at the next login (SIFREBELIRLENMELI = 1),
// added to an existing table like any other late column.
inline const QString& passwordDueColumn()
{
    static const QString column = QStringLiteral("SIFREBELIRLENMELI");
    return column;
}
void ensurePasswordDueColumn();
// True when the user row is marked and its password is still empty.
bool passwordDue(db::Connection& connection, const QString& userCode);
// The mark goes once a password is stored.
void clearPasswordDue(db::Connection& connection, const QString& userCode);

// An empty USER table gets the group GENEL and the user S (no password, level 7, marked to choose a
// password) in one transaction that holds the table, so two stations starting together insert them
// once. Returns true when this call inserted them; language is "TR" or "EN". The password-due
// column must exist (ensurePasswordDueColumn).
bool bootstrapFirstUser(db::Connection& connection, const QString& language);
inline const QString& firstRunUserCode()
{
    static const QString code = QStringLiteral("S");
    return code;
}

// The once-only module permission preparation: a module column nobody holds is opened to everybody.
void prepareModulePermissions(db::Connection& connection);
// The once-only copy of YETKISI into each module's rights-level column.
void prepareModuleRightsLevels(db::Connection& connection);

// USER's permission and rights-level columns of a module number; empty permission: no test.
QString permissionColumnOf(int moduleNo);
QString rightsLevelColumnOf(int moduleNo);
