/*
 * Turns the text typed into a record-page editor into a value of the field's kind, or refuses it.
 * Whole numbers are range-checked for their kind. Real numbers take the regional decimal separator
 * or a point. Dates and times are tried against the regional formats first, then fixed fallbacks.
 * The first reading that succeeds wins.
 */
#include "forms/stdform/EditorValues.h"

#include "platform/Environment.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <limits>

namespace {

std::optional<QVariant> wholeNumber(const QString& text, qint64 lowest, qint64 highest)
{
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    // Out of range counts as no value: "70000" for a SmallInt exceeds 32767 and is refused, as is
    // "-1" for a Word.
    if (!ok || n < lowest || n > highest)
        return std::nullopt;
    return QVariant(n);
}

// The regional decimal separator and the point are both taken; group separators are not, since
// "1.234" typed under a comma separator would otherwise silently become a thousand times larger.
std::optional<QVariant> realNumber(const QString& text)
{
    QString plain = text;
    // With a comma separator "12,5" becomes "12.5" and reads as 12.5. The C locale then reads the
    // result the same way whatever the user's region.
    plain.replace(Environment::current().decimalSeparator, QLatin1Char('.'));
    bool ok = false;
    const double d = QLocale::c().toDouble(plain, &ok);
    // Infinite and NaN readings are refused as well as unreadable text.
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return QVariant(d);
}

template <typename T>
std::optional<QVariant> firstReading(const QString& text, std::initializer_list<QString> formats)
{
    // The formats are tried in the order given, and the first valid reading is returned.
    for (const QString& format : formats) {
        const T value = T::fromString(text, format);
        if (value.isValid())
            return QVariant(value);
    }
    return std::nullopt;
}

std::optional<QVariant> dateOrTime(db::FieldKind kind, const QString& text)
{
    const Environment& env = Environment::current();
    const QString shortTime = QStringLiteral("HH:mm");
    switch (kind) {
    case db::FieldKind::Date: return firstReading<QDate>(text, {env.shortDateFormat, QStringLiteral("yyyy-MM-dd")});
    case db::FieldKind::Time: return firstReading<QTime>(text, {env.timeFormat, shortTime});
    default:
        // A date and time is tried with the regional time, then with hours and minutes only, then
        // as a date alone, then in ISO form with 'T'.
        return firstReading<QDateTime>(text, {env.shortDateFormat + QLatin1Char(' ') + env.timeFormat,
                                              env.shortDateFormat + QLatin1Char(' ') + shortTime,
                                              env.shortDateFormat, QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")});
    }
}

}  // namespace

std::optional<QVariant> editorValue(db::FieldKind kind, const QString& typed)
{
    const QString text = typed.trimmed();
    // Text of blanks alone is trimmed to empty and gives NULL, whatever the kind, text fields
    // included.
    if (text.isEmpty())
        return QVariant();
    using db::FieldKind;
    switch (kind) {
    case FieldKind::SmallInt: return wholeNumber(text, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    case FieldKind::Word: return wholeNumber(text, 0, std::numeric_limits<quint16>::max());
    case FieldKind::Integer:
    case FieldKind::AutoInc: return wholeNumber(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case FieldKind::LargeInt:
        return wholeNumber(text, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    case FieldKind::Float:
    case FieldKind::Currency:
    case FieldKind::BCD:
    case FieldKind::FMTBCD: return realNumber(text);
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime: return dateOrTime(kind, text);
    // Every other kind takes the untrimmed text.
    default: return QVariant(typed);  // text keeps its blanks
    }
}

QString invalidEditorValueText(const QString& fieldLabel, const QString& text)
{
    return QStringLiteral("%1 Alanına Girilen Değer Geçerli Değil : %2").arg(fieldLabel, text);
}
