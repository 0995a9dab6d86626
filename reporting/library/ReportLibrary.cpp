/*
 * Names the two library tables, attaches library files to embedded connections, and builds the
 * statements that list and check reports under user-group rights. attachReportLibrary must run
 * before any statement that uses "dbName..RT_REPORTS" on the embedded engine. The session
 * connections reach it through localLibraryConnection and centralLibraryConnection, which both
 * need a logged-in session. Both recursive statements follow MASTERGUID links and are capped at
 * kMaxDepth.
 */
#include "reporting/library/ReportLibrary.h"

#include "data/SqlLiterals.h"
#include "data/TNovartaDB.h"
#include "data/db/Connection.h"
#include "data/schema/DesktopDatabase.h"
#include "data/schema/TableModules.h"
#include "reporting/model/TNvrReportDesigner.h"
#include "reporting/sql/ReportSql.h"
#include "session/TFSDM.h"

#include <QDir>
#include <QFileInfo>

namespace reporting {

namespace {

// Deeper than any real tree; a parent loop in damaged rows stops here instead of running on.
const QString kMaxDepth = QStringLiteral("100");

bool isAttached(db::Connection& connection, const QString& name)
{
    return !connection
                .query(QStringLiteral("SELECT name FROM pragma_database_list WHERE name=:N"), {{QStringLiteral("N"), name}})
                .rows.isEmpty();
}

// Copies the RT_USERRIGHTS and RT_REPORTS definitions from the setup table module, in that order,
// so library files get the same columns as the session's setup database.
QVector<schema::TableDef> libraryTables()
{
    const schema::TableModule& setup = schema::TFDMSETUPTABLO();
    return {*setup.find(QStringLiteral("RT_USERRIGHTS")), *setup.find(QStringLiteral("RT_REPORTS"))};
}

}  // namespace

// Example: "STD_REPORTS" gives "STD_REPORTS..RT_REPORTS".
QString reportsTable(const QString& dbName)
{
    return dbName + QStringLiteral("..RT_REPORTS");
}

QString rightsTable(const QString& dbName)
{
    return dbName + QStringLiteral("..RT_USERRIGHTS");
}

void attachReportLibrary(db::Connection& connection, const QString& dbName)
{
    if (!connection.dialect().attachesSetupDatabase())
        return;
    // The connection is opened first because the attachment check and ATTACH both run statements
    // on it.
    connection.open();
    if (dbName.compare(kLocalLibrary, Qt::CaseInsensitive) == 0) {
        attachSetupDatabase(connection);
        return;
    }
    // SQLite rejects a second ATTACH under a name already in use, so a repeat call stops here.
    if (isAttached(connection, dbName))
        return;
    const QString own = db::sqliteFileOf(connection.connectionString());
    // The library file sits in the same directory as the connection's own file: own
    // "/data/firm.sqlite" with dbName "X" gives "/data/X.sqlite".
    const QString file = QFileInfo(own).dir().filePath(dbName + QStringLiteral(".sqlite"));
    connection.execute(QStringLiteral("ATTACH DATABASE ") + QuotedSQL(file) + QStringLiteral(" AS ") + dbName);
    // Only this branch creates the tables; the setup-database branch above returns before it.
    createLibraryTables(connection, dbName);
}

void createLibraryTables(db::Connection& connection, const QString& dbName)
{
    createTablesIn(connection, dbName, libraryTables());
}

db::Connection& localLibraryConnection()
{
    if (!FSDM)
        throw AppError(QStringLiteral("Oturum açılmamış: rapor kütüphanesine ulaşılamıyor."));
    attachReportLibrary(*FSDM->DB, kLocalLibrary);
    return *FSDM->DB;
}

db::Connection& centralLibraryConnection()
{
    if (!FSDM)
        throw AppError(QStringLiteral("Oturum açılmamış: merkez rapor kütüphanesine ulaşılamıyor."));
    attachReportLibrary(*FSDM->dbNOVARTA, kCentralLibrary);
    return *FSDM->dbNOVARTA;
}

QString reportListingStatement(const QString& dbName, const QString& groupCode)
{
    const QString reports = reportsTable(dbName);
    // WITHDRAWN starts with every report whose REPORTID has a row with RIGHTS below 1 for the
    // group (depth 0). It then adds children by MASTERGUID, one level per step, until depth 100.
    // The outer select keeps this module's nodes outside that set, and IMGINDEX is 0 for a NULL or
    // 0 REPORTTYPE, otherwise 1.
    return QStringLiteral("WITH WITHDRAWN ([GUID], DEPTH) AS (SELECT R.[GUID], 0 FROM ") + reports
        + QStringLiteral(" R WHERE R.REPORTID IN (SELECT U.REPORTID FROM ") + rightsTable(dbName)
        + QStringLiteral(" U WHERE U.USERCODE = ") + QuotedSQL(groupCode)
        + QStringLiteral(" AND U.RIGHTS < 1) UNION ALL SELECT C.[GUID], W.DEPTH + 1 FROM ") + reports
        + QStringLiteral(" C INNER JOIN WITHDRAWN W ON C.MASTERGUID = W.[GUID] WHERE W.DEPTH < ") + kMaxDepth
        + QStringLiteral(") SELECT PARENTID, REPORTID, TITLE, CASE WHEN ISNULL(REPORTTYPE, 0) = 0 THEN 0 ELSE 1 END AS IMGINDEX, "
                         "ORDERNO, REPORTTYPE, [GUID], MASTERGUID, MODULEID FROM ")
        + reports + QStringLiteral(" WHERE MODULEID = :MODULEID AND [GUID] NOT IN (SELECT [GUID] FROM WITHDRAWN) ORDER BY ORDERNO");
}

bool reportAllowed(db::Connection& connection, const QString& dbName, const QUuid& reportId, const QString& groupCode)
{
    const QString reports = reportsTable(dbName);
    // ANCESTORS walks upward from the report through MASTERGUID. Example: report C under B under A
    // with A withdrawn gives rows C, B and A, so the count is 1 and the report is refused. An
    // unknown GUID gives no ancestors, so its count is 0.
    const QString sql =
        QStringLiteral("WITH ANCESTORS ([GUID], MASTERGUID, REPORTID, DEPTH) AS (SELECT [GUID], MASTERGUID, REPORTID, 0 FROM ")
        + reports
        + QStringLiteral(" WHERE [GUID] = :GUID UNION ALL SELECT P.[GUID], P.MASTERGUID, P.REPORTID, A.DEPTH + 1 FROM ") + reports
        + QStringLiteral(" P INNER JOIN ANCESTORS A ON P.[GUID] = A.MASTERGUID WHERE A.DEPTH < ") + kMaxDepth
        + QStringLiteral(") SELECT COUNT(*) AS N FROM ANCESTORS WHERE REPORTID IN (SELECT REPORTID FROM ") + rightsTable(dbName)
        + QStringLiteral(" WHERE USERCODE = :GROUPCODE AND RIGHTS < 1)");
    const db::ResultSet r =
        connection.query(sql, {{QStringLiteral("GUID"), guidText(reportId)}, {QStringLiteral("GROUPCODE"), groupCode}});
    // No row or a zero count both mean that nothing on the path is withdrawn.
    return r.rows.isEmpty() || r.rows[0][0].toInt() == 0;
}

}  // namespace reporting
