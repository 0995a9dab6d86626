/*
 * Keeps its own list of row bookmarks (m_ids) and of the field index shown in each column
 * (m_columns), and changes them only between the begin and end calls Qt requires. Whole-set
 * changes go through synchronise, which matches the old bookmarks against fresh ones, while
 * per-row signals insert, remove or refresh a single row. A row being inserted is an extra view
 * row at m_insertRow, so dataSetRow and viewRow convert positions between view and dataset, and
 * followState adds or drops that row as the dataset's state changes. While the dataset's controls
 * are disabled, synchronise and followState do nothing; controlsEnabled makes the model catch up.
 */
#include "data/dataset/DataSetModel.h"

#include <QSet>

namespace db {

DataSetModel::DataSetModel(DataSet* dataSet, QObject* parent) : QAbstractTableModel(parent), m_ds(dataSet)
{
    connect(m_ds, &DataSet::rowsReplaced, this, &DataSetModel::synchronise);
    connect(m_ds, &DataSet::controlsEnabled, this, &DataSetModel::synchronise);
    connect(m_ds, &DataSet::rowChanged, this, [this](int row) {
        // A dataset position at or after the row being inserted is one higher in the view.
        row = viewRow(row);
        emit dataChanged(index(row, 0), index(row, std::max(0, columnCount() - 1)));
    });
    connect(m_ds, &DataSet::rowInserted, this, [this](int row) {
        beginInsertRows({}, viewRow(row), viewRow(row));
        // m_ids is indexed by dataset row, since it never holds the row being inserted.
        m_ids.insert(row, m_ds->rowBookmark(row));
        endInsertRows();
    });
    connect(m_ds, &DataSet::rowRemoved, this, [this](int row) {
        beginRemoveRows({}, viewRow(row), viewRow(row));
        m_ids.remove(row);
        endRemoveRows();
    });
    connect(m_ds, &DataSet::currentRowChanged, this, [this](int row) { emit currentRowChanged(viewRow(row)); });
    connect(m_ds, &DataSet::stateChanged, this, &DataSetModel::followState);
    connect(m_ds, &DataSet::bufferChanged, this, &DataSetModel::refreshEditedRow);
    synchronise();
}

// A posted row comes as the dataset's own row right after this; a cancelled one is simply gone.
void DataSetModel::followState()
{
    if (m_ds->controlsDisabled())
        return;
    // insertRow() is -1 outside insert state; when it equals the shown position, the view is
    // already right.
    const int wanted = m_ds->insertRow();
    if (wanted == m_insertRow)
        return;
    // The old insert row is removed before the new one is added, so a move is a removal followed
    // by an insertion.
    if (m_insertRow >= 0) {
        beginRemoveRows({}, m_insertRow, m_insertRow);
        m_insertRow = -1;
        endRemoveRows();
    }
    // A position beyond the rows the view knows would leave a gap, so it is not shown.
    if (wanted >= 0 && wanted <= m_ids.size()) {
        beginInsertRows({}, wanted, wanted);
        m_insertRow = wanted;
        endInsertRows();
        emit currentRowChanged(m_insertRow);
    }
}

void DataSetModel::refreshEditedRow()
{
    // In edit state the edited row is the dataset's current row, converted to a view position.
    const int row = m_insertRow >= 0 ? m_insertRow : viewRow(m_ds->currentRow());
    if (row >= 0 && row < rowCount() && !m_columns.isEmpty())
        emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

int DataSetModel::currentRow() const
{
    return m_insertRow >= 0 ? m_insertRow : viewRow(m_ds->currentRow());
}

QVariant DataSetModel::valueAt(int row, int fieldIndex) const
{
    // The row being inserted shows the edit buffer, read through fieldValue.
    if (isInsertRow(row))
        return m_ds->fieldValue(fieldIndex);
    row = dataSetRow(row);
    // A view position past the dataset's rows gives an empty value.
    return row >= 0 && row < m_ds->recordCount() ? m_ds->valueAt(row, fieldIndex) : QVariant();
}

QVector<int> DataSetModel::visibleFields() const
{
    QVector<int> fields;
    for (int i = 0; i < m_ds->fieldCount(); ++i)
        if (m_ds->field(i)->def().visible)
            fields << i;
    return fields;
}

bool DataSetModel::sameColumns() const
{
    // QVector compares element by element, so a change of column order also counts as different
    // columns.
    return visibleFields() == m_columns;
}

void DataSetModel::refreshAllCells()
{
    if (!m_ids.isEmpty() && !m_columns.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_ids.size()) - 1, int(m_columns.size()) - 1));
}

