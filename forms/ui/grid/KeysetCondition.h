#pragma once
// The condition that reads the rows after a given row in a total order, so that a large list is
// read a page at a time without the server counting past the rows already read. Works with the
// NULL order both engines share: NULL sorts lowest, first when ascending and last when descending.

#include "forms/grid/GridLayout.h"
#include "data/db/DbTypes.h"

namespace grid {

struct Keyset {
    QString sql;  // empty when every row comes after (no previous row)
    db::Params params;
};

// `order` must end with a unique key so that no two rows tie; `last` holds the previous row's
// values of the order fields, in the same order. Parameter names start with `prefix`.
Keyset keysetAfter(const QVector<GridSortItem>& order, const QVariantList& last, const QString& prefix = "k");

}  // namespace grid
