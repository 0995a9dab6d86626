#pragma once
// The report libraries: RT_REPORTS and RT_USERRIGHTS of the setup database (the local library)
// and of the central one, the statements that read them, and the connections that reach them.

#include <QString>
#include <QUuid>

namespace db {
class Connection;
}

namespace reporting {

// "db..RT_REPORTS", "db..RT_USERRIGHTS".
QString reportsTable(const QString& dbName);
QString rightsTable(const QString& dbName);

// On the embedded engine a library named `dbName` other than the setup database is a file beside
// the connection's own ("STD_REPORTS.sqlite"), attached under that name with the two tables; the
// setup database is attached as the session attaches it. Nothing to do on a server.
void attachReportLibrary(db::Connection& connection, const QString& dbName);
// The two tables, where missing, in a library attached to an embedded connection.
void createLibraryTables(db::Connection& connection, const QString& dbName);

// The session's connections: the company one (the local library is its setup database) and the
// central server's, with the central library reachable.
db::Connection& localLibraryConnection();
db::Connection& centralLibraryConnection();

// The tree of a module's nodes for a user group, with ":MODULEID" as parameter. A report withdrawn
// from the group (RT_USERRIGHTS.RIGHTS below 1) is left out with every node below it, however deep.
QString reportListingStatement(const QString& dbName, const QString& groupCode);
// Whether the group may run the report: neither it nor a node above it is withdrawn.
bool reportAllowed(db::Connection& connection, const QString& dbName, const QUuid& reportId, const QString& groupCode);

}  // namespace reporting
