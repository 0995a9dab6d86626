#pragma once
// The grid layer's arrangement of columns (order, captions, widths, visibility, sorting, grouping)
// taken from a report's grid layout document, and laid back into it; everything else the document
// holds (editors, lookups, defaults, summaries) stays in the document.

#include "forms/grid/GridLayout.h"
#include "reporting/model/GridDesign.h"

namespace reporting {

grid::GridLayout gridLayoutOf(const GridDesign& design);
// The grid's arrangement read back: columns the grid names move into its order (the others keep
// their place after them), and take its captions, widths and visibility; sorting and grouping are
// the grid's. Columns the grid shows that the document lacks are added.
void takeGridLayout(GridDesign& design, const grid::GridLayout& layout);

}  // namespace reporting
