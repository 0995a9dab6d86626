#pragma once
// Literal builders for SQL texts built by concatenation. Every text value goes through QuotedSQL;
// dates and numbers take the form of the dialect in use.

#include <QDateTime>
#include <QString>

// True when the session database is SQL Server, false for the desktop dialect. Set in one place: when
// the session's company connection opens, from the dialect of that connection. A value of the process
// because the literal helpers below the session read it.
extern bool SQLServerMode;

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
