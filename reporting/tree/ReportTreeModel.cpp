/*
 * A Qt item model over an in-memory tree of report nodes, built from the library listing of one
 * module and group. Each edit (add, rename, move, drop, delete, copy, renumber) checks writable(),
 * changes the tree, writes through the ReportRows functions, and undoes its tree change when a
 * write throws. A cached preorder list and position map are filled on demand and cleared by
 * forgetOrder after every structural change. A node's ORDERNO is its position in that preorder.
 * setLibrary must come before load. Drag and drop carries a node's GUID as its data and accepts
 * drops only onto categories.
 */
#include "reporting/tree/ReportTreeModel.h"

#include "data/db/Connection.h"
#include "platform/AppError.h"
#include "platform/DialogService.h"
#include "platform/Messages.h"
#include "platform/SilentAbort.h"
#include "reporting/library/ReportLibrary.h"
#include "reporting/sql/ReportSql.h"
#include "reporting/tree/ReportRows.h"
#include "reporting/tree/TreeSearch.h"

#include <QFont>
#include <QHash>
#include <QMimeData>
#include <QSet>
#include <QUuid>

namespace reporting {

// The drag payload under this type is the node's GUID in UTF-8.
const char* const ReportTreeModel::kMimeType = "application/x-novarta-report-node";

namespace {

const QString kNewCategoryTitle = QStringLiteral("Yeni Kategori");
const QString kNewReportTitle = QStringLiteral("Yeni Rapor");

// Every node below `from` is added in preorder, each parent before its children; `from` itself is
// left out.
void collectPreorder(const ReportNode& from, std::vector<ReportNode*>& out)
{
    for (const auto& child : from.children) {
        out.push_back(child.get());
        collectPreorder(*child, out);
    }
}

// For example a category holding one subcategory with two reports gives 3.
int descendantCount(const ReportNode& node)
{
    int n = 0;
    for (const auto& child : node.children)
        n += 1 + descendantCount(*child);
    return n;
}

// Follows parent links until a null parent. It is also true when the node is the ancestor itself.
bool isBelow(const ReportNode* node, const ReportNode* ancestor)
{
    for (const ReportNode* p = node; p; p = p->parent)
        if (p == ancestor)
            return true;
    return false;
}

}  // namespace

// A linear scan of the siblings. The root, and a node its parent does not hold, both give 0.
int ReportNode::row() const
{
    if (!parent)
        return 0;
    for (size_t i = 0; i < parent->children.size(); ++i)
        if (parent->children[i].get() == this)
            return int(i);
    return 0;
}

ReportTreeModel::ReportTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

ReportTreeModel::~ReportTreeModel() = default;

void ReportTreeModel::setLibrary(db::Connection* list, const QString& dbName, int module, const QString& groupCode)
{
    // Only stores the settings; nothing is read until load().
    m_cnn = list;
    m_dbName = dbName;
    m_module = module;
    m_groupCode = groupCode;
}

void ReportTreeModel::load()
{
    if (!m_cnn)
        throw AppError(QStringLiteral("Rapor kütüphanesinin bağlantısı atanmamış."));
    // The module goes in as the MODULEID parameter; the group code shapes the statement text
    // through reportListingStatement.
    const db::ResultSet r = m_cnn->query(reportListingStatement(m_dbName, m_groupCode), {{QStringLiteral("MODULEID"), m_module}});
    // The rows in the listing's column order, whatever order the engine names them in.
    static const char* const names[] = {"PARENTID", "REPORTID",   "TITLE", "IMGINDEX",
                                        "ORDERNO",  "REPORTTYPE", "GUID",  "MASTERGUID"};
    // columnIndex gives -1 for a column the listing lacks. Such a column yields an invalid
    // QVariant, which build reads as 0 or an empty text.
    QVector<int> at;
    for (const char* name : names)
        at << r.columnIndex(QLatin1String(name));
    QVector<QVector<QVariant>> rows;
    rows.reserve(r.rows.size());
    for (const auto& source : r.rows) {
        QVector<QVariant> row;
        for (int column : at)
            row << (column < 0 ? QVariant() : source[column]);
        rows << row;
    }
    build(rows);
}

void ReportTreeModel::build(const QVector<QVector<QVariant>>& rows)
{
    // The whole rebuild sits inside one reset. forgetOrder drops cached pointers to the nodes that
    // clear() is about to free.
    beginResetModel();
    forgetOrder();
    m_root.children.clear();
    std::vector<std::unique_ptr<ReportNode>> made;
    made.reserve(size_t(rows.size()));
    // Keys come from guidKey, so case and braces do not split a parent from its children. Of two
    // rows with the same GUID, the later one is the one found.
    QHash<QString, ReportNode*> byGuid;
    for (const auto& row : rows) {
        auto node = std::make_unique<ReportNode>();
        node->parentId = row.value(0).toInt();
        node->reportId = row.value(1).toInt();
        node->title = row.value(2).toString();
        node->orderNo = row.value(4).toInt();
        node->reportType = row.value(5).toInt();
        node->guid = row.value(6).toString();
        node->masterGuid = row.value(7).toString();
        byGuid.insert(guidKey(node->guid), node.get());
        made.push_back(std::move(node));
    }
    // Parents are linked only after every node is in the map, so a child may come before its
    // parent in the rows. For example, with A under B and B under A, A is placed under B while B
    // is still unplaced. B's candidate A is then below B, so B goes to the top.
    for (auto& node : made) {
        ReportNode* parent = node->masterGuid.trimmed().isEmpty() ? nullptr : byGuid.value(guidKey(node->masterGuid));
        // A row that names itself, or a loop of rows, would hang below nothing: such rows stand at
        // the top (a parent is only taken when it is not the node or below it).
        if (parent && isBelow(parent, node.get()))
            parent = nullptr;
        if (parent == node.get())
            parent = nullptr;
        // The node moves into its owner's children; `made` keeps only emptied pointers, which are
        // destroyed when it goes out of scope.
        ReportNode* owner = parent ? parent : &m_root;
        node->parent = owner;
        owner->children.push_back(std::move(node));
    }
    endResetModel();
}

ReportNode* ReportTreeModel::node(const QModelIndex& index) const
{
    // An index of another model gives nullptr, the same as an invalid one.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<ReportNode*>(index.internalPointer());
}

QModelIndex ReportTreeModel::indexOf(const ReportNode* node) const
{
    if (!node || node == &m_root)
        return {};
    // The row is found by scanning the siblings each time.
    return createIndex(node->row(), 0, const_cast<ReportNode*>(node));
}

// A linear search in preorder; the first match by guidKey wins.
QModelIndex ReportTreeModel::indexOfGuid(const QString& guid) const
{
    const QString key = guidKey(guid);
    for (ReportNode* n : order())
        if (guidKey(n->guid) == key)
            return indexOf(n);
    return {};
}

const std::vector<ReportNode*>& ReportTreeModel::order() const
{
    // The cache is refilled only when it is empty, and an empty tree leaves it empty. m_position
    // maps each node to its preorder index.
    if (m_order.empty() && !m_root.children.empty()) {
        collectPreorder(m_root, m_order);
        m_position.clear();
        m_position.reserve(qsizetype(m_order.size()));
        for (size_t i = 0; i < m_order.size(); ++i)
            m_position.insert(m_order[i], int(i));
    }
    return m_order;
}

std::vector<ReportNode*> ReportTreeModel::preorder() const
{
    // A copy, so the caller keeps a list that later changes to the cache do not touch.
    return order();
}

int ReportTreeModel::preorderPosition(const ReportNode* node) const
{
    // order() is called for its side effect of filling m_position; the root, or a node not in the
    // tree, gives -1.
    order();
    return m_position.value(node, -1);
}

int ReportTreeModel::nodeCount() const
{
    return int(order().size());
}

std::vector<std::unique_ptr<ReportNode>>& ReportTreeModel::siblingsOf(ReportNode* node)
{
    // The node must not be the root, which has no parent.
    return node->parent->children;
}

const std::vector<std::unique_ptr<ReportNode>>& ReportTreeModel::siblingsOf(const ReportNode* node) const
{
    return node->parent->children;
}

void ReportTreeModel::saveNode(ReportNode& node)
{
    // MASTERGUID and ORDERNO are taken from where the node stands now. Only this node's row is
    // written; siblings whose preorder positions shifted keep their stored numbers until
    // reorderAll.
    node.masterGuid = node.parent == &m_root ? QString() : node.parent->guid;
    node.orderNo = preorderPosition(&node);
    node.reportId = storeNodeRow(*m_cnn, m_dbName,
                                 {node.guid, node.masterGuid, node.title, node.reportType, m_module, node.orderNo});
    const QModelIndex at = indexOf(&node);
    emit dataChanged(at, at);
}

QModelIndex ReportTreeModel::addNode(const QModelIndex& selected, NewNode kind)
{
    // With nothing selected the node goes to the top. A new category goes beside the selected
    // node. A new report goes into a selected category, or beside a selected report.
    ReportNode* chosen = node(selected);
    ReportNode* parent = &m_root;
    if (chosen)
        parent = kind == NewNode::Category || !chosen->isCategory() ? chosen->parent : chosen;
    if (!writable())
        return {};
    auto made = std::make_unique<ReportNode>();
    QUuid id;
    NewGuid(id);
    made->guid = guidText(id);
    made->reportType = kind == NewNode::Report ? 1 : 0;
    made->title = kind == NewNode::Report ? kNewReportTitle : kNewCategoryTitle;
    made->parent = parent;
    ReportNode* added = made.get();
    // The new node is appended as the parent's last child.
    const int row = int(parent->children.size());
    beginInsertRows(indexOf(parent), row, row);
    parent->children.push_back(std::move(made));
    // The cache is cleared before saveNode, so preorderPosition already counts the new node.
    forgetOrder();
    endInsertRows();
    try {
        saveNode(*added);
    } catch (...) {
        // Not stored: it does not stay in the tree as if it were.
        beginRemoveRows(indexOf(parent), row, row);
        // pop_back removes the node because it is still the parent's last child.
        parent->children.pop_back();
        forgetOrder();
        endRemoveRows();
        throw;
    }
    return indexOf(added);
}

bool ReportTreeModel::rename(const QModelIndex& index, const QString& title)
{
    ReportNode* n = node(index);
    const QString text = title.trimmed();
    // An empty title would leave a node no one can find; the old one stays.
    if (!n || text.isEmpty() || text == n->title || !writable())
        return false;
    // On a failed write the old title is put back in memory and the error passes on.
    const QString before = n->title;
    n->title = text;
    try {
        saveNode(*n);
    } catch (...) {
        n->title = before;
        throw;
    }
    return true;
}

bool ReportTreeModel::writable() const
{
    // With no guard set the tree is writable; a set guard is asked on every edit.
    return !m_writeGuard || m_writeGuard();
}

bool ReportTreeModel::moveAndSave(ReportNode* n, ReportNode* newParent, int newRow)
{
    if (!writable())
        return false;
    // The old place is remembered so that a failed write can move the node back.
    ReportNode* oldParent = n->parent;
    const int oldRow = n->row();
    moveNode(n, newParent, newRow);
    try {
        saveNode(*n);
    } catch (...) {
        // Not stored: the tree shows the node where the library still has it.
        moveNode(n, oldParent, oldRow);
        throw;
    }
    return true;
}

void ReportTreeModel::moveNode(ReportNode* n, ReportNode* newParent, int newRow)
{
    ReportNode* oldParent = n->parent;
    const int oldRow = n->row();
    // Qt counts the destination before the node leaves its row, so moving down within one parent
    // needs one more. For example row 1 to row 2 passes 3 to beginMoveRows, and the node ends at
    // row 2.
    const int destination = newParent == oldParent && newRow > oldRow ? newRow + 1 : newRow;
    beginMoveRows(indexOf(oldParent), oldRow, oldRow, indexOf(newParent), destination);
    // newRow is counted after the node's removal, which is why the erase comes before the insert.
    std::unique_ptr<ReportNode> taken = std::move(oldParent->children[size_t(oldRow)]);
    oldParent->children.erase(oldParent->children.begin() + oldRow);
    taken->parent = newParent;
    newParent->children.insert(newParent->children.begin() + newRow, std::move(taken));
    forgetOrder();
    endMoveRows();
}

bool ReportTreeModel::moveUp(const QModelIndex& index)
{
    ReportNode* n = node(index);
    if (!n || n->row() == 0)
        return false;
    return moveAndSave(n, n->parent, n->row() - 1);
}

bool ReportTreeModel::moveDown(const QModelIndex& index)
{
    ReportNode* n = node(index);
    if (!n || n->row() + 1 >= int(siblingsOf(n).size()))
        return false;
    return moveAndSave(n, n->parent, n->row() + 1);
}

bool ReportTreeModel::moveLeft(const QModelIndex& index)
{
    ReportNode* n = node(index);
    if (!n || n->parent == &m_root)
        return false;
    // The node becomes the first child of its grandparent, not the sibling after its old parent.
    return moveAndSave(n, n->parent->parent, 0);
}

bool ReportTreeModel::canDrop(const QModelIndex& dragged, const QModelIndex& target) const
{
    const ReportNode* n = node(dragged);
    const ReportNode* onto = node(target);
    // The target must be a category, and not the dragged node or anything below it.
    return n && onto && onto->isCategory() && !isBelow(onto, n);
}

bool ReportTreeModel::dropOnto(const QModelIndex& dragged, const QModelIndex& target)
{
    if (!canDrop(dragged, target))
        return false;
    ReportNode* n = node(dragged);
    ReportNode* onto = node(target);
    // A node already inside `onto` is removed before it is inserted, so its last row is one less.
    // For example, with three children and the node at row 0, it moves to row 2; at row 2 nothing
    // moves.
    const int last = int(onto->children.size()) - (n->parent == onto ? 1 : 0);
    if (n->parent == onto && n->row() == last)
        return false;
    return moveAndSave(n, onto, last);
}

bool ReportTreeModel::removeNode(const QModelIndex& index)
{
    ReportNode* n = node(index);
    if (!n)
        return false;
    const int below = descendantCount(*n);
    // A node never stored (REPORTID 0), or one with children, is asked about with the category
    // question.
    QString question = n->reportId == 0 || below > 0 ? QStringLiteral("Kırılımı silmek istediğinizden emin misiniz ?")
                                                     : QStringLiteral("Rapor kaydını silmek istediğinizden emin misiniz ?");
    if (below > 0)
        question += QStringLiteral("\r\nAltındaki %1 kayıt da silinecek.").arg(below);
    if (!ConfirmMsg(question))
        return false;
    // The database, not the tree, gives the rows to delete. A stored row below the node that this
    // tree does not show stops the delete.
    QStringList stored = storedSubtree(*m_cnn, m_dbName, n->guid);
    QSet<QString> shown;
    shown.insert(guidKey(n->guid));
    std::vector<ReportNode*> subtree;
    collectPreorder(*n, subtree);
    for (const ReportNode* s : subtree)
        shown.insert(guidKey(s->guid));
    for (const QString& guid : stored) {
        if (!shown.contains(guidKey(guid))) {
            ShowWarning(
                QStringLiteral("Bu kategorinin altında bu ağaçta görünmeyen kayıtlar var (başka bir modülün ya da "
                               "grubunuza kapalı raporlar); kategori silinmedi."));
            return false;
        }
    }
    if (!writable())
        return false;
    // deleteRows throws on failure, so the tree changes only after the rows are gone.
    deleteRows(*m_cnn, m_dbName, stored);
    ReportNode* parent = n->parent;
    const int row = n->row();
    beginRemoveRows(indexOf(parent), row, row);
    // Erasing the owning pointer frees the node and its whole subtree.
    parent->children.erase(parent->children.begin() + row);
    forgetOrder();
    endRemoveRows();
    return true;
}

bool ReportTreeModel::cloneNode(const QModelIndex& index)
{
    ReportNode* n = node(index);
    if (!n)
        return false;
    const std::optional<QString> title = DialogService::current().inputText(
        QStringLiteral("Rapor Çoğalt"), QStringLiteral("Yeni oluşacak rapor için başlık yazınız"),
        QStringLiteral("Kopyası - ") + n->title, false);
    // A cancelled dialog, as well as a read-only library, ends without a copy.
    if (!title || !writable())
        return false;
    // Only the library gets the copy; this tree is not changed here.
    cloneReportRow(*m_cnn, m_dbName, n->guid, *title);
    ShowMsg(QStringLiteral("Kopya rapor oluşturuldu!"));
    return true;
}

void ReportTreeModel::reorderAll()
{
    if (!writable())
        return;
    QHash<QString, int> positions;
    const std::vector<ReportNode*> nodes = preorder();
    // Every shown node gets its preorder index, both in memory and, through renumberRows, in the
    // rows whose stored number differs.
    for (size_t i = 0; i < nodes.size(); ++i) {
        positions.insert(guidKey(nodes[i]->guid), int(i));
        nodes[i]->orderNo = int(i);
    }
    renumberRows(*m_cnn, m_dbName, positions);
}

QModelIndex ReportTreeModel::find(const QString& searchText, const QModelIndex& from, bool inclusive, bool wrap) const
{
    const std::vector<ReportNode*>& nodes = order();
    // The pattern is the search text with "%" appended.
    const QString pattern = searchText + u'%';
    size_t start = 0;
    if (const ReportNode* f = node(from))
        start = size_t(preorderPosition(f)) + (inclusive ? 0 : 1);
    for (size_t i = start; i < nodes.size(); ++i)
        if (likeMatch(pattern, nodes[i]->title))
            return indexOf(nodes[i]);
    // The second pass starts from the top and also covers the nodes before the start.
    if (wrap)
        for (size_t i = 0; i < nodes.size(); ++i)
            if (likeMatch(pattern, nodes[i]->title))
                return indexOf(nodes[i]);
    return {};
}

// --- QAbstractItemModel

QModelIndex ReportTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // The tree has one column; any other column gives an invalid index.
    if (column != 0 || row < 0)
        return {};
    const ReportNode* p = parent.isValid() ? node(parent) : &m_root;
    if (!p || row >= int(p->children.size()))
        return {};
    return createIndex(row, 0, p->children[size_t(row)].get());
}

