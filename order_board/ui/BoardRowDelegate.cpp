#include "order_board/ui/BoardRowDelegate.h"

#include <QApplication>
#include <QPalette>

void BoardRowDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const bool even = index.row() % 2 == 1;  // counted from zero, as the cook counts from one
    option->font.setFamily(QStringLiteral("Arial"));
    option->font.setPointSize(even ? evenRowPointSize : oddRowPointSize);
    option->fontMetrics = QFontMetrics(option->font);
    // A waiting line's own colour wins over the row style.
    if (even && !index.data(Qt::BackgroundRole).isValid())
        option->backgroundBrush = QApplication::palette().color(QPalette::Midlight);
}

QSize BoardRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem styled = option;
    initStyleOption(&styled, index);
    const QSize hint = QStyledItemDelegate::sizeHint(styled, index);
    return {hint.width(), hint.height() + 8};
}
