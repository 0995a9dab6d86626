/*
 * Reads a filter editor's text as a Criterion for its column and writes a column value back as
 * such a text. readFilterText trims the input and handles a bare "=" or "<>" as a blank test. For
 * other input it splits off a leading operator: text and lookup columns become a LIKE or a
 * comparison, and other kinds parse one value or an "a..b" range with the reader for their kind. A
 * parse failure yields no criterion and valid false. valueFilterText produces texts that
 * readFilterText reads back as an exact match, which is how the drop-down's choices work.
 */
#include "forms/ui/grid/FilterText.h"

#include "forms/grid/CriteriaSql.h"
#include "platform/Environment.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>
#include <cmath>

namespace grid {

namespace {

// The result of splitting: op and rest, and whether an operator was written, which decides between
// LIKE and comparison for texts and whether a range is allowed.
struct Split {
    CriteriaOperator op = CriteriaOperator::Equal;
    QString rest;
    bool explicitOperator = false;
};

Split splitOperator(const QString& text)
{
    // The two-character prefixes are tried first, so "<>" and "<=" are not read as "<" followed by
    // the rest.
    static const std::pair<const char*, CriteriaOperator> prefixes[] = {
        {"<>", CriteriaOperator::NotEqual}, {">=", CriteriaOperator::GreaterOrEqual}, {"<=", CriteriaOperator::LessOrEqual},
        {"=", CriteriaOperator::Equal},     {">", CriteriaOperator::Greater},         {"<", CriteriaOperator::Less},
    };
    for (const auto& [prefix, op] : prefixes)
        if (text.startsWith(QLatin1String(prefix)))
            return {op, text.mid(int(qstrlen(prefix))).trimmed(), true};
    return {CriteriaOperator::Equal, text, false};
}

bool isWholeNumberText(const QString& text)
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    return whole.match(text).hasMatch();
}

// A whole number is read as one, never through a double, which would change its 17th digit; one
// beyond the 64-bit range has no such value. Infinity and NaN are no values a column holds.
std::optional<QVariant> readNumber(QString text)
{
    // The regional decimal separator becomes '.', so "3,5" under a comma separator reads as 3.5.
    text.replace(Environment::current().decimalSeparator, QLatin1Char('.'));
    bool ok = false;
    const qint64 whole = text.toLongLong(&ok);
    if (ok)
        return QVariant(whole);
    // A text like "99999999999999999999" fails toLongLong but still matches the pattern, so it is
    // rejected rather than rounded through a double.
    if (isWholeNumberText(text))
        return std::nullopt;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return QVariant(value);
}

// The years both engines' date-time columns hold: the server's begin in 1753, and the embedded
// engine reads a year of four digits only.
bool isStorableYear(const QDate& date)
{
    return date.year() >= 1753 && date.year() <= 9999;
}

std::optional<QVariant> readDate(const QString& text, bool withTime)
{
    const QString format = Environment::current().shortDateFormat;
    // The regional short date is tried first, then d.M.yyyy, then ISO. For date-time columns each
    // format is first tried with " HH:mm", so "31.03.2026 14:30" reads with its time and
    // "31.03.2026" reads as a date.
    for (const QString& f : {format, QStringLiteral("d.M.yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        if (withTime) {
            const QDateTime dt = QDateTime::fromString(text, f + QStringLiteral(" HH:mm"));
            if (dt.isValid())
                return isStorableYear(dt.date()) ? std::optional<QVariant>(dt) : std::nullopt;
        }
        const QDate d = QDate::fromString(text, f);
        if (d.isValid())
            return isStorableYear(d) ? std::optional<QVariant>(d) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<QVariant> readTime(const QString& text)
{
    for (const char* f : {"HH:mm", "H:mm", "HH:mm:ss"}) {
        const QTime t = QTime::fromString(text, QLatin1String(f));
        // The result is normalised to HH:mm, so "9:05" becomes "09:05" and "09:05:30" becomes
        // "09:05".
        if (t.isValid())
            return QVariant(t.toString(QStringLiteral("HH:mm")));
    }
    return std::nullopt;
}

std::optional<QVariant> readBoolean(const QString& text)
{
    // Matching ignores case, so "Evet", "EVET" and "evet" all read as true.
    const QString t = text.toLower();
    if (t == "1" || t == "evet" || t == "true" || t == "doğru")
        return QVariant(true);
    if (t == "0" || t == "hayır" || t == "hayir" || t == "false" || t == "yanlış")
        return QVariant(false);
    return std::nullopt;
}

std::optional<QVariant> readValue(CriteriaFieldKind kind, const QString& text)
{
    switch (kind) {
    case CriteriaFieldKind::Number: return readNumber(text);
    case CriteriaFieldKind::Date: return readDate(text, false);
    case CriteriaFieldKind::DateTime: return readDate(text, true);
    case CriteriaFieldKind::Time: return readTime(text);
    case CriteriaFieldKind::Boolean: return readBoolean(text);
    case CriteriaFieldKind::Text:
    case CriteriaFieldKind::Lookup: return QVariant(text);
    }
    return std::nullopt;
}

FilterReading textCriterion(Criterion c, const Split& split)
{
    // Without an operator a text filters by its beginning, "*" asks for any position.
    if (!split.explicitOperator) {
        // Without an operator the text becomes a LIKE pattern: "abc" gives "abc%", "*abc" gives
        // "%abc%", "abc%" stays as typed, and "*" alone gives "%".
        c.op = CriteriaOperator::Like;
        QString value = split.rest;
        if (value.startsWith('*'))
            value = '%' + value.mid(1);
        c.values = {value + (value.endsWith('%') ? "" : "%")};
        return {c, true};
    }
    c.op = split.op;
    // With an operator the text is compared as typed: "<>abc" becomes NotEqual "abc".
    c.values = {split.rest};
    return {c, true};
}

}  // namespace

CriteriaFieldKind criteriaKindOf(const FilterColumn& column)
{
    if (column.lookup)
        return CriteriaFieldKind::Lookup;
    return criteriaKindOfField(column.kind, column.displayFormat);
}

FilterReading readFilterText(const FilterColumn& column, const QString& input)
{
    const QString text = input.trimmed();
    // Empty input returns the default reading, which has no criterion and valid true, so an empty
    // editor is never tinted.
    if (text.isEmpty())
        return {};
    Criterion c;
    c.field = column.field;
    c.kind = criteriaKindOf(column);
    if (column.lookup)
        c.lookup = *column.lookup;
    // This is checked before splitOperator, which would otherwise read "=" as Equal with an empty
    // value.
    if (text == "=" || text == "<>") {
        c.op = text == "=" ? CriteriaOperator::IsNull : CriteriaOperator::IsNotNull;
        return {c, true};
    }
    const Split split = splitOperator(text);
    if (c.kind == CriteriaFieldKind::Text || c.kind == CriteriaFieldKind::Lookup)
        return textCriterion(c, split);
    const int dots = split.rest.indexOf(QLatin1String(".."));
    // A range is read only without an operator and with "..", not at the start: "1..5" gives
    // Between 1 and 5. ">1..5" passes "1..5" whole to the value reader and fails.
    if (!split.explicitOperator && dots > 0) {
        const auto from = readValue(c.kind, split.rest.left(dots).trimmed());
        const auto to = readValue(c.kind, split.rest.mid(dots + 2).trimmed());
        // If either end fails to read, the whole text is invalid; a half range is never kept.
        if (!from || !to)
            return {std::nullopt, false};
        c.op = CriteriaOperator::Between;
        c.values = {*from, *to};
        return {c, true};
    }
    const auto value = readValue(c.kind, split.rest);
    if (!value)
        return {std::nullopt, false};
    c.op = split.op;
    c.values = {*value};
    return {c, true};
}

QString valueFilterText(const FilterColumn& column, const QVariant& value)
{
    // An empty result is what columnValues skips, leaving NULLs and empty strings to the fixed
    // blank choices.
    if (value.isNull() || value.toString().isEmpty())
        return {};
    const Environment& env = Environment::current();
    switch (criteriaKindOf(column)) {
    case CriteriaFieldKind::Number:
        // QVariant writes a '.', which is swapped for the regional separator so readNumber reads
        // the value back.
        return value.toString().replace(QLatin1Char('.'), env.decimalSeparator);
    case CriteriaFieldKind::Date: return value.toDate().toString(env.shortDateFormat);
    case CriteriaFieldKind::DateTime: {
        // A midnight is the day alone, as the embedded engine stores it.
        const QDateTime at = value.toDateTime();
        return at.time() == QTime(0, 0) ? at.date().toString(env.shortDateFormat)
                                        : at.toString(env.shortDateFormat + QStringLiteral(" HH:mm"));
    }
    case CriteriaFieldKind::Time: {
        // A time column may hold QTime values or date-times, so the time of day is taken from
        // either.
        const QTime time = value.typeId() == QMetaType::QTime ? value.toTime() : value.toDateTime().time();
        return time.toString(QStringLiteral("HH:mm"));
    }
    case CriteriaFieldKind::Boolean: return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case CriteriaFieldKind::Text:
    // The leading "=" makes the choice an exact match. Without it, the text would filter by its
    // beginning.
    case CriteriaFieldKind::Lookup: return QLatin1Char('=') + value.toString();
    }
    return {};
}

CriteriaGroup filterRowCriteria(const QVector<Criterion>& criteria)
{
    CriteriaGroup group;
    group.items = criteria;
    return group;
}

}  // namespace grid
