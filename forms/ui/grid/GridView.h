#pragma once
// The grid's view: a tree view that shows the flat list or its groups. A header click sorts by that
// column (again: the other way), Shift+click adds the column to the sort; the sort goes to whoever
// reads the list, which lets the server order it. A header dragged down out of the header goes to
// the group-by box. The mouse wheel moves the current row, as the arrow keys do.

#include "forms/grid/GridLayout.h"

#include <QHeaderView>
#include <QTreeView>

namespace grid {

class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(QWidget* parent = nullptr);

    // A row of widgets at the foot of the header (the filter row), under the captions.
    void setBand(QWidget* band);
    void bandChanged();
    QSize sizeHint() const override;

    // The sort after a click on a column: alone it replaces the sort, with `adding` it joins it;
    // a column already sorted turns the other way.
    static QVector<GridSortItem> clicked(QVector<GridSortItem> sort, const QString& field, bool adding);

signals:
    void sortClicked(int logical, bool adding);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logical) const override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int bandHeight() const;

    QWidget* m_band = nullptr;
    int m_pressed = -1;
    QPoint m_pressAt;
    bool m_moved = false;
    int m_pressedVisual = -1;
};

class GridView : public QTreeView {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);

    GridHeader* gridHeader() const { return m_header; }
    void setEmptyText(const QString& text) { m_emptyText = text; }
    QString emptyText() const { return m_emptyText; }
    void doItemsLayout() override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    GridHeader* m_header;
    QString m_emptyText;
};

}  // namespace grid
