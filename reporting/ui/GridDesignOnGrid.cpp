#include "reporting/ui/GridDesignOnGrid.h"

#include "forms/ui/grid/FooterBar.h"
#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/GridWidget.h"
#include "reporting/model/GridDesignLayout.h"

namespace reporting {

namespace {

struct KindPair {
    int stored;
    grid::SummaryKind shown;
};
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
        model.setDisplayFormat(c.fieldName, c.properties.isEmpty() ? QString() : c.displayFormat);
        model.setAlignment(c.fieldName, c.properties.isEmpty() ? Qt::Alignment() : alignmentOf(c.alignment));
        grid.setSummary(c.fieldName, shownKind(c.summaries[SummaryFooter].kind));
    }
    grid.applyLayout(gridLayoutOf(design));
}

void readGridDesign(const grid::GridWidget& grid, GridDesign& design)
{
    takeGridLayout(design, grid.readLayout());
    const auto kinds = grid.footer()->summaries();
    for (GridDesignColumn& c : design.columns) {
        const int kind = storedKind(kinds.value(c.fieldName.toUpper(), grid::SummaryKind::None));
        GridSummarySlot& footer = c.summaries[SummaryFooter];
        if (footer.kind != kind)
            footer = {kind, kind == SummaryNone ? QString() : c.displayFormat};
    }
}

}  // namespace reporting
