/*
 * Converts between GridDesign and the grid layer's GridLayout. gridLayoutOf copies each column's
 * field, caption, width and visibility in item order. It also builds the sorting and grouping
 * lists from the sort and group indexes. takeGridLayout writes a layout back: it reorders and
 * updates the named columns, then replaces all sorting and grouping.
 */
#include "reporting/model/GridDesignLayout.h"

#include <algorithm>

namespace reporting {

namespace {

// The columns with a non-negative key, in the order of that key (ties in item order).
template <typename Key>
QVector<const GridDesignColumn*> orderedBy(const GridDesign& design, Key key)
{
    QVector<const GridDesignColumn*> picked;
    for (const GridDesignColumn& c : design.columns)
        if (key(c) >= 0)
            picked.append(&c);
    std::stable_sort(picked.begin(), picked.end(), [&](const auto* a, const auto* b) { return key(*a) < key(*b); });
    return picked;
}

}  // namespace

grid::GridLayout gridLayoutOf(const GridDesign& design)
{
    grid::GridLayout layout;
    for (const GridDesignColumn& c : design.columns)
        layout.columns.append({c.fieldName, c.caption, c.width, c.visible});
    // A column is sorted when it has a sortOrder; a sortIndex of -1 counts as 0, so -1 and 0 tie
    // and keep item order. sortOrder 2 is descending; any other non-zero order is ascending.
    const auto sorted = orderedBy(design, [](const GridDesignColumn& c) { return c.sortOrder == 0 ? -1 : std::max(c.sortIndex, 0); });
    for (const GridDesignColumn* c : sorted)
        layout.sorting.append({c->fieldName, c->sortOrder == 2});
    // Columns with groupIndex -1 are left out.
    for (const GridDesignColumn* c : orderedBy(design, [](const GridDesignColumn& c) { return c.groupIndex; }))
        layout.grouping.append(c->fieldName);
    return layout;
}

void takeGridLayout(GridDesign& design, const grid::GridLayout& layout)
{
    int position = 0;
    for (const grid::GridColumnLayout& shown : layout.columns) {
        GridDesignColumn& c = design.column(shown.field);
        c.caption = shown.caption;
        if (shown.width > 0)
            c.width = shown.width;
        c.visible = shown.visible;
        // Placing each named column at the next position in turn puts the grid's columns first, in
        // the grid's order.
        design.moveTo(int(&c - design.columns.data()), position++);
    }
    for (GridDesignColumn& c : design.columns) {
        c.sortOrder = 0;
        c.sortIndex = -1;
        // indexOf gives -1 for a field the grid does not group, which is the ungrouped mark.
        c.groupIndex = int(layout.grouping.indexOf(c.fieldName));
    }
    for (int i = 0; i < layout.sorting.size(); ++i) {
        // Entries naming no column are skipped; sortIndex is the entry's place in layout.sorting,
        // so skipped entries leave gaps.
        if (GridDesignColumn* c = design.find(layout.sorting[i].field)) {
            c->sortOrder = layout.sorting[i].descending ? 2 : 1;
            c->sortIndex = i;
        }
    }
}

}  // namespace reporting
