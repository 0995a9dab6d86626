/*
 * Decides which result columns can be a chart's axes, turns the rows into a sorted series, and
 * rewrites the query as a grouped sum. chartXFields and chartYFields split the fields by
 * isChartValueKind, so each column lands in exactly one of them. chartSeries reads the chosen X
 * and Y row by row. chartSummaryStatement wraps the statement as a sub-query after
 * withoutTrailingOrderBy. That function uses StatementScanner to walk the text, skipping literals,
 * quoted names and comments, to find an ORDER BY at bracket depth zero.
 */
#include "utilities/chart/ChartData.h"

#include "data/SqlLiterals.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"

#include <QLocale>
#include <algorithm>

using db::FieldKind;

bool isChartValueKind(FieldKind kind)
{
    switch (kind) {
    case FieldKind::SmallInt:
    case FieldKind::Word:
    case FieldKind::Integer:
    case FieldKind::LargeInt:
    case FieldKind::AutoInc:
    case FieldKind::Float:
    case FieldKind::Currency:
    case FieldKind::BCD:
    case FieldKind::FMTBCD: return true;
    default: return false;
    }
}

bool isChartTimeKind(FieldKind kind)
{
    return kind == FieldKind::DateTime || kind == FieldKind::Date;
}

namespace {

// values true picks the numeric columns, false every other one; names keep the field order.
QStringList chartFields(const db::DataSet& rows, bool values)
{
    QStringList names;
    for (int i = 0; i < rows.fieldCount(); ++i)
        if (isChartValueKind(rows.field(i)->kind()) == values)
            names << rows.field(i)->name();
    return names;
}

// Scans a statement as the server would, so that words inside literals, quoted names, brackets
// and comments are not taken for the statement's own.
class StatementScanner {
public:
    // Holds only a reference, so the string must outlive the scanner. withoutTrailingOrderBy uses
    // it within a single expression.
    explicit StatementScanner(const QString& sql) : m_sql(sql) {}

    // The position of the last ORDER BY at the statement's own level, or -1.
    int lastTopLevelOrderBy()
    {
        // found is overwritten on each match, so the last top-level ORDER BY wins. In "SELECT *
        // FROM (SELECT a FROM t ORDER BY a) x ORDER BY b" the inner one is at depth 1 and is
        // ignored.
        int found = -1;
        int depth = 0;
        for (int i = 0; i < m_sql.size();) {
            const QChar c = m_sql[i];
            // A quote, backquote or "[" opens a literal or a name that is skipped whole.
            if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('`'))
                i = skipQuoted(i);
            else if (m_sql.mid(i, 2) == QLatin1String("--"))
                i = skipTo(i, QStringLiteral("\n"));
            else if (m_sql.mid(i, 2) == QLatin1String("/*"))
                i = skipTo(i + 2, QStringLiteral("*/"));
            else if (c == QLatin1Char('(')) {
                ++depth;
                ++i;
            } else if (c == QLatin1Char(')')) {
                // An unbalanced ")" drives depth below zero, and from then on no ORDER BY counts.
                --depth;
                ++i;
            } else if (depth == 0 && isOrderBy(i)) {
                found = i;
                // Steps past "ORDER" so that scanning goes on at the whitespace before BY.
                i += 5;
            } else
                ++i;
        }
        return found;
    }

private:
    int skipQuoted(int i) const
    {
        // "[" is closed by "]"; every other opener is closed by itself.
        const QChar close = m_sql[i] == QLatin1Char('[') ? QLatin1Char(']') : m_sql[i];
        for (int j = i + 1; j < m_sql.size(); ++j) {
            if (m_sql[j] != close)
                continue;
            // Trace for "'it''s' x": j=3 is followed by another quote, so j moves to 4; j=6 is
            // followed by a space, so the call returns 7.
            if (j + 1 < m_sql.size() && m_sql[j + 1] == close) {  // a doubled quote stays inside
                ++j;
                continue;
            }
            return j + 1;
        }
        // An unterminated literal runs to the end of the text, so nothing after it is scanned.
        return int(m_sql.size());
    }

