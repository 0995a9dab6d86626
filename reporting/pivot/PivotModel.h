#pragma once
// A pivot over a report's rows: the row fields' value combinations down, the column fields' across,
// each cell the data fields' summaries (sum, count, average, minimum, maximum) of the rows that
// meet there, with sub-totals at every level and grand totals on both axes. The rows are read
// once; every cell of every level is counted in that one pass, keyed by the fields' values.
// Levels open and close without reading the rows again.

#include "reporting/pivot/PivotLayout.h"

#include <QHash>
#include <QVariant>
#include <QVector>
#include <memory>

namespace reporting {

class ReportDataSource;

// One line of an axis: a group of values at a level, its sub-total, or the grand total.
struct PivotLine {
    enum Kind { Values, Total, GrandTotal };
    Kind kind = Values;
    int level = 0;            // 0 = the first field of the axis
    QVariantList values;      // the values from the first level down to this one
    bool expandable = false;  // a level above the last: it can open and close
    bool expanded = true;
};

class PivotModel {
public:
    PivotModel();
    ~PivotModel();

    // Reads every row once. Field names the rows do not have are left out.
    void build(const ReportDataSource& rows, const PivotLayout& layout);
    const PivotLayout& layout() const { return m_layout; }

    const QVector<PivotLine>& rowLines() const { return m_rowLines; }
    const QVector<PivotLine>& columnLines() const { return m_columnLines; }
    QVector<const PivotField*> rowFields() const { return m_layout.area(PivotArea::Row); }
    QVector<const PivotField*> columnFields() const { return m_layout.area(PivotArea::Column); }
    QVector<const PivotField*> dataFields() const { return m_layout.area(PivotArea::Data); }

    // The summary of a data field where a row line meets a column line; invalid where no row meets.
    QVariant value(int rowLine, int columnLine, int dataField) const;
    // The same as the data field's format shows it.
    QString text(int rowLine, int columnLine, int dataField) const;

    // Opens or closes a level of an axis line (rows or columns); the lines are laid out again.
    void setExpanded(bool rowsAxis, int line, bool expanded);
    void setAllExpanded(bool rowsAxis, bool expanded);
    // The distinct values of a field in the rows read, as texts (for the filter's value list).
    QStringList valuesOf(const QString& field) const;

    struct Cell;
    struct Axis;

private:
    void layOut(bool rowsAxis);

    PivotLayout m_layout;
    std::unique_ptr<Axis> m_rows;
    std::unique_ptr<Axis> m_columns;
    QHash<quint64, int> m_cellIndex;  // row node and column node -> cell
    QVector<Cell> m_cells;
    QHash<QString, QStringList> m_values;
    QVector<PivotLine> m_rowLines;
    QVector<PivotLine> m_columnLines;
};

// The text of a value in keys and labels: "(boş)" for NULL.
QString pivotLabel(const QVariant& value);

}  // namespace reporting
