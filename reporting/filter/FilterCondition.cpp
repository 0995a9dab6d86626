/*
 * Turns filter rows into SQL comparisons and joins them, with the extra condition and the hotel
 * list, into one condition wrapped in "( 1=1 ... )". Each row is handled by its field kind. Texts
 * are quoted, and dates become whole-day ranges in the dialect's date literals. Integers and
 * decimals are reparsed into plain numbers, and truth values become a test against zero. A value
 * that cannot be read as the field's date or number throws an AppError, which passes out of
 * GetWhere to its caller.
 */
#include "reporting/filter/FilterCondition.h"

#include "data/SqlLiterals.h"
#include "data/db/SqlDialect.h"
#include "platform/AppError.h"

#include <QDateTime>
#include <QLocale>

namespace reporting {

namespace {

bool filterIsBlank(const QVariant& value)
{
    // Invalid values, null values and whitespace-only strings all count as no value.
    return !value.isValid() || value.isNull() || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty());
}

bool filterIsText(db::FieldKind kind)
{
    return kind == db::FieldKind::String || kind == db::FieldKind::WideString || kind == db::FieldKind::Memo
        || kind == db::FieldKind::WideMemo || kind == db::FieldKind::Guid;
}

bool filterIsDate(db::FieldKind kind)
{
    return kind == db::FieldKind::Date || kind == db::FieldKind::DateTime;
}

bool filterIsInteger(db::FieldKind kind)
{
    return kind == db::FieldKind::SmallInt || kind == db::FieldKind::Word || kind == db::FieldKind::Integer
        || kind == db::FieldKind::LargeInt || kind == db::FieldKind::AutoInc;
}

bool filterIsDecimal(db::FieldKind kind)
{
    return kind == db::FieldKind::Float || kind == db::FieldKind::Currency || kind == db::FieldKind::BCD
        || kind == db::FieldKind::FMTBCD;
}

QDate filterDateOf(const QVariant& value, const QString& field)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QString text = value.toString().trimmed();
    // A text that matches none of these formats, tried in turn, throws below with the field and
    // the text.
    for (const QString& format : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd.MM.yyyy"), QStringLiteral("d.M.yyyy")}) {
        const QDate date = QDate::fromString(text, format);
        if (date.isValid())
            return date;
    }
    throw AppError(QStringLiteral("\"%1\" alanı için \"%2\" bir tarih değil.").arg(field, text));
}

QString filterNumberOf(const QVariant& value, db::FieldKind kind, const QString& field)
{
    const QString text = value.toString().trimmed();
    bool ok = false;
    if (filterIsInteger(kind)) {
        // A string is parsed from its trimmed text, so surrounding spaces are ignored, while
        // "12.0" fails for an integer field and throws.
        const qlonglong number = value.typeId() == QMetaType::QString ? text.toLongLong(&ok) : value.toLongLong(&ok);
        if (ok)
            return QString::number(number);
    } else {
        // The region writes "1,5" where SQL wants "1.5".
        const double number = value.typeId() == QMetaType::QString ? QString(text).replace(u',', u'.').toDouble(&ok)
                                                                   : value.toDouble(&ok);
        if (ok)
            return QLocale::c().toString(number, 'g', 15);
    }
    throw AppError(QStringLiteral("\"%1\" alanı için \"%2\" bir sayı değil.").arg(field, text));
}

bool filterTruthOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed().toLower();
    // Only these four texts, after trimming and lowering, mean false; any other text, even an
    // empty one, means true.
    return !(text == QLatin1String("0") || text == QLatin1String("false") || text == QLatin1String("hayır")
             || text == QLatin1String("h"));
}

}  // namespace

bool isFilterableKind(db::FieldKind kind)
{
    return filterIsText(kind) || filterIsDate(kind) || filterIsInteger(kind) || filterIsDecimal(kind)
        || kind == db::FieldKind::Boolean;
}

QString filterRowComparison(const FilterRow& row, const db::SqlDialect& dialect)
{
    if (row.field.trimmed().isEmpty() || filterIsBlank(row.first) || !isFilterableKind(row.kind))
        return {};
    const QString& f = row.field;
    const bool range = !filterIsBlank(row.second);
    if (filterIsText(row.kind)) {
        // A single text uses like with the value as given, so wildcards come only from the value
        // itself.
        if (!range)
            return f + QStringLiteral(" like ") + QuotedSQL(row.first.toString());
        return f + QStringLiteral(" between ") + QuotedSQL(row.first.toString()) + QStringLiteral(" and ")
            + QuotedSQL(row.second.toString());
    }
    if (filterIsDate(row.kind)) {
        // Whole days, so that a date-time field matches every time of the last day too.
        const QDate from = filterDateOf(row.first, f);
        // A single date is a range of one day: from day D it writes f >= D and f < D+1.
        const QDate to = range ? filterDateOf(row.second, f) : from;
        return f + QStringLiteral(" >= ") + dialect.dateLiteral(from) + QStringLiteral(" and ") + f + QStringLiteral(" < ")
            + dialect.dateLiteral(to.addDays(1));
    }
    if (row.kind == db::FieldKind::Boolean)
        return f + (filterTruthOf(row.first) ? QStringLiteral(" <> 0") : QStringLiteral(" = 0"));
    // Every remaining kind is an integer or decimal, because isFilterableKind has already turned
    // the others away.
    const QString first = filterNumberOf(row.first, row.kind, f);
    if (!range)
        return f + QStringLiteral(" = ") + first;
    return f + QStringLiteral(" between ") + first + QStringLiteral(" and ") + filterNumberOf(row.second, row.kind, f);
}

QString hotelCondition(const QString& hotels)
{
    QStringList quoted;
    for (const QString& code : hotels.split(u',')) {
        if (!code.trimmed().isEmpty())
            quoted << QuotedSQL(code.trimmed());
    }
    // E.g. "A, ,B," gives 'A','B'; blank codes are dropped, and a list of only blanks adds
    // nothing.
    if (quoted.isEmpty())
        return {};
    return QStringLiteral(" AND ( OTEL IN(") + quoted.join(u',') + QStringLiteral(") )");
}

QString GetWhere(const FilterInput& input, const db::SqlDialect& dialect)
{
    QString t;
    for (int i = 0; i < input.rows.size(); ++i) {
        const QString comparison = filterRowComparison(input.rows[i], dialect);
        if (comparison.isEmpty())
            continue;
        // The first row opens with " and", every other one is joined by its operator's text.
        t += (i == 0 ? QStringLiteral(" and") : QStringLiteral("AND")) + QStringLiteral(" (") + comparison + u')';
    }
    if (!input.extra.trimmed().isEmpty()) {
        // With no row text before it, the extra condition is opened by " AND "; after rows it is
        // opened by " AND" followed by the " (" below.
        t += t.trimmed().isEmpty() ? QStringLiteral(" AND ") : QStringLiteral(" AND");
        t += QStringLiteral(" (") + input.extra + u')';
    }
    t += hotelCondition(input.hotels);
    if (t.trimmed().isEmpty())
        return {};
    // The leading 1=1 lets the first appended piece start with and or AND.
    return QStringLiteral("  ( 1=1 ") + t + QStringLiteral(" )");
}

}  // namespace reporting
