// The pivot laid out as a table (merged headers, totals), printed across and down pages with its
// headers repeated, and written as a workbook read back by another reader.
#include "reporting/engine/ReportData.h"
#include "reporting/output/RecordingOutput.h"
#include "reporting/pivot/PivotGrid.h"
#include "reporting/pivot/PivotModel.h"
#include "reporting/pivot/PivotPages.h"
#include "reporting/pivot/PivotWorkbook.h"
#include "support/GuiApp.h"
#include "support/OpenpyxlReader.h"
#include "support/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace reporting;

namespace {

// Products down; groups and waiters across (two column levels); quantity and amount summed.
void salesPivot(PivotModel& model, int waiters)
{
    // Forty rows. Odd i is Yemek and even i is İçecek. Products cycle over 7, quantities run 1 to
    // 3, and amounts go 0 to 40 in steps of 10. With 3 waiters each group meets all three, since
    // even i alone still covers i % 3 = 0, 1, 2.
    QVector<QVariantList> rows;
    for (int i = 0; i < 40; ++i)
        rows << QVariantList{QStringLiteral("Ürün %1").arg(i % 7), i % 2 ? "Yemek" : "İçecek",
                             QStringLiteral("Garson %1").arg(i % waiters), 1 + i % 3, 10.0 * (i % 5)};
    const TableSource source({"URUN", "GRUP", "GARSON", "ADET", "TUTAR"}, rows);
    PivotLayout l;
    l.place("URUN", PivotArea::Row, 0);
    l.place("GRUP", PivotArea::Column, 0);
    l.place("GARSON", PivotArea::Column, 1);
    l.place("ADET", PivotArea::Data, 0);
    l.place("TUTAR", PivotArea::Data, 1);
    l.find("ADET")->caption = "Adet";
    l.find("TUTAR")->caption = "Tutar";
    model.build(source, l);
}

TEST(PivotTable, HeadersSpanTheirChildrenAndTotalsAreMarked)
{
    PivotModel model;
    salesPivot(model, 3);
    const PivotGrid grid = pivotGrid(model);
    // Rows 0 to 2 are headers, column 0 holds the row headers, and the data starts at row 3,
    // column 1.
    EXPECT_EQ(grid.headerRows, 3);  // group, waiter, data captions
    EXPECT_EQ(grid.headerColumns, 1);
    // İçecek spans its three waiters' two data columns; its total follows.
    const PivotGridCell& group = grid.at(0, 1);
    EXPECT_EQ(group.text, "▾ İçecek");
    // 3 waiters × 2 data fields = 6 columns, so the İçecek total starts at column 1 + 6 = 7.
    EXPECT_EQ(group.columnSpan, 6);
    EXPECT_EQ(grid.at(0, 7).text, "İçecek Toplam");
    // The total's caption spans the group and waiter header rows, so the cell below it is covered.
    EXPECT_EQ(grid.at(0, 7).rowSpan, 2);
    EXPECT_EQ(grid.at(1, 7).role, PivotGridCell::Covered);
    EXPECT_EQ(grid.at(2, 1).text, "Adet");
    EXPECT_EQ(grid.at(2, 2).text, "Tutar");
    EXPECT_EQ(grid.at(grid.rowCount() - 1, 0).text, "Genel Toplam");
    EXPECT_TRUE(grid.at(grid.rowCount() - 1, 1).total);
    // Adds the last column, the grand total of the last data field, over every body row except the
    // grand-total row. With one row level there are no sub-total rows to count twice.
    double sum = 0;
    for (int r = grid.headerRows; r < grid.rowCount() - 1; ++r)
        sum += grid.at(r, grid.columnCount() - 1).value.toDouble();
    EXPECT_DOUBLE_EQ(sum, grid.at(grid.rowCount() - 1, grid.columnCount() - 1).value.toDouble());
}

TEST(PivotPrint, AWidePivotGoesAcrossPagesWithItsRowHeadersOnEach)
{
    PivotModel model;
    salesPivot(model, 12);
    const PivotGrid grid = pivotGrid(model);
    // Twelve waiters' columns do not fit across a 2100-wide page, so the pivot must split across
    // pages.
    const auto pages = pivotPages(grid, "Satışlar", QSizeF(2100, 2970));
    RecordingOutput out;
    QString error;
    ASSERT_TRUE(out.write(*pages, &error)) << error.toStdString();
    ASSERT_GE(out.pages.size(), 2);
    QStringList seenAcross;
    for (int p = 0; p < out.pages.size(); ++p) {
        const QStringList texts = out.textsOf(p);
        EXPECT_TRUE(texts.contains("Satışlar")) << p;
        // "Ürün 0" is a row header, so its presence on each page shows the row headers are
        // repeated.
        EXPECT_TRUE(texts.contains("Ürün 0")) << p;  // the row headers on every page
        EXPECT_TRUE(texts.contains("Genel Toplam")) << p;
        EXPECT_TRUE(texts.contains(QStringLiteral("Sayfa %1 / %2").arg(p + 1).arg(out.pages.size()))) << p;
        seenAcross << texts;
    }
    // Every waiter appears on some page, so no column is lost between the across pages.
    for (int w = 0; w < 12; ++w)
        EXPECT_TRUE(seenAcross.contains(QStringLiteral("Garson %1").arg(w))) << w;
    EXPECT_TRUE(seenAcross.contains("Yemek Toplam"));
}

TEST(PivotWorkbook, ReadBackWithItsMergedHeaders)
{
    if (!PythonForWorkbooksPresent())
        GTEST_SKIP() << kNoPythonForWorkbooks;
    TestEnvironment env;
    PivotModel model;
    salesPivot(model, 3);
    const QString path = env.path("capraz.xlsx");
    writePivotWorkbook(path, pivotGrid(model), "Satışlar");
    QString failure;
    const QJsonValue merged = ReadWithOpenpyxl(path, "sorted(str(r) for r in sheet.merged_cells.ranges)", &failure);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    const QStringList ranges = merged.toVariant().toStringList();
    // The pivot's first header row lands on sheet row 3, below the title in A1. İçecek's six
    // columns run from B to G.
    EXPECT_TRUE(ranges.contains("B3:G3")) << ranges.join(' ').toStdString();  // İçecek over its six columns
    EXPECT_EQ(ReadWithOpenpyxl(path, "sheet['A1'].value", &failure).toString(), "Satışlar");
    EXPECT_EQ(ReadWithOpenpyxl(path, "sheet['B3'].value", &failure).toString(), "▾ İçecek");
    const QJsonValue last = ReadWithOpenpyxl(path, "[c.value for c in list(sheet.iter_rows())[-1]]", &failure);
    const QJsonArray cells = last.toArray();
    ASSERT_FALSE(cells.isEmpty());
    EXPECT_EQ(cells.first().toString(), "Genel Toplam");
    // The grand-total values are written in bold.
    EXPECT_TRUE(ReadWithOpenpyxl(path, "list(sheet.iter_rows())[-1][1].font.b", &failure).toBool());
}

}  // namespace
