/*
 * Gives grid cells whose column kind, read from the header under FieldKindRole, is Date or
 * DateTime a QDateTimeEdit, and gives every other cell the default editor. The editor's minimum
 * date marks an empty cell: at the minimum Qt shows the special value text, a single space.
 * setEditorData puts a NULL cell at that minimum, and setModelData writes nothing while the editor
 * stays there. The delegate filters its editors' keys so that Up and Down step whole days.
 */
#include "forms/ui/grid/DateCellEditor.h"

#include "data/dataset/Field.h"
#include "forms/ui/grid/GridModel.h"
#include "platform/Environment.h"

#include <QDateTimeEdit>
#include <QKeyEvent>

namespace grid {

namespace {

// The editor's lowest date stands for an empty cell: it is shown blank and is never written.
const QDate kEmptyCellDate(1752, 12, 31);

db::FieldKind kindOf(const QModelIndex& index)
{
    return db::FieldKind(index.model()->headerData(index.column(), Qt::Horizontal, FieldKindRole).toInt());
}

bool isDateKind(db::FieldKind kind)
{
    return kind == db::FieldKind::Date || kind == db::FieldKind::DateTime;
}

bool isEmptyCell(const QDateTimeEdit* editor)
{
    return editor->date() == kEmptyCellDate;
}

}  // namespace

QWidget* DateCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const db::FieldKind kind = kindOf(index);
    if (!isDateKind(kind))
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* editor = new QDateTimeEdit(parent);
    editor->setObjectName(QStringLiteral("DateCellEditor"));
    const Environment& env = Environment::current();
    // Date columns use the environment's short date format; date-time columns add its time format
    // after a space.
    editor->setDisplayFormat(kind == db::FieldKind::Date ? env.shortDateFormat
                                                          : env.shortDateFormat + QLatin1Char(' ') + env.timeFormat);
    editor->setMinimumDate(kEmptyCellDate);
    // QDateTimeEdit shows this text instead of the date while the value equals the minimum.
    editor->setSpecialValueText(QStringLiteral(" "));
    editor->setFrame(false);
    // The delegate watches the keys of the editors it makes; the const_cast is needed because
    // createEditor is const.
    editor->installEventFilter(const_cast<DateCellDelegate*>(this));
    return editor;
}

void DateCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* dates = qobject_cast<QDateTimeEdit*>(editor);
    if (!dates) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QVariant value = index.data(Qt::EditRole);
    if (db::isNullVariant(value))
        dates->setDateTime(dates->minimumDateTime());
    else
        dates->setDateTime(db::convertToKind(value, db::FieldKind::DateTime).toDateTime());
}

void DateCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* dates = qobject_cast<QDateTimeEdit*>(editor);
    if (!dates) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // Leaving an editor still at the empty date writes nothing, so a NULL cell stays NULL.
    if (isEmptyCell(dates))
        return;
    const QVariant chosen = kindOf(index) == db::FieldKind::Date ? QVariant(dates->date()) : QVariant(dates->dateTime());
    // Writes only a changed value, so opening and leaving a dated cell leaves the row untouched.
    if (chosen != index.data(Qt::EditRole))
        model->setData(index, chosen, Qt::EditRole);
}

bool DateCellDelegate::eventFilter(QObject* watched, QEvent* event)
{
    auto* dates = qobject_cast<QDateTimeEdit*>(watched);
    if (dates && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            const int step = key == Qt::Key_Up ? 1 : -1;
            // From an empty cell the step starts at midnight today, so Up gives tomorrow and Down
            // gives yesterday; from a date such as 10 March, Up gives 11 March.
            const QDateTime from = isEmptyCell(dates) ? QDateTime(Environment::current().today(), QTime(0, 0)) : dates->dateTime();
            dates->setDateTime(from.addDays(step));
            // Consuming the key keeps the editor's own section stepping from also running.
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

}  // namespace grid
