#pragma once
// A report's grid layout document applied to the grid every list shows, and read back from it:
// the arrangement through the grid's layout, captions, display formats, alignment and footer
// summaries through its column model.

#include "forms/print/PageModel.h"
#include "reporting/model/GridDesign.h"
#include "reporting/model/PageDesign.h"

#include <memory>

class QWidget;

namespace grid {
class GridWidget;
}

namespace reporting {

void applyGridDesign(grid::GridWidget& grid, const GridDesign& design);
// The document's summary kind of a kind the grid's footer shows.
int storedSummaryKind(int gridKind);
// What the user changed on the grid laid into the document; what the grid does not show (editors,
// lookups, defaults, group summaries) stays as it was.
void readGridDesign(const grid::GridWidget& grid, GridDesign& design);

// The grid's printout on the report's page settings (orientation and margins), every row loaded.
std::unique_ptr<print::PageDocument> gridPagesOf(grid::GridWidget& grid, const PageDesign& page, const QString& title);
// Those pages in the print preview window, modally.
void showGridPrintPreview(grid::GridWidget& grid, const PageDesign& page, const QString& title, QWidget* parent);

}  // namespace reporting
