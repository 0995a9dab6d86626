/*
 * Writes single rows of the report library table that reportsTable gives for a database name,
 * always through named parameters. A node is stored by updating its row or inserting one, and its
 * REPORTID is then read back by GUID. A copy takes every column that the prepared column list
 * allows, except the ones the copy sets itself. A subtree is gathered with a recursive query over
 * MASTERGUID. Deletes and renumbering each run in one transaction that is rolled back and rethrown
 * on error. guidKey gives one hash key for a GUID text, whatever its case or braces.
 */
#include "reporting/tree/ReportRows.h"

#include "data/SqlLiterals.h"
#include "data/db/Connection.h"
#include "reporting/library/ReportLibrary.h"
#include "reporting/sql/ReportSql.h"

#include <QUuid>

namespace reporting {

namespace {

// Deeper than any real tree; a parent loop in damaged rows stops here.
constexpr int kRowsMaxDepth = 100;

db::Params nodeParams(const NodeRow& node)
{
    // These names match the :G, :T, :M, :RT, :MO and :O placeholders of both the UPDATE and the
    // INSERT in storeNodeRow; `module` is stored as MODULEID.
    return {{QStringLiteral("G"), node.guid},        {QStringLiteral("T"), node.title},   {QStringLiteral("M"), node.masterGuid},
            {QStringLiteral("RT"), node.reportType}, {QStringLiteral("MO"), node.module}, {QStringLiteral("O"), node.orderNo}};
}

int reportIdOf(db::Connection& cnn, const QString& table, const QString& guid)
{
    const db::ResultSet r = cnn.query(QStringLiteral("SELECT REPORTID FROM ") + table + QStringLiteral(" WHERE [GUID] = :G"),
                                      {{QStringLiteral("G"), guid}});
    // 0 when no row has this GUID.
    return r.rows.isEmpty() ? 0 : r.rows[0][0].toInt();
}

// Columns a copy takes from the row as they are.
QStringList copiedColumns(db::Connection& cnn, const QString& table)
{
    // These are the columns the copy writes itself (GUID, TITLE, RPRNAME) or leaves to the
    // database (REPORTID).
    static const QStringList own = {QStringLiteral("GUID"), QStringLiteral("TITLE"), QStringLiteral("RPRNAME"),
                                    QStringLiteral("REPORTID")};
    QStringList names;
    // The column list comes from preparing SELECT *, not running it. Auto-increment and read-only
    // columns are skipped because an INSERT cannot set them.
    for (const db::ColumnInfo& c : cnn.prepare(QStringLiteral("SELECT * FROM ") + table).columns) {
        if (c.autoIncrement || c.readOnly || own.contains(c.name, Qt::CaseInsensitive))
            continue;
        // Each name is bracketed, as [GUID] is in the statements here.
        names << BracketedName(c.name);
    }
    return names;
}

}  // namespace

QString guidKey(const QString& text)
{
    const QUuid id = guidOf(text);
    // Text that is not a GUID is still trimmed and upper-cased, so the same text in another case
    // gives the same key.
    return id.isNull() ? text.trimmed().toUpper() : guidText(id);
}

int storeNodeRow(db::Connection& cnn, const QString& dbName, const NodeRow& node)
{
    const QString table = reportsTable(dbName);
    const bool stored = !cnn.query(QStringLiteral("SELECT [GUID] FROM ") + table + QStringLiteral(" WHERE [GUID] = :G"),
                                   {{QStringLiteral("G"), node.guid}})
                             .rows.isEmpty();
    // An existing row keeps its REPORTID and any other columns; only the tree's columns are
    // overwritten.
    if (stored) {
        cnn.execute(QStringLiteral("UPDATE ") + table
                        + QStringLiteral(" SET TITLE = :T, MASTERGUID = :M, REPORTTYPE = :RT, MODULEID = :MO, ORDERNO = :O "
                                         "WHERE [GUID] = :G"),
                    nodeParams(node));
    } else {
        cnn.execute(
            QStringLiteral("INSERT INTO ") + table
                + QStringLiteral(" ([GUID], TITLE, MASTERGUID, REPORTTYPE, MODULEID, ORDERNO) VALUES (:G, :T, :M, :RT, :MO, :O)"),
            nodeParams(node));
    }
    // The key is read back after the write because neither statement returns it.
    return reportIdOf(cnn, table, node.guid);
}

QString cloneReportRow(db::Connection& cnn, const QString& dbName, const QString& guid, const QString& title)
{
    const QString table = reportsTable(dbName);
    QUuid id;
    NewGuid(id);
    const QString newGuid = guidText(id);
    // The same column list is used in the INSERT and in the SELECT, so each value lands in the
    // column it came from.
    const QString columns = copiedColumns(cnn, table).join(QStringLiteral(", "));
    // The title goes in as a parameter: an apostrophe in it is text, not SQL.
    cnn.execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns
                    + QStringLiteral(", [GUID], TITLE, RPRNAME) SELECT ") + columns
                    + QStringLiteral(", :NEWGUID, :TITLE, NULL FROM ") + table + QStringLiteral(" WHERE [GUID] = :G"),
                {{QStringLiteral("NEWGUID"), newGuid}, {QStringLiteral("TITLE"), title}, {QStringLiteral("G"), guid}});
    return newGuid;
}

