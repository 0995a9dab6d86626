#pragma once
// The editor of a date or date-time cell of a grid. Up and Down move the date by one day (from today
// when the cell is empty); an empty cell shows blank and stays NULL unless a date is chosen, so
// opening and leaving an editor never writes a date the user did not pick.

#include <QStyledItemDelegate>

namespace grid {

class DateCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace grid
