/*
 * Turns a CriteriaGroup tree into a SQL WHERE fragment. criteriaToSql walks the tree depth first.
 * It writes each criterion through CriterionWriter and wraps each nested group in parentheses;
 * criteria and groups that give blank text are dropped, and an empty tree gives an empty string.
 * CriterionWriter takes one path per criterion: a lookup subquery, a null test, an empty list, a
 * time, a boolean, a range, a list, or a single comparison. It renders values with valueLiteral,
 * which quotes anything it cannot read as a number or date. The dialect supplies the date literals
 * and the hour-minute text expression, and the options carry the guest-name contains switch.
 */
#include "forms/grid/CriteriaSql.h"

#include "data/SqlLiterals.h"
#include "data/db/SqlDialect.h"
#include "platform/Environment.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <cmath>

namespace grid {

namespace {

const QString kWildcard = QStringLiteral("%");

bool isNullValue(const QVariant& value)
{
    // Both an invalid QVariant and a typed null value count as NULL.
    return !value.isValid() || value.isNull();
}

QString operatorText(CriteriaOperator op)
{
    switch (op) {
    case CriteriaOperator::Equal: return QStringLiteral("=");
    case CriteriaOperator::NotEqual: return QStringLiteral("<>");
    case CriteriaOperator::Less: return QStringLiteral("<");
    case CriteriaOperator::LessOrEqual: return QStringLiteral("<=");
    case CriteriaOperator::Greater: return QStringLiteral(">");
    case CriteriaOperator::GreaterOrEqual: return QStringLiteral(">=");
    case CriteriaOperator::Like: return QStringLiteral("LIKE");
    case CriteriaOperator::NotLike: return QStringLiteral("NOT LIKE");
    case CriteriaOperator::Between: return QStringLiteral("BETWEEN");
    case CriteriaOperator::NotBetween: return QStringLiteral("NOT BETWEEN");
    case CriteriaOperator::InList: return QStringLiteral("IN");
    case CriteriaOperator::NotInList: return QStringLiteral("NOT IN");
    case CriteriaOperator::IsNull: return QStringLiteral("IS NULL");
    case CriteriaOperator::IsNotNull: return QStringLiteral("IS NOT NULL");
    }
    // Reached only for a value outside the enum, which falls back to equality.
    return QStringLiteral("=");
}

bool isRange(CriteriaOperator op)
{
    return op == CriteriaOperator::Between || op == CriteriaOperator::NotBetween;
}

bool isList(CriteriaOperator op)
{
    return op == CriteriaOperator::InList || op == CriteriaOperator::NotInList;
}

bool isLike(CriteriaOperator op)
{
    return op == CriteriaOperator::Like || op == CriteriaOperator::NotLike;
}

bool isDateKind(CriteriaFieldKind kind)
{
    return kind == CriteriaFieldKind::Date || kind == CriteriaFieldKind::DateTime;
}

bool isGuestNameField(const QString& field)
{
    // These are the two fields that the guest-name option widens from a prefix search to a
    // contains search; matching is case-insensitive.
    return field.compare(QLatin1String("MADI1"), Qt::CaseInsensitive) == 0
        || field.compare(QLatin1String("VNO"), Qt::CaseInsensitive) == 0;
}

// Infinity and NaN have no literal: unquoted they would be read as column names.
QString finiteLiteral(double number, const QVariant& value)
{
    return std::isfinite(number) ? SQLFloat(number) : QuotedSQL(value.toString());
}

// A number typed as text may carry the regional decimal separator; anything that still is no
// number is quoted, so a text can never leave its literal.
QString numberLiteral(const QVariant& value)
{
    // Integer types are written exactly. ULongLong has its own branch because toLongLong would
    // wrap values above the signed maximum.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return QString::number(value.toLongLong());
    case QMetaType::ULongLong: return QString::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: return finiteLiteral(value.toDouble(), value);
    default: break;
    }
    QString text = value.toString().trimmed();
    text.replace(Environment::current().decimalSeparator, QLatin1Char('.'));
    bool ok = false;
    // Integers are tried before doubles so that a long whole number never passes through double
    // and loses digits. For example, "3,5" with a comma separator becomes "3.5", fails as an
    // integer and is written as a float.
    const qlonglong whole = QLocale::c().toLongLong(text, &ok);
    if (ok)
        return QString::number(whole);
    const double number = QLocale::c().toDouble(text, &ok);
    return ok ? finiteLiteral(number, value) : QuotedSQL(value.toString());
}

QDateTime dateTimeOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    const QString text = value.toString().trimmed();
    // The regional short date is tried first, then ISO yyyy-MM-dd, then a full ISO date-time; the
    // first valid result wins.
    for (const QString& format : {Environment::current().shortDateFormat, QStringLiteral("yyyy-MM-dd")}) {
        const QDate date = QDate::fromString(text, format);
        if (date.isValid())
            return QDateTime(date, QTime(0, 0));
    }
    return QDateTime::fromString(text, Qt::ISODate);
}