QStringList storedSubtree(db::Connection& cnn, const QString& dbName, const QString& guid)
{
    const QString table = reportsTable(dbName);
    // The anchor is the row itself at depth 0. Each round adds the rows whose MASTERGUID names a
    // row already found, compared in upper case. The depth limit ends a parent loop, and DISTINCT
    // drops a row that a loop reaches more than once. For example A under itself gives A at depths
    // 0 to 100, reported once.
    const db::ResultSet r = cnn.query(
        QStringLiteral("WITH SUBTREE ([GUID], DEPTH) AS (SELECT [GUID], 0 FROM ") + table
            + QStringLiteral(" WHERE [GUID] = :G UNION ALL SELECT C.[GUID], S.DEPTH + 1 FROM ") + table
            + QStringLiteral(" C INNER JOIN SUBTREE S ON UPPER(C.MASTERGUID) = UPPER(S.[GUID]) WHERE S.DEPTH < ")
            + QString::number(kRowsMaxDepth) + QStringLiteral(") SELECT DISTINCT [GUID] FROM SUBTREE"),
        {{QStringLiteral("G"), guid}});
    QStringList guids;
    for (const auto& row : r.rows)
        guids << row[0].toString();
    return guids;
}

void deleteRows(db::Connection& cnn, const QString& dbName, const QStringList& guids)
{
    const QString sql = QStringLiteral("DELETE FROM ") + reportsTable(dbName) + QStringLiteral(" WHERE [GUID] = :G");
    // Either every listed row is deleted or none is: any failure rolls back and the error passes
    // on.
    cnn.beginTrans();
    try {
        for (const QString& guid : guids)
            cnn.execute(sql, {{QStringLiteral("G"), guid}});
        cnn.commitTrans();
    } catch (...) {
        cnn.rollbackTrans();
        throw;
    }
}

int renumberRows(db::Connection& cnn, const QString& dbName, const QHash<QString, int>& positions)
{
    const QString table = reportsTable(dbName);
    // Rows of every module are read; rows that have no position are skipped below.
    const db::ResultSet r = cnn.query(QStringLiteral("SELECT [GUID], ORDERNO FROM ") + table);
    const QString update = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ORDERNO = :O WHERE [GUID] = :G");
    int written = 0;
    cnn.beginTrans();
    try {
        for (const auto& row : r.rows) {
            // The stored GUID is turned into a key with guidKey, so stored case and braces do not
            // matter.
            const auto at = positions.constFind(guidKey(row[0].toString()));
            // A row already holding its position is not written again. For example positions {A:
            // 3} and a stored ORDERNO of 3 for A write nothing. A null ORDERNO is always written.
            if (at == positions.constEnd() || (row[1].isValid() && row[1].toInt() == at.value()))
                continue;
            // The stored GUID text goes into the WHERE as read, so the UPDATE matches the row
            // exactly.
            cnn.execute(update, {{QStringLiteral("O"), at.value()}, {QStringLiteral("G"), row[0]}});
            ++written;
        }
        cnn.commitTrans();
    } catch (...) {
        cnn.rollbackTrans();
        throw;
    }
    return written;
}

}  // namespace reporting