    int skipTo(int i, const QString& end) const
    {
        const int at = int(m_sql.indexOf(end, i));
        // The end marker is consumed, so a "--" comment ends after its newline. An unterminated
        // comment ends the scan.
        return at < 0 ? int(m_sql.size()) : at + int(end.size());
    }

    bool wordAt(int i, const QString& word) const
    {
        if (m_sql.mid(i, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        const auto boundary = [&](int at) {
            // Letters, digits and "_" are word characters, so "REORDER" and "ORDER_NO" do not
            // match. The start and the end of the text count as boundaries.
            return at < 0 || at >= m_sql.size() || !(m_sql[at].isLetterOrNumber() || m_sql[at] == QLatin1Char('_'));
        };
        return boundary(i - 1) && boundary(i + int(word.size()));
    }

    bool isOrderBy(int i) const
    {
        if (!wordAt(i, QStringLiteral("ORDER")))
            return false;
        int j = i + 5;
        while (j < m_sql.size() && m_sql[j].isSpace())
            ++j;
        // At least one whitespace character, a newline included, must separate the two words;
        // "ORDER.BY" fails here.
        return j > i + 5 && wordAt(j, QStringLiteral("BY"));
    }

    const QString& m_sql;
};

}  // namespace

QStringList chartXFields(const db::DataSet& rows)
{
    return chartFields(rows, false);
}

QStringList chartYFields(const db::DataSet& rows)
{
    return chartFields(rows, true);
}

ChartSeries chartSeries(const db::DataSet& rows, const QString& x, const QString& y)
{
    const db::Field* xField = rows.fieldByName(x);
    const db::Field* yField = rows.fieldByName(y);
    ChartSeries series;
    // A date or date-time X column makes the series bars over time; any other kind makes pie
    // slices.
    series.bars = isChartTimeKind(xField->kind());
    const QLocale locale;
    for (int row = 0; row < rows.recordCount(); ++row) {
        const QVariant xValue = rows.valueAt(row, xField->index());
        ChartPoint point;
        point.value = rows.valueAt(row, yField->index()).toDouble();
        if (series.bars) {
            point.when = xValue.toDateTime();
            // Only on a time axis: rows whose X is NULL or not a date-time are dropped.
            if (!point.when.isValid())
                continue;
            // The default QLocale names the month, so the label follows the system locale.
            point.label = locale.toString(point.when, QStringLiteral("dd MMM"));
        } else {
            point.label = db::valueText(xValue, xField->kind());
        }
        series.points << point;
    }
    // A stable sort keeps the row order among equal keys. Bars are sorted by time, slices by
    // value, both ascending.
    if (series.bars)
        std::stable_sort(series.points.begin(), series.points.end(),
                         [](const ChartPoint& a, const ChartPoint& b) { return a.when < b.when; });
    else
        std::stable_sort(series.points.begin(), series.points.end(),
                         [](const ChartPoint& a, const ChartPoint& b) { return a.value < b.value; });
    return series;
}

QString withoutTrailingOrderBy(const QString& sql)
{
    const int at = StatementScanner(sql).lastTopLevelOrderBy();
    // Example: "SELECT a FROM t ORDER BY a" gives "SELECT a FROM t". A statement without a
    // top-level ORDER BY comes back unchanged and untrimmed.
    return at < 0 ? sql : sql.left(at).trimmed();
}

QString chartSummaryStatement(const QString& sql, const QString& x, const QString& y)
{
    // Both names are bracketed as the header shows, and the same name is used as the sum's alias.
    // The sub-query's ORDER BY is removed first; any order it gave would not survive the GROUP BY.
    const QString bx = BracketedName(x);
    const QString by = BracketedName(y);
    return QStringLiteral("SELECT ") + bx + QStringLiteral(",SUM(") + by + QStringLiteral(") AS ") + by
        + QStringLiteral(" FROM (") + withoutTrailingOrderBy(sql) + QStringLiteral(") AS TBL1 GROUP BY ") + bx;
}
