#pragma once
// Item model over a dataset for the grids: visible fields as columns with their display labels and
// formats, the dataset's current row in step with the view. A requery that returns the same rows
// only refreshes cells; rows that came or went are inserted or removed, so the view keeps its
// scroll position and selection.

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
    int currentRow() const { return m_ds->currentRow(); }

    // Moves the dataset to a row the user picked in the view.
    void setCurrentRow(int row);

signals:
    void currentRowChanged(int row);

private:
    void synchronise();
    bool sameColumns() const;
    QVector<int> visibleFields() const;
    void refreshAllCells();

    DataSet* m_ds;
    QVector<Bookmark> m_ids;  // rows as the view knows them
    QVector<int> m_columns;   // field index of each column
};

}  // namespace db
