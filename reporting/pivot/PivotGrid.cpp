/*
 * Turns a built PivotModel into the PivotGrid table. pivotGrid sizes the table from the model's
 * field counts and axis lines, writes the corner captions, then walks the column lines to place
 * headers and spans, then the row lines to place row headers and fetch each value and its text
 * from the model. pivotSpan makes spans by marking the cells under them Covered. An open column
 * group's heading gets its span only when its sub-total line comes by, so the model's line order,
 * children before their sub-total, is relied on.
 */
#include "reporting/pivot/PivotGrid.h"

#include "reporting/pivot/PivotModel.h"

#include <algorithm>

namespace reporting {

namespace {

const QString kGrandTotal = QStringLiteral("Genel Toplam");

QString pivotTotalLabel(const QVariant& value)
{
    return pivotLabel(value) + QStringLiteral(" Toplam");
}

QString pivotHeaderText(const PivotLine& line)
{
    const QString label = pivotLabel(line.values.value(line.level));
    // Only a group with a level below it carries the open or closed mark: the first mark when
    // open, the second when closed.
    if (!line.expandable)
        return label;
    return (line.expanded ? QStringLiteral("▾ ") : QStringLiteral("▸ ")) + label;
}

// The heading of an axis line: its label, a total's caption or "Genel Toplam".
PivotGridCell pivotLineHeader(const PivotLine& line, int index, PivotGridCell::Role role)
{
    PivotGridCell c;
    c.role = role;
    // Sub-total and grand total headings both count as total cells; the line index lets a
    // presentation open or close this line through the model.
    c.total = line.kind != PivotLine::Values;
    c.line = index;
    c.expandable = line.expandable;
    c.expanded = line.expanded;
    c.text = line.kind == PivotLine::GrandTotal ? kGrandTotal
        : line.kind == PivotLine::Total         ? pivotTotalLabel(line.values.value(line.level))
                                                : pivotHeaderText(line);
    return c;
}

void pivotSpan(PivotGrid& grid, int row, int column, int rows, int columns)
{
    // The whole rectangle must lie inside the grid; spans below one are raised to one. The origin
    // keeps its role and every other cell in the rectangle becomes Covered.
    PivotGridCell& cell = grid.cells[row][column];
    cell.rowSpan = std::max(1, rows);
    cell.columnSpan = std::max(1, columns);
    for (int r = row; r < row + cell.rowSpan; ++r)
        for (int c = column; c < column + cell.columnSpan; ++c)
            if (r != row || c != column)
                grid.cells[r][c].role = PivotGridCell::Covered;
}

// Columns of the data: every column line that is not an open group's heading.
QVector<int> pivotDataColumnLines(const PivotModel& model)
{
    QVector<int> lines;
    for (int i = 0; i < model.columnLines().size(); ++i) {
        const PivotLine& l = model.columnLines()[i];
        // An open group's heading line gets no data columns, because its numbers stand on its
        // sub-total line; a closed group keeps columns of its own.
        if (!(l.kind == PivotLine::Values && l.expandable && l.expanded))
            lines << i;
    }
    return lines;
}

}  // namespace

PivotGrid pivotGrid(const PivotModel& model)
{
    PivotGrid grid;
    // Each count is at least one: with no row fields a header column still holds the grand total
    // label, and with no data field each column line still gets one column, which stays blank
    // because the model gives no value for a data index it does not have.
    const int rowLevels = std::max(1, int(model.rowFields().size()));
    const int columnLevels = std::max(1, int(model.columnFields().size()));
    const int dataCount = std::max(1, int(model.dataFields().size()));
    const bool dataCaptions = model.dataFields().size() > 1;
    grid.headerColumns = rowLevels;
    // A row of data captions is added only with two or more data fields. Example: 2 row fields, 1
    // column field, 3 data fields and column lines A, B and the grand total give 2 header rows and
    // 2 + 3 × 3 = 11 columns.
    grid.headerRows = columnLevels + (dataCaptions ? 1 : 0);
    const QVector<int> columnLines = pivotDataColumnLines(model);
    const int columns = grid.headerColumns + int(columnLines.size()) * dataCount;
    const int rows = grid.headerRows + int(model.rowLines().size());
    grid.cells.fill(QVector<PivotGridCell>(columns), rows);

    // The corner: the data field's caption above, the row fields' captions on the last header row.
    PivotGridCell& corner = grid.cells[0][0];
    corner.role = PivotGridCell::Corner;
    // With exactly one data field its caption stands in the corner; with more, each caption gets
    // its own cell on the last header row.
    if (model.dataFields().size() == 1)
        corner.text = model.dataFields()[0]->shownCaption();
    for (int l = 0; l < model.rowFields().size(); ++l) {
        PivotGridCell& c = grid.cells[grid.headerRows - 1][l];
        c.role = PivotGridCell::Corner;
        c.text = model.rowFields()[l]->shownCaption();
    }

    // Column headers: each data column under its line's label; an open group spans its children.
    QVector<int> groupStart(columnLevels, -1);
    for (int i = 0; i < model.columnLines().size(); ++i) {
        const PivotLine& line = model.columnLines()[i];
        if (line.kind == PivotLine::Values && line.expandable && line.expanded) {
            // An open group starts where its first child's columns start: the number of data
            // column lines before it, times the columns per line.
            const int at = grid.headerColumns
                + int(std::count_if(columnLines.begin(), columnLines.end(), [&](int c) { return c < i; })) * dataCount;
            PivotGridCell& c = grid.cells[line.level][at];
            // Its span across its children is set later, when its sub-total line arrives.
            c = {PivotGridCell::ColumnHeader, pivotHeaderText(line), {}, 1, 1, false, i, true, true};
            groupStart[line.level] = at;
            continue;
        }
        const int at = grid.headerColumns + int(columnLines.indexOf(i)) * dataCount;
        const bool total = line.kind != PivotLine::Values;
        // The grand total heads its columns from the top row; other lines sit on their own level's
        // row.
        grid.cells[line.kind == PivotLine::GrandTotal ? 0 : line.level][at] = pivotLineHeader(line, i,
                                                                                              PivotGridCell::ColumnHeader);
        const int top = line.kind == PivotLine::GrandTotal ? 0 : line.level;
        // A line that is not an open group reaches down to the data captions (or the data).
        pivotSpan(grid, top, at, columnLevels - top, dataCount);
        // The model puts a group's sub-total right after its children, so the open group recorded
        // at this level is the one this total closes; its heading spans from its start up to, not
        // including, the total's columns.
        if (line.kind == PivotLine::Total && groupStart[line.level] >= 0) {
            // The group's heading spans the columns of its children, up to its total.
            const int start = groupStart[line.level];
            pivotSpan(grid, line.level, start, 1, at - start);
            groupStart[line.level] = -1;
        }
        if (dataCaptions)
            for (int d = 0; d < dataCount; ++d) {
                PivotGridCell& caption = grid.cells[grid.headerRows - 1][at + d];
                caption = {PivotGridCell::ColumnHeader, model.dataFields()[d]->shownCaption(), {}, 1, 1, total, -1, false, true};
            }
    }

    // Row headers and values.
    for (int r = 0; r < model.rowLines().size(); ++r) {
        const PivotLine& line = model.rowLines()[r];
        const int row = grid.headerRows + r;
        const bool total = line.kind != PivotLine::Values;
        // Row headers mirror the column headers: a line sits in its level's column and spans
        // across to the last header column, the grand total from the first.
        const int left = line.kind == PivotLine::GrandTotal ? 0 : line.level;
        grid.cells[row][left] = pivotLineHeader(line, r, PivotGridCell::RowHeader);
        pivotSpan(grid, row, left, 1, rowLevels - left);
        // An open group's own line is its heading: its totals stand on its total line.
        if (line.kind == PivotLine::Values && line.expandable && line.expanded)
            continue;
        for (int c = 0; c < columnLines.size(); ++c) {
            const bool totalColumn = model.columnLines()[columnLines[c]].kind != PivotLine::Values;
            for (int d = 0; d < dataCount; ++d) {
                PivotGridCell& v = grid.cells[row][grid.headerColumns + c * dataCount + d];
                // A value counts as a total when either its row line or its column line is a
                // sub-total or grand total.
                v.role = total || totalColumn ? PivotGridCell::Total : PivotGridCell::Value;
                v.total = total || totalColumn;
                v.value = model.value(r, columnLines[c], d);
                v.text = model.text(r, columnLines[c], d);
            }
        }
    }
    return grid;
}

}  // namespace reporting
