#pragma once
// The pivot on screen: the field wells (fields not used, filter, columns, rows, data) to drag fields
// between, and the table with merged headers whose groups open and close with a click. A summary
// kind is chosen from the data well's menu; a filter field's values are ticked in a list.

#include "reporting/pivot/PivotLayout.h"
#include "reporting/pivot/PivotModel.h"

#include <QWidget>

class QListWidget;
class QTableWidget;

namespace reporting {

class ReportDataSource;

class PivotView : public QWidget {
    Q_OBJECT
public:
    explicit PivotView(QWidget* parent = nullptr);

    // Shows the rows (kept by the caller while shown) under the layout.
    void setRows(const ReportDataSource* rows, const PivotLayout& layout);
    const PivotLayout& pivotLayout() const { return m_layout; }
    void setPivotLayout(const PivotLayout& layout);
    const PivotModel& model() const { return m_model; }
    QTableWidget* table() const { return m_table; }
    QListWidget* well(PivotArea area) const;

    // The summary kind of a data field, as the data well's menu sets it.
    void setSummary(const QString& field, PivotSummary summary);
    // A row or column field's order: by label or by the first data field's total.
    void setSort(const QString& field, bool byValue, bool descending);
    // A filter field's values left out.
    void setExcluded(const QString& field, const QStringList& values);

signals:
    void layoutChanged();

private:
    void rebuild();
    void fillWells();
    void readWells();
    void fillTable();
    void cellClicked(int row, int column);
    void dataMenu(const QPoint& at);
    void sortMenu(QListWidget* axis, const QPoint& at);
    void filterValues(const QString& field);

    const ReportDataSource* m_rows = nullptr;
    PivotLayout m_layout;
    PivotModel m_model;
    QListWidget* m_hidden;
    QListWidget* m_filter;
    QListWidget* m_columns;
    QListWidget* m_rowsWell;
    QListWidget* m_data;
    QTableWidget* m_table;
    bool m_filling = false;
};

// A layout for rows seen for the first time: the first text field down, the number fields summed.
PivotLayout defaultPivotLayout(const ReportDataSource& rows);

}  // namespace reporting
