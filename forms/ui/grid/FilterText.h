#pragma once
// What a filter-row editor's text means as a criterion on its column:
//   text      "abc" begins with, "=abc" equal, "<>abc" not equal, "*abc" contains
//   number    "10", "=10", "<>10", ">10", ">=10", "<10", "<=10", "1..5" between
//   date      "31.03.2026" (regional short date or ISO), the same operators, "1.3.2026..31.3.2026"
//   boolean   "1"/"Evet"/"True" or "0"/"Hayır"/"False"
//   any kind  "=" alone is blank (NULL), "<>" alone is not blank; empty text is no criterion.
// A text that does not read as the column's kind gives no criterion and is reported as invalid:
// so are infinity and NaN, whole numbers beyond 64 bits and years outside 1753..9999.

#include "forms/grid/Criteria.h"
#include "data/db/DbTypes.h"

#include <optional>

namespace grid {

struct FilterColumn {
    QString field;
    db::FieldKind kind = db::FieldKind::String;
    QString displayFormat;  // "hh:nn" makes a time-of-day column
    std::optional<CriteriaLookup> lookup;
};

CriteriaFieldKind criteriaKindOf(const FilterColumn& column);

struct FilterReading {
    std::optional<Criterion> criterion;
    bool valid = true;
};

FilterReading readFilterText(const FilterColumn& column, const QString& text);

// The text that filters a column for exactly one of its values, as the column's drop-down offers
// it; empty for a NULL or empty value (the drop-down's blank choice stands for those).
QString valueFilterText(const FilterColumn& column, const QVariant& value);

// The criteria of the filter row: each non-empty editor's criterion joined by AND.
CriteriaGroup filterRowCriteria(const QVector<Criterion>& criteria);

}  // namespace grid
