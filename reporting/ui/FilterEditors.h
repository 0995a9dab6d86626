#pragma once
// The value editors of a filter row, chosen by the column's editor type or the field's type: a date
// editor that can be empty, a three-state check box (partly checked: no value), number boxes that
// take the region's comma, a drop-down of a lookup list, and plain text.

#include <QStringList>
#include <QVariant>
#include <QVector>

class QWidget;

namespace reporting {

enum class FilterEditorKind { Text, Date, Check, Number, Integer, Lookup };

// A lookup list's rows: the key the condition compares and the text shown.
struct FilterLookupItem {
    QVariant key;
    QString text;
};

QWidget* makeFilterEditor(FilterEditorKind kind, const QVector<FilterLookupItem>& lookup, QWidget* parent);
FilterEditorKind filterEditorKindOf(const QWidget* editor);
// An invalid QVariant when the editor holds no value.
QVariant filterEditorValue(const QWidget* editor);
void setFilterEditorValue(QWidget* editor, const QVariant& value);
// A fixed criterion shows its value and cannot be changed.
void setFilterEditorReadOnly(QWidget* editor, bool on);

}  // namespace reporting
