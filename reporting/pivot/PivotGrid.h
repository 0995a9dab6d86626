#pragma once
// A pivot laid out as a table of cells, as every presentation shows it (the window, the printout,
// the workbook): the column headers on top, the row headers on the left, merged where a group
// spans its children, sub-totals and grand totals marked.

#include <QString>
#include <QVariant>
#include <QVector>

namespace reporting {

class PivotModel;

struct PivotGridCell {
    enum Role { Empty, Corner, ColumnHeader, RowHeader, Value, Total, Covered };
    Role role = Empty;
    QString text;
    QVariant value;  // values: the number behind the text
    int rowSpan = 1;
    int columnSpan = 1;
    bool total = false;  // a sub-total or grand total cell (values and headers)
    int line = -1;       // headers: the axis line, to open or close it
    bool expandable = false;
    bool expanded = true;
};

struct PivotGrid {
    int headerRows = 1;
    int headerColumns = 1;
    QVector<QVector<PivotGridCell>> cells;  // [row][column]; spanned-over cells are Covered

    int rowCount() const { return int(cells.size()); }
    int columnCount() const { return cells.isEmpty() ? 0 : int(cells.first().size()); }
    const PivotGridCell& at(int row, int column) const { return cells[row][column]; }
};

PivotGrid pivotGrid(const PivotModel& model);

}  // namespace reporting
