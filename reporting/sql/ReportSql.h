#pragma once
// What the reporting tool does to a report's statement before it runs, and the statements it asks
// a connection about: the business-date macro, the filter and order wrappers, the field list, the
// prepare-only test, and the GUIDs and date literals of report texts.

#include "data/db/DbTypes.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVector>

namespace db {
class Connection;
}

namespace reporting {

// "BUGUN" in a report's statement stands for the business date, the latest PTARIH.TARIH.
QString ReplaceDateMacro(const QString& sql);

// Whoever knows the report's filter condition (the filter frame).
class ReportFilterSource {
public:
    virtual ~ReportFilterSource() = default;
    virtual QString GetWhere() const = 0;
};

QString ApplyFilterToSql(const QString& sql, const ReportFilterSource* filter);
QString ApplyOrderToSql(const QString& sql, const QString& orderList);

// A sorted column of a grid: 0 none, 1 ascending, 2 descending.
struct GridSortColumn {
    QString fieldName;
    int sortOrder = 0;
    int sortIndex = 0;
};
// The ORDER BY list of the sorted columns. Their order keys are "0" and the sort index compared as
// text, as the suite's other programs order them: with ten or more sorted columns index 10 comes
// before index 2.
QString GetGridOrderBy(const QVector<GridSortColumn>& columns);

// The field names of the statement's result, in order; a database error passes on.
QStringList GetSqlFieldList(const QString& sql, db::Connection& connection);
// The same fields with their kinds, the statement only prepared.
QVector<db::ColumnInfo> GetSqlFields(const QString& sql, db::Connection& connection);
// Whether the statement prepares on the connection. It is never run: a lookup statement is
// tested so before it is opened, and must not do its work twice.
bool TrySqlStatement(const QString& sql, db::Connection& connection);
// Refuses (a DbError) a statement that the engine knows would write: report statements only read.
void ensureReadOnlyStatement(const QString& sql, db::Connection& connection);

// A new GUID; `value` is left as it was when none could be made.
void NewGuid(QUuid& value);
// The 38-character braced upper-case text every GUID is written in.
QString guidText(const QUuid& id);
// A stored GUID text, read without regard to case or braces; a null id when it is none.
QUuid guidOf(const QString& text);
bool sameGuid(const QString& a, const QString& b);

QString DateToSqlLiteral(const QDate& value);
// `format` in the suite's date-time notation ("yyyy-mm-dd hh:nn:ss").
QString DateTimeToSqlLiteral(const QDateTime& value, const QString& format);

}  // namespace reporting
