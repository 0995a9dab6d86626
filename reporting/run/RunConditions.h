#pragma once
// The conditions a run of a report is given from outside (the command line): field = value pairs
// and a date range. Each is checked against the fields of the report's result and written as a
// criterion of the list filter, so a value only ever becomes a literal of the connection's dialect
// and a field only one of the result's own names.

#include "reporting/model/GridDesign.h"
#include "reporting/sql/ReportSql.h"

#include <QDate>
#include <optional>

namespace db {
class SqlDialect;
}

namespace reporting {

struct RunCondition {
    QString field;
    QString value;
};

// "FIELD=VALUE"; nothing when the text has no "=" or no field before it.
std::optional<RunCondition> parseRunCondition(const QString& text);

struct RunConditions {
    QVector<RunCondition> where;
    std::optional<QDate> from;
    std::optional<QDate> to;
};

class RunFilter : public ReportFilterSource {
public:
    // fields: the result's fields; grid: the report's layout (its filter columns carry tag 1).
    // Throws AppError naming what does not fit: a field the result lacks, a value that is not of
    // the field's type, a date range on a report without a date field.
    RunFilter(const QVector<db::ColumnInfo>& fields, const GridDesign& grid, const RunConditions& conditions,
              const db::SqlDialect& dialect);
    QString GetWhere() const override { return m_where; }
    // The field the date range limits; empty when no range was given.
    const QString& dateField() const { return m_dateField; }

private:
    QString m_where;
    QString m_dateField;
};

// The field a date range limits: the first date or date-time field among the filter's own columns
// (grid columns with tag 1), else the first date or date-time field of the result; -1 when none.
int rangeFieldOf(const QVector<db::ColumnInfo>& fields, const GridDesign& grid);

// "yyyy-mm-dd"; nothing when the text is not such a date.
std::optional<QDate> parseRunDate(const QString& text);

}  // namespace reporting
