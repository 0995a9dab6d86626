#include "data/SqlLiterals.h"

#include "data/dataset/Field.h"
#include "platform/Environment.h"

bool SQLServerMode = false;

QString QuotedSQL(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1String("'"), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString SQLDateTime(const QDateTime& value, bool sqlServer)
{
    if (sqlServer)
        return QLatin1Char('\'') + value.toString(QStringLiteral("MM.dd.yyyy HH:mm:ss")) + QLatin1Char('\'');
    QString text = QLatin1Char('#') + value.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")) + QLatin1Char('#');
    return text.replace(QLatin1Char('.'), QLatin1Char('/'));
}

QString SQLDateTime(const QDateTime& value)
{
    return SQLDateTime(value, SQLServerMode);
}

QString SQLDate(const QDate& value, bool sqlServer)
{
    if (sqlServer)
        return QLatin1Char('\'') + value.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
    return QStringLiteral("DATEVALUE('") + value.toString(Environment::current().shortDateFormat) + QStringLiteral("')");
}

QString SQLDate(const QDate& value)
{
    return SQLDate(value, SQLServerMode);
}

QString SQLTime(const QString& format, const QTime& value, bool sqlServer)
{
    if (sqlServer)
        return QLatin1Char('\'') + value.toString(db::qtDateTimeFormat(format)) + QLatin1Char('\'');
    return QStringLiteral("TIMEVALUE('") + value.toString(Environment::current().timeFormat) + QStringLiteral("')");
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
    escaped.replace(QLatin1String("]"), QLatin1String("]]"));
    return QLatin1Char('[') + escaped + QLatin1Char(']');
}
