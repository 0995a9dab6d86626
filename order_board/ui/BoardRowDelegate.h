#pragma once
// Paints the board's rows in two styles: odd and even rows with their own font size, even rows on
// the light 3-D colour.

#include <QStyledItemDelegate>

class BoardRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int oddRowPointSize = 14;   // rows 1, 3, 5, ...
    int evenRowPointSize = 14;  // rows 2, 4, 6, ...

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
