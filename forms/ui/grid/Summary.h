#pragma once
// Footer and group-footer values: sum, count, minimum, maximum and average of a column over the
// rows loaded.

#include <QString>
#include <QVariant>
#include <QVector>

namespace grid {

enum class SummaryKind { None, Sum, Count, Min, Max, Average };

// NULLs are skipped by every kind; the count counts the values that are not NULL. An empty set
// gives a NULL (a count of 0).
QVariant summarise(SummaryKind kind, const QVector<QVariant>& values);
// The footer cell: the kind's short caption and the value in the column's display text.
QString summaryText(SummaryKind kind, const QString& valueText);
QString summaryCaption(SummaryKind kind);

}  // namespace grid
