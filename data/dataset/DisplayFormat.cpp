/*
 * Formats numbers for display. A pattern has up to three semicolon-separated sections, for
 * positive, negative and zero values, built from '0' and '#' digit places, ',' grouping, a '.'
 * point and plain or quoted literal text. Printf-like codes map either onto the same pattern
 * formatter or onto QString::number. sectionsOf splits the pattern, digitPatternOf reads the digit
 * run of one section, digitsOf writes the magnitude into that run and formatSection puts the
 * literal text around it. Both separators follow the environment's decimal separator.
 */
#include "data/dataset/DisplayFormat.h"

#include "platform/Environment.h"

#include <QStringList>
#include <cmath>

namespace db {

QChar thousandsSeparator()
{
    // The thousands separator is whichever of '.' and ',' the decimal separator is not.
    return Environment::current().decimalSeparator == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
}

namespace {

// The sections of a pattern split at semicolons outside quotes.
QStringList sectionsOf(const QString& pattern)
{
    // The list starts with one empty section, so even an empty pattern yields a sections[0]. Quote
    // characters stay in the sections; only semicolons outside quotes are dropped.
    QStringList sections(QString{});
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections.append(QString());
            continue;
        }
        sections.last() += c;
    }
    return sections;
}

// Example: "#,##0.00#" gives minWhole 1, minDecimals 2, maxDecimals 3 and grouped, with first 0
// and last 8.
struct DigitPattern {
    int minWhole = 0;     // '0's before the point
    int minDecimals = 0;  // '0's after it
    int maxDecimals = 0;  // '0's and '#'s after it
    bool grouped = false;
    int first = -1;  // where the digits stand in the section
    int last = -1;
};

DigitPattern digitPatternOf(const QString& section)
{
    DigitPattern p;
    bool afterPoint = false;
    QChar quote;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            continue;
        }
        const bool digit = c == QLatin1Char('0') || c == QLatin1Char('#');
        // A ',' or '.' belongs to the digit run only after its first digit place, so a leading one
        // is literal text.
        const bool inside = p.first >= 0 && (c == QLatin1Char(',') || c == QLatin1Char('.'));
        if (!digit && !inside)
            continue;
        if (p.first < 0)
            p.first = i;
        p.last = i;
        if (c == QLatin1Char('.'))
            afterPoint = true;
        else if (c == QLatin1Char(','))
            p.grouped = p.grouped || !afterPoint;
        else if (afterPoint) {
            ++p.maxDecimals;
            if (c == QLatin1Char('0'))
                p.minDecimals = p.maxDecimals;
        } else if (c == QLatin1Char('0'))
            ++p.minWhole;
    }
    return p;
}

QString digitsOf(double magnitude, const DigitPattern& p)
{
    // Halves round away from zero, as the suite's other programs print them.
    const double scale = std::pow(10.0, p.maxDecimals);
    magnitude = std::round(magnitude * scale) / scale;
    QString text = QString::number(magnitude, 'f', p.maxDecimals);
    QString whole = text.section(QLatin1Char('.'), 0, 0);
    QString fraction = text.section(QLatin1Char('.'), 1);
    // Trailing zeros beyond minDecimals are dropped: 1.5 with "0.0##" prints "1.500", which
    // becomes "1.5".
    while (fraction.size() > p.minDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // With no '0' before the point, a zero whole part prints nothing: 0.5 with "#.00" gives ".50".
    if (whole == QLatin1String("0") && p.minWhole == 0)
        whole.clear();
    whole = whole.rightJustified(p.minWhole, QLatin1Char('0'));
    if (p.grouped)
        for (int at = int(whole.size()) - 3; at > 0; at -= 3)
            whole.insert(at, thousandsSeparator());
    return fraction.isEmpty() ? whole : whole + Environment::current().decimalSeparator + fraction;
}

// The section's literal text around its digits, quotes removed.
QString literal(const QString& part)
{
    QString out;
    QChar quote;
    for (const QChar c : part) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else {
            out += c;
        }
    }
    return out;
}

QString formatSection(double magnitude, const QString& section, bool minus)
{
    const DigitPattern p = digitPatternOf(section);
    // A section with no digit places prints its literal text alone, without the value.
    if (p.first < 0)
        return literal(section);
    // The minus goes before the leading literal text.
    return (minus ? QStringLiteral("-") : QString()) + literal(section.left(p.first)) + digitsOf(magnitude, p)
         + literal(section.mid(p.last + 1));
}

}  // namespace

QString formatFloat(double value, const QString& pattern)
{
    const QStringList sections = sectionsOf(pattern);
    // A value that rounds to zero in the first section's places counts as zero.
    const int places = digitPatternOf(sections[0]).maxDecimals;
    // Example: -0.004 with "0.00;(0.00);zero" rounds to zero and prints "zero". Rounding gives
    // -0.0, which is not below zero, so with the single section "0.00" it prints "0.00" without a
    // minus.
    const double rounded = std::round(value * std::pow(10.0, places)) / std::pow(10.0, places);
    if (rounded == 0 && sections.size() >= 3)
        return formatSection(0, sections[2], false);
    // The negative section gets the magnitude and no minus of its own; an empty second section
    // falls back to the first section with a minus.
    if (rounded < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        return formatSection(-value, sections[1], false);
    return formatSection(std::abs(value), sections[0], rounded < 0);
}

std::optional<QString> formatPrintf(const QVariant& value, const QString& format)
{
    const QString f = format.trimmed();
    // A format that is only "%", or one not starting with '%', gives no result.
    if (!f.startsWith(QLatin1Char('%')) || f.size() < 2)
        return std::nullopt;
    const QChar kind = f.back().toLower();
    const int point = int(f.indexOf(QLatin1Char('.')));
    // The digits between the point and the final letter: "%.3f" gives 3. Without a point the value
    // is -1, and each kind then uses its own default.
    const int decimals = point < 0 ? -1 : f.mid(point + 1, f.size() - point - 2).toInt();
    const double number = value.toDouble();
    const QChar separator = Environment::current().decimalSeparator;
    switch (kind.unicode()) {
    // Rounds to the nearest integer, with halves away from zero.
    case 'd': return QString::number(qint64(std::llround(number)));
    case 'f':
        return QString::number(number, 'f', decimals < 0 ? 2 : decimals).replace(QLatin1Char('.'), separator);
    case 'n':
    case 'm': {
        const int places = decimals < 0 ? 2 : decimals;
        // "%.1n" becomes the pattern "#,##0.0", which gives grouping and one fixed decimal.
        return formatFloat(number, QStringLiteral("#,##0") + (places > 0 ? QStringLiteral(".") + QString(places, QLatin1Char('0')) : QString()));
    }
    case 'e': return QString::number(number, 'e', decimals < 0 ? 6 : decimals).replace(QLatin1Char('.'), separator);
    case 'g': return QString::number(number, 'g', decimals < 0 ? 15 : decimals).replace(QLatin1Char('.'), separator);
    case 's': return value.toString();
    // Any other final letter gives no result.
    default: return std::nullopt;
    }
}

}  // namespace db
