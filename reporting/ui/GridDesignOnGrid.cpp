/*
 * Carries a report's GridDesign onto the grid widget and reads the user's changes back into it.
 * Along the way it converts between the document's stored summary kinds and alignment codes and
 * the grid's own kinds. It also lays the grid out as print pages on the report's page settings and
 * shows them in a preview. Apply and read share the kKinds table, so the translation is the same
 * in both directions.
 */
#include "reporting/ui/GridDesignOnGrid.h"

#include "forms/ui/grid/FooterBar.h"
#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/GridPainter.h"
#include "forms/ui/grid/GridWidget.h"
#include "forms/ui/print/PagePreviewDialog.h"
#include "platform/Environment.h"
#include "reporting/model/GridDesignLayout.h"

namespace reporting {

namespace {

struct KindPair {
    int stored;
    grid::SummaryKind shown;
};
// One table serves both directions. A kind found on neither side maps to None.
constexpr KindPair kKinds[] = {
    {SummaryNone, grid::SummaryKind::None},   {SummarySum, grid::SummaryKind::Sum},
    {SummaryMin, grid::SummaryKind::Min},     {SummaryMax, grid::SummaryKind::Max},
    {SummaryCount, grid::SummaryKind::Count}, {SummaryAverage, grid::SummaryKind::Average},
};

grid::SummaryKind shownKind(int stored)
{
    for (const KindPair& k : kKinds)
        if (k.stored == stored)
            return k.shown;
    return grid::SummaryKind::None;
}

int storedKind(grid::SummaryKind shown)
{
    for (const KindPair& k : kKinds)
        if (k.shown == shown)
            return k.stored;
    return SummaryNone;
}

Qt::Alignment alignmentOf(int stored)
{
    switch (stored) {
    // Stored alignment codes are 0 left, 1 right and 2 centre, each centred vertically. Any other
    // code gives an empty alignment.
    case 0: return Qt::AlignLeft | Qt::AlignVCenter;
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return {};
    }
}

}  // namespace

int storedSummaryKind(int gridKind)
{
    return storedKind(grid::SummaryKind(gridKind));
}

void applyGridDesign(grid::GridWidget& grid, const GridDesign& design)
{
    grid::GridModel& model = *grid.model();
    for (const GridDesignColumn& c : design.columns) {
        model.setCaption(c.fieldName, c.caption);
        // A column whose properties text is empty gets an empty format and alignment, not the
        // document's displayFormat and alignment values.
        model.setDisplayFormat(c.fieldName, c.properties.isEmpty() ? QString() : c.displayFormat);
        model.setAlignment(c.fieldName, c.properties.isEmpty() ? Qt::Alignment() : alignmentOf(c.alignment));
        // Only the footer slot of a column's summaries reaches the grid.
        grid.setSummary(c.fieldName, shownKind(c.summaries[SummaryFooter].kind));
    }
    grid.applyLayout(gridLayoutOf(design));
}

void readGridDesign(const grid::GridWidget& grid, GridDesign& design)
{
    takeGridLayout(design, grid.readLayout());
    const auto kinds = grid.footer()->summaries();
    for (GridDesignColumn& c : design.columns) {
        // The footer's summaries are keyed by upper-case field name. A field that has no summary
        // there counts as None.
        const int kind = storedKind(kinds.value(c.fieldName.toUpper(), grid::SummaryKind::None));
        GridSummarySlot& footer = c.summaries[SummaryFooter];
        // The slot is rewritten only when the kind changed, so an unchanged footer keeps its
        // stored format. A new kind takes the column's display format, and None clears it.
        if (footer.kind != kind)
            footer = {kind, kind == SummaryNone ? QString() : c.displayFormat};
    }
}

std::unique_ptr<print::PageDocument> gridPagesOf(grid::GridWidget& grid, const PageDesign& page, const QString& title)
{
    // Page settings in thousandths of a millimetre, the page model in tenths.
    const QSizeF a4 = page.landscape ? QSizeF(2970, 2100) : QSizeF(2100, 2970);
    // The division by 100 turns thousandths into tenths. A 10 mm margin is stored as 10000 and
    // becomes 100, and A4 is 2100 by 2970 tenths of a millimetre, swapped for landscape.
    const QMarginsF margins(page.marginLeft / 100.0, page.marginTop / 100.0, page.marginRight / 100.0, page.marginBottom / 100.0);
    // The page header data is the title and the current time taken from the environment.
    return grid::gridPages(grid::printTableOf(grid), {title, Environment::current().now()}, a4, margins);
}

void showGridPrintPreview(grid::GridWidget& grid, const PageDesign& page, const QString& title, QWidget* parent)
{
    // The dialog is modal: exec returns only when it is closed.
    print::PagePreviewDialog preview(gridPagesOf(grid, page, title), title, parent);
    preview.resize(1000, 720);
    preview.exec();
}

}  // namespace reporting
