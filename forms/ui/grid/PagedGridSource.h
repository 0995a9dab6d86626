#pragma once
// Grid mode: the rows of a table dataset's SELECT read from the server a page at a time as the view
// reaches them, each page continuing after the last row of the one before (its order values and
// key), so opening a list of a million rows costs one page. Only the pages near the ones last used
// stay in memory; a page read again starts from the boundary kept for it. A jump to the end counts
// the rows and reads the last page in the reversed order; the pages between are read when the view
// reaches them, from the boundary of a neighbour read before, or by their row numbers.

#include "forms/grid/GridLayout.h"
#include "forms/ui/grid/GridSource.h"

#include <QStringList>
#include <functional>
#include <list>
#include <vector>

class TDDSet;

namespace db {
class Connection;
}

namespace grid {

// What the pages are read from: a SELECT without TOP or ORDER BY, its order and the fields that
// make a row unique (none: the columns the engine marks as the primary key).
struct PagedQuery {
    db::Connection* connection = nullptr;
    std::function<QString()> select;
    std::function<QString()> orderBy;
    QStringList keyFields;
    std::function<db::FieldDef(const db::ColumnInfo&)> fieldDef;  // none: read-only fields as the result gives them
    QString name;                                                 // for the log
};

class PagedGridSource : public GridSource {
    Q_OBJECT
public:
    // The dataset describes the list (table, columns, filters, order); it is not opened. Its
    // connection reads the pages.
    explicit PagedGridSource(TDDSet* description, int pageSize = 500, QObject* parent = nullptr);
    PagedGridSource(PagedQuery query, int pageSize = 500, QObject* parent = nullptr);

    // Reads the description again (a new filter or order) and starts from the first page.
    void reopen();
    int pagesInMemory() const { return int(m_kept.size()); }
    QStringList keyFields() const { return m_keys; }

    QVector<db::FieldDef> fields() const override { return m_fields; }
    int rowCount() const override { return m_rowCount; }
    bool atEnd() const override { return m_atEnd; }
    int fetch(int count) override;
    void fetchToEnd() override;
    QVariant value(int row, int field) const override;
    bool setValue(int, int, const QVariant&) override { return false; }
    int currentRow() const override { return m_current; }
    void setCurrentRow(int row) override;

private:
    struct Page {
        int first = 0;
        int size = 0;                     // rows asked for
        QVector<QVector<QVariant>> rows;  // empty while not in memory
        QVariantList firstOrderValues;    // where the page before ends; empty until read
        QVariantList lastOrderValues;     // where the next page starts; empty until read
    };

    QString pageSql(const QVector<GridSortItem>& order, const QString& keyset, int size) const;
    QString numberedSql(int first, int size) const;
    bool readsWhole() const;
    void describe();
    db::ResultSet readPage(int index) const;
    void read(int index) const;
    bool readNextPage(int wanted);
    const Page& loaded(int index) const;
    void keep(int index) const;
    QVariantList orderValuesOf(const QVector<QVariant>& row) const;

    PagedQuery m_query;
    int m_pageSize;
    QVector<db::FieldDef> m_fields;
    QStringList m_keys;
    QVector<GridSortItem> m_order;  // the list's order followed by the key
    QVector<int> m_orderColumns;    // result column of each order item
    mutable std::vector<Page> m_pages;
    mutable std::list<int> m_kept;  // pages in memory, most recent first
    int m_rowCount = 0;
    bool m_atEnd = true;
    int m_current = -1;
};

// The sort items of an ORDER BY text ("A DESC,B").
QVector<GridSortItem> sortItemsOf(const QString& orderBy);

}  // namespace grid
