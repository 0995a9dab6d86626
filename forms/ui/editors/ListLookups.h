#pragma once
// Columns of an editor's list that show, for a code of the row, a name kept in another table: read
// only, never written back, and brought up to date for a row once it is posted. A table on the
// list's own connection is read by a sub-select, so the server sorts by the name as by any column;
// one on another connection (the users of the company database beside a setup table) is filled
// from that connection after every read of the rows.

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class TDDSet;
namespace db {
class Connection;
}
namespace grid {
class FilterRow;
}

struct ListLookup {
    QString field;      // the list's column, e.g. "ADI"
    QString keyField;   // the row's code, e.g. "KODU"
    QString table;      // where the name is, e.g. "USER"
    QString tableKey;   // e.g. "KODU"
    QString tableName;  // e.g. "ADI"
    // The connection holding the table; empty: the list's own.
    std::function<db::Connection*()> source;
};

class ListLookups {
public:
    // Hooks the list's reads and its post (running the post handler set before; one set later
    // must call posted() itself).
    ListLookups(TDDSet& list, QVector<ListLookup> lookups);

    // Before the first open, with the list's connection set: the list's columns, each look-up
    // right after its code.
    void prepare();

    // After each open of the list: the look-ups are marked read-only and not the table's.
    void opened();
    // The current row's names for its codes as they are now.
    void posted();
    // The list's filter row compares a name through its table; a name read from another connection
    // cannot be compared by the list's server and gets no filter editor.
    void filterThrough(grid::FilterRow& filterRow) const;

private:
    QString selectColumns(const QStringList& tableColumns) const;
    QString lookupColumn(const ListLookup& lookup) const;
    void fillFromOtherConnections();
    QString nameOf(const ListLookup& lookup, const QVariant& code) const;
    db::Connection* sourceOf(const ListLookup& lookup) const;

    TDDSet& m_list;
    QVector<ListLookup> m_lookups;
};
