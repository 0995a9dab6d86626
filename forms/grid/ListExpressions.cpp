/*
 * Picks the SQL column expressions for list filters by dialect. Each dialect's forms are a pair of
 * plain functions that wrap the field text, kept in two file-level tables, and listExpressionsFor
 * returns a reference to one of them.
 */
#include "forms/grid/ListExpressions.h"

#include "data/db/SqlDialect.h"

namespace grid {

namespace {

QString serverDateText(const QString& field)
{
    return QStringLiteral("CONVERT(NVARCHAR(10),") + field + QStringLiteral(",121)");
}

QString serverHourMinuteText(const QString& field)
{
    return QStringLiteral("SUBSTRING(CONVERT(NVARCHAR(10),") + field + QStringLiteral(",8),1,5)");
}

QString embeddedDateText(const QString& field)
{
    return QStringLiteral("date(") + field + QLatin1Char(')');
}

QString embeddedHourMinuteText(const QString& field)
{
    return QStringLiteral("strftime('%H:%M',") + field + QLatin1Char(')');
}

// Function pointers in constant tables, so the returned reference stays valid for the whole run.
const ListExpressions kServer{serverDateText, serverHourMinuteText};
const ListExpressions kEmbedded{embeddedDateText, embeddedHourMinuteText};

}  // namespace

const ListExpressions& listExpressionsFor(const db::SqlDialect& dialect)
{
    // Sqlite, and any kind the switch does not name, falls through to the embedded forms.
    switch (dialect.kind()) {
    case db::DialectKind::SqlServer:
        return kServer;
    case db::DialectKind::Sqlite:
        break;
    }
    return kEmbedded;
}

}  // namespace grid
