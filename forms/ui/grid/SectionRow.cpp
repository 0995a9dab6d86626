/*
 * Lays out one child widget per header section, each made by the subclass's createCell and indexed
 * by logical section. placeCells keeps each cell at its section's viewport position and width. The
 * header's resize, move and geometry signals, the view's horizontal scroll bar and resizeEvent all
 * rerun placeCells. A change in section count reruns rebuild, which recreates the cells only when
 * the columns' field names changed.
 */
#include "forms/ui/grid/SectionRow.h"

#include "forms/ui/grid/GridModel.h"

#include <QAbstractItemView>
#include <QScrollBar>

namespace grid {

SectionRow::SectionRow(QHeaderView* header, QWidget* parent) : QWidget(parent), m_header(header)
{
    connect(header, &QHeaderView::sectionResized, this, &SectionRow::placeCells);
    connect(header, &QHeaderView::sectionMoved, this, &SectionRow::placeCells);
    connect(header, &QHeaderView::geometriesChanged, this, &SectionRow::placeCells);
    connect(header, &QHeaderView::sectionCountChanged, this, &SectionRow::rebuild);
    if (auto* view = qobject_cast<QAbstractItemView*>(header->parentWidget()))
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &SectionRow::placeCells);
}

void SectionRow::rebuild()
{
    // A reopen with the same columns keeps the cells (and what was typed in them).
    QStringList fields;
    // Names come from the model's FieldNameRole, one per logical section; with no model the list
    // stays empty.
    for (int logical = 0; m_header->model() && logical < m_header->count(); ++logical)
        fields << m_header->model()->headerData(logical, Qt::Horizontal, FieldNameRole).toString();
    if (fields == m_fields && m_cells.size() == m_header->count()) {
        placeCells();
        return;
    }
    m_fields = fields;
    // Old cells are deleted before new ones are made, so what was typed in them is lost.
    qDeleteAll(m_cells);
    m_cells.clear();
    for (int logical = 0; logical < m_header->count(); ++logical) {
        QWidget* cell = createCell(logical);
        cell->setParent(this);
        cell->show();
        m_cells << cell;
    }
    placeCells();
}

QSize SectionRow::sizeHint() const
{
    // At least a text line plus 6 pixels high; as wide as all the header's sections.
    int height = fontMetrics().height() + 6;
    for (const QWidget* cell : m_cells)
        height = std::max(height, cell->sizeHint().height());
    return {m_header ? m_header->length() : 0, height};
}

void SectionRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeCells();
}

void SectionRow::placeCells()
{
    if (!m_header)
        return;
    // The header starts where the view's viewport does, inside the view's frame.
    const int offset = m_header->mapTo(m_header->window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
    for (int logical = 0; logical < m_cells.size(); ++logical) {
        QWidget* cell = m_cells[logical];
        // Cells for hidden sections, or beyond the header's current count, are hidden rather than
        // placed.
        const bool shown = logical < m_header->count() && !m_header->isSectionHidden(logical);
        cell->setVisible(shown);
        if (shown)
            cell->setGeometry(offset + m_header->sectionViewportPosition(logical), 0, m_header->sectionSize(logical), height());
    }
    // Subclasses hear about every placement, after all cells have their geometry.
    cellsPlaced();
}

}  // namespace grid
