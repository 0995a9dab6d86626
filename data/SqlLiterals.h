#pragma once
// Literal builders for SQL texts built by concatenation. Every text value goes through QuotedSQL;
// dates and numbers take the form of the dialect in use.

#include <QDateTime>
#include <QString>

namespace db {
class SqlDialect;
}

// True when the session database is SQL Server, false for the desktop dialect. Read by the literal
// builders below that take no dialect; code above the data layer asks its connection's dialect.
// A value of the process because the literal helpers below the session read it.
extern bool SQLServerMode;
// Sets it, once the session's company connection has opened, from the dialect of that connection.
void useLiteralsOf(const db::SqlDialect& dialect);

QString QuotedSQL(const QString& text);
QString SQLDateTime(const QDateTime& value);
QString SQLDateTime(const QDateTime& value, bool sqlServer);
QString SQLDate(const QDate& value);
QString SQLDate(const QDate& value, bool sqlServer);
QString SQLTime(const QString& format, const QTime& value);
QString SQLTime(const QString& format, const QTime& value, bool sqlServer);
QString SQLFloat(double value);
// A name from outside put into SQL as an identifier: brackets, with "]" doubled.
QString BracketedName(const QString& name);
