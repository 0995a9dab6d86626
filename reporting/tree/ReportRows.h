#pragma once
// The rows of a report library that the tree and the design frame write one by one: a node's own
// columns, a copy of a row, a subtree, and the renumbering of the whole library.

#include <QHash>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace reporting {

// What the tree knows of a node and stores.
struct NodeRow {
    QString guid;
    QString masterGuid;  // empty at the top
    QString title;
    int reportType = 0;
    int module = -1;
    int orderNo = 0;
};

// Updates the node's row or inserts it; returns its REPORTID.
int storeNodeRow(db::Connection& cnn, const QString& dbName, const NodeRow& node);

// A copy of the row of `guid` under a new GUID with `title` and no legacy file name; every other
// column is copied, REPORTID is the database's. Returns the new GUID.
QString cloneReportRow(db::Connection& cnn, const QString& dbName, const QString& guid, const QString& title);

// The GUIDs of the stored rows at and below `guid`, of every module, in no set order.
QStringList storedSubtree(db::Connection& cnn, const QString& dbName, const QString& guid);
// Deletes these rows in one transaction.
void deleteRows(db::Connection& cnn, const QString& dbName, const QStringList& guids);

// Every row whose GUID has a position gets it as ORDERNO (keys as guidKey gives them); the other
// rows, of other modules too, stay as they are. Returns the rows written.
int renumberRows(db::Connection& cnn, const QString& dbName, const QHash<QString, int>& positions);

// One key for a GUID text, whatever its case and braces.
QString guidKey(const QString& text);

}  // namespace reporting
