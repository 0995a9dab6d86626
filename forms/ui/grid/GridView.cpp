#include "forms/ui/grid/GridView.h"

#include "forms/ui/grid/DateCellEditor.h"
#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/GroupByBox.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace grid {

GridHeader::GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setSortIndicatorShown(false);  // the captions show every sorted column, not only one
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void GridHeader::setBand(QWidget* band)
{
    m_band = band;
    band->setParent(this);
    bandChanged();
}

int GridHeader::bandHeight() const
{
    return m_band && !m_band->isHidden() ? m_band->sizeHint().height() : 0;
}

// The view takes the header's height for the header and its band together.
void GridHeader::bandChanged()
{
    if (m_band)
        m_band->setGeometry(0, height() - bandHeight(), width(), bandHeight());
    updateGeometry();
    emit geometriesChanged();
}

QSize GridHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.rheight() += bandHeight();
    return size;
}

void GridHeader::resizeEvent(QResizeEvent* event)
{
    QHeaderView::resizeEvent(event);
    if (m_band)
        m_band->setGeometry(0, height() - bandHeight(), width(), bandHeight());
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logical) const
{
    QHeaderView::paintSection(painter, rect.adjusted(0, 0, 0, -bandHeight()), logical);
}

QVector<GridSortItem> GridHeader::clicked(QVector<GridSortItem> sort, const QString& field, bool adding)
{
    const auto at = std::find_if(sort.begin(), sort.end(),
                                 [&](const GridSortItem& item) { return item.field.compare(field, Qt::CaseInsensitive) == 0; });
    const bool wasSorted = at != sort.end();
    const bool descending = wasSorted && !at->descending;
    if (!adding)
        return {GridSortItem{field, descending}};
    if (wasSorted)
        at->descending = descending;
    else
        sort << GridSortItem{field, false};
    return sort;
}

void GridHeader::mousePressEvent(QMouseEvent* event)
{
    m_pressAt = event->position().toPoint();
    m_pressed = logicalIndexAt(m_pressAt);
    m_moved = false;
    // A press on a section's edge resizes it rather than clicking it.
    if (m_pressed >= 0) {
        const int left = sectionViewportPosition(m_pressed);
        const int right = left + sectionSize(m_pressed);
        if (m_pressAt.x() - left < 4 || right - m_pressAt.x() < 4)
            m_moved = true;
    }
    m_pressedVisual = visualIndex(m_pressed);
    QHeaderView::mousePressEvent(event);
}

void GridHeader::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const bool leftVertically = (at.y() < -4 || at.y() > height() + 4)
        && std::abs(at.y() - m_pressAt.y()) > std::abs(at.x() - m_pressAt.x());
    if (!(event->buttons() & Qt::LeftButton) || m_pressed < 0 || !leftVertically || !model()) {
        QHeaderView::mouseMoveEvent(event);
        return;
    }
    // Out of the header: the column goes to the group-by box. The header's own press ends first,
    // without counting as a click.
    m_moved = true;
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(m_pressAt), event->globalPosition(), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QHeaderView::mouseReleaseEvent(&release);
    auto* data = new QMimeData;
    data->setData(kFieldMimeType, model()->headerData(m_pressed, Qt::Horizontal, FieldNameRole).toString().toUtf8());
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    m_pressed = -1;
    drag->exec(Qt::MoveAction);
}

// A click sorts unless the press moved the section, resized it or dragged it away.
void GridHeader::mouseReleaseEvent(QMouseEvent* event)
{
    const int pressed = m_pressed;
    QHeaderView::mouseReleaseEvent(event);
    m_pressed = -1;
    const bool click = pressed >= 0 && !m_moved && logicalIndexAt(event->position().toPoint()) == pressed
        && visualIndex(pressed) == m_pressedVisual;
    if (click)
        emit sortClicked(pressed, event->modifiers() & Qt::ShiftModifier);
}

GridView::GridView(QWidget* parent) : QTreeView(parent), m_header(new GridHeader(this))
{
    setHeader(m_header);
    setUniformRowHeights(true);
    setRootIsDecorated(false);
    setItemsExpandable(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAlternatingRowColors(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setItemDelegate(new DateCellDelegate(this));
}

// The tree's layout pass asks the model for more rows every time it runs (a reopen, a resize, a new
// current row); for a list read from the server page by page each ask would run the list's statement
// again. It takes the rows read already, and reads only while they do not fill the screen.
void GridView::doItemsLayout()
{
    auto* rows = qobject_cast<GridModel*>(model());
    if (!rows) {
        QTreeView::doItemsLayout();
        return;
    }
    const int before = rows->readsUpTo();
    rows->setReadsUpTo(viewport()->height() / std::max(1, fontMetrics().height()) + 1);
    QTreeView::doItemsLayout();
    rows->setReadsUpTo(before);
}

// End goes to the list's last row, not the last row read so far.
QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (action == MoveEnd)
        if (auto* rows = qobject_cast<GridModel*>(model()))
            rows->fetchAll();
    return QTreeView::moveCursor(action, modifiers);
}

// Each notch moves the current row by one, as Down and Up do.
void GridView::wheelEvent(QWheelEvent* event)
{
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0) {
        QTreeView::wheelEvent(event);
        return;
    }
    const CursorAction action = notches < 0 ? MoveDown : MoveUp;
    QModelIndex target = currentIndex();
    for (int i = 0; i < std::abs(notches); ++i) {
        const QModelIndex next = moveCursor(action, event->modifiers());
        if (!next.isValid() || next == currentIndex())
            break;
        target = next;
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    event->accept();
}

void GridView::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    if (!model() || model()->rowCount() > 0 || m_emptyText.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop, m_emptyText);
}

}  // namespace grid
