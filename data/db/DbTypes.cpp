/*
 * Implements the helpers declared with the shared types. It names and groups field kinds, and
 * converts between a row cell and a QVariant in both directions. It does date-time arithmetic on
 * plain numbers, so that reading a DATETIME cell never consults a time zone. It also looks up a
 * column by name and builds the engine error. The wall-clock milliseconds that CellValue keeps for
 * a DateTime come from wallClockMsecs and are turned back into a QDateTime by wallClockDateTime.
 */
#include "data/db/DbTypes.h"

namespace db {

QString fieldKindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Unknown: return QStringLiteral("ftUnknown");
    case FieldKind::String: return QStringLiteral("ftString");
    case FieldKind::WideString: return QStringLiteral("ftWideString");
    case FieldKind::SmallInt: return QStringLiteral("ftSmallint");
    case FieldKind::Word: return QStringLiteral("ftWord");
    case FieldKind::Integer: return QStringLiteral("ftInteger");
    case FieldKind::LargeInt: return QStringLiteral("ftLargeint");
    case FieldKind::AutoInc: return QStringLiteral("ftAutoInc");
    case FieldKind::Float: return QStringLiteral("ftFloat");
    case FieldKind::Currency: return QStringLiteral("ftCurrency");
    case FieldKind::BCD: return QStringLiteral("ftBCD");
    case FieldKind::FMTBCD: return QStringLiteral("ftFMTBcd");
    case FieldKind::Boolean: return QStringLiteral("ftBoolean");
    case FieldKind::Date: return QStringLiteral("ftDate");
    case FieldKind::Time: return QStringLiteral("ftTime");
    case FieldKind::DateTime: return QStringLiteral("ftDateTime");
    case FieldKind::Guid: return QStringLiteral("ftGuid");
    case FieldKind::Memo: return QStringLiteral("ftMemo");
    case FieldKind::WideMemo: return QStringLiteral("ftWideMemo");
    case FieldKind::Blob: return QStringLiteral("ftBlob");
    }
    // Reached only for a value outside the enumerators, such as an integer cast to FieldKind.
    return QStringLiteral("ftUnknown");
}

bool isTextKind(FieldKind kind)
{
    return kind == FieldKind::String || kind == FieldKind::WideString;
}

bool isIntegerKind(FieldKind kind)
{
    switch (kind) {
    case FieldKind::SmallInt:
    case FieldKind::Word:
    case FieldKind::Integer:
    case FieldKind::LargeInt:
    case FieldKind::AutoInc: return true;
    default: return false;
    }
}

// Builds on isIntegerKind, so any kind added there counts as numeric here as well.
bool isNumericKind(FieldKind kind)
{
    return isIntegerKind(kind) || kind == FieldKind::Float || kind == FieldKind::Currency || kind == FieldKind::BCD
        || kind == FieldKind::FMTBCD;
}

bool isBlobKind(FieldKind kind)
{
    return kind == FieldKind::Memo || kind == FieldKind::WideMemo || kind == FieldKind::Blob;
}

// Text and Bytes are copied out of data and size into a QString or QByteArray of their own, so the
// result outlives the engine's row buffer. Variant dereferences its pointer, which must still
// point to a live QVariant. Int narrows integer to int.
QVariant CellValue::toVariant() const
{
    switch (type) {
    case Null: return {};
    case Bool: return QVariant(integer != 0);
    case Int: return QVariant(int(integer));
    case LargeInt: return QVariant(integer);
    case Double: return QVariant(real);
    case Text: return QString::fromUtf8(data, size);
    case DateTime: return wallClockDateTime(integer);
    case Date: return QDate::fromJulianDay(integer);
    case Time: return QTime::fromMSecsSinceStartOfDay(int(integer));
    case Bytes: return QByteArray(data, size);
    case Variant: return *variant;
    }
    return {};
}

// An invalid or null QVariant gives the default Null cell. A Bool is stored as 0 or 1 in integer.
// Every other type keeps a pointer to the caller's QVariant, so the cell is only usable while that
// value lives.
CellValue CellValue::of(const QVariant& value)
{
    CellValue cell;
    if (!value.isValid() || value.isNull())
        return cell;
    switch (value.typeId()) {
    case QMetaType::Bool:
        cell.type = Bool;
        cell.integer = value.toBool();
        break;
    case QMetaType::Int:
        cell.type = Int;
        cell.integer = value.toInt();
        break;
    case QMetaType::LongLong:
        cell.type = LargeInt;
        cell.integer = value.toLongLong();
        break;
    case QMetaType::Double:
        cell.type = Double;
        cell.real = value.toDouble();
        break;
    default:
        cell.type = Variant;
        cell.variant = &value;
        break;
    }
    return cell;
}

namespace {
constexpr qint64 kMsecsPerDay = 86400000;
constexpr qint64 kJulianDayOf1970 = 2440588;
}  // namespace

// For 1970-01-02 12:00 this gives (2440589 - 2440588) * 86400000 + 43200000 = 129600000. Dates
// before 1970 give negative values.
qint64 wallClockMsecs(const QDate& date, const QTime& time)
{
    return (date.toJulianDay() - kJulianDayOf1970) * kMsecsPerDay + time.msecsSinceStartOfDay();
}

// Integer division rounds toward zero, so a negative remainder is moved into the previous day. For
// example, -1 gives days 0 and rest -1, then rest 86399999 and days -1, which is 1969-12-31
// 23:59:59.999.
QDateTime wallClockDateTime(qint64 msecs)
{
    qint64 days = msecs / kMsecsPerDay;
    qint64 rest = msecs % kMsecsPerDay;
    if (rest < 0) {
        rest += kMsecsPerDay;
        --days;
    }
    // The QDateTime is built from a date and a time without a time spec, so it is local time.
    return QDateTime(QDate::fromJulianDay(days + kJulianDayOf1970), QTime::fromMSecsSinceStartOfDay(int(rest)));
}

// A linear scan in column order, so among duplicate names the first column wins.
int ResultSet::columnIndex(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The message goes to AppError. The kind, statement and engine code stay with the DbError for
// callers to branch on.
DbError::DbError(ErrorKind kind, const QString& message, const QString& sql, int engineCode)
    : AppError(message), m_kind(kind), m_sql(sql), m_engineCode(engineCode)
{
}

}  // namespace db
