#pragma once
// The board's grid model: the dataset's fields, then the waiting time of each line ("Bekleme", in
// minutes) with the row turned amber and then red past the configured thresholds. The row header
// numbers the lines on screen from 1 to 9, the numbers the bump bar's digit keys choose.

#include "data/dataset/DataSetModel.h"

class OrderBoard;

class BoardModel : public db::DataSetModel {
    Q_OBJECT
public:
    BoardModel(OrderBoard* board, QObject* parent = nullptr);

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The waiting column, -1 while it is switched off.
    int waitingColumn() const;
    // The row at the top of the view: it is number 1 on screen.
    void setFirstRowOnScreen(int row);
    // Takes the waiting column's switch into account.
    void refreshColumns();
    // Repaints the waiting times and colours (the clock moved on).
    void refreshWaiting();

    static QColor amber();
    static QColor red();

private:
    OrderBoard* m_board;
    int m_firstOnScreen = 0;
    bool m_waitingShown = false;
};
