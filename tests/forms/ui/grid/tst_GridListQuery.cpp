// The grid and the list query together, as the standard list wires them: what is typed in the
// filter row and clicked in the header reopens the list on the server, and the grid shows its rows.

#include "GridFixture.h"
#include "forms/grid/StdListQuery.h"
#include "forms/ui/grid/DataSetGridSource.h"
#include "forms/ui/grid/FilterRow.h"
#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/GridWidget.h"

using namespace grid;

namespace {

class GridListQuery : public GridFixture {};

TEST_F(GridListQuery, FilterAndSortReachTheServer)
{
    fill(30);
    openDataSet();
    StdListQuery query(list);
    query.FormMaxKayitSayisi = "20";
    query.Filitrele();
    DataSetGridSource source(&list);
    GridWidget grid(&source);
    QObject::connect(&grid, &GridWidget::criteriaChanged, [&](const CriteriaGroup& c) { query.gridFilterChanged(c); });
    QObject::connect(&grid, &GridWidget::sortChanged, [&](const QVector<GridSortItem>& s) { query.sortingChanged(s); });
    EXPECT_EQ(grid.model()->rowCount(), 20);  // no condition: the form's limit

    grid.filterRow()->setFilterText("ADET", "<=12");
    EXPECT_EQ(list.eFilterUser.contains("ADET"), true);
    ASSERT_EQ(grid.model()->rowCount(), 12);
    grid.setSortItems({{"ADET", true}});
    EXPECT_EQ(list.eOrder, "ADET DESC");
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, grid.model()->columnOfField("ADET"))).toString(), "12");
    EXPECT_EQ(grid.filterRow()->filterText("ADET"), "<=12");

    grid.filterRow()->clear();
    EXPECT_EQ(grid.model()->rowCount(), 20);
}

}  // namespace