QString dateLiteral(const QVariant& value, CriteriaFieldKind kind, const db::SqlDialect& dialect)
{
    const QDateTime at = dateTimeOf(value);
    // A value that reads as no date is quoted as text rather than dropped.
    if (!at.isValid())
        return QuotedSQL(value.toString());
    // A day on a date-time field is its midnight: the embedded file compares the stored text, and a
    // date-only literal would sort before every time of that day.
    return kind == CriteriaFieldKind::Date ? dialect.dateLiteral(at.date()) : dialect.exactDateTimeLiteral(at);
}

QString hourMinuteOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QTime)
        return value.toTime().toString(QStringLiteral("HH:mm"));
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().time().toString(QStringLiteral("HH:mm"));
    const QString text = value.toString().trimmed();
    // Text such as "9:05" or "9:05:00" gives "09:05". Any other text is returned trimmed, as it
    // stands.
    for (const QString& format : {QStringLiteral("H:mm"), QStringLiteral("H:mm:ss")}) {
        const QTime time = QTime::fromString(text, format);
        if (time.isValid())
            return time.toString(QStringLiteral("HH:mm"));
    }
    return text;
}

// Writes one criterion; the operator may still change with the value (a trailing wildcard).
class CriterionWriter {
public:
    // op is a copy of the criterion's operator because text() may turn Equal into Like while the
    // criterion is being written.
    CriterionWriter(const Criterion& criterion, const db::SqlDialect& dialect, const CriteriaSqlOptions& options)
        : c(criterion), d(dialect), o(options), op(criterion.op)
    {
    }

    QString write()
    {
        // The order of checks matters. A lookup goes first so that its inner criterion gets the
        // null handling. Null tests come before the kind checks, so Equal with a NULL value
        // becomes IS NULL for every kind except Lookup.
        if (c.kind == CriteriaFieldKind::Lookup)
            return lookup();
        if (const QString null = nullTest(); !null.isEmpty())
            return null;
        if (isList(op) && c.values.isEmpty())
            return emptyList();
        if (c.kind == CriteriaFieldKind::Time)
            return time();
        // Boolean ranges and lists fall through to the generic writers, which render their values
        // as 1 and 0.
        if (c.kind == CriteriaFieldKind::Boolean && !isRange(op) && !isList(op))
            return boolean();
        if (isRange(op))
            return QStringLiteral(" (") + c.field + QLatin1Char(' ') + operatorText(op) + QLatin1Char(' ') + value(0)
                + QStringLiteral(" AND ") + value(1) + QLatin1Char(')');
        if (isList(op))
            return QStringLiteral(" (") + c.field + QLatin1Char(' ') + operatorText(op) + QStringLiteral(" (") + valueList()
                + QStringLiteral("))");
        // value(0) is evaluated before operatorText(op), so a trailing wildcard has already
        // switched Equal to LIKE when the operator is written.
        const QString single = value(0);
        if (isDateKind(c.kind) && !isLike(op))
            return QStringLiteral(" (") + c.field + operatorText(op) + QLatin1Char(' ') + single + QLatin1Char(')');
        return QStringLiteral(" (") + c.field + QLatin1Char(' ') + operatorText(op) + QLatin1Char(' ') + single
            + QLatin1Char(')');
    }

private:
    // A missing value reads as NULL. For example, BETWEEN with a single value gives "... AND
    // NULL".
    QVariant raw(int index) const { return index < c.values.size() ? c.values[index] : QVariant(); }

