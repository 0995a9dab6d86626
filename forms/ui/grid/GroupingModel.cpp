/*
 * Turns the flat row model into a tree. Each grouping field adds a level of group rows, one per
 * distinct displayed value; flat rows become leaves, and each group can end with a footer row of
 * summaries. Any change to the flat model or to the settings rebuilds the whole tree as a model
 * reset, then emits rebuilt. Indexes carry Node pointers owned from m_root down; m_dataNodes maps
 * each flat row back to its leaf. Leaf data comes from the flat model, group rows show bold
 * captions, and footer values are computed when asked for.
 */
#include "forms/ui/grid/GroupingModel.h"

#include <QBrush>
#include <QFont>
#include <numeric>

namespace grid {

// indexInParent is the node's row under its parent, set by add. sourceRow stays -1 for group and
// footer rows.
struct GroupingModel::Node {
    GroupRowKind kind = GroupRowKind::Data;
    Node* parent = nullptr;
    int indexInParent = 0;
    int level = 0;
    int sourceRow = -1;
    QString text;       // group rows: caption and value
    QVector<int> rows;  // group and footer rows: the data rows they cover
    std::vector<std::unique_ptr<Node>> children;

    Node* add(std::unique_ptr<Node> child)
    {
        child->parent = this;
        child->indexInParent = int(children.size());
        children.push_back(std::move(child));
        return children.back().get();
    }
};

// Summarises the column's values over the given rows. A missing field definition or kind None
// gives an empty text, and a null result gives the summary text with an empty value.
QString footerText(const GridModel& rows, int column, SummaryKind kind, const QVector<int>& sourceRows)
{
    const db::FieldDef* def = rows.defOfColumn(column);
    if (!def || kind == SummaryKind::None)
        return {};
    QVector<QVariant> values;
    values.reserve(sourceRows.size());
    for (int row : sourceRows)
        values << rows.value(row, column);
    const QVariant result = summarise(kind, values);
    if (result.isNull())
        return summaryText(kind, QString());
    if (kind == SummaryKind::Count)
        return summaryText(kind, QString::number(result.toLongLong()));
    // An average of whole numbers has a fraction; show it as a decimal number.
    const db::FieldKind shownAs = kind == SummaryKind::Average && db::isIntegerKind(def->kind) ? db::FieldKind::Float : def->kind;
    return summaryText(kind, displayTextOf(result, shownAs, rows.displayFormat(column)));
}

GroupingModel::GroupingModel(GridModel* rows, QObject* parent) : QAbstractItemModel(parent), m_rows(rows)
{
    // Every change rebuilds the whole tree, dataChanged included.
    connect(rows, &QAbstractItemModel::modelReset, this, &GroupingModel::rebuild);
    connect(rows, &QAbstractItemModel::rowsInserted, this, &GroupingModel::rebuild);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &GroupingModel::rebuild);
    connect(rows, &QAbstractItemModel::dataChanged, this, &GroupingModel::rebuild);
    connect(rows, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
    rebuild();
}

GroupingModel::~GroupingModel() = default;

void GroupingModel::setGrouping(const QStringList& fields)
{
    // There is no equality check, so the same list rebuilds too; setSortItems relies on this to
    // reorder the groups.
    m_grouping = fields;
    rebuild();
}

void GroupingModel::setSummaries(const QHash<QString, SummaryKind>& byField)
{
    m_summaries.clear();
    // Kind None is dropped and keys are upper-cased, matching the upper-cased lookup in data().
    for (auto it = byField.begin(); it != byField.end(); ++it)
        if (it.value() != SummaryKind::None)
            m_summaries.insert(it.key().toUpper(), it.value());
    rebuild();
}

// Ungrouped with an already empty tree, nothing is reset, so arriving rows cost nothing. Otherwise
// the tree is built anew: ungrouped, all is empty and the root gets no children; grouped with 3
// rows, all is {0, 1, 2}.
void GroupingModel::rebuild()
{
    // Ungrouped, the grid shows the flat list: nothing to keep in step while its rows arrive.
    if (m_grouping.isEmpty() && m_root && m_root->children.empty())
        return;
    beginResetModel();
    m_root = std::make_unique<Node>();
    // Sized to the flat row count; entries stay null until leaves are added.
    m_dataNodes.assign(size_t(m_rows->rowCount()), nullptr);
    QVector<int> all(m_grouping.isEmpty() ? 0 : m_rows->rowCount());
    std::iota(all.begin(), all.end(), 0);
    m_root->rows = all;
    buildLevel(m_root.get(), all, 0);
    endResetModel();
    // Emitted after the reset, once views have taken it; GridWidget reopens the groups on it.
    emit rebuilt();
}

// Rows keep the list's order within a group; groups follow their values, descending when the
// list is sorted so on the grouped field.
void GroupingModel::buildLevel(Node* parent, const QVector<int>& rows, int level)
{
    // -1 past the last level, or when the field is not in the flat model.
    const int column = level < m_grouping.size() ? m_rows->columnOfField(m_grouping[level]) : -1;
    if (level >= m_grouping.size() || column < 0) {
        if (level < m_grouping.size())
            return buildLevel(parent, rows, level + 1);  // a grouped field no longer listed
        // Leaves keep the order they were given and are registered in m_dataNodes.
        for (int row : rows) {
            auto node = std::make_unique<Node>();
            node->sourceRow = row;
            node->level = level;
            m_dataNodes[size_t(row)] = parent->add(std::move(node));
        }
        return;
    }
    QVector<QString> order;
    QHash<QString, QVector<int>> members;
    QHash<QString, QVariant> keys;
    // Rows are grouped by displayed text, so values that display alike share a group. The first
    // row's raw value is the sort key, and order starts as first appearance.
    for (int row : rows) {
        const QString text = m_rows->displayText(row, column);
        if (!members.contains(text)) {
            order << text;
            keys.insert(text, m_rows->value(row, column));
        }
        members[text] << row;
    }
    bool descending = false;
    // The direction comes from the sort item on this field; the last match wins.
    for (const GridSortItem& item : m_rows->sortItems())
        if (item.field.compare(m_grouping[level], Qt::CaseInsensitive) == 0)
            descending = item.descending;
    // Sorted by raw value; keys that compare equal or unordered keep their first-appearance order.
    std::stable_sort(order.begin(), order.end(), [&](const QString& a, const QString& b) {
        const QPartialOrdering o = QVariant::compare(keys[a], keys[b]);
        return descending ? o == QPartialOrdering::Greater : o == QPartialOrdering::Less;
    });
    for (const QString& text : order) {
        auto group = std::make_unique<Node>();
        group->kind = GroupRowKind::Group;
        group->level = level;
        group->rows = members[text];
        // For example, "City : Paris (3)".
        group->text = m_rows->caption(column) + QStringLiteral(" : ") + text + QStringLiteral(" (")
            + QString::number(group->rows.size()) + QLatin1Char(')');
        Node* added = parent->add(std::move(group));
        buildLevel(added, added->rows, level + 1);
        if (m_summaries.isEmpty())
            continue;  // a footer without a summary would be an empty row
        auto footer = std::make_unique<Node>();
        footer->kind = GroupRowKind::Footer;
        footer->level = level;
        footer->rows = added->rows;
        // The footer is the group's last child, after its subgroups or leaves, and covers the same
        // rows.
        added->add(std::move(footer));
    }
}

GroupingModel::Node* GroupingModel::nodeOf(const QModelIndex& index) const
{
    // An invalid index stands for the root.
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : m_root.get();
}

int GroupingModel::sourceRow(const QModelIndex& index) const
{
    return index.isValid() ? nodeOf(index)->sourceRow : -1;
}

QModelIndex GroupingModel::indexOfSourceRow(int row, int column) const
{
    // A row out of range or without a leaf gives an invalid index; while ungrouped, every entry is
    // null.
    if (row < 0 || size_t(row) >= m_dataNodes.size() || !m_dataNodes[size_t(row)])
        return {};
    Node* node = m_dataNodes[size_t(row)];
    return createIndex(node->indexInParent, column, node);
}

QModelIndex GroupingModel::index(int row, int column, const QModelIndex& parent) const
{
    Node* p = nodeOf(parent);
    if (row < 0 || size_t(row) >= p->children.size() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column, p->children[size_t(row)].get());
}

QModelIndex GroupingModel::parent(const QModelIndex& child) const
{
    Node* node = nodeOf(child);
    // Top-level nodes report an invalid parent.
    if (!child.isValid() || !node->parent || node->parent == m_root.get())
        return {};
    return createIndex(node->parent->indexInParent, 0, node->parent);
}

int GroupingModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has children.
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(nodeOf(parent)->children.size());
}

