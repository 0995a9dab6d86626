/*
 * Builds the report library frame: a search row above a tree view whose model holds one module's
 * categories and reports, with a delegate that paints the found part of each title. PrepareReports
 * must run before the report commands, since it creates the designer, hands the connections over
 * and loads the model. GetSelectedReportUUID then loads the selected report into that designer
 * only when it holds another report or has no statement. Each ATree command acts on the current
 * index through the model. Renaming turns editing on for a single edit, and the closeEditor
 * connection turns it off again, which is also what lets Enter run the selected report.
 */
#include "reporting/ui/TfrmTree.h"

#include "reporting/library/ReportSync.h"
#include "reporting/model/TNvrReportDesigner.h"
#include "reporting/sql/ReportSql.h"
#include "reporting/tree/TreeSearch.h"
#include "platform/SilentAbort.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

namespace reporting {

namespace {

// Paints the part of a title the search text found: yellow under black text, or blue under white
// on the focused node; the rest in the cell's own colours, in the regular font.
class FoundTextDelegate : public QStyledItemDelegate {
public:
    FoundTextDelegate(QLineEdit* search, QTreeView* tree) : QStyledItemDelegate(tree), m_search(search), m_tree(tree) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString title = index.data().toString();
        // With no match the cell is painted as usual; a match gives the start and length of the
        // found part in the title.
        const auto range = highlightRange(m_search->text(), title);
        if (!range) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // The style draws the cell's background, selection and icon with the text cleared, so the
        // title can then be drawn over it in three pieces; bold is turned off so the pieces are
        // measured and drawn in the same regular font.
        opt.text.clear();
        opt.font.setBold(false);
        const QWidget* widget = opt.widget;
        (widget ? widget->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        const QRect textRect = (widget ? widget->style() : QApplication::style())
                                   ->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        const bool focused = m_tree->currentIndex() == index;
        const bool selected = opt.state & QStyle::State_Selected;
        const QColor normal = opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        painter->save();
        painter->setFont(opt.font);
        const QFontMetrics fm(opt.font);
        // Pieces are laid from left to right, starting 2 pixels inside the text rectangle, and
        // each moves x on by its measured width. For the title "Gelir Raporu" with a match at 6 of
        // length 5, "Gelir " is drawn in the normal colour, "Rapor" on yellow (or on blue when
        // focused), and "u" in the normal colour.
        int x = textRect.left() + 2;
        const auto piece = [&](const QString& text, const QColor& fg, const QColor& bg) {
            const int w = fm.horizontalAdvance(text);
            // An invalid colour means no fill, so the unmatched parts keep the background the
            // style already painted.
            if (bg.isValid())
                painter->fillRect(QRect(x, textRect.top(), w, textRect.height()), bg);
            painter->setPen(fg);
            painter->drawText(QRect(x, textRect.top(), w, textRect.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
            x += w;
        };
        piece(title.left(range->start), normal, QColor());
        piece(title.mid(range->start, range->length), focused ? Qt::white : Qt::black,
              focused ? QColor(Qt::blue) : QColor(Qt::yellow));
        piece(title.mid(range->start + range->length), normal, QColor());
        painter->restore();
    }

private:
    QLineEdit* m_search;
    QTreeView* m_tree;
};

}  // namespace

TfrmTree::TfrmTree(QWidget* parent) : QWidget(parent), m_model(new ReportTreeModel(this))
{
    setObjectName(QStringLiteral("frmTree"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* searchRow = new QHBoxLayout;
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setPlaceholderText(QStringLiteral("Ara"));
    btnNext = new QPushButton(QStringLiteral("Sonraki"), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnClear = new QPushButton(QStringLiteral("X"), this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    btnClear->setDefault(true);
    // Just wide enough for two X's plus 24 pixels of padding.
    btnClear->setMaximumWidth(btnClear->fontMetrics().horizontalAdvance(QStringLiteral("XX")) + 24);
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(btnNext);
    searchRow->addWidget(btnClear);
    column->addLayout(searchRow);

    TTree = new QTreeView(this);
    TTree->setObjectName(QStringLiteral("TTree"));
    TTree->setModel(m_model);
    TTree->setHeaderHidden(true);
    TTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TTree->setDragEnabled(true);
    TTree->setAcceptDrops(true);
    TTree->setDropIndicatorShown(true);
    TTree->setDragDropMode(QAbstractItemView::InternalMove);
    TTree->setDefaultDropAction(Qt::MoveAction);
    TTree->setItemDelegate(new FoundTextDelegate(txtSearch, TTree));
    TTree->installEventFilter(this);
    column->addWidget(TTree, 1);

    connect(txtSearch, &QLineEdit::textEdited, this, [this] { guarded([this] { searchTyped(); }); });
    connect(btnNext, &QPushButton::clicked, this, [this] { guarded([this] { searchNext(); }); });
    // The delegate reads the search text each time it paints, so the viewport is repainted to drop
    // the old highlight.
    connect(btnClear, &QPushButton::clicked, this, [this] {
        txtSearch->clear();
        TTree->viewport()->update();
    });
    connect(TTree, &QTreeView::doubleClicked, this, [this](const QModelIndex&) { emit runRequested(); });
    // The title editor closes: the rename is stored by the model and editing goes off again.
    connect(TTree->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this] { TTree->setEditTriggers(QAbstractItemView::NoEditTriggers); });
}

TfrmTree::~TfrmTree() = default;

void TfrmTree::PrepareReports(db::Connection* DB, int AAktif_Modul, const QString& ADatabaseName, db::Connection* ListDB,
                              const QString& FUserG)
{
    // Each call replaces the designer, which drops any report it held before.
    m_dsg = std::make_unique<TNvrReportDesigner>();
    m_dsg->setDBName(ADatabaseName);
    m_dsg->setCnn(DB);
    // The designer gets a list connection only when one is given that differs from DB; the frame's
    // own list connection falls back to DB.
    m_dsg->setCnnList(ListDB && ListDB != DB ? ListDB : nullptr);
    m_db = DB;
    m_list = ListDB ? ListDB : DB;
    FDatabaseName = ADatabaseName;
    FAktif_Modul = AAktif_Modul;
    m_model->setLibrary(m_list, ADatabaseName, AAktif_Modul, FUserG);
    // The central library is changed only by whoever knows the upload password.
    m_model->setWriteGuard(ADatabaseName.compare(kCentralLibrary, Qt::CaseInsensitive) == 0 ? uploadPasswordOnce()
                                                                                            : std::function<bool()>());
    m_model->load();
}

QModelIndex TfrmTree::selected() const
{
    return TTree->currentIndex();
}

void TfrmTree::select(const QModelIndex& index)
{
    // Every ancestor is expanded first, so the node is visible before it becomes current and is
    // scrolled to.
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
        TTree->expand(p);
    TTree->setCurrentIndex(index);
    TTree->scrollTo(index);
}

QString TfrmTree::GetSelectedReportUUID(bool OnlyReport)
{
    const ReportNode* node = m_model->node(selected());
    // An empty string is returned when OnlyReport is false, nothing is selected, a category is
    // selected, or no designer exists (before PrepareReports or after FreeAll).
    if (!OnlyReport || !node || node->isCategory() || !m_dsg)
        return {};
    const QUuid id = guidOf(node->guid);
    // The report is loaded only when the designer holds another one or holds an empty statement,
    // so repeated calls for the same report do not reload it.
    if (m_dsg->ReportId() != id || m_dsg->ReportSql().isEmpty()) {
        FLoading = true;
        // The scope guard resets FLoading on every way out, the failed load included, so
        // isLoading() is true only during the load.
        const auto done = qScopeGuard([this] { FLoading = false; });
        if (!m_dsg->LoadReport(id, true))
            return {};
    }
    // The GUID is taken from the designer after the load, not from the node.
    return guidText(m_dsg->ReportId());
}

void TfrmTree::FreeAll()
{
    // Until PrepareReports runs again, GetSelectedReportUUID returns empty strings.
    m_dsg.reset();
}

void TfrmTree::addNode(ReportTreeModel::NewNode kind)
{
    // The model places the new node relative to the current one; selecting it makes it current, so
    // ATreeRename edits this node.
    const QModelIndex made = m_model->addNode(selected(), kind);
    select(made);
    // The new node is stored under a title of its kind; its own title is typed at once.
    ATreeRename();
}

void TfrmTree::ATreeNewNode()
{
    addNode(ReportTreeModel::NewNode::Category);
}

void TfrmTree::ATreeNewSubNode()
{
    addNode(ReportTreeModel::NewNode::SubCategory);
}

void TfrmTree::ATreeNewReport()
{
    addNode(ReportTreeModel::NewNode::Report);
}

void TfrmTree::ATreeDeleteNode()
{
    m_model->removeNode(selected());
}

void TfrmTree::ATreeCloneReport()
{
    m_model->cloneNode(selected());
}

void TfrmTree::ATreeExpand()
{
    // Without a current node, expanding and collapsing do nothing.
    if (selected().isValid())
        TTree->expand(selected());
}

void TfrmTree::ATreeColapse()
{
    if (selected().isValid())
        TTree->collapse(selected());
}

void TfrmTree::ATreeMoveUp()
{
    m_model->moveUp(selected());
}

void TfrmTree::ATreeMoveDown()
{
    m_model->moveDown(selected());
}

void TfrmTree::ATreeMoveLeft()
{
    m_model->moveLeft(selected());
}

void TfrmTree::ATreeReorderAll()
{
    m_model->reorderAll();
}

void TfrmTree::ATreeRename()
{
    if (!selected().isValid())
        return;
    // Editing is allowed only until the editor closes and closeEditor restores NoEditTriggers.
    // Meanwhile the event filter does not treat Enter as "run".
    TTree->setEditTriggers(QAbstractItemView::EditKeyPressed);
    TTree->edit(selected());
}

void TfrmTree::focusFound(const QModelIndex& found)
{
    if (found.isValid())
        select(found);
    // The viewport is repainted even when nothing was found, because the highlight follows the
    // changed search text.
    TTree->viewport()->update();
}

void TfrmTree::searchTyped()
{
    focusFound(m_model->find(txtSearch->text(), selected(), true, false));
}

void TfrmTree::searchNext()
{
    // Focus goes back to the tree, so keys pressed after "Sonraki", such as Enter, reach the
    // tree's event filter.
    TTree->setFocus();
    focusFound(m_model->find(txtSearch->text(), selected(), false, true));
}

bool TfrmTree::eventFilter(QObject* watched, QEvent* event)
{
    // Enter and Return are taken as "run" only while no title editing is allowed, so that during a
    // rename they still close the editor.
    if (watched == TTree && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && TTree->editTriggers() == QAbstractItemView::NoEditTriggers) {
            emit runRequested();
            return true;
        }
        // Deleting by keyboard is off.
        if (key->key() == Qt::Key_Delete)
            return true;
    }
    // All other events, and keys of other watched objects, go on as usual.
    return QWidget::eventFilter(watched, event);
}

}  // namespace reporting