void DataSetModel::synchronise()
{
    if (m_ds->controlsDisabled())
        return;
    QVector<Bookmark> fresh;
    fresh.reserve(m_ds->recordCount());
    for (int r = 0; r < m_ds->recordCount(); ++r)
        fresh << m_ds->rowBookmark(r);

    // Rows moved under a row being inserted (or one left from while the controls were off): the
    // positions are made anew rather than matched.
    if (!sameColumns() || m_insertRow >= 0 || m_ds->insertRow() >= 0) {
        beginResetModel();
        m_columns = visibleFields();
        m_ids = fresh;
        // An insert position past the fresh rows is not shown.
        m_insertRow = m_ds->insertRow() <= fresh.size() ? m_ds->insertRow() : -1;
        endResetModel();
        return;
    }
    const QSet<Bookmark> freshSet(fresh.begin(), fresh.end());
    const QSet<Bookmark> oldSet(m_ids.begin(), m_ids.end());
    QVector<Bookmark> kept, keptInFresh;
    // kept holds the surviving rows in the old order and keptInFresh holds them in the new order.
    // When the two match, only insertions and removals happened. Example: old A B C and fresh A C
    // D both give A C, so B is removed and D inserted.
    for (Bookmark id : m_ids)
        if (freshSet.contains(id))
            kept << id;
    for (Bookmark id : fresh)
        if (oldSet.contains(id))
            keptInFresh << id;
    if (kept != keptInFresh) {  // rows changed order: nothing to keep
        beginResetModel();
        m_ids = fresh;
        endResetModel();
        return;
    }
    // Removal runs backwards so the indexes still to be visited stay valid.
    for (int r = int(m_ids.size()) - 1; r >= 0; --r)
        if (!freshSet.contains(m_ids[r])) {
            beginRemoveRows({}, r, r);
            m_ids.remove(r);
            endRemoveRows();
        }
    // After the removals m_ids is a subsequence of fresh, so inserting wherever the two differ
    // turns it into fresh. With m_ids A C and fresh A C D, r = 2 is past the end and D is inserted
    // there.
    for (int r = 0; r < fresh.size(); ++r)
        if (r >= m_ids.size() || m_ids[r] != fresh[r]) {
            beginInsertRows({}, r, r);
            m_ids.insert(r, fresh[r]);
            endInsertRows();
        }
    // Kept rows may hold new values after a requery, so every cell is refreshed.
    refreshAllCells();
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    // One extra row while a row is being inserted.
    return parent.isValid() ? 0 : int(m_ids.size()) + (m_insertRow >= 0 ? 1 : 0);
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

Field* DataSetModel::fieldOfColumn(int column) const
{
    // Also guards against a field list that shrank since the columns were last taken.
    if (column < 0 || column >= m_columns.size() || m_columns[column] >= m_ds->fieldCount())
        return nullptr;
    return m_ds->field(m_columns[column]);
}

int DataSetModel::columnOfField(const QString& name) const
{
    for (int c = 0; c < m_columns.size(); ++c)
        if (fieldOfColumn(c) && fieldOfColumn(c)->name().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    const Field* field = fieldOfColumn(index.column());
    if (!field || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole: return valueText(valueAt(index.row(), field->index()), field->kind(), field->def().displayFormat);
    case Qt::EditRole: return valueAt(index.row(), field->index());
    case Qt::TextAlignmentRole:
        if (field->def().alignment)
            return field->def().alignment;
        // Without an alignment of its own, a numeric field is right-aligned and others
        // left-aligned.
        return int((isNumericKind(field->kind()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    const Field* field = fieldOfColumn(section);
    if (!field)
        return {};
    if (role == Qt::DisplayRole)
        return field->displayLabel();
    if (role == Qt::TextAlignmentRole && field->def().headerAlignment)
        return field->def().headerAlignment;
    return {};
}

void DataSetModel::setCurrentRow(int row)
{
    // Picking the row that is already current does nothing, and that includes the insert row
    // itself.
    if (row < 0 || row >= rowCount() || row == currentRow())
        return;
    if (m_insertRow >= 0)
        m_ds->post();  // the new row takes its place among the dataset's rows: view rows are theirs now
    // setRecNo counts from 1.
    m_ds->setRecNo(row + 1);
}

}  // namespace db
