// The cached-updates side of the dataset: what its group needs to finish or throw away the changes
// the rows hold back from the server.

#include "data/dataset/DataSet.h"

namespace db {

void DataSet::setRowValue(Bookmark mark, int fieldIndex, const QVariant& value)
{
    // An unknown bookmark or a field index out of range is ignored without a notice.
    const int row = rowOf(mark);
    if (row < 0 || fieldIndex < 0 || fieldIndex >= fieldCount())
        return;
    // Only the first call for a row saves its values, so undoRowValues returns to the values held
    // before any server value, even when several fields of one row are set in turn.
    if (!m_valuesBeforeServer.contains(mark))
        m_valuesBeforeServer.insert(mark, m_rows[size_t(row)].values);
    // Only values changes, not original, so under cached updates the row counts as changed until
    // commitCachedUpdates copies values into original.
    QVector<QVariant> values = rowValues(row);
    values[fieldIndex] = value;
    replaceRowValues(row, PackedRow::of(values));
}

void DataSet::replaceRowValues(int row, const PackedRow& values)
{
    m_rows[size_t(row)].values = values;
    // With controls disabled no per-row notice goes out; m_pendingReset is set instead.
    if (m_disableCount == 0)
        emit rowChanged(row);
    else
        m_pendingReset = true;
}

void DataSet::undoRowValues()
{
    for (auto it = m_valuesBeforeServer.cbegin(); it != m_valuesBeforeServer.cend(); ++it)
        if (const int row = rowOf(it.key()); row >= 0)
            replaceRowValues(row, it.value());
    m_valuesBeforeServer.clear();
}

bool DataSet::holdsCachedChanges() const
{
    if (!cachesUpdates())
        return false;
    return !m_cachedDeletes.empty() || std::any_of(m_rows.begin(), m_rows.end(), [](const Row& row) {
        return row.cachedInsert || row.values != row.original;
    });
}

void DataSet::commitCachedUpdates()
{
    m_valuesBeforeServer.clear();
    for (Row& row : m_rows) {
        row.original = row.values;
        row.cachedInsert = false;
    }
    m_cachedDeletes.clear();
}

void DataSet::cancelCachedUpdates()
{
    if (!isActive())
        return;
    const Bookmark current = bookmark();
    m_valuesBeforeServer.clear();
    std::erase_if(m_rows, [](const Row& row) { return row.cachedInsert; });
    // Deleted rows return newest first, each at its recorded position clamped to the row count.
    // Example: from A B C D, deleting position 2 (C) and then position 2 again (D) records {2,C}
    // then {2,D}; reinserting D at 2 and then C at 2 gives A B C D again.
    for (auto it = m_cachedDeletes.rbegin(); it != m_cachedDeletes.rend(); ++it)
        m_rows.insert(m_rows.begin() + std::min(it->position, int(m_rows.size())), it->row);
    m_cachedDeletes.clear();
    for (Row& row : m_rows)
        row.values = row.original;
    notifyRowsReplaced();
    const int row = rowOf(current);
    m_current = -2;  // force the change notice below
    // The row that was current before, else the first row, or -1 when empty; a row that was a
    // cached insert is gone.
    moveTo(row >= 0 ? row : (m_rows.empty() ? -1 : 0));
    m_bof = m_current <= 0;
    m_eof = m_rows.empty();
}

}  // namespace db
