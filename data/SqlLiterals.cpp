/*
 * Builds SQL literal text: quoted strings, bracketed identifiers, decimal numbers, and dates and
 * times in the SQL Server or SQLite form. The form is chosen by an explicit flag or by the
 * process-wide SQLServerMode.
 */
#include "data/SqlLiterals.h"

#include "data/db/SqlDialect.h"

#include <QLocale>

// False until useLiteralsOf runs, so earlier calls without a flag get the SQLite forms.
bool SQLServerMode = false;

void useLiteralsOf(const db::SqlDialect& dialect)
{
    SQLServerMode = dialect.isSqlServer();
}

QString QuotedSQL(const QString& text)
{
    QString doubled = text;
    // Only single quotes are doubled: it's becomes 'it''s'.
    doubled.replace(QLatin1String("'"), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

namespace {
const db::SqlDialect& dialect(bool sqlServer)
{
    // Each builder takes its form from the shared dialect object of that kind.
    return db::SqlDialect::of(sqlServer ? db::DialectKind::SqlServer : db::DialectKind::Sqlite);
}
}  // namespace

QString SQLDateTime(const QDateTime& value, bool sqlServer)
{
    return dialect(sqlServer).dateTimeLiteral(value);
}

QString SQLDateTime(const QDateTime& value)
{
    return SQLDateTime(value, SQLServerMode);
}

QString SQLDate(const QDate& value, bool sqlServer)
{
    return dialect(sqlServer).dateLiteral(value);
}

QString SQLDate(const QDate& value)
{
    return SQLDate(value, SQLServerMode);
}

QString SQLTime(const QString& format, const QTime& value, bool sqlServer)
{
    return dialect(sqlServer).timeLiteral(format, value);
}

QString SQLTime(const QString& format, const QTime& value)
{
    return SQLTime(format, value, SQLServerMode);
}

QString SQLFloat(double value)
{
    // Shortest text that reads back as the same number, always with a decimal point.
    return QString::number(value, 'g', QLocale::FloatingPointShortest).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString BracketedName(const QString& name)
{
    QString escaped = name;
    // Only the closing bracket is doubled: a]b becomes [a]]b].
    escaped.replace(QLatin1String("]"), QLatin1String("]]"));
    return QLatin1Char('[') + escaped + QLatin1Char(']');
}