    QString nullTest() const
    {
        const bool single = !isRange(op) && !isList(op);
        // Only single-value Equal and NotEqual with a NULL value become IS NULL and IS NOT NULL. A
        // NULL inside a list or a range is written as the NULL literal.
        if (op == CriteriaOperator::IsNull || (single && op == CriteriaOperator::Equal && isNullValue(raw(0))))
            return QStringLiteral(" (") + c.field + QStringLiteral(" IS NULL)");
        if (op == CriteriaOperator::IsNotNull || (single && op == CriteriaOperator::NotEqual && isNullValue(raw(0))))
            return QStringLiteral(" (") + c.field + QStringLiteral(" IS NOT NULL)");
        return {};
    }

    QString value(int index)
    {
        const QVariant v = raw(index);
        // Null text values skip the wildcard handling and become the bare NULL literal.
        if (!isNullValue(v) && (c.kind == CriteriaFieldKind::Text || c.kind == CriteriaFieldKind::Lookup))
            return text(v.toString());
        return valueLiteral(v, c.kind, d);
    }

    QString text(QString value)
    {
        // Equal on "ABC%" becomes LIKE 'ABC%', and Like on "ABC" becomes LIKE 'ABC%'. With the
        // guest option on, MADI1 with "ABC" becomes LIKE '%ABC%'.
        if (op == CriteriaOperator::Equal && value.endsWith(kWildcard))
            op = CriteriaOperator::Like;
        if (isLike(op)) {
            if (!value.endsWith(kWildcard))
                value += kWildcard;
            if (o.guestNameContains && isGuestNameField(c.field) && !value.startsWith(kWildcard))
                value.prepend(kWildcard);
        }
        return QuotedSQL(value);
    }

    QString valueList()
    {
        QStringList list;
        for (int i = 0; i < c.values.size(); ++i)
            list << value(i);
        return list.join(QLatin1Char(','));
    }

    // No value is in an empty list, so IN selects nothing and NOT IN sets no condition. The
    // servers' "IN (NULL)" would be unknown for every row, and NOT of it too.
    QString emptyList() const
    {
        return op == CriteriaOperator::InList ? QStringLiteral(" (1=0)") : QString();
    }

    // False sorts before True, whatever a stored True is (1, or -1 from older programs), so each
    // comparison with a yes/no value comes down to "is False", "is True", every row with a value
    // or none.
    QString boolean() const
    {
        // A NULL value reads as False here.
        const bool value = raw(0).toBool();
        QString test;
        switch (op) {
        case CriteriaOperator::Equal:
        case CriteriaOperator::Like: test = value ? QStringLiteral(" <> 0 )") : QStringLiteral(" = 0)"); break;
        case CriteriaOperator::NotEqual:
        case CriteriaOperator::NotLike: test = value ? QStringLiteral(" = 0)") : QStringLiteral(" <> 0 )"); break;
        case CriteriaOperator::Less: test = value ? QStringLiteral(" = 0)") : QString(); break;
        case CriteriaOperator::LessOrEqual: test = value ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" = 0)"); break;
        case CriteriaOperator::Greater: test = value ? QString() : QStringLiteral(" <> 0 )"); break;
        case CriteriaOperator::GreaterOrEqual: test = value ? QStringLiteral(" <> 0 )") : QStringLiteral(" IS NOT NULL)"); break;
        default: break;
        }
        // An empty test means that no row can meet the comparison, for example Greater than True,
        // so it is written as (1=0).
        return test.isEmpty() ? QStringLiteral(" (1=0)") : QStringLiteral(" (") + c.field + test;
    }

    QString time()
    {
        // The dialect gives an expression that renders the field as hour-minute text, so values
        // are compared as "HH:mm" strings.
        const QString expression = QStringLiteral(" ( ") + d.hourMinuteTextOf(c.field);
        if (isRange(op))
            return expression + QLatin1Char(' ') + operatorText(op) + QLatin1Char(' ') + value(0) + QStringLiteral(" AND ")
                + value(1) + QLatin1Char(')');
        if (isList(op))
            return expression + QLatin1Char(' ') + operatorText(op) + QStringLiteral(" (") + valueList() + QStringLiteral("))");
        // A single value at midnight, including one typed as "0:00", gives an empty string, so
        // criteriaToSql or lookup() drops the criterion.
        if (hourMinuteOf(raw(0)) == QLatin1String("00:00"))
            return {};
        return expression + operatorText(op) + QLatin1Char(' ') + value(0) + QLatin1Char(')');
    }

    QString lookup() const
    {
        Criterion shown;
        shown.field = c.lookup.resultField;
        // A Lookup result kind is treated as Text so that the inner writer does not take the
        // lookup path again.
        shown.kind = c.lookup.resultKind == CriteriaFieldKind::Lookup ? CriteriaFieldKind::Text : c.lookup.resultKind;
        shown.op = c.op;
        shown.values = c.values;
        // The inner condition is written against the lookup table's result field, giving for
        // example "(STOKID IN (SELECT STOKID FROM STOK WHERE  (ADI LIKE 'A%'))) ". When the inner
        // condition comes out empty, the whole lookup is dropped.
        const QString inner = CriterionWriter(shown, d, o).write();
        if (inner.isEmpty())
            return {};
        return QLatin1Char('(') + c.lookup.keyFields.join(QLatin1Char(',')) + QStringLiteral(" IN (SELECT ")
            + c.lookup.lookupKeyFields.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + c.lookup.table
            + QStringLiteral(" WHERE ") + inner + QStringLiteral(")) ");
    }

    const Criterion& c;
    const db::SqlDialect& d;
    const CriteriaSqlOptions& o;
    CriteriaOperator op;
};

}  // namespace

