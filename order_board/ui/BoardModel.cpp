/*
 * Extends the dataset model with a trailing waiting-time column and colours each row by how long
 * its line has waited. Minutes and thresholds are read from the OrderBoard on every call. The
 * extra column exists only while m_waitingShown is set, and refreshColumns copies that flag from
 * the board's settings under a model reset. The vertical header numbers rows relative to the first
 * row on screen, which the view reports through setFirstRowOnScreen.
 */
#include "order_board/ui/BoardModel.h"

#include "data/TDDSet.h"
#include "order_board/OrderBoard.h"

#include <QBrush>
#include <QColor>

BoardModel::BoardModel(OrderBoard* board, QObject* parent) : db::DataSetModel(board->tSip, parent), m_board(board) {}

QColor BoardModel::amber()
{
    return QColor(0xff, 0xb3, 0x00);
}

QColor BoardModel::red()
{
    return QColor(0xc6, 0x28, 0x28);
}

int BoardModel::waitingColumn() const
{
    // The extra column follows the dataset's own columns: with 5 dataset columns it is column 5
    // and columnCount returns 6.
    return m_waitingShown ? db::DataSetModel::columnCount() : -1;
}

int BoardModel::columnCount(const QModelIndex& parent) const
{
    return db::DataSetModel::columnCount(parent) + (m_waitingShown ? 1 : 0);
}

void BoardModel::refreshColumns()
{
    // Only an actual change of the switch resets the model, so re-applying unchanged settings
    // keeps the views' selection and scroll position.
    if (m_waitingShown == m_board->settings().waitingTime)
        return;
    beginResetModel();
    m_waitingShown = m_board->settings().waitingTime;
    endResetModel();
}

QVariant BoardModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const bool waitingCell = index.column() == waitingColumn();
    // Both colour roles are answered for every cell of the row before the base model is asked, so
    // these colours override the dataset's. Alarm is tested first: with warn 10 and alarm 20, 25
    // minutes gives red, 15 gives amber and 5 falls through.
    if (m_waitingShown && (role == Qt::BackgroundRole || role == Qt::ForegroundRole)) {
        const int minutes = m_board->waitingMinutes(index.row());
        const BoardSettings& s = m_board->settings();
        // Strong colours with the text in the contrast that stays readable across a kitchen.
        if (minutes >= s.alarmMinutes)
            return role == Qt::BackgroundRole ? QVariant(QBrush(red())) : QVariant(QBrush(Qt::white));
        if (minutes >= s.warnMinutes)
            return role == Qt::BackgroundRole ? QVariant(QBrush(amber())) : QVariant(QBrush(Qt::black));
    }
    if (!waitingCell)
        return db::DataSetModel::data(index, role);
    if (role == Qt::DisplayRole) {
        const int minutes = m_board->waitingMinutes(index.row());
        // A negative minute count shows an empty cell instead of a number.
        return minutes < 0 ? QVariant() : QVariant(QStringLiteral("%1 dk").arg(minutes));
    }
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

QVariant BoardModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) {
        // With row 12 first on screen, row 12 shows 1 and row 20 shows 9, while rows 11 and 21
        // show nothing.
        const int onScreen = section - m_firstOnScreen + 1;
        return onScreen >= 1 && onScreen <= 9 ? QVariant(onScreen) : QVariant(QString());
    }
    // The section >= 0 test stops section -1 from matching while the waiting column is switched
    // off.
    if (orientation == Qt::Horizontal && section == waitingColumn() && section >= 0) {
        if (role == Qt::DisplayRole)
            return QStringLiteral("Bekleme");
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }
    return db::DataSetModel::headerData(section, orientation, role);
}

void BoardModel::setFirstRowOnScreen(int row)
{
    if (row == m_firstOnScreen)
        return;
    m_firstOnScreen = row;
    // Every row's number shifts when the top row changes, so all vertical headers are reported
    // changed.
    if (rowCount() > 0)
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

void BoardModel::refreshWaiting()
{
    // The whole grid is marked changed because the row colours span all columns, not just the
    // waiting one.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}
