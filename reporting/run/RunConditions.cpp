/*
 * Turns command-line conditions into an SQL filter for a report's statement. parseRunCondition
 * splits "field=value", and RunFilter resolves each field by name without regard to case.
 * runValueOf reads the value as that field's criteria kind, and runCriterion builds one criterion
 * from it. The --from/--to range goes to the date field that rangeFieldOf picks. All criteria go
 * into one root group that criteriaToSql renders in the connection's dialect.
 */
#include "reporting/run/RunConditions.h"

#include "forms/grid/CriteriaSql.h"
#include "platform/AppError.h"

#include <QLocale>

namespace reporting {

namespace {

bool isDateKindOfField(db::FieldKind kind)
{
    return kind == db::FieldKind::Date || kind == db::FieldKind::DateTime;
}

const db::ColumnInfo* runFieldNamed(const QVector<db::ColumnInfo>& fields, const QString& name)
{
    // Names are compared without regard to case, and the first match in statement order wins.
    for (const db::ColumnInfo& f : fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// The value read as the field's kind; an invalid QVariant when it is not one.
QVariant runValueOf(const QString& text, grid::CriteriaFieldKind kind)
{
    using grid::CriteriaFieldKind;
    switch (kind) {
    case CriteriaFieldKind::Number: {
        bool ok = false;
        // The C locale means "1234.5" parses and "1.234,5" does not, whatever the system's locale.
        const double number = QLocale::c().toDouble(text.trimmed(), &ok);
        return ok ? QVariant(number) : QVariant();
    }
    case CriteriaFieldKind::Date:
    case CriteriaFieldKind::DateTime: {
        // A date-only value is tried first, so on a DateTime field a plain yyyy-MM-dd becomes a
        // QDate. Otherwise both the date and a seconds-precision time are required.
        if (const std::optional<QDate> day = parseRunDate(text))
            return *day;
        const QDateTime at = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return at.isValid() ? QVariant(at) : QVariant();
    }
    case CriteriaFieldKind::Boolean: {
        const QString t = text.trimmed().toLower();
        // After trimming and lowercasing, only these words are accepted. Anything else is invalid
        // and makes RunFilter throw.
        if (t == QLatin1String("1") || t == QLatin1String("true") || t == QLatin1String("evet"))
            return true;
        if (t == QLatin1String("0") || t == QLatin1String("false") || t == QLatin1String("hayir") || t == QStringLiteral("hayır"))
            return false;
        return {};
    }
    case CriteriaFieldKind::Time: {
        // The H:mm format accepts an hour without a leading zero, such as "9:05".
        const QTime time = QTime::fromString(text.trimmed(), QStringLiteral("H:mm"));
        return time.isValid() ? QVariant(time) : QVariant();
    }
    // A text value and any other kind are passed through as given, untrimmed.
    default: return text;
    }
}

grid::Criterion runCriterion(const db::ColumnInfo& field, grid::CriteriaOperator op, const QVariant& value)
{
    grid::Criterion c;
    c.field = field.name;
    // The criterion's kind is worked out from the field again, matching the kind the value was
    // read as.
    c.kind = grid::criteriaKindOfField(field.kind, {});
    c.op = op;
    c.values = {value};
    return c;
}

QString runKindName(grid::CriteriaFieldKind kind)
{
    using grid::CriteriaFieldKind;
    switch (kind) {
    case CriteriaFieldKind::Number: return QStringLiteral("a number");
    case CriteriaFieldKind::Date: return QStringLiteral("a date (yyyy-mm-dd)");
    case CriteriaFieldKind::DateTime: return QStringLiteral("a date (yyyy-mm-dd or yyyy-mm-dd hh:mm:ss)");
    case CriteriaFieldKind::Boolean: return QStringLiteral("1 or 0");
    case CriteriaFieldKind::Time: return QStringLiteral("a time (hh:mm)");
    default: return QStringLiteral("a text");
    }
}

}  // namespace

std::optional<RunCondition> parseRunCondition(const QString& text)
{
    // Only the first '=' splits, so "a=b=c" gives field "a" and value "b=c". A condition with no
    // '=', or starting with one, is refused.
    const qsizetype at = text.indexOf(QLatin1Char('='));
    if (at <= 0 || text.left(at).trimmed().isEmpty())
        return std::nullopt;
    return RunCondition{text.left(at).trimmed(), text.mid(at + 1)};
}

std::optional<QDate> parseRunDate(const QString& text)
{
    // The format is strict: a value out of range or in another order gives nothing.
    const QDate day = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

int rangeFieldOf(const QVector<db::ColumnInfo>& fields, const GridDesign& grid)
{
    // The first pass prefers a date or date-time field whose grid column carries tag 1. The second
    // pass takes the first date field in statement order, and -1 means none.
    for (int i = 0; i < fields.size(); ++i) {
        const GridDesignColumn* column = grid.find(fields[i].name);
        if (column && column->tag == 1 && isDateKindOfField(fields[i].kind))
            return i;
    }
    for (int i = 0; i < fields.size(); ++i)
        if (isDateKindOfField(fields[i].kind))
            return i;
    return -1;
}

RunFilter::RunFilter(const QVector<db::ColumnInfo>& fields, const GridDesign& grid, const RunConditions& conditions,
                     const db::SqlDialect& dialect)
{
    grid::CriteriaGroup root;
    for (const RunCondition& condition : conditions.where) {
        const db::ColumnInfo* field = runFieldNamed(fields, condition.field);
        // An unknown field stops the run instead of being ignored.
        if (!field)
            throw AppError(QStringLiteral("the report has no field %1").arg(condition.field));
        const grid::CriteriaFieldKind kind = grid::criteriaKindOfField(field->kind, {});
        const QVariant value = runValueOf(condition.value, kind);
        if (!value.isValid())
            throw AppError(QStringLiteral("%1: \"%2\" is not %3").arg(field->name, condition.value, runKindName(kind)));
        // A text is compared whole: as a one-value list a trailing "%" stays a character instead of
        // turning the comparison into a prefix match.
        const grid::CriteriaOperator op =
            kind == grid::CriteriaFieldKind::Text ? grid::CriteriaOperator::InList : grid::CriteriaOperator::Equal;
        root.items.append(runCriterion(*field, op, value));
    }
    if (conditions.from || conditions.to) {
        const int at = rangeFieldOf(fields, grid);
        if (at < 0)
            throw AppError(QStringLiteral("the report has no date field for --from/--to"));
        const db::ColumnInfo& field = fields[at];
        // The name of the field the range was applied to is kept in m_dateField.
        m_dateField = field.name;
        if (conditions.from)
            root.items.append(runCriterion(field, grid::CriteriaOperator::GreaterOrEqual, *conditions.from));
        // The last day is whole: on a date-time field every time of it counts.
        if (conditions.to && field.kind == db::FieldKind::DateTime)
            root.items.append(runCriterion(field, grid::CriteriaOperator::Less, conditions.to->addDays(1)));
        else if (conditions.to)
            root.items.append(runCriterion(field, grid::CriteriaOperator::LessOrEqual, *conditions.to));
    }
    // The criteria are rendered for the connection's SQL dialect and trimmed.
    m_where = grid::criteriaToSql(root, dialect).trimmed();
}

}  // namespace reporting
