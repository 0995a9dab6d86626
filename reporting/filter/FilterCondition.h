#pragma once
// The condition the report filter adds to a report's statement: up to seven rows of a field and one
// or two values, the free extra condition and the hotel selection. Values are written as the
// literals of the connection's dialect (dates as dates, numbers as numbers, texts quoted), never
// pasted in as typed.

#include "data/db/DbTypes.h"

#include <QString>
#include <QVariant>
#include <QVector>

namespace db {
class SqlDialect;
}

namespace reporting {

// One row of the filter: the result field it tests, the field's type and the values given. An
// invalid QVariant or an empty text is "no value".
struct FilterRow {
    QString field;
    db::FieldKind kind = db::FieldKind::Unknown;
    QVariant first;
    QVariant second;
};

struct FilterInput {
    QVector<FilterRow> rows;  // in row order; rows past the seventh count like the others
    QString extra;            // free SQL; the statement it lands in is checked to only read
    QString hotels;           // hotel codes separated by commas, a trailing comma allowed
};

// Whether the filter can compare a field of this type (texts, dates, numbers, truth values).
bool isFilterableKind(db::FieldKind kind);

// The comparison of one row, e.g. "TARIH >= '2026-12-01' and TARIH < '2026-12-02'"; empty when the
// row has no field, no first value or a type that is not compared. A value that is not a number
// for a number field raises an AppError naming the field.
QString filterRowComparison(const FilterRow& row, const db::SqlDialect& dialect);

// " AND ( OTEL IN('A','B') )" for "A,B,"; empty when no code is given.
QString hotelCondition(const QString& hotels);

// The whole condition: "  ( 1=1  and (first row) AND (next row) AND (extra) AND ( OTEL IN(...) ) )",
// or empty when nothing is filled.
QString GetWhere(const FilterInput& input, const db::SqlDialect& dialect);

}  // namespace reporting
