#pragma once
// Item model over a dataset for the grids: visible fields as columns with their display labels and
// formats, the dataset's current row in step with the view. A requery that returns the same rows
// only refreshes cells; rows that came or went are inserted or removed, so the view keeps its
// scroll position and selection. A row being inserted is shown where it will go, with the values
// typed so far, until it is posted or cancelled.

#include "data/dataset/DataSet.h"

#include <QAbstractTableModel>

namespace db {

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(DataSet* dataSet, QObject* parent = nullptr);

    DataSet* dataSet() const { return m_ds; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    Field* fieldOfColumn(int column) const;
    int columnOfField(const QString& name) const;  // -1 when hidden or absent
    int currentRow() const;

    // Moves the dataset to a row the user picked in the view; a row being inserted is posted first.
    void setCurrentRow(int row);

    // Row positions of the view; the row being inserted is not one of the dataset's rows yet.
    bool isInsertRow(int row) const { return row >= 0 && row == m_insertRow; }
    int dataSetRow(int row) const { return m_insertRow >= 0 && row > m_insertRow ? row - 1 : row; }
    int viewRow(int dataSetRow) const { return m_insertRow >= 0 && dataSetRow >= m_insertRow ? dataSetRow + 1 : dataSetRow; }
    QVariant valueAt(int row, int fieldIndex) const;

signals:
    void currentRowChanged(int row);

private:
    void synchronise();
    bool sameColumns() const;
    QVector<int> visibleFields() const;
    void refreshAllCells();
    void followState();
    void refreshEditedRow();

    DataSet* m_ds;
    QVector<Bookmark> m_ids;  // rows as the view knows them
    QVector<int> m_columns;   // field index of each column
    int m_insertRow = -1;     // where the row being inserted is shown
};

}  // namespace db
