#pragma once
// The pieces of a list's conditions other than the grid filter: the tab strip, the branch choice,
// the order list and the record counter. Every value from a tab or a branch list is written as a
// literal, never pasted into the statement.

#include "forms/grid/GridLayout.h"

#include <QString>
#include <QStringList>

namespace db {
class SqlDialect;
}

namespace grid {

// What a tab's text stands for: the caption "&3 ANKARA: Merkez" means the value "ANKARA"; a
// "&0 HEPSI" (or "ALL") tab means no condition; a tab written with "::" holds a raw (number) value.
struct TabChoice {
    bool all = false;
    bool raw = false;
    QString value;

    friend bool operator==(const TabChoice&, const TabChoice&) = default;
};
TabChoice parseTabText(const QString& tabText);

// The condition of a chosen tab on `field`; empty for the all tab. A field named "TARIH" compares
// with a date literal (the text read in the regional short date format).
QString tabCondition(const QString& field, const QString& tabText, const db::SqlDialect& dialect);

// The strip's texts: "&0 HEPSI" first, then "&n " + each value of the tab query's first column,
// or the fixed lines as they are written.
QStringList tabStripFromValues(const QStringList& firstColumn);
QStringList tabStripFromLines(const QStringList& lines);

// A comma-separated branch code list on a column holding ",CODE1,CODE2," texts; a row with the
// column empty always matches. Empty when the list holds no code.
QString branchCodeCondition(const QString& codes, const QString& column);
// The branch-id condition through SUBELER; " 1=1 " when the list holds no code.
QString branchIdCondition(const QString& codes);

// ORDER BY list of the sorted columns, first sort first.
QString orderByOf(const QVector<GridSortItem>& sorting);

// "current / count"; on a new row both are count + 1.
QString recordCounterText(int recNo, int recordCount, bool inserting);

}  // namespace grid
