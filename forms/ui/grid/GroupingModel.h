#pragma once
// The grid's rows grouped by one or more fields: a group row per value (nested per grouped field,
// outermost first), the data rows under it in the list's order, and a group footer closing each
// group with the column summaries of its rows. Built over the rows loaded; loading more rebuilds it.

#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/Summary.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QStringList>
#include <memory>
#include <vector>

namespace grid {

enum class GroupRowKind { Group, Data, Footer };

enum GroupingRole {
    RowKindRole = Qt::UserRole + 10,  // GroupRowKind as an int
    GroupLevelRole,                   // nesting depth of a group or footer row, 0 outermost
};

class GroupingModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit GroupingModel(GridModel* rows, QObject* parent = nullptr);
    ~GroupingModel() override;

    GridModel* rows() const { return m_rows; }
    void setGrouping(const QStringList& fields);
    QStringList grouping() const { return m_grouping; }
    void setSummaries(const QHash<QString, SummaryKind>& byField);

    // The data row of the flat model an index shows (-1 for group and footer rows), and back.
    int sourceRow(const QModelIndex& index) const;
    QModelIndex indexOfSourceRow(int row, int column = 0) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // Emitted after the reset of a rebuild has reached everyone.
    void rebuilt();

private:
    struct Node;
    void rebuild();
    void buildLevel(Node* parent, const QVector<int>& rows, int level);
    Node* nodeOf(const QModelIndex& index) const;

    GridModel* m_rows;
    QStringList m_grouping;
    QHash<QString, SummaryKind> m_summaries;  // by upper-cased field name
    std::unique_ptr<Node> m_root;
    std::vector<Node*> m_dataNodes;  // by source row
};

// The footer text of a column over some rows of the flat model, in the column's display format.
QString footerText(const GridModel& rows, int column, SummaryKind kind, const QVector<int>& sourceRows);

}  // namespace grid
