#pragma once
// The result grid of a report in grid mode: its sorting and its filter row become SQL around the
// report's statement, so that the rows are ordered and narrowed by the server.

#include "forms/grid/Criteria.h"
#include "forms/grid/GridLayout.h"

#include <QString>
#include <QVector>

namespace db {
class SqlDialect;
}

namespace reporting {

class GridDesign;

// "A,B DESC": the sorted columns' fields in sort order.
QString gridModeOrder(const QVector<grid::GridSortItem>& items);

// The filter row's criteria as a condition on the result's fields. A text compared for equality
// matches as a prefix (a trailing wildcard), and a lookup column is compared through its list: the
// key field is one of the keys whose shown text meets the criterion.
QString gridModeFilter(const grid::CriteriaGroup& criteria, const GridDesign& design, const db::SqlDialect& dialect);

// The statement of the ordinary grid: the report's final statement narrowed and ordered by the grid.
QString gridModeStatement(const QString& finalSql, const QString& gridFilter, const QString& gridOrder);

}  // namespace reporting
