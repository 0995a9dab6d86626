/*
 * Computes column summaries. summarise drops NULLs, then counts, picks the minimum or maximum with
 * less, or adds up sums and averages. summaryCaption gives each kind's caption through gridText,
 * and summaryText joins a caption to a value already formatted by the caller.
 */
#include "forms/ui/grid/Summary.h"

#include "forms/ui/grid/GridTexts.h"

namespace grid {

namespace {

bool isNumber(const QVariant& v)
{
    // Only these type ids count as numbers; numeric strings or other types fall to
    // QVariant::compare and are never added up as numbers.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort: return true;
    default: return false;
    }
}

bool isInteger(const QVariant& v)
{
    return isNumber(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float;
}

// Numbers compare as numbers even when one is held as an integer and the other as a double.
bool less(const QVariant& a, const QVariant& b)
{
    // Traced: Int 3 against Double 2.5 compares 3.0 with 2.5.
    if (isNumber(a) && isNumber(b))
        return a.toDouble() < b.toDouble();
    // Pairs that are unordered are not less either way, so they do not replace the best value.
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

}  // namespace

QVariant summarise(SummaryKind kind, const QVector<QVariant>& values)
{
    QVector<QVariant> present;
    for (const QVariant& v : values)
        if (!v.isNull())
            present << v;
    switch (kind) {
    case SummaryKind::None: return {};
    case SummaryKind::Count: return qlonglong(present.size());
    case SummaryKind::Min:
    case SummaryKind::Max: {
        if (present.isEmpty())
            return {};
        // Ties keep the first value met.
        QVariant best = present.first();
        for (const QVariant& v : present)
            if (kind == SummaryKind::Min ? less(v, best) : less(best, v))
                best = v;
        return best;
    }
    case SummaryKind::Sum:
    case SummaryKind::Average: {
        if (present.isEmpty())
            return {};
        // A sum stays an integer only while every value has an integer type: {1, 2, 3} gives
        // qlonglong 6, and {1, 2.5} gives double 3.5. An average is always a double: {1, 2} gives
        // 1.5. whole is used only when integral stays true.
        bool integral = true;
        qlonglong whole = 0;
        double sum = 0;
        for (const QVariant& v : present) {
            integral = integral && isInteger(v);
            whole += v.toLongLong();
            sum += v.toDouble();
        }
        if (kind == SummaryKind::Average)
            return sum / double(present.size());
        return integral ? QVariant(whole) : QVariant(sum);
    }
    }
    return {};
}

QString summaryCaption(SummaryKind kind)
{
    switch (kind) {
    case SummaryKind::Sum: return gridText(GridText::Sum);
    case SummaryKind::Count: return gridText(GridText::Count);
    case SummaryKind::Min: return gridText(GridText::Min);
    case SummaryKind::Max: return gridText(GridText::Max);
    case SummaryKind::Average: return gridText(GridText::Average);
    case SummaryKind::None: break;
    }
    return {};
}

QString summaryText(SummaryKind kind, const QString& valueText)
{
    // Sum with "1,234" gives the Sum caption, ": " and "1,234"; None gives an empty text.
    return kind == SummaryKind::None ? QString() : summaryCaption(kind) + QStringLiteral(": ") + valueText;
}

}  // namespace grid
