#pragma once
// The grid every list, editor and preview shares: the view over a source with its group-by box,
// filter row, footer and filter box, and the switches of the list's menu (grouping, footers, group
// footers, filter box, fast mode, auto edit, select all/none, column widths). It filters and sorts
// nothing itself: the criteria and the sort go out as signals to whoever reads the list.

#include "forms/grid/Criteria.h"
#include "forms/grid/GridLayout.h"
#include "forms/ui/grid/Summary.h"

#include <QHash>
#include <QWidget>

class QCheckBox;
class QLabel;

namespace grid {

class FilterRow;
class FooterBar;
class GridModel;
class GridSource;
class GridView;
class GroupByBox;
class GroupingModel;

class GridWidget : public QWidget {
    Q_OBJECT
public:
    explicit GridWidget(GridSource* source, QWidget* parent = nullptr);

    GridModel* model() const { return m_model; }
    GroupingModel* groupingModel() const { return m_grouped; }
    GridView* view() const { return m_view; }
    FilterRow* filterRow() const { return m_filterRow; }
    FooterBar* footer() const { return m_footer; }
    GroupByBox* groupByBox() const { return m_groupBox; }

    // --- sorting (shown in the header; the list query orders the rows)
    QVector<GridSortItem> sortItems() const;
    void setSortItems(const QVector<GridSortItem>& items);
    // --- filtering: the filter row's criteria while the filter box's switch is on
    CriteriaGroup criteria() const;
    // --- grouping and summaries
    QStringList grouping() const;
    void setGrouping(const QStringList& fields);
    void setSummary(const QString& field, SummaryKind kind);

    // --- the list menu's switches
    void setGroupByBoxVisible(bool on);  // off: grouping cleared, grouped columns shown again
    void setFooterVisible(bool on);
    void setGroupFootersVisible(bool on);
    void setFilterBoxVisible(bool on);
    void setFilterRowVisible(bool on);
    void setFastMode(bool on);
    bool fastMode() const { return m_fastMode; }
    void setAutoEdit(bool on);
    void selectAll();
    void selectNone();
    void bestFitColumns();
    void setFitColumnsToScreen(bool on);

    // Rows of the flat list that are selected, in order, and the current one (-1 when none).
    QVector<int> selectedRows() const;
    int currentRow() const;

    // --- layout
    GridLayout readLayout() const;
    // Columns missing from the layout keep their design place after the ones it names; fields
    // the layout names that the list no longer has are skipped.
    void applyLayout(const GridLayout& layout);

signals:
    void sortChanged(const QVector<grid::GridSortItem>& items);
    void criteriaChanged(const grid::CriteriaGroup& criteria);
    void fastModeChanged(bool on);

private:
    void showModel();
    void openGroups();
    void updateHiddenColumns();
    void applyColumns(const QVector<GridColumnLayout>& columns);
    void onViewCurrentChanged(const QModelIndex& current);
    void onModelCurrentChanged(int row);
    void updateFilterBox();
    int sourceRowOf(const QModelIndex& index) const;
    QModelIndex viewIndexOf(int row) const;

    GridModel* m_model;
    GroupingModel* m_grouped;
    GridView* m_view;
    GroupByBox* m_groupBox;
    FilterRow* m_filterRow;
    FooterBar* m_footer;
    QWidget* m_filterBox;
    QCheckBox* m_filterActive;
    QLabel* m_filterText;
    QStringList m_hiddenByLayout;        // fields the user hid, upper-cased
    QVector<GridColumnLayout> m_columnsBeforeReset;  // the user's, put back when the rows are read anew
    QHash<QString, int> m_hiddenWidths;  // their widths, which a hidden section does not report
    bool m_groupFooters = true;
    bool m_fastMode = true;
    bool m_syncing = false;
    bool m_openingGroups = false;
    bool m_openGroupsAgain = false;
};

// A readable text of a criteria tree, as the filter box shows it.
QString criteriaText(const CriteriaGroup& group);

}  // namespace grid
