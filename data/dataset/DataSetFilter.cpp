// The dataset's client-side filter: rows the test refuses move aside, out of the rows that navigation,
// counting, bookmarks and views walk, and return to their places when the test changes or the rows
// are read again.

#include "data/dataset/DataSet.h"

#include <iterator>
#include <limits>

namespace db {

bool DataSet::refuses(const Row& row) const
{
    return m_rowTest && !m_rowTest([&row](int fieldIndex) { return row.values.value(fieldIndex); });
}

// Runs over all rows (nothing is hidden yet) and remembers each row's place among them.
void DataSet::hideRefusedRows()
{
    m_places.clear();
    if (!m_rowTest)
        return;
    std::vector<Row> kept;
    kept.reserve(m_rows.size());
    for (size_t r = 0; r < m_rows.size(); ++r) {
        m_places.insert(m_rows[r].id, int(r));
        if (refuses(m_rows[r]))
            m_hidden.push_back({int(r), std::move(m_rows[r])});
        else
            kept.push_back(std::move(m_rows[r]));
    }
    m_rows = std::move(kept);
}

// Hidden rows go back before the first shown row that came after them. A row inserted while
// filtered has no place: it stays just before the shown row it was inserted before, or at the end.
void DataSet::showHiddenRows()
{
    if (m_hidden.empty()) {
        m_places.clear();
        return;
    }
    const Bookmark current = bookmark();
    std::vector<Row> all;
    all.reserve(m_rows.size() + m_hidden.size());
    auto hidden = m_hidden.begin();
    std::vector<Row> placeless;
    auto flush = [&](int before) {
        for (; hidden != m_hidden.end() && hidden->place < before; ++hidden)
            all.push_back(std::move(hidden->row));
        std::move(placeless.begin(), placeless.end(), std::back_inserter(all));
        placeless.clear();
    };
    for (Row& row : m_rows) {
        const auto place = m_places.constFind(row.id);
        if (place == m_places.cend()) {
            placeless.push_back(std::move(row));
            continue;
        }
        flush(*place);
        all.push_back(std::move(row));
    }
    flush(std::numeric_limits<int>::max());
    m_rows = std::move(all);
    m_hidden.clear();
    m_places.clear();
    m_current = rowOf(current);
}

void DataSet::setRowFilter(RowTest accepts)
{
    if (isActive() && m_state != DataSetState::Browse)
        post();
    showHiddenRows();
    m_rowTest = std::move(accepts);
    if (!isActive())
        return;
    hideRefusedRows();
    notifyRowsReplaced();
    m_current = -2;  // force the change notice below
    moveTo(m_rows.empty() ? -1 : 0);
    m_bof = true;
    m_eof = m_rows.empty();
}

}  // namespace db