int GroupingModel::columnCount(const QModelIndex&) const
{
    return m_rows->columnCount();
}

bool GroupingModel::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

QVariant GroupingModel::data(const QModelIndex& index, int role) const
{
    const Node* node = nodeOf(index);
    if (!index.isValid())
        return {};
    if (role == RowKindRole)
        return int(node->kind);
    if (role == GroupLevelRole)
        return node->level;
    switch (node->kind) {
    // A leaf passes the same cell and role to the flat model.
    case GroupRowKind::Data: return m_rows->data(m_rows->index(node->sourceRow, index.column()), role);
    case GroupRowKind::Group:
        // The caption sits in column 0, which openGroups spans across the row.
        if (role == Qt::DisplayRole && index.column() == 0)
            return node->text;
        if (role == Qt::FontRole) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case GroupRowKind::Footer: {
        if (role == Qt::DisplayRole) {
            // Columns without a summary get kind None and so an empty text.
            const SummaryKind kind = m_summaries.value(m_rows->fieldOfColumn(index.column()).toUpper(), SummaryKind::None);
            return footerText(*m_rows, index.column(), kind, node->rows);
        }
        if (role == Qt::TextAlignmentRole)
            return m_rows->data(m_rows->index(0, index.column()), role);
        if (role == Qt::BackgroundRole)
            return QBrush(QColor(0xEE, 0xEE, 0xEE));
        return {};
    }
    }
    return {};
}

Qt::ItemFlags GroupingModel::flags(const QModelIndex& index) const
{
    const Node* node = nodeOf(index);
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Group and footer rows are only enabled: never selectable or editable.
    if (node->kind == GroupRowKind::Data)
        return m_rows->flags(m_rows->index(node->sourceRow, index.column()));
    return Qt::ItemIsEnabled;
}

QVariant GroupingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return m_rows->headerData(section, orientation, role);
}

bool GroupingModel::canFetchMore(const QModelIndex& parent) const
{
    // Only the top level loads more; the flat model's rowsInserted then rebuilds the tree.
    return !parent.isValid() && m_rows->canFetchMore();
}

void GroupingModel::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid())
        m_rows->fetchMore();
}

}  // namespace grid
