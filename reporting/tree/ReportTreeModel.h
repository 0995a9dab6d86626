#pragma once
// The report library of one module as a tree of categories and reports (the tree frame's model):
// loaded from the rights-filtered listing, written back node by node. A node's ORDERNO is its
// position in the whole tree in depth-first pre-order.
//
// New nodes are stored at once with a title of their kind, so a node is never lost because it was
// not renamed or moved. Moves that change nothing write nothing. A node is dropped only onto a
// category. Deleting a node deletes its subtree, after the question; a subtree that holds rows the
// tree does not show (another module's, or withdrawn from the user's group) is not deleted, so no
// row is ever left without its parent.

#include <QAbstractItemModel>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class Connection;
}

namespace reporting {

struct ReportNode {
    int parentId = 0;
    int reportId = 0;  // 0 until stored
    QString title;
    int orderNo = 0;
    int reportType = 0;  // 0 category, 1 report
    QString guid;
    QString masterGuid;

    ReportNode* parent = nullptr;
    std::vector<std::unique_ptr<ReportNode>> children;

    bool isCategory() const { return reportType != 1; }
    int row() const;
};

class ReportTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Role { GuidRole = Qt::UserRole + 1, ReportTypeRole, ReportIdRole, OrderNoRole };
    enum class NewNode { Category, SubCategory, Report };
    static const char* const kMimeType;

    explicit ReportTreeModel(QObject* parent = nullptr);
    ~ReportTreeModel() override;

    // Where the library is read and written: the list connection, the library's database name put
    // into every table reference, the module, and the group whose withdrawn reports are left out.
    void setLibrary(db::Connection* list, const QString& dbName, int module, const QString& groupCode);
    db::Connection* connection() const { return m_cnn; }
    const QString& databaseName() const { return m_dbName; }
    int module() const { return m_module; }

    // Asked before anything is written (the central library's upload password); a "no" leaves the
    // tree and the library as they are.
    void setWriteGuard(std::function<bool()> guard) { m_writeGuard = std::move(guard); }

    // Reads the listing and builds the tree anew.
    void load();
    // Builds the tree from listing rows (PARENTID, REPORTID, TITLE, IMGINDEX, ORDERNO, REPORTTYPE,
    // GUID, MASTERGUID), as they come: a row hangs under the row whose GUID is its MASTERGUID, a
    // row whose parent is not among them stands at the top.
    void build(const QVector<QVector<QVariant>>& rows);

    // --- the nodes
    ReportNode* node(const QModelIndex& index) const;
    QModelIndex indexOf(const ReportNode* node) const;
    QModelIndex indexOfGuid(const QString& guid) const;
    // Every node in depth-first pre-order, expanded or not.
    std::vector<ReportNode*> preorder() const;
    int preorderPosition(const ReportNode* node) const;
    int nodeCount() const;

    // --- the commands; each writes what it changed and returns whether it changed anything
    // A new node by the rules of "Yeni Kategori", "Yeni Alt Kategori" and "Rapor Ekle"; stored.
    QModelIndex addNode(const QModelIndex& selected, NewNode kind);
    bool rename(const QModelIndex& index, const QString& title);
    bool moveUp(const QModelIndex& index);
    bool moveDown(const QModelIndex& index);
    bool moveLeft(const QModelIndex& index);
    // Onto a category, as its last child; refused onto a report, onto itself or below itself.
    bool canDrop(const QModelIndex& dragged, const QModelIndex& target) const;
    bool dropOnto(const QModelIndex& dragged, const QModelIndex& target);
    // Asks, then deletes the node and its subtree (or says why it cannot).
    bool removeNode(const QModelIndex& index);
    // Asks for the title and copies the node's row; the copy shows after the next load.
    bool cloneNode(const QModelIndex& index);
    // Every row of the library that is a node of the tree takes its pre-order position.
    void reorderAll();

    // --- search: the first node from `from` on (itself included when `inclusive`) whose title the
    // search text matches; with `wrap`, once more from the first node. Invalid when none.
    QModelIndex find(const QString& searchText, const QModelIndex& from, bool inclusive, bool wrap) const;

    // --- QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column, const QModelIndex& parent) override;

private:
    std::vector<std::unique_ptr<ReportNode>>& siblingsOf(ReportNode* node);
    const std::vector<std::unique_ptr<ReportNode>>& siblingsOf(const ReportNode* node) const;
    // Moves a node under a new parent (nullptr: the top) at a row, with the model's signals.
    void moveNode(ReportNode* node, ReportNode* newParent, int newRow);
    bool moveAndSave(ReportNode* node, ReportNode* newParent, int newRow);
    bool writable() const;
    void saveNode(ReportNode& node);
    QModelIndex draggedIndex(const QMimeData* data) const;

    // The pre-order of the nodes and each node's place in it, made again after a change of shape.
    void forgetOrder() { m_order.clear(); }
    const std::vector<ReportNode*>& order() const;

    db::Connection* m_cnn = nullptr;
    QString m_dbName;
    int m_module = -1;
    QString m_groupCode;
    ReportNode m_root;
    std::function<bool()> m_writeGuard;
    mutable std::vector<ReportNode*> m_order;
    mutable QHash<const ReportNode*, int> m_position;
};

}  // namespace reporting