QModelIndex ReportTreeModel::parent(const QModelIndex& child) const
{
    const ReportNode* n = node(child);
    // A top-level node has an invalid parent index, as Qt expects.
    if (!n || !n->parent || n->parent == &m_root)
        return {};
    return indexOf(n->parent);
}

int ReportTreeModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has children.
    if (parent.column() > 0)
        return 0;
    const ReportNode* p = parent.isValid() ? node(parent) : &m_root;
    return p ? int(p->children.size()) : 0;
}

int ReportTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant ReportTreeModel::data(const QModelIndex& index, int role) const
{
    const ReportNode* n = node(index);
    if (!n)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return n->title;
    // Categories are shown bold.
    case Qt::FontRole: {
        QFont font;
        font.setBold(n->isCategory());
        return font;
    }
    case GuidRole: return n->guid;
    case ReportTypeRole: return n->reportType;
    case ReportIdRole: return n->reportId;
    case OrderNoRole: return n->orderNo;
    default: return {};
    }
}

bool ReportTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole)
        return false;
    // Called from inside the view's editor: an error is reported here, it does not cross Qt's code.
    bool renamed = false;
    guarded([&] { renamed = rename(index, value.toString()); });
    // false when rename refused the title or threw.
    return renamed;
}

Qt::ItemFlags ReportTreeModel::flags(const QModelIndex& index) const
{
    const ReportNode* n = node(index);
    if (!n)
        return Qt::NoItemFlags;
    // Every node can be edited and dragged; only categories accept a drop.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
    if (n->isCategory())
        f |= Qt::ItemIsDropEnabled;
    return f;
}

