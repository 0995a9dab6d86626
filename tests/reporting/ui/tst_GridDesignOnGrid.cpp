// A report's grid layout document on the grid a list shows: captions, formats, alignment, order,
// hidden columns and footer summaries reach the grid, and what the user changes there comes back
// into the document without losing what the grid does not show.

#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "forms/ui/grid/DataSetGridSource.h"
#include "forms/ui/grid/FooterBar.h"
#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/GridWidget.h"
#include "reporting/ui/GridDesignOnGrid.h"
#include "support/TestSupport.h"
#include "support/WidgetApp.h"

#include <gtest/gtest.h>
#include <memory>

using namespace reporting;

namespace {

// Builds a SATIS table with two rows in SQLite, opens a TDDSet over it, and shows it in a
// GridWidget through a DataSetGridSource. design() returns a GridDesign that sets caption, editor,
// format, alignment, default value and two summary slots on TUTAR, width and sort on URUN, and
// hides ADET. The tests apply it with applyGridDesign, read the grid's state, change the grid,
// then read it back into the document with readGridDesign. The widget application is ensured
// before any widget is made. grid is declared after source, so it is destroyed first while its
// source still exists.
class DesignOnGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureWidgetApplication();
        connection.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1").arg(env.path("rapor.sqlite")));
        connection.execute("CREATE TABLE SATIS (URUN NVARCHAR(30), ADET INTEGER, TUTAR FLOAT)");
        connection.execute("INSERT INTO SATIS VALUES ('Çorba', 2, 1234.5), ('Pide', 1, 80)");
        list.setConnection(&connection);
        list.setCommandText("SELECT URUN, ADET, TUTAR FROM SATIS");
        list.open();
        source = std::make_unique<grid::DataSetGridSource>(&list);
        grid = std::make_unique<grid::GridWidget>(source.get());
    }

    static GridDesign design()
    {
        GridDesign d;
        GridDesignColumn& amount = d.column("TUTAR");
        amount.caption = "Tutar";
        amount.properties = kCurrencyEditor;
        amount.displayFormat = "#,##0.00";
        amount.alignment = 1;
        amount.defaultValue1 = "0";
        amount.summaries[SummaryFooter] = {SummarySum, "#,##0.00"};
        amount.summaries[SummaryGroupFooter] = {SummaryMax, ""};
        GridDesignColumn& product = d.column("URUN");
        product.caption = "Ürün";
        product.width = 150;
        product.sortOrder = 1;
        product.sortIndex = 0;
        GridDesignColumn& count = d.column("ADET");
        count.caption = "Adet";
        count.visible = false;
        return d;
    }

    // Looks columns up by field name, so the tests do not depend on column positions.
    int columnOf(const char* field) const { return grid->model()->columnOfField(field); }

    TestEnvironment env;
    TNovartaDB connection;
    TDDSet list;
    std::unique_ptr<grid::DataSetGridSource> source;
    std::unique_ptr<grid::GridWidget> grid;
};

TEST_F(DesignOnGrid, TheDocumentArrangesTheGrid)
{
    applyGridDesign(*grid, design());
    grid::GridModel& model = *grid->model();
    EXPECT_EQ(model.caption(columnOf("URUN")), "Ürün");
    EXPECT_EQ(model.displayFormat(columnOf("TUTAR")), "#,##0.00");
    // Only the horizontal bits are compared, since the role value may also carry a vertical
    // alignment. An alignment of 1 in the document shows up as right-aligned.
    EXPECT_EQ(model.index(0, columnOf("TUTAR")).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(grid->footer()->summaries().value("TUTAR"), grid::SummaryKind::Sum);
    const grid::GridLayout layout = grid->readLayout();
    ASSERT_FALSE(layout.sorting.isEmpty());
    EXPECT_EQ(layout.sorting.first().field, "URUN");
    ASSERT_NE(layout.column("URUN"), nullptr);
    EXPECT_EQ(layout.column("URUN")->width, 150);
    ASSERT_NE(layout.column("ADET"), nullptr);
    EXPECT_FALSE(layout.column("ADET")->visible);
}

TEST_F(DesignOnGrid, WhatTheUserChangesComesBackAndTheRestIsKept)
{
    GridDesign d = design();
    applyGridDesign(*grid, d);
    // The footer becomes Average, and ADET is made visible through a layout round trip, as a
    // user's edits would be.
    grid->setSummary("TUTAR", grid::SummaryKind::Average);
    grid::GridLayout layout = grid->readLayout();
    for (grid::GridColumnLayout& c : layout.columns)
        if (c.field.compare("ADET", Qt::CaseInsensitive) == 0)
            c.visible = true;
    grid->applyLayout(layout);

    // d still holds the max group footer, the default value and the editor properties, none of
    // which the grid carries. readGridDesign must update only what the grid shows and leave these
    // as they were.
    readGridDesign(*grid, d);
    const GridDesignColumn* amount = d.find("TUTAR");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->summaries[SummaryFooter].kind, SummaryAverage);
    EXPECT_EQ(amount->summaries[SummaryGroupFooter], (GridSummarySlot{SummaryMax, ""})) << "the grid does not show group summaries";
    EXPECT_EQ(amount->defaultValue1, "0");
    EXPECT_EQ(amount->properties, kCurrencyEditor);
    ASSERT_NE(d.find("ADET"), nullptr);
    EXPECT_TRUE(d.find("ADET")->visible);
}

}  // namespace
