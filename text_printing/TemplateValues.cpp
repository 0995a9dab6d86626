/*
 * Shapes values for template placeholders and prepares a template's SQL: formatNumber and
 * fitToWidth make a value's text, takeScale and nameOf read a placeholder's inner text, and
 * prepareTemplateSql puts in the date and an extra condition placed by a scanner that skips quotes
 * and brackets.
 */
#include "text_printing/TemplateValues.h"

#include "platform/Environment.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

QString formatNumber(double value, int decimals)
{
    const QChar decimalSeparator = Environment::current().decimalSeparator;
    // The thousands mark is '.' when the decimal separator is ',' and ',' with any other
    // separator.
    const QChar thousands = decimalSeparator == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    QString text = QString::number(std::abs(value), 'f', qMax(decimals, 0));
    const int point = int(text.indexOf(QLatin1Char('.')));
    QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    // Marks go in from the right: "1234567" gets one at index 4, then one at 1, giving
    // "1.234.567".
    for (int at = int(whole.size()) - 3; at > 0; at -= 3)
        whole.insert(at, thousands);
    QString result = whole;
    if (!fraction.isEmpty())
        result += decimalSeparator + fraction;
    // A value that rounds to zero shows no sign.
    if (value < 0 && text.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        result.prepend(QLatin1Char('-'));
    return result;
}

QString fitToWidth(QString value, int width, Align align)
{
    value.truncate(width);
    if (align == Align::Right) {
        value = value.rightJustified(width, QLatin1Char(' '));
    } else if (align == Align::Centre) {
        // Padding stops once the length reaches target, so an odd remainder goes to the left:
        // "abc" in 6 has target 4.5 and becomes "  abc", then "  abc ".
        const double target = (width - value.size()) / 2.0 + value.size();
        while (target > value.size())
            value.prepend(QLatin1Char(' '));
    }
    value = value.leftJustified(width, QLatin1Char(' '), true);
    value.replace(QLatin1Char('['), QLatin1Char(' '));
    value.replace(QLatin1Char(']'), QLatin1Char(' '));
    return value;
}

// "*M" and "/M" scale a number by a million; the marks are blanked.
double takeScale(QString& inner)
{
    double scale = 1;
    // With both marks present "/M" wins, being checked last; blanking each mark with two spaces
    // keeps the placeholder's length.
    if (inner.contains(QLatin1String("*M"))) {
        scale = 1e6;
        inner.replace(QLatin1String("*M"), QLatin1String("  "));
    }
    if (inner.contains(QLatin1String("/M"))) {
        scale = 1e-6;
        inner.replace(QLatin1String("/M"), QLatin1String("  "));
    }
    return scale;
}

// What remains of a placeholder once its marks are blanked: a further ":" goes with the character
// after it, and blanks are dropped.
QString nameOf(QString inner)
{
    for (int colon = int(inner.indexOf(QLatin1Char(':'))); colon >= 0; colon = int(inner.indexOf(QLatin1Char(':'))))
        inner.remove(colon, 2);
    inner.remove(QLatin1Char(' '));
    return inner;
}

QString timeOfText(const QString& text)
{
    const int colon = int(text.indexOf(QLatin1Char(':')));
    if (colon < 0)
        return text;
    // "12:30:45" gives "12:30"; in "9:05" the start is held at 0, keeping "9:05".
    return text.mid(qMax(colon - 2, 0), 5);
}

namespace {

// Index of the first WHERE keyword outside brackets, quotes and subqueries; -1 when none.
int outerWhere(const QString& sql)
{
    int depth = 0;
    QChar quote;
    // The character before must not be a letter, digit or underscore and WHERE must not be
    // followed by a word character, so only the whole word counts, in any case.
    static const QRegularExpression word(
        QStringLiteral("\\GWHERE(?![\\w])"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        // Text inside quotes or a [bracketed name] is skipped up to its closing mark.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            quote = c;
        else if (c == QLatin1Char('['))
            quote = QLatin1Char(']');
        else if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (depth == 0 && (i == 0 || !(sql[i - 1].isLetterOrNumber() || sql[i - 1] == QLatin1Char('_')))
                 && word.match(sql, i).hasMatch())
            return i;
    }
    return -1;
}

}  // namespace

QString prepareTemplateSql(const QString& sql, const QString& programDate, const QString& extraCondition)
{
    static const QRegularExpression bugun(QStringLiteral("(?<![\\w])BUGUN(?![\\w])"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    QString result = sql;
    result.replace(bugun, programDate);
    if (extraCondition.trimmed().isEmpty())
        return result;
    const int where = outerWhere(result);
    if (where < 0)
        return result;
    // where + 5 is just past WHERE: "WHERE A=1" with "B=2" becomes "WHERE B=2 AND A=1"; without an
    // outer WHERE the condition is left out.
    result.insert(where + 5, QLatin1Char(' ') + extraCondition + QStringLiteral(" AND"));
    return result;
}