Qt::DropActions ReportTreeModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

Qt::DropActions ReportTreeModel::supportedDragActions() const
{
    return Qt::MoveAction;
}

QStringList ReportTreeModel::mimeTypes() const
{
    return {QString::fromLatin1(kMimeType)};
}

QMimeData* ReportTreeModel::mimeData(const QModelIndexList& indexes) const
{
    // Only the first index is dragged.
    const ReportNode* n = indexes.isEmpty() ? nullptr : node(indexes.first());
    if (!n)
        return nullptr;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kMimeType), n->guid.toUtf8());
    return data;
}

QModelIndex ReportTreeModel::draggedIndex(const QMimeData* data) const
{
    if (!data || !data->hasFormat(QString::fromLatin1(kMimeType)))
        return {};
    // The dropped node is found again by its GUID; a GUID this tree lacks gives an invalid index.
    return indexOfGuid(QString::fromUtf8(data->data(QString::fromLatin1(kMimeType))));
}

bool ReportTreeModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int, const QModelIndex& parent) const
{
    // Onto a node only, not between two.
    return action == Qt::MoveAction && row < 0 && canDrop(draggedIndex(data), parent);
}

bool ReportTreeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column, const QModelIndex& parent)
{
    // The checks of canDropMimeData are repeated before anything moves.
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    guarded([&] { dropOnto(draggedIndex(data), parent); });
    // The move is done here; the view must not remove the dragged rows afterwards.
    return false;
}

}  // namespace reporting
