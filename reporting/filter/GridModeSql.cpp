/*
 * Builds the SQL of a report's grid mode. The filter row's criteria are adjusted against the grid
 * design and rendered by the grid's criteria writer. The sort items become an ORDER BY list, and
 * gridModeStatement wraps the final statement with both.
 */
#include "reporting/filter/GridModeSql.h"

#include "forms/grid/CriteriaSql.h"
#include "reporting/model/GridDesign.h"

namespace reporting {

namespace {

void gridModeAdjust(grid::CriteriaGroup& group, const GridDesign& design)
{
    for (grid::Criterion& c : group.items) {
        const GridDesignColumn* column = design.find(c.field);
        // A column counts as a lookup only with the lookup editor and a non-blank source, key list
        // and list field list.
        if (column && column->properties == kLookupEditor && !column->alternateCaption.trimmed().isEmpty()
            && !column->keyFieldNames.trimmed().isEmpty() && !column->listFieldNames.trimmed().isEmpty()) {
            const QString source = column->alternateCaption.trimmed();
            c.lookup.keyFields = QStringList{c.field};
            // A source beginning with SELECT is used as a derived table named LOOKUP_; any other
            // source is taken as a table name.
            c.lookup.table = source.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)
                ? QStringLiteral("(") + source + QStringLiteral(") LOOKUP_")
                : source;
            // Only the first ';'-separated name is used, so "KOD;ADI" gives KOD.
            c.lookup.lookupKeyFields = QStringList{column->keyFieldNames.section(u';', 0, 0).trimmed()};
            c.lookup.resultField = column->listFieldNames.section(u';', 0, 0).trimmed();
            c.lookup.resultKind = grid::CriteriaFieldKind::Text;
            c.kind = grid::CriteriaFieldKind::Lookup;
        }
        const bool text = c.kind == grid::CriteriaFieldKind::Text || c.kind == grid::CriteriaFieldKind::Lookup;
        // An equality on a non-empty text or lookup value becomes Like; an empty first value keeps
        // Equal.
        if (text && c.op == grid::CriteriaOperator::Equal && !c.values.isEmpty() && c.values.first().isValid()
            && !c.values.first().toString().isEmpty())
            c.op = grid::CriteriaOperator::Like;
    }
    for (grid::CriteriaGroup& nested : group.groups)
        gridModeAdjust(nested, design);
}

}  // namespace

QString gridModeOrder(const QVector<grid::GridSortItem>& items)
{
    QStringList parts;
    for (const grid::GridSortItem& item : items)
        parts << item.field + (item.descending ? QStringLiteral(" DESC") : QString());
    return parts.join(u',');
}

QString gridModeFilter(const grid::CriteriaGroup& criteria, const GridDesign& design, const db::SqlDialect& dialect)
{
    // The criteria are adjusted on a copy, so the caller's group is unchanged.
    grid::CriteriaGroup adjusted = criteria;
    gridModeAdjust(adjusted, design);
    return grid::criteriaToSql(adjusted, dialect).trimmed();
}

QString gridModeStatement(const QString& finalSql, const QString& gridFilter, const QString& gridOrder)
{
    const QString order = gridOrder.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + gridOrder;
    if (!gridFilter.isEmpty())
        return QStringLiteral("SELECT TOP 100 PERCENT * FROM (") + finalSql + QStringLiteral(") T WHERE 1=1 AND ") + gridFilter
            + u' ' + order;
    if (!order.isEmpty())
        return QStringLiteral("SELECT TOP 100 PERCENT * FROM (") + finalSql + QStringLiteral(") T ") + order;
    return finalSql + u' ';
}

}  // namespace reporting
