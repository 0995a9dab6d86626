#pragma once
// What the query chart draws: which columns may be the X and the Y axis, the points of a series
// drawn from the rows, and the summary statement that sums Y per X value.

#include "data/db/DbTypes.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class DataSet;
}

// Y takes the numeric columns: integers, floating point, money and decimals. SQLite reports an
// integer expression (a COUNT, a SUM) as a 64-bit integer, which is a number like any other here.
bool isChartValueKind(db::FieldKind kind);
// A bar chart over time for a date or date-time X, a pie otherwise.
bool isChartTimeKind(db::FieldKind kind);

QStringList chartXFields(const db::DataSet& rows);
QStringList chartYFields(const db::DataSet& rows);

struct ChartPoint {
    QString label;     // the X value as text ("dd MMM" for a time axis)
    QDateTime when;    // the X value of a time axis
    double value = 0;  // Y; NULL counts as 0
};

struct ChartSeries {
    bool bars = false;  // true: bars over time, X ascending; false: pie slices, values ascending
    QVector<ChartPoint> points;
};

// The series for the rows with the given X and Y columns. Rows without an X time are left out of a
// time axis. Throws db::DbError for a column the rows do not have.
ChartSeries chartSeries(const db::DataSet& rows, const QString& x, const QString& y);

// The statement cut before its own ORDER BY: only one at the end of the statement, outside
// brackets, literals and comments, so that an ORDER BY of a sub-query stays where it is.
QString withoutTrailingOrderBy(const QString& sql);
// "SELECT [X],SUM([Y]) AS [Y] FROM (<statement without its ORDER BY>) AS TBL1 GROUP BY [X]".
QString chartSummaryStatement(const QString& sql, const QString& x, const QString& y);
