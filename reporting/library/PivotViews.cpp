/*
 * Reads and writes the five PIVOT_VIEWn columns of one RT_REPORTS row, found by its GUID text, in
 * the library named by dbName. Reading returns all five at once, and writing changes only the
 * single column chosen by slot.
 */
#include "reporting/library/PivotViews.h"

#include "data/db/Connection.h"
#include "reporting/library/ReportLibrary.h"
#include "reporting/sql/ReportSql.h"

namespace reporting {

std::array<QByteArray, 5> readPivotViews(db::Connection& list, const QString& dbName, const QUuid& reportId)
{
    const db::ResultSet r = list.query(
        QStringLiteral("SELECT PIVOT_VIEW1, PIVOT_VIEW2, PIVOT_VIEW3, PIVOT_VIEW4, PIVOT_VIEW5 FROM ") + reportsTable(dbName)
            + QStringLiteral(" WHERE [GUID] = :G"),
        {{QStringLiteral("G"), guidText(reportId)}});
    std::array<QByteArray, 5> views;
    // When no row has the GUID the loop never runs and all five views stay empty; a NULL column
    // also comes back as an empty array.
    for (int n = 0; n < 5 && !r.rows.isEmpty(); ++n)
        views[size_t(n)] = r.rows[0].value(n).toString().toUtf8();
    return views;
}

void writePivotView(db::Connection& list, const QString& dbName, const QUuid& reportId, int slot, const QByteArray& view)
{
    if (slot < 1 || slot > 5)
        return;
    list.execute(
        QStringLiteral("UPDATE ") + reportsTable(dbName) + QStringLiteral(" SET PIVOT_VIEW%1 = :V WHERE [GUID] = :G").arg(slot),
        {{QStringLiteral("V"), view.size() > 10 ? QVariant(QString::fromUtf8(view)) : QVariant()},
         {QStringLiteral("G"), guidText(reportId)}});
}

}  // namespace reporting
