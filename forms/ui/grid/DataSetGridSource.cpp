/*
 * Adapts a dataset to the grid's GridSource through a DataSetModel it owns. Row counts, values and
 * the current row come from the model, and field definitions come from the dataset's fields. The
 * model's reset, insert, remove, change and current-row signals are passed on as the grid's own
 * signals, while writes go straight to the dataset.
 */
#include "forms/ui/grid/DataSetGridSource.h"

#include "data/dataset/DataSet.h"
#include "data/dataset/DataSetModel.h"

namespace grid {

DataSetGridSource::DataSetGridSource(db::DataSet* dataSet, QObject* parent)
    : GridSource(parent), m_ds(dataSet), m_rows(new db::DataSetModel(dataSet, this))
{
    connect(m_rows, &QAbstractItemModel::modelReset, this, &GridSource::reset);
    connect(m_rows, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { emit rowsInserted(first, last); });
    connect(m_rows, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { emit rowsRemoved(first, last); });
    // A changed range is passed on as its first and last row, whatever columns it covers.
    connect(m_rows, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) { emit rowsChanged(from.row(), to.row()); });
    connect(m_rows, &db::DataSetModel::currentRowChanged, this, &GridSource::currentRowChanged);
}

QVector<db::FieldDef> DataSetGridSource::fields() const
{
    QVector<db::FieldDef> defs;
    for (int i = 0; i < m_ds->fieldCount(); ++i)
        defs << m_ds->field(i)->def();
    return defs;
}

int DataSetGridSource::rowCount() const
{
    return m_rows->rowCount();
}

QVariant DataSetGridSource::value(int row, int field) const
{
    return m_rows->valueAt(row, field);
}

// A cell of the row being inserted fills it; the row is posted when the user leaves it or saves.
// Any other cell is written at once.
bool DataSetGridSource::setValue(int row, int field, const QVariant& value)
{
    // Rows past the end and read-only fields refuse the value.
    if (row >= m_rows->rowCount() || m_ds->field(field)->isReadOnly())
        return false;
    if (m_rows->isInsertRow(row)) {
        // Sets the value without moving the current row or posting it.
        m_ds->setFieldValue(field, value);
        return true;
    }
    if (!m_editsExisting)
        return false;
    // The dataset writes to its current row, so the edited row is made current first; each cell is
    // then posted at once.
    setCurrentRow(row);
    if (m_ds->state() == db::DataSetState::Browse)
        m_ds->edit();
    m_ds->setFieldValue(field, value);
    m_ds->post();
    return true;
}

int DataSetGridSource::currentRow() const
{
    return m_rows->currentRow();
}

void DataSetGridSource::setCurrentRow(int row)
{
    m_rows->setCurrentRow(row);
}

}  // namespace grid