CriteriaFieldKind criteriaKindOfField(db::FieldKind kind, const QString& displayFormat)
{
    // The display formats "hh:nn" and "hh:mm", in any letter case, make a date-time field a Time
    // criterion compared as hour-minute text. A Time field without such a format is still Time.
    const QString format = displayFormat.toLower();
    switch (kind) {
    case db::FieldKind::Boolean: return CriteriaFieldKind::Boolean;
    case db::FieldKind::Date: return CriteriaFieldKind::Date;
    case db::FieldKind::DateTime:
    case db::FieldKind::Time:
        if (format == QLatin1String("hh:nn") || format == QLatin1String("hh:mm"))
            return CriteriaFieldKind::Time;
        return kind == db::FieldKind::Time ? CriteriaFieldKind::Time : CriteriaFieldKind::DateTime;
    default: return db::isNumericKind(kind) ? CriteriaFieldKind::Number : CriteriaFieldKind::Text;
    }
}

QString valueLiteral(const QVariant& value, CriteriaFieldKind kind, const db::SqlDialect& dialect)
{
    if (isNullValue(value))
        return QStringLiteral("NULL");
    switch (kind) {
    case CriteriaFieldKind::Number: return numberLiteral(value);
    case CriteriaFieldKind::Date:
    case CriteriaFieldKind::DateTime: return dateLiteral(value, kind, dialect);
    // Booleans that reach this point, such as range and list values, are written as 1 and 0.
    case CriteriaFieldKind::Boolean: return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case CriteriaFieldKind::Time: return QuotedSQL(hourMinuteOf(value));
    case CriteriaFieldKind::Text:
    case CriteriaFieldKind::Lookup: break;
    }
    return QuotedSQL(value.toString());
}

QString criterionToSql(const Criterion& criterion, const db::SqlDialect& dialect, const CriteriaSqlOptions& options)
{
    return CriterionWriter(criterion, dialect, options).write();
}

QString criteriaToSql(const CriteriaGroup& root, const db::SqlDialect& dialect, const CriteriaSqlOptions& options)
{
    QStringList parts;
    for (const Criterion& item : root.items) {
        const QString text = criterionToSql(item, dialect, options);
        // Criteria and groups whose text is blank are left out, so an empty nested group adds no
        // empty parentheses.
        if (!text.trimmed().isEmpty())
            parts << text;
    }
    for (const CriteriaGroup& group : root.groups) {
        // Each subgroup is written recursively and wrapped in its own parentheses. A group's own
        // criteria always come before its subgroups.
        const QString text = criteriaToSql(group, dialect, options);
        if (!text.trimmed().isEmpty())
            parts << QLatin1Char('(') + text + QLatin1Char(')');
    }
    if (parts.isEmpty())
        return {};
    const QString joined = parts.join(root.op == CriteriaGroupOperator::And ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
    // Negation wraps the joined text. For example, a negated OR group of two criteria gives "NOT (
    // (A = 1) OR  (B = 2))".
    return root.negated ? QStringLiteral("NOT (") + joined + QLatin1Char(')') : joined;
}

}  // namespace grid
