/*
 * Gives typed access to one column of a dataset row. Every read and write goes through the owning
 * dataset by the field's index, so a Field holds no value of its own. Writes are first brought to
 * the kind's storage representation by convertToKind. Text for display comes from valueText, which
 * reads the regional settings of the current environment and translates old-style date letters
 * through qtDateTimeFormat.
 */
#include "data/dataset/Field.h"

#include "data/dataset/DataSet.h"
#include "platform/Environment.h"

namespace db {

Field::Field(DataSet* dataSet, const FieldDef& def, int index) : m_dataSet(dataSet), m_def(def), m_index(index) {}

QVariant Field::value() const
{
    return m_dataSet->fieldValue(m_index);
}

QVariant Field::oldValue() const
{
    return m_dataSet->fieldOldValue(m_index);
}

void Field::setValue(const QVariant& value)
{
    // Converting before storing means the dataset only receives values in the kind's
    // representation. A NULL or invalid input stays an empty QVariant, so clear() stores NULL.
    m_dataSet->setFieldValue(m_index, convertToKind(value, m_def.kind));
}

bool Field::isNull() const
{
    const QVariant v = value();
    // An absent value and a value Qt reports as null both count as NULL, the same test
    // isNullVariant makes.
    return !v.isValid() || v.isNull();
}

QString Field::asString() const
{
    // A NULL gives a null QString, never "0", "False" or a formatted empty date.
    return isNull() ? QString() : valueText(value(), m_def.kind);
}

int Field::asInteger() const
{
    return value().toInt();
}

qint64 Field::asLargeInt() const
{
    return value().toLongLong();
}

double Field::asFloat() const
{
    return value().toDouble();
}

bool Field::asBoolean() const
{
    return value().toBool();
}

QDateTime Field::asDateTime() const
{
    return value().toDateTime();
}

QString Field::displayText() const
{
    return isNull() ? QString() : valueText(value(), m_def.kind, m_def.displayFormat);
}

namespace {
// The representation each kind keeps its values in; a value already held so is used as it is.
int storageType(FieldKind kind)
{
    // Kinds not listed, the text kinds among them, are stored as QString. Unknown maps to no type,
    // so no valid value matches it and convertToKind hands the value back as it came.
    switch (kind) {
    case FieldKind::Boolean: return QMetaType::Bool;
    case FieldKind::SmallInt:
    case FieldKind::Word:
    case FieldKind::Integer:
    case FieldKind::AutoInc: return QMetaType::Int;
    case FieldKind::LargeInt: return QMetaType::LongLong;
    case FieldKind::Float:
    case FieldKind::Currency:
    case FieldKind::BCD:
    case FieldKind::FMTBCD: return QMetaType::Double;
    case FieldKind::DateTime: return QMetaType::QDateTime;
    case FieldKind::Date: return QMetaType::QDate;
    case FieldKind::Time: return QMetaType::QTime;
    case FieldKind::Blob: return QMetaType::QByteArray;
    case FieldKind::Unknown: return QMetaType::UnknownType;
    default: return QMetaType::QString;
    }
}
}  // namespace

QVariant convertToKind(const QVariant& value, FieldKind kind)
{
    if (!value.isValid() || value.isNull())
        return {};
    // The value comes back unchanged when it already has the storage type. This test precedes the
    // switch, so a bool for a Boolean field never reaches the text rule below.
    if (value.typeId() == storageType(kind))
        return value;
    switch (kind) {
    case FieldKind::Boolean:
        // Text becomes true only for "1" or any casing of "true"; every other text, "yes" and "-1"
        // included, becomes false.
        if (value.typeId() == QMetaType::QString)
            return value.toString() == QLatin1String("1")
                || value.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        return value.toBool();
    case FieldKind::SmallInt:
    case FieldKind::Word:
    case FieldKind::Integer:
    case FieldKind::AutoInc: return value.toInt();
    case FieldKind::LargeInt: return value.toLongLong();
    case FieldKind::Float:
    case FieldKind::Currency:
    case FieldKind::BCD:
    case FieldKind::FMTBCD: return value.toDouble();
    case FieldKind::DateTime: return value.toDateTime();
    case FieldKind::Date:
        // A QDateTime keeps only its date part for a Date field and, in the case below, only its
        // time of day for a Time field.
        return value.typeId() == QMetaType::QDateTime ? QVariant(value.toDateTime().date()) : QVariant(value.toDate());
    case FieldKind::Time:
        return value.typeId() == QMetaType::QDateTime ? QVariant(value.toDateTime().time()) : QVariant(value.toTime());
    case FieldKind::Blob: return value.toByteArray();
    case FieldKind::Unknown: return value;
    default: return value.toString();
    }
}

// Works on runs of one repeated letter, case ignored, and any letter other than h, n or m resets
// the hour state while separators keep it. Example: "dd.mm.yyyy hh:nn" gives "dd.MM.yyyy HH:mm",
// and "hh:mm" gives "HH:mm" because ':' does not reset it.
QString qtDateTimeFormat(const QString& format)
{
    // "mm" is the month unless it follows an hour, as the old format letters read it; "nn" is minutes.
    QString out;
    bool afterHour = false;
    for (int i = 0; i < format.size();) {
        int run = 1;
        const QChar c = format[i].toLower();
        while (i + run < format.size() && format[i + run].toLower() == c)
            ++run;
        const QString letters = format.mid(i, run);
        if (c == QLatin1Char('h')) {
            out += QString(run, QLatin1Char('H'));
            afterHour = true;
        } else if (c == QLatin1Char('n')) {
            out += QString(run, QLatin1Char('m'));
        } else if (c == QLatin1Char('m')) {
            out += afterHour ? QString(run, QLatin1Char('m')) : QString(run, QLatin1Char('M'));
        } else {
            out += letters;
            if (c.isLetter())
                afterHour = false;
        }
        i += run;
    }
    return out;
}

bool isNumberDisplayFormat(const QString& format)
{
    // A ':' marks a time pattern, so "hh:nn" is not a number format. "0.00" and "#,##0" are, and
    // "dd.mm.yyyy" is not because it has neither 0 nor #.
    return !format.isEmpty() && (format.contains('0') || format.contains('#')) && !format.contains(':');
}

QString valueText(const QVariant& value, FieldKind kind, const QString& displayFormat)
{
    if (!value.isValid() || value.isNull())
        return {};
    const Environment& env = Environment::current();
    switch (kind) {
    case FieldKind::DateTime: {
        const QDateTime dt = value.toDateTime();
        if (!displayFormat.isEmpty())
            return dt.toString(qtDateTimeFormat(displayFormat));
        // Without a display format, a date-time at exactly midnight shows its date alone. Any
        // other time shows the date, a space and the time, in the regional formats.
        return dt.time() == QTime(0, 0) ? dt.toString(env.shortDateFormat)
                                        : dt.toString(env.shortDateFormat + QLatin1Char(' ') + env.timeFormat);
    }
    case FieldKind::Date:
        return value.toDate().toString(displayFormat.isEmpty() ? env.shortDateFormat : qtDateTimeFormat(displayFormat));
    case FieldKind::Time:
        return value.toTime().toString(displayFormat.isEmpty() ? env.timeFormat : qtDateTimeFormat(displayFormat));
    case FieldKind::Float:
    case FieldKind::Currency:
    case FieldKind::BCD:
    case FieldKind::FMTBCD: {
        // The number gets up to 15 significant digits with no thousands grouping, and only the '.'
        // is swapped for the regional decimal separator. So 1234.5 shows as "1234,5" where that
        // separator is a comma. The display format plays no part for these kinds here.
        QString text = QString::number(value.toDouble(), 'g', 15);
        return text.replace(QLatin1Char('.'), env.decimalSeparator);
    }
    // Booleans show the fixed words "True" and "False", whatever the region.
    case FieldKind::Boolean: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return value.toString();
    }
}

}  // namespace db
