/*
 * Builds the SQL pieces of a list apart from its grid filter: the condition of a chosen tab,
 * worked out from its caption, the tab strip captions, the branch filters, the ORDER BY list and
 * the record counter. Tab values go through valueLiteral or QuotedSQL. codeList turns a comma list
 * into trimmed, non-empty codes for both branch builders.
 */
#include "forms/grid/ListConditions.h"

#include "data/SqlLiterals.h"
#include "forms/grid/CriteriaSql.h"

namespace grid {

namespace {

QStringList codeList(const QString& codes)
{
    QStringList list;
    for (const QString& code : codes.split(QLatin1Char(','))) {
        if (!code.trimmed().isEmpty())
            list << code.trimmed();
    }
    return list;
}

}  // namespace

TabChoice parseTabText(const QString& tabText)
{
    TabChoice choice;
    choice.raw = tabText.contains(QLatin1String("::"));
    QString text = tabText;
    // Everything up to the first blank is the "&n" prefix, and a text without a blank is kept
    // whole. "&3 ANKARA: Merkez" becomes "ANKARA: Merkez" here and "ANKARA" after the cut below.
    const int blank = text.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        text = text.mid(blank + 1);
    // ":: " is tried first; if ": " were tried first, "X:: Y" would be cut to "X:".
    for (const QLatin1String mark : {QLatin1String(":: "), QLatin1String(": ")}) {
        const int at = text.indexOf(mark);
        if (at >= 0)
            text = text.left(at);
    }
    // A "::" at the very end has no blank after it and must not stay in the value.
    if (text.endsWith(QLatin1String("::")))
        text.chop(2);
    const QString upper = text.toUpper();
    choice.all = upper.startsWith(QLatin1String("HEPS")) || upper.startsWith(QLatin1String("ALL"));
    choice.value = choice.all ? QString() : text;
    return choice;
}

QString tabCondition(const QString& field, const QString& tabText, const db::SqlDialect& dialect)
{
    const TabChoice choice = parseTabText(tabText);
    if (choice.all)
        return {};
    // The date check comes before the raw check, so a "::" tab on TARIH still compares as a date.
    if (field.compare(QLatin1String("TARIH"), Qt::CaseInsensitive) == 0)
        return field + QLatin1Char('=') + valueLiteral(choice.value, CriteriaFieldKind::Date, dialect);
    if (choice.raw)
        return field + QLatin1Char('=') + valueLiteral(choice.value, CriteriaFieldKind::Number, dialect);
    return field + QLatin1Char('=') + QuotedSQL(choice.value);
}

QStringList tabStripFromValues(const QStringList& firstColumn)
{
    QStringList texts{QStringLiteral("&0 HEPSI")};
    // Numbering starts at 1 because "&0" belongs to the all tab; parseTabText strips this prefix
    // again.
    for (int n = 0; n < firstColumn.size(); ++n)
        texts << QLatin1Char('&') + QString::number(n + 1) + QLatin1Char(' ') + firstColumn[n];
    return texts;
}

QStringList tabStripFromLines(const QStringList& lines)
{
    return QStringList{QStringLiteral("&0 HEPSI")} + lines;
}

QString branchCodeCondition(const QString& codes, const QString& column)
{
    QStringList parts;
    for (const QString& code : codeList(codes))
        parts << QLatin1Char('(') + column + QStringLiteral(" LIKE ")
                + QuotedSQL(QStringLiteral("%,") + code + QStringLiteral(",%")) + QLatin1Char(')');
    if (parts.isEmpty())
        return {};
    return parts.join(QStringLiteral(" OR ")) + QStringLiteral(" OR  ISNULL(") + column + QStringLiteral(",'')=''");
}

QString branchIdCondition(const QString& codes)
{
    const QStringList list = codeList(codes);
    // " 1=1 " holds for every row, so the fragment fits into a WHERE clause unchanged.
    if (list.isEmpty())
        return QStringLiteral(" 1=1 ");
    QStringList quoted;
    for (const QString& code : list)
        quoted << QuotedSQL(code);
    return QStringLiteral(" (SUBEID IN (SELECT SUBEID FROM SUBELER WHERE SUBEKODU IN (") + quoted.join(QLatin1Char(','))
        + QStringLiteral(") )) ");
}

QString orderByOf(const QVector<GridSortItem>& sorting)
{
    QStringList fields;
    for (const GridSortItem& item : sorting)
        fields << (item.descending ? item.field + QStringLiteral(" DESC") : item.field);
    return fields.join(QLatin1Char(','));
}

QString recordCounterText(int recNo, int recordCount, bool inserting)
{
    // Example: row 4 of 10 reads "4 / 10"; while a row is being inserted it reads "11 / 11".
    const int current = inserting ? recordCount + 1 : recNo;
    const int count = inserting ? recordCount + 1 : recordCount;
    return QString::number(current) + QStringLiteral(" / ") + QString::number(count);
}

}  // namespace grid
