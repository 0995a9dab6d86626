/*
 * Evaluates the default value of a filter column. The stored text is stripped of an old assignment
 * wrapper, compiled by the report expression language and run against a context that has no
 * fields, names or aggregates. That context answers Date with the given day, Time with the clock,
 * and a fixed set of date functions. Any other call is left unknown, so the evaluation yields no
 * value and the caller is given a reason.
 */
#include "reporting/filter/DefaultValue.h"

#include "reporting/engine/Expression.h"

#include <QDateTime>
#include <QRegularExpression>

namespace reporting {

namespace {

const QDate kDayZero(1899, 12, 30);

// No fields, no report: only "Date", "Time" and the date functions a default asks for.
class DefaultValueContext : public EvalContext {
public:
    explicit DefaultValueContext(const QDate& today) : m_today(today) {}

    QVariant field(const Node&) override { return {}; }
    QVariant name(const Node&) override { return {}; }
    QVariant special(Special which) override
    {
        if (which == Special::Date)
            return m_today;
        if (which == Special::Time)
            return QTime::currentTime();
        return {};
    }
    QVariant aggregate(const Node&) override { return {}; }
    std::optional<QVariant> call(const QString& upperName, const QVariantList& args) override
    {
        // The date functions read their date from the first argument; a missing or non-date first
        // argument leaves d invalid, and those functions then decline.
        const QDate d = args.isEmpty() ? QDate() : defaultValueAsDate(args.first());
        auto number = [&](int i) { return args.value(i).toInt(); };
        if (upperName == QLatin1String("STARTOFTHEMONTH") && d.isValid())
            return QDate(d.year(), d.month(), 1);
        if (upperName == QLatin1String("ENDOFTHEMONTH") && d.isValid())
            return QDate(d.year(), d.month(), d.daysInMonth());
        if (upperName == QLatin1String("STARTOFTHEYEAR") && d.isValid())
            return QDate(d.year(), 1, 1);
        if (upperName == QLatin1String("ENDOFTHEYEAR") && d.isValid())
            return QDate(d.year(), 12, 31);
        // Without a second argument, INCMONTH and INCDAY step by one.
        if (upperName == QLatin1String("INCMONTH") && d.isValid())
            return d.addMonths(args.size() > 1 ? number(1) : 1);
        if (upperName == QLatin1String("INCDAY") && d.isValid())
            return d.addDays(args.size() > 1 ? number(1) : 1);
        if (upperName == QLatin1String("YEAROF") && d.isValid())
            return d.year();
        if (upperName == QLatin1String("MONTHOF") && d.isValid())
            return d.month();
        if (upperName == QLatin1String("DAYOF") && d.isValid())
            return d.day();
        // ENCODEDATE takes year, month and day; a month of 13 makes an invalid date and so gives
        // no value.
        if (upperName == QLatin1String("ENCODEDATE") && args.size() == 3) {
            const QDate made(number(0), number(1), number(2));
            return made.isValid() ? QVariant(made) : QVariant();
        }
        return std::nullopt;
    }

private:
    QDate m_today;
};

// "Sonuc := Date;" of older definitions: only the expression after the assignment is read.
QString defaultValueExpression(const QString& stored)
{
    // E.g. "begin Sonuc := Date - 7; end." captures "Date - 7"; text without the assignment is
    // used as it is, trimmed.
    static const QRegularExpression assignment(
        QStringLiteral("^\\s*(?:begin\\s+)?Sonuc\\s*:=\\s*(.*?)\\s*;?\\s*(?:end\\.?)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = assignment.match(stored);
    return m.hasMatch() ? m.captured(1) : stored.trimmed();
}

}  // namespace

QVariant evaluateDefaultValue(const QString& expression, const QDate& today, QString* error)
{
    QString why;
    const NodePtr tree = compileExpression(defaultValueExpression(expression), &why);
    // A compile failure passes the compiler's reason through; on success *error is left untouched.
    if (!tree) {
        if (error)
            *error = why;
        return {};
    }
    DefaultValueContext context(today);
    const QVariant value = evaluate(*tree, context);
    // An unknown function or name gives no value; the user should know the default is not used.
    if (!value.isValid() && error)
        *error = QStringLiteral("Varsayılan değer hesaplanamadı: %1").arg(expression.trimmed());
    return value;
}

QDate defaultValueAsDate(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate();
    case QMetaType::QDateTime: return value.toDateTime().date();
    case QMetaType::Int:
    case QMetaType::LongLong:
    // A number n means n whole days after kDayZero; the fraction is cut off, so 1.75 counts as 1
    // day.
    case QMetaType::Double: return kDayZero.addDays(qint64(value.toDouble()));
    default: return {};
    }
}

}  // namespace reporting
