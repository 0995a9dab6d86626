/*
 * Reads a list's rows from the server a page at a time and serves them to the grid by row number.
 * reopen runs describe, which probes the result's columns and key and builds m_order (the list's
 * order followed by the key), then reads the first page. fetch and fetchToEnd append pages to
 * m_pages, which stay sorted by their first row. readPage picks how a page is read: after the
 * previous page's last order values, before the next page's first ones in reversed order, or by
 * row numbers. read stores rows and boundaries, and keep holds at most kKeptPages pages' rows in
 * memory, emptying the least recently used. Until reopen runs, m_atEnd is true, so fetch reads
 * nothing.
 */
#include "forms/ui/grid/PagedGridSource.h"

#include "data/SqlLiterals.h"
#include "data/TDDSet.h"
#include "data/db/Connection.h"
#include "forms/ui/grid/KeysetCondition.h"
#include "platform/LogCategories.h"

#include <QRegularExpression>
#include <algorithm>

namespace grid {

namespace {

// Pages beyond this many lose their rows but keep their first and last order values, so they can
// be read again from a neighbour.
constexpr int kKeptPages = 8;
// The first page holds about two screens: a filter that matches few rows finds them sooner.
constexpr int kFirstPage = 100;

// The list's own SELECT without TOP or ORDER BY: its table, columns and every filter.
QString innerSelect(const TDDSet& d)
{
    // Only the fields that shape the rows are copied; eOrder is not, so the inner SELECT leaves
    // the order to the page queries.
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

// The definition of a result column the dataset does not declare; read-only because setValue
// always refuses.
db::FieldDef resultDefOf(const db::ColumnInfo& column)
{
    db::FieldDef def;
    def.name = column.name;
    def.kind = column.kind;
    def.size = column.size;
    def.readOnly = true;
    return def;
}

// Each field goes through BracketedName; DESC is added only for descending items, ascending is
// left implicit.
QString orderByText(const QVector<GridSortItem>& order)
{
    QStringList items;
    for (const GridSortItem& item : order)
        items << BracketedName(item.field) + (item.descending ? " DESC" : "");
    return items.join(',');
}

// The same rows from the other end: NULL stays the lowest value, so the rows come exactly reversed.
QVector<GridSortItem> reversed(QVector<GridSortItem> order)
{
    // The order is taken by value, so the caller's vector keeps its directions.
    for (GridSortItem& item : order)
        item.descending = !item.descending;
    return order;
}

}  // namespace

// Traced: "[Name] desc, ID" splits into "[Name] desc" and " ID". The first matches the trailing
// direction case-insensitively, so it is descending, and its brackets are stripped, giving Name.
// The second has no direction, giving ascending ID. Empty parts and empty fields are skipped.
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

// The lambdas capture the dataset pointer, so the SELECT and order are read afresh on each reopen
// and page, and the dataset must outlive the source. keyFields is left empty, so describe takes
// the primary-key columns the probe reports.
static PagedQuery pagedQueryOf(TDDSet* d)
{
    PagedQuery q;
    q.connection = d->connection();
    q.select = [d] { return innerSelect(*d); };
    q.orderBy = [d] { return d->eOrder; };
    q.fieldDef = [d](const db::ColumnInfo& column) {
        // A field the dataset declares keeps its own definition.
        if (const db::Field* declared = d->findField(column.name))
            return declared->def();
        return resultDefOf(column);
    };
    q.name = d->eTableName;
    return q;
}

PagedGridSource::PagedGridSource(TDDSet* description, int pageSize, QObject* parent)
    : PagedGridSource(pagedQueryOf(description), pageSize, parent)
{
}

// std::max keeps the page size at least 1, so a zero or negative size still reads rows.
PagedGridSource::PagedGridSource(PagedQuery query, int pageSize, QObject* parent)
    : GridSource(parent), m_query(std::move(query)), m_pageSize(std::max(1, pageSize))
{
}

// The inner SELECT becomes the derived table PAGE_. The keyset, when there is one, filters it, and
// TOP with the order picks the next size rows. With no keyset, the page starts at the list's first
// row.
QString PagedGridSource::pageSql(const QVector<GridSortItem>& order, const QString& keyset, int size) const
{
    QString sql = "SELECT TOP " + QString::number(size) + " * FROM (" + m_query.select() + ") PAGE_";
    if (!keyset.isEmpty())
        sql += " WHERE " + keyset;
    return sql + " ORDER BY " + orderByText(order);
}

// A page far from every boundary read so far is found by the rows' places in the order; both
// engines number rows the same way. The number comes last and is dropped after the read.
QString PagedGridSource::numberedSql(int first, int size) const
{
    // With first 1000 and size 500, the rows numbered 1001 to 1500 are read, in order. ROW_NUMBER_
    // is the last column, which readPage removes.
    return "SELECT * FROM (SELECT PAGE_.*, ROW_NUMBER() OVER (ORDER BY " + orderByText(m_order) + ") AS ROW_NUMBER_ FROM ("
        + m_query.select() + ") PAGE_) NUMBERED_ WHERE ROW_NUMBER_ > " + QString::number(first)
        + " AND ROW_NUMBER_ <= " + QString::number(first + size) + " ORDER BY ROW_NUMBER_";
}

// Pages and counts are cleared before describe, so nothing read under the old filter or order
// survives.
void PagedGridSource::reopen()
{
    m_pages.clear();
    m_kept.clear();
    m_rowCount = 0;
    m_current = -1;
    describe();
    m_atEnd = false;
    // The first read is at most kFirstPage rows, fewer when the page size is smaller.
    readNextPage(std::min(kFirstPage, m_pageSize));
    if (m_rowCount > 0)
        m_current = 0;
    // reset goes out before currentRowChanged, so views have the new rows when the current row (-1
    // for an empty list) arrives.
    emit reset();
    emit currentRowChanged(m_current);
}

// The columns and the key come from a one-row probe, so that every page can be ordered by a
// unique key from the first.
void PagedGridSource::describe()
{
    db::Connection* connection = m_query.connection;
    // TOP 1 keeps the probe to one row; only its column information is used.
    const db::ResultSet probe = connection->query("SELECT TOP 1 * FROM (" + m_query.select() + ") PAGE_");
    m_fields.clear();
    m_keys.clear();
    for (const db::ColumnInfo& column : probe.columns) {
        m_fields << (m_query.fieldDef ? m_query.fieldDef(column) : resultDefOf(column));
        // Primary-key columns count only when no key fields were given. Given key fields count
        // only if the result has them.
        if (m_query.keyFields.isEmpty() && column.primaryKey)
            m_keys << column.name;
    }
    for (const QString& key : m_query.keyFields)
        if (probe.columnIndex(key) >= 0)
            m_keys << key;
    m_order.clear();
    m_orderColumns.clear();
    // Key fields missing from the order are appended ascending; matching is case-insensitive, so
    // no field is listed twice. For example, order "Name DESC" with key ID gives Name descending,
    // then ID ascending. The rows are then in a total order.
    for (GridSortItem item : sortItemsOf(m_query.orderBy ? m_query.orderBy() : QString()))
        m_order << item;
    for (const QString& key : m_keys)
        if (std::none_of(m_order.begin(), m_order.end(),
                         [&](const GridSortItem& i) { return i.field.compare(key, Qt::CaseInsensitive) == 0; }))
            m_order << GridSortItem{key, false};
    // An order item that is not a result column (an expression) gets -1.
    for (const GridSortItem& item : m_order)
        m_orderColumns << probe.columnIndex(item.field);
    if (m_keys.isEmpty() || m_orderColumns.contains(-1))
        qCInfo(lcForms) << "list without a key or with an order expression read whole:" << m_query.name;
}

bool PagedGridSource::readsWhole() const
{
    // Without a key, or with an order item that is not a column, no keyset can be built, so the
    // whole list is read in one query.
    return m_keys.isEmpty() || m_orderColumns.contains(-1);
}

// A page continues after the page before when that one was read, else ends before the page after
// (or at the end of the list), read backwards; a page with no neighbour read goes by row numbers.
db::ResultSet PagedGridSource::readPage(int index) const
{
    db::Connection* connection = m_query.connection;
    // The whole list comes in one query with the list's own order text; page.size is not applied.
    if (readsWhole()) {
        QString sql = m_query.select();
        if (const QString order = m_query.orderBy ? m_query.orderBy() : QString(); !order.isEmpty())
            sql += " ORDER BY " + order;
        return connection->query(sql);
    }
    const Page& page = m_pages[size_t(index)];
    const Page* before = index > 0 ? &m_pages[size_t(index - 1)] : nullptr;
    // Index 0, or a page whose predecessor was read at least once, continues after that page's
    // last order values. Those values survive when keep drops the rows.
    if (!before || !before->lastOrderValues.isEmpty()) {
        const Keyset keyset = before ? keysetAfter(m_order, before->lastOrderValues) : Keyset{};
        return connection->query(pageSql(m_order, keyset.sql, page.size), keyset.params);
    }
    const Page* after = size_t(index + 1) < m_pages.size() ? &m_pages[size_t(index + 1)] : nullptr;
    // The last page (no next page), or one whose successor was read, is read backwards. The
    // reversed order with the keyset after the next page's first values picks the rows just before
    // it, and std::reverse puts them back in the list's order.
    if (!after || !after->firstOrderValues.isEmpty()) {
        const QVector<GridSortItem> backwards = reversed(m_order);
        const Keyset keyset = after ? keysetAfter(backwards, after->firstOrderValues) : Keyset{};
        db::ResultSet result = connection->query(pageSql(backwards, keyset.sql, page.size), keyset.params);
        std::reverse(result.rows.begin(), result.rows.end());
        return result;
    }
    // No neighbour has boundaries, so the page is found by row numbers.
    db::ResultSet result = connection->query(numberedSql(page.first, page.size));
    for (QVector<QVariant>& row : result.rows)
        row.removeLast();
    return result;
}

// read is const because m_pages and m_kept are mutable; value loads pages on demand.
void PagedGridSource::read(int index) const
{
    Page& page = m_pages[size_t(index)];
    page.rows = readPage(index).rows;
    // Boundaries are set only when rows came back, so an empty read keeps the ones already stored.
    if (!page.rows.isEmpty()) {
        page.firstOrderValues = orderValuesOf(page.rows.first());
        page.lastOrderValues = orderValuesOf(page.rows.last());
    }
    keep(index);
}

bool PagedGridSource::readNextPage(int wanted)
{
    if (m_atEnd)
        return false;
    // The page is pushed before read, because readPage finds it and its neighbours by index in
    // m_pages.
    const int index = int(m_pages.size());
    Page next;
    next.first = m_rowCount;
    // wanted is clamped to 1..m_pageSize, so one call never reads more than a page.
    next.size = std::clamp(wanted, 1, m_pageSize);
    m_pages.push_back(std::move(next));
    read(index);
    const Page& page = m_pages.back();
    // A short page means the list has ended. A whole read is always the end.
    m_atEnd = readsWhole() || page.rows.size() < page.size;
    // An empty page is undone in both m_kept and m_pages, so no page without rows stays in the
    // list.
    if (page.rows.isEmpty()) {
        m_kept.remove(index);
        m_pages.pop_back();
        return false;
    }
    m_rowCount += int(page.rows.size());
    return true;
}

int PagedGridSource::fetch(int count)
{
    const int before = m_rowCount;
    // Each page asks only for what is still missing. With page size 500, fetch(1200) reads 500,
    // 500 and then 200. A short page sets m_atEnd, and the next readNextPage stops the loop.
    while (m_rowCount - before < count && readNextPage(count - (m_rowCount - before))) {
    }
    return m_rowCount - before;
}

// The rows not read yet become pages of their own, the last of them ending with the list, and only
// the last is read now.
void PagedGridSource::fetchToEnd()
{
    if (m_atEnd)
        return;
    // The row count sets where the last pages begin. m_atEnd is set before the count is compared,
    // so even a count no higher than the rows read ends the list.
    const db::ResultSet count = m_query.connection->query("SELECT COUNT(*) FROM (" + m_query.select() + ") PAGE_");
    const int total = count.rows.isEmpty() ? 0 : count.rows[0].value(0).toInt();
    m_atEnd = true;
    if (total <= m_rowCount)
        return;
    // The first new page takes the remainder, so the last one is full. Traced: total 1234, 600
    // read, page size 500 gives rest 134, so the new pages are 600..733 and 734..1233. When rest
    // is 0, every new page has m_pageSize rows.
    const int rest = (total - m_rowCount) % m_pageSize;
    for (int first = m_rowCount, size = rest ? rest : m_pageSize; first < total; first += size, size = m_pageSize) {
        Page page;
        page.first = first;
        page.size = size;
        m_pages.push_back(std::move(page));
    }
    m_rowCount = total;
    // Only the last page is read now. It has no next page, so readPage reads it backwards from the
    // end of the list.
    read(int(m_pages.size()) - 1);
}

QVariantList PagedGridSource::orderValuesOf(const QVector<QVariant>& row) const
{
    QVariantList values;
    // One value per order item, in m_order's sequence, as keysetAfter expects. A column of -1
    // gives NULL.
    for (int column : m_orderColumns)
        values << (column >= 0 ? row[column] : QVariant());
    return values;
}

// Marks a page as most recently used and drops the oldest beyond the few kept.
void PagedGridSource::keep(int index) const
{
    // m_kept is a most-recent-first list: the index is moved to the front. Beyond kKeptPages, the
    // oldest page's rows are emptied, which makes loaded read it again.
    m_kept.remove(index);
    m_kept.push_front(index);
    while (m_kept.size() > size_t(kKeptPages)) {
        m_pages[size_t(m_kept.back())].rows = {};
        m_kept.pop_back();
    }
}

const PagedGridSource::Page& PagedGridSource::loaded(int index) const
{
    const Page& page = m_pages[size_t(index)];
    // Rows that were dropped are read again; otherwise the page is only marked as used.
    if (page.rows.isEmpty())
        read(index);
    else
        keep(index);
    return page;
}

QVariant PagedGridSource::value(int row, int field) const
{
    if (row < 0 || row >= m_rowCount)
        return {};
    // upper_bound finds the first page starting after row, and the one before it holds the row.
    // Traced: firsts 0, 100, 600 and row 350 give index 2 - 1 = 1, at 250.
    const int index = int(std::upper_bound(m_pages.begin(), m_pages.end(), row, [](int r, const Page& p) { return r < p.first; })
                          - m_pages.begin())
        - 1;
    // Repeated reads from the most recent page skip the list work in keep.
    if (m_kept.empty() || m_kept.front() != index)
        loaded(index);
    const Page& page = m_pages[size_t(index)];
    const int at = row - page.first;
    // A position past the rows the page holds, or past the row's fields, gives a null value rather
    // than an out-of-range read.
    return at < page.rows.size() && field < page.rows[at].size() ? page.rows[at][field] : QVariant();
}

void PagedGridSource::setCurrentRow(int row)
{
    // Out-of-range or unchanged rows are ignored, so currentRowChanged fires only on a real
    // change.
    if (row < 0 || row >= m_rowCount || row == m_current)
        return;
    m_current = row;
    emit currentRowChanged(row);
}

}  // namespace grid
