#pragma once
// A row of one widget per grid column that follows the header: each cell sits under (or over) its
// column, moves with it and takes its width, and scrolls sideways with the grid. The filter row and
// the footer are such rows.

#include <QHeaderView>
#include <QPointer>
#include <QStringList>
#include <QVector>
#include <QWidget>

namespace grid {

class SectionRow : public QWidget {
    Q_OBJECT
public:
    SectionRow(QHeaderView* header, QWidget* parent);

    // Recreates the cells (the columns changed).
    void rebuild();
    QWidget* cell(int logical) const { return logical >= 0 && logical < m_cells.size() ? m_cells[logical] : nullptr; }
    int cellCount() const { return int(m_cells.size()); }
    QHeaderView* header() const { return m_header; }
    // As high as its tallest cell.
    QSize sizeHint() const override;

protected:
    virtual QWidget* createCell(int logical) = 0;
    virtual void cellsPlaced() {}
    void resizeEvent(QResizeEvent* event) override;
    // Cells are placed as the header's sections are.
    void placeCells();

private:
    QPointer<QHeaderView> m_header;
    QVector<QWidget*> m_cells;
    QStringList m_fields;  // the columns the cells were made for
};

}  // namespace grid
