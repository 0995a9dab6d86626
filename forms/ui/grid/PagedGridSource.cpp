#include "forms/ui/grid/PagedGridSource.h"

#include "data/SqlLiterals.h"
#include "data/TDDSet.h"
#include "data/db/Connection.h"
#include "forms/ui/grid/KeysetCondition.h"
#include "platform/LogCategories.h"

#include <QRegularExpression>

namespace grid {

namespace {

constexpr int kKeptPages = 8;
// The first page holds about two screens: a filter that matches few rows finds them sooner.
constexpr int kFirstPage = 100;

// The list's own SELECT without TOP or ORDER BY: its table, columns and every filter.
QString innerSelect(const TDDSet& d)
{
    TDDSet scratch;
    scratch.eTableName = d.eTableName;
    scratch.eColumns = d.eColumns;
    scratch.eDistinct = d.eDistinct;
    scratch.eNotUseWithNoLock = d.eNotUseWithNoLock;
    scratch.eFilterOptions = d.eFilterOptions;
    scratch.eMasterDetayFilter = d.eMasterDetayFilter;
    scratch.eFilter = d.eFilter;
    scratch.eFilterUser = d.eFilterUser;
    scratch.eFilterSube = d.eFilterSube;
    return scratch.BuildSelect();
}

db::FieldDef defOf(const db::ColumnInfo& column, const TDDSet& d)
{
    if (const db::Field* declared = d.findField(column.name))
        return declared->def();
    db::FieldDef def;
    def.name = column.name;
    def.kind = column.kind;
    def.size = column.size;
    def.readOnly = true;
    return def;
}

}  // namespace

QVector<GridSortItem> sortItemsOf(const QString& orderBy)
{
    QVector<GridSortItem> items;
    static const QRegularExpression direction(QStringLiteral("\\s+(ASC|DESC)$"), QRegularExpression::CaseInsensitiveOption);
    for (QString part : orderBy.split(',', Qt::SkipEmptyParts)) {
        part = part.trimmed();
        const QRegularExpressionMatch m = direction.match(part);
        GridSortItem item;
        item.descending = m.hasMatch() && m.captured(1).compare("DESC", Qt::CaseInsensitive) == 0;
        item.field = (m.hasMatch() ? part.left(m.capturedStart()) : part).trimmed();
        if (item.field.startsWith('[') && item.field.endsWith(']'))
            item.field = item.field.mid(1, item.field.size() - 2);
        if (!item.field.isEmpty())
            items << item;
    }
    return items;
}

PagedGridSource::PagedGridSource(TDDSet* description, int pageSize, QObject* parent)
    : GridSource(parent), m_description(description), m_pageSize(std::max(1, pageSize))
{
}

QString PagedGridSource::pageSql(const QString& keyset, int size) const
{
    QString sql = "SELECT TOP " + QString::number(size) + " * FROM (" + innerSelect(*m_description) + ") PAGE_";
    if (!keyset.isEmpty())
        sql += " WHERE " + keyset;
    QStringList order;
    for (const GridSortItem& item : m_order)
        order << BracketedName(item.field) + (item.descending ? " DESC" : "");
    return sql + " ORDER BY " + order.join(',');
}

void PagedGridSource::reopen()
{
    m_pages.clear();
    m_kept.clear();
    m_rowCount = 0;
    m_current = -1;
    describe();
    m_atEnd = false;
    readNextPage(std::min(kFirstPage, m_pageSize));
    if (m_rowCount > 0)
        m_current = 0;
    emit reset();
    emit currentRowChanged(m_current);
}

// The columns and the key come from a one-row probe, so that every page can be ordered by a
// unique key from the first.
void PagedGridSource::describe()
{
    db::Connection* connection = m_description->connection();
    const db::ResultSet probe = connection->query("SELECT TOP 1 * FROM (" + innerSelect(*m_description) + ") PAGE_");
    m_fields.clear();
    m_keys.clear();
    for (const db::ColumnInfo& column : probe.columns) {
        m_fields << defOf(column, *m_description);
        if (column.primaryKey)
            m_keys << column.name;
    }
    m_order.clear();
    m_orderColumns.clear();
    for (GridSortItem item : sortItemsOf(m_description->eOrder))
        m_order << item;
    for (const QString& key : m_keys)
        if (std::none_of(m_order.begin(), m_order.end(),
                         [&](const GridSortItem& i) { return i.field.compare(key, Qt::CaseInsensitive) == 0; }))
            m_order << GridSortItem{key, false};
    for (const GridSortItem& item : m_order)
        m_orderColumns << probe.columnIndex(item.field);
    if (m_keys.isEmpty() || m_orderColumns.contains(-1))
        qCInfo(lcForms) << "list without a key or with an order expression read whole:" << m_description->eTableName;
}

db::ResultSet PagedGridSource::readPage(int index, int size) const
{
    db::Connection* connection = m_description->connection();
    if (m_keys.isEmpty() || m_orderColumns.contains(-1)) {
        QString sql = innerSelect(*m_description);
        if (!m_description->eOrder.isEmpty())
            sql += " ORDER BY " + m_description->eOrder;
        return connection->query(sql);
    }
    const Keyset keyset = index == 0 ? Keyset{} : keysetAfter(m_order, m_pages[size_t(index - 1)].lastOrderValues);
    return connection->query(pageSql(keyset.sql, size), keyset.params);
}

bool PagedGridSource::readNextPage(int wanted)
{
    if (m_atEnd)
        return false;
    const int index = int(m_pages.size());
    const int size = std::clamp(wanted, 1, m_pageSize);
    db::ResultSet result = readPage(index, size);
    const bool whole = m_keys.isEmpty() || m_orderColumns.contains(-1);
    m_atEnd = whole || result.rows.size() < size;
    if (result.rows.isEmpty())
        return false;
    Page page;
    page.first = m_rowCount;
    page.size = size;
    page.lastOrderValues = orderValuesOf(result.rows.last());
    page.rows = std::move(result.rows);
    m_rowCount += int(page.rows.size());
    m_pages.push_back(std::move(page));
    keep(index);
    return true;
}

int PagedGridSource::fetch(int count)
{
    const int before = m_rowCount;
    while (m_rowCount - before < count && readNextPage(count - (m_rowCount - before))) {
    }
    return m_rowCount - before;
}

QVariantList PagedGridSource::orderValuesOf(const QVector<QVariant>& row) const
{
    QVariantList values;
    for (int column : m_orderColumns)
        values << (column >= 0 ? row[column] : QVariant());
    return values;
}

// Marks a page as most recently used and drops the oldest beyond the few kept.
void PagedGridSource::keep(int index) const
{
    m_kept.remove(index);
    m_kept.push_front(index);
    while (m_kept.size() > size_t(kKeptPages)) {
        m_pages[size_t(m_kept.back())].rows = {};
        m_kept.pop_back();
    }
}

const PagedGridSource::Page& PagedGridSource::loaded(int index) const
{
    Page& page = m_pages[size_t(index)];
    if (page.rows.isEmpty()) {
        db::ResultSet result = readPage(index, page.size);
        page.rows = std::move(result.rows);
    }
    keep(index);
    return page;
}

QVariant PagedGridSource::value(int row, int field) const
{
    if (row < 0 || row >= m_rowCount)
        return {};
    const int index = int(std::upper_bound(m_pages.begin(), m_pages.end(), row, [](int r, const Page& p) { return r < p.first; })
                          - m_pages.begin())
        - 1;
    if (m_kept.empty() || m_kept.front() != index)
        loaded(index);
    const Page& page = m_pages[size_t(index)];
    const int at = row - page.first;
    return at < page.rows.size() && field < page.rows[at].size() ? page.rows[at][field] : QVariant();
}

void PagedGridSource::setCurrentRow(int row)
{
    if (row < 0 || row >= m_rowCount || row == m_current)
        return;
    m_current = row;
    emit currentRowChanged(row);
}

}  // namespace grid
