/*
 * Prepares a report's statement before it runs and asks a connection about statements without
 * running them. The business-date macro is replaced by a subquery, and a filter condition or an
 * order list is added by wrapping the whole statement as a derived table. Field lists and the
 * write check come from preparing a statement on the connection. It also turns GUIDs and dates
 * into the text forms that report rows and literals use. Each function stands alone; applying both
 * the filter and the order wraps the statement twice.
 */
#include "reporting/sql/ReportSql.h"

#include "data/SqlLiterals.h"
#include "data/dataset/Field.h"
#include "data/db/Connection.h"

#include <algorithm>

namespace reporting {

namespace {

// Each macro becomes this whole parenthesised subquery, so a comparison such as "D = BUGUN"
// compares against one value.
const QString kBusinessDate = QStringLiteral("(SELECT MAX(P.TARIH) FROM PTARIH AS P)");
// The caller's statement becomes derived table T, so the added WHERE or ORDER BY names the columns
// of its result. For example "SELECT A FROM X" with the condition "A = 1" becomes "SELECT TOP 100
// PERCENT * FROM (SELECT A FROM X) T WHERE A = 1 ".
const QString kAllRows = QStringLiteral("SELECT TOP 100 PERCENT * FROM (");

}  // namespace

QString ReplaceDateMacro(const QString& sql)
{
    // In this order: the first step also rewrites "<=BUGUN" and ">=BUGUN", so the fourth and fifth
    // find nothing; the order is what stored reports were written against.
    const std::pair<QString, QString> steps[] = {
        {QStringLiteral("=BUGUN"), u'=' + kBusinessDate},
        {QStringLiteral(">BUGUN"), u'>' + kBusinessDate},
        {QStringLiteral("<BUGUN"), u'<' + kBusinessDate},
        {QStringLiteral("<=BUGUN"), QStringLiteral("<=") + kBusinessDate},
        {QStringLiteral(">=BUGUN"), QStringLiteral(">=") + kBusinessDate},
        {QStringLiteral("(BUGUN"), u'(' + kBusinessDate},
        {QStringLiteral("BUGUN)"), kBusinessDate + u')'},
        {QStringLiteral("\"BUGUN\""), kBusinessDate},
    };
    // Each step works on the output of the one before, case-sensitively, so "bugun" stays as
    // written. For example "D>=BUGUN" is matched by "=BUGUN" and becomes "D>=" plus the subquery.
    // The inserted subquery holds no "BUGUN", so later steps never match it.
    QString text = sql;
    for (const auto& [from, to] : steps)
        text.replace(from, to, Qt::CaseSensitive);
    return text;
}

QString ApplyFilterToSql(const QString& sql, const ReportFilterSource* filter)
{
    // A null source and an empty condition both leave the statement untouched.
    const QString where = filter ? filter->GetWhere() : QString();
    if (where.isEmpty())
        return sql;
    return kAllRows + sql + QStringLiteral(") T WHERE ") + where + u' ';
}

QString ApplyOrderToSql(const QString& sql, const QString& orderList)
{
    if (orderList.isEmpty())
        return sql;
    return kAllRows + sql + QStringLiteral(") T ORDER BY ") + orderList;
}

QString GetGridOrderBy(const QVector<GridSortColumn>& columns)
{
    // Columns with sort order 0 are left out. stable_sort keeps the grid's order for columns with
    // equal keys.
    QVector<std::pair<QString, const GridSortColumn*>> keyed;
    for (const GridSortColumn& c : columns)
        if (c.sortOrder != 0)
            keyed.append({u'0' + QString::number(c.sortIndex), &c});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QString list;
    // Each name is followed by a comma, and chop removes the last one; with no sorted columns the
    // list stays empty. For example B descending at index 0 and A ascending at index 1 give "B
    // DESC ,A".
    for (const auto& [key, c] : keyed)
        list += c->fieldName + (c->sortOrder == 2 ? QStringLiteral(" DESC ") : QString()) + u',';
    list.chop(1);
    return list;
}

QVector<db::ColumnInfo> GetSqlFields(const QString& sql, db::Connection& connection)
{
    // The comment line names the statement in the server's traces; SQLite needs its line feed.
    const QString text = QStringLiteral("--- Field listesini getir toplam 1 kayıt\r") + sql;
    // The statement is only prepared, so the column list comes without fetching any rows.
    return connection.prepare(text).columns;
}

QStringList GetSqlFieldList(const QString& sql, db::Connection& connection)
{
    QStringList names;
    for (const db::ColumnInfo& column : GetSqlFields(sql, connection))
        names << column.name;
    return names;
}

bool TrySqlStatement(const QString& sql, db::Connection& connection)
{
    try {
        // Only a DbError counts as failure; any other exception passes on to the caller.
        connection.prepare(sql);
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

void ensureReadOnlyStatement(const QString& sql, db::Connection& connection)
{
    // The engine reports the write flag at prepare time, so a writing statement is refused before
    // it ever runs.
    if (connection.prepare(sql).writes)
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("Rapor SQL'i yalnızca okuyabilir; veri değiştiren bir cümle çalıştırılmaz."),
                          sql);
}

void NewGuid(QUuid& value)
{
    const QUuid made = QUuid::createUuid();
    // A null result leaves the caller's value as it was.
    if (!made.isNull())
        value = made;
}

QString guidText(const QUuid& id)
{
    // WithBraces gives the 38-character form, and toUpper makes the hex digits capitals.
    return id.toString(QUuid::WithBraces).toUpper();
}

QUuid guidOf(const QString& text)
{
    // Whitespace around the text is ignored; text that is not a GUID gives a null id.
    return QUuid::fromString(text.trimmed());
}

bool sameGuid(const QString& a, const QString& b)
{
    const QUuid left = guidOf(a);
    // When `a` parses, `b` must parse to the same id. When `b` does not parse, it gives a null id
    // and the comparison fails.
    if (!left.isNull())
        return left == guidOf(b);
    // When `a` is not a GUID, the two texts are compared trimmed and without regard to case.
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QString DateToSqlLiteral(const QDate& value)
{
    // The date is written year-month-day and then quoted with QuotedSQL.
    return QuotedSQL(value.toString(QStringLiteral("yyyy-MM-dd")));
}

QString DateTimeToSqlLiteral(const QDateTime& value, const QString& format)
{
    // The suite's notation is converted to a Qt format before the value is written and quoted.
    return QuotedSQL(value.toString(db::qtDateTimeFormat(format)));
}

}  // namespace reporting
