// The grid's model and its sources: what the columns show, the current row both ways, rows handed
// to the view as it scrolls, and grid mode reading a large list a page at a time in any order.

#include "GridFixture.h"
#include "data/dataset/DataSet.h"
#include "forms/grid/ListConditions.h"
#include "forms/ui/grid/DataSetGridSource.h"
#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/KeysetCondition.h"
#include "forms/ui/grid/PagedGridSource.h"

#include <QSignalSpy>

using namespace grid;

namespace {

class GridModelTest : public GridFixture {};

TEST_F(GridModelTest, ColumnsShowCaptionsFormatsAlignmentAndHideFields)
{
    // Three rows, read through the fixture's list, are enough for the formatted cell on row 2 and
    // the checks on row 0.
    fill(3);
    openDataSet();
    DataSetGridSource source(&list);
    GridModel model(&source);
    // Six of the fixture's fields stay as columns; each field's caption, format, alignment,
    // editability and visibility are set by field name, never by column number.
    ASSERT_EQ(model.columnCount(), 6);  // TARIH is hidden
    // A hidden field has no column, so columnOfField answers -1 rather than a position.
    EXPECT_EQ(model.columnOfField("TARIH"), -1);
    // The display role of a header gives the caption, while FieldNameRole gives the field behind
    // it, which is what callers match on.
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Adı");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, FieldNameRole).toString(), "AD");
    const int tutar = model.columnOfField("TUTAR");
    // The display role is formatted text with a comma as the decimal mark: row 2 holds 4.5, shown
    // as "4,50".
    EXPECT_EQ(model.data(model.index(2, tutar)).toString(), "4,50");
    // The edit role hands back the raw number, not the shown text, so an editor starts from 4.5
    // rather than parsing "4,50".
    EXPECT_EQ(model.data(model.index(2, tutar), Qt::EditRole).toDouble(), 4.5);
    // With nothing set, a number column is aligned right and a text column left.
    EXPECT_TRUE(model.data(model.index(0, tutar), Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    EXPECT_TRUE(model.data(model.index(0, 1), Qt::TextAlignmentRole).toInt() & Qt::AlignLeft);

    // Each setter names its field; the header, cells and flags read below change without the model
    // being rebuilt.
    model.setCaption("AD", "Kayıt Adı");
    model.setDisplayFormat("TUTAR", "#,##0");
    model.setAlignment("AD", Qt::AlignCenter);
    model.setReadOnly("ADET", true);
    model.setFieldHidden("GRUP", true);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Kayıt Adı");
    // With "#,##0" there are no decimals, so 4.5 is shown as "5".
    EXPECT_EQ(model.data(model.index(2, model.columnOfField("TUTAR"))).toString(), "5");
    // A set alignment replaces the default in full; the value is compared whole, not as a bit
    // test.
    EXPECT_EQ(model.data(model.index(0, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // A read-only field loses ItemIsEditable while the other columns keep it.
    EXPECT_FALSE(model.flags(model.index(0, model.columnOfField("ADET"))) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    // Hiding a field after the model is built removes its column as well.
    EXPECT_EQ(model.columnOfField("GRUP"), -1);
    // The overload without a field makes the whole model read-only, whatever each field allows.
    model.setReadOnly(true);
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
}

// A cell is one line high: the lines of a multi-line text are marked where they break, and the
// pointer resting on the cell shows them as lines.
TEST_F(GridModelTest, MultiLineTextShowsWhereItsLinesBreak)
{
    fill(1);
    connection.execute("UPDATE LISTE SET AD='Masa 12\r\nsilindi\nAli' WHERE ID=1");
    openDataSet();
    DataSetGridSource source(&list);
    GridModel model(&source);
    const QModelIndex cell = model.index(0, model.columnOfField("AD"));
    // A CRLF and a lone LF both become the same " ↵ " mark, so the row keeps a single line height.
    EXPECT_EQ(model.data(cell).toString(), "Masa 12 \u21B5 silindi \u21B5 Ali");
    // The tooltip carries the text as stored, with its own line breaks.
    EXPECT_EQ(model.data(cell, Qt::ToolTipRole).toString(), "Masa 12\r\nsilindi\nAli");
    // A single-line cell gives no tooltip at all (an invalid QVariant), not a copy of its text.
    EXPECT_FALSE(model.data(model.index(0, model.columnOfField("GRUP")), Qt::ToolTipRole).isValid());
}

TEST_F(GridModelTest, NumberFormatsGroupThousands)
{
    // "#,##0.00" groups thousands with "." and rounds to two places with ",": 1234567.891 is shown
    // as "1.234.567,89".
    EXPECT_EQ(displayTextOf(1234567.891, db::FieldKind::Float, "#,##0.00"), "1.234.567,89");
    // A format with no "," has no grouping, so -1234.5 stays "-1234,5".
    EXPECT_EQ(displayTextOf(-1234.5, db::FieldKind::Float, "0.0"), "-1234,5");
    // A null value is shown as an empty string, whatever the format.
    EXPECT_EQ(displayTextOf(QVariant(), db::FieldKind::Float, "0.0"), "");
    // An empty format still uses the comma as the decimal mark.
    EXPECT_EQ(displayTextOf(2.5, db::FieldKind::Float, ""), "2,5");
}

TEST_F(GridModelTest, CurrentRowFollowsTheDataSetAndMovesIt)
{
    fill(5);
    openDataSet();
    DataSetGridSource source(&list);
    GridModel model(&source);
    QSignalSpy moved(&model, &GridModel::currentRowChanged);
    // recNo counts from one and the model's rows from zero, so record 3 is reported as row 2.
    list.setRecNo(3);
    ASSERT_FALSE(moved.isEmpty());
    EXPECT_EQ(moved.last().first().toInt(), 2);
    // Setting the model's row moves the data set: row 4 is the fifth record, ID 5.
    model.setCurrentRow(4);
    EXPECT_EQ(list.currentRow(), 4);
    EXPECT_EQ(list.fieldByName("ID")->asInteger(), 5);
}

TEST_F(GridModelTest, EditsGoThroughTheDataSet)
{
    fill(2);
    openDataSet();
    DataSetGridSource source(&list);
    GridModel model(&source);
    // Row 1 is the record with ID 2. setData writes through the data set to the table, so the new
    // name is read back from the database.
    ASSERT_TRUE(model.setData(model.index(1, 1), "Yeni ad"));
    EXPECT_EQ(connection.query("SELECT AD FROM LISTE WHERE ID=2").rows[0][0].toString(), "Yeni ad");

    // A yes/no cell is a check mark, ticked and unticked where it is shown.
    const QModelIndex active = model.index(0, model.columnOfField("AKTIF"));
    // A check column shows no text; its state lives only in CheckStateRole.
    EXPECT_EQ(model.data(active).toString(), "");
    EXPECT_EQ(model.data(active, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(model.data(model.index(1, active.column()), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_TRUE(model.flags(active) & Qt::ItemIsUserCheckable);
    // Unticking stores 0 in the table.
    ASSERT_TRUE(model.setData(active, int(Qt::Unchecked), Qt::CheckStateRole));
    EXPECT_EQ(connection.query("SELECT AKTIF FROM LISTE WHERE ID=1").rows[0][0].toInt(), 0);
}

TEST_F(GridModelTest, RowsAreHandedToTheViewAsItScrolls)
{
    fill(25);
    openDataSet();
    DataSetGridSource source(&list);
    // The second argument is the batch size. Of 25 rows, 10 are shown first, then 20 after one
    // fetchMore, then 25 after the second, whose batch holds only 5.
    GridModel model(&source, 10);
    EXPECT_EQ(model.rowCount(), 10);
    EXPECT_TRUE(model.canFetchMore());
    model.fetchMore();
    model.fetchMore();
    EXPECT_EQ(model.rowCount(), 25);
    EXPECT_FALSE(model.canFetchMore());
}

TEST_F(GridModelTest, GridModeOpensWithOnePageAndKeepsFewInMemory)
{
    fill(1000);
    // An order must be set before paging, so that each page starts where the previous one ended.
    list.eOrder = "ID";
    PagedGridSource source(&list, 100);
    int statements = 0;
    // Every statement the connection is about to run is counted, starting from the reopen.
    QObject::connect(&connection, &db::Connection::willExecute, [&] { ++statements; });
    source.reopen();
    GridModel model(&source, 100);
    EXPECT_EQ(model.rowCount(), 100);
    EXPECT_LE(statements, 2);  // the probe of the columns and the first page
    // Row 99 is the hundredth row, so the last row of the first page is the one with ID 100.
    EXPECT_EQ(model.data(model.index(99, 1)).toString(), "Kayıt 0100");
    // The model asks the source for each batch of 100 until all 1000 rows have been handed over.
    while (model.canFetchMore())
        model.fetchMore();
    EXPECT_EQ(model.rowCount(), 1000);
    // Of the ten pages read, at most eight are held at once, and more than one is kept.
    EXPECT_LE(source.pagesInMemory(), 8);
    EXPECT_GT(source.pagesInMemory(), 1);
    // A page dropped from memory is read again from its boundary.
    EXPECT_EQ(model.data(model.index(5, 1)).toString(), "Kayıt 0006");
    // The last row, ID 1000, must still be readable after all the other pages have been read.
    EXPECT_EQ(model.data(model.index(999, 1)).toString(), "Kayıt 1000");
    // The key fields come from the order; with "ID" alone, ID is the key.
    EXPECT_EQ(source.keyFields(), QStringList{"ID"});
}

TEST_F(GridModelTest, GridModeReopensWithTheListsFilter)
{
    fill(50);
    list.eOrder = "ID DESC";
    list.eFilterUser = "GRUP = 'B'";
    PagedGridSource source(&list, 4);
    source.reopen();
    // Asking for more rows than the filter lets through stops at the real count.
    source.fetch(100);
    // The groups cycle A, B, C by ID, so group B holds IDs 2, 5, …, 50: 17 rows. In descending
    // order row 0 is 50 and row 16 is 2.
    ASSERT_EQ(source.rowCount(), 17);
    EXPECT_EQ(source.value(0, 0).toInt(), 50);
    EXPECT_EQ(source.value(16, 0).toInt(), 2);
}

// Pages of seven rows read in any order, with NULLs in the ordered columns, give the rows the
// server gives in one statement.
class PagedOrder : public GridFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(PagedOrder, PagesFollowTheServerOrder)
{
    fill(60);
    // NULLs in both ordered columns test that a page boundary lands correctly on a NULL value.
    connection.execute("UPDATE LISTE SET GRUP = NULL WHERE ID % 7 = 0");
    connection.execute("UPDATE LISTE SET TUTAR = NULL WHERE ID % 5 = 0");
    list.eOrder = GetParam();
    PagedGridSource source(&list, 7);
    source.reopen();
    // Rows are requested past the 60 that exist, so every page is read.
    source.fetch(1000);
    // ID is added as the last sort key, so the expected order has no ties; the paged source has to
    // break ties the same way.
    const db::ResultSet expected = connection.query(QStringLiteral("SELECT ID FROM LISTE ORDER BY %1, ID").arg(GetParam()));
    ASSERT_EQ(source.rowCount(), expected.rows.size());
    for (int r = 0; r < source.rowCount(); ++r)
        ASSERT_EQ(source.value(r, 0).toInt(), expected.rows[r][0].toInt()) << "row " << r;
}

// After a jump to the end, pages are read backwards from the last one, by row numbers far from any
// page read, and forwards again; every row is the server's row of that place.
TEST_P(PagedOrder, RowsAfterAJumpToTheEndFollowTheServerOrder)
{
    fill(60);
    connection.execute("UPDATE LISTE SET GRUP = NULL WHERE ID % 7 = 0");
    connection.execute("UPDATE LISTE SET TUTAR = NULL WHERE ID % 5 = 0");
    list.eOrder = GetParam();
    PagedGridSource source(&list, 7);
    source.reopen();
    // Jumping to the end reads the count and the last pages without reading the pages before them.
    source.fetchToEnd();
    const db::ResultSet expected = connection.query(QStringLiteral("SELECT ID FROM LISTE ORDER BY %1, ID").arg(GetParam()));
    ASSERT_EQ(source.rowCount(), expected.rows.size());
    ASSERT_TRUE(source.atEnd());
    // A failing ASSERT inside the lambda leaves only the lambda, so the loops that call it go on.
    const auto check = [&](int r) { ASSERT_EQ(source.value(r, 0).toInt(), expected.rows[r][0].toInt()) << "row " << r; };
    // The last 15 rows, 59 down to 45, cover three pages of seven, read backwards from the end.
    for (int r = source.rowCount() - 1; r >= source.rowCount() - 15; --r)
        check(r);
    // Row 30 lies in a middle page that no read so far has touched.
    check(30);
    for (int r = 0; r < source.rowCount(); ++r)
        check(r);
}

// The orders mix columns that hold NULLs, in both directions and in two-column combinations, plus
// one order on columns with no NULLs.
INSTANTIATE_TEST_SUITE_P(Orders, PagedOrder,
                         ::testing::Values("GRUP", "GRUP DESC", "TUTAR DESC", "GRUP DESC,TUTAR", "GRUP,TUTAR DESC",
                                           "AKTIF,AD DESC"));

TEST(SortText, OrderByTextReadsAsSortItems)
{
    // The second member of a sort item is true for a descending key: "AD" descending, then "ID"
    // ascending.
    const QVector<GridSortItem> items{{"AD", true}, {"ID", false}};
    // Turning the items into ORDER BY text and reading it back gives the same items.
    EXPECT_EQ(sortItemsOf(orderByOf(items)), items);
    // Bracket quoting, an explicit ASC and spaces after the comma are all accepted when reading.
    EXPECT_EQ(sortItemsOf("AD DESC, [ID] ASC"), items);
    EXPECT_TRUE(sortItemsOf("").isEmpty());
}

TEST(Keyset, ConditionPerOrderItemWithTies)
{
    const Keyset k = keysetAfter({{"GRUP", true}, {"ID", false}}, {QVariant("B"), QVariant(7)});
    // The rows after GRUP 'B' in descending order are those with a smaller GRUP, or a NULL one
    // (NULLs come last in this direction), plus the rows that tie on 'B' and have a larger ID. :k0
    // and :k1 are numbered by position in the order.
    EXPECT_EQ(k.sql, "([GRUP] < :k0 OR [GRUP] IS NULL) OR ([GRUP] = :k0 AND [ID] > :k1)");
    EXPECT_EQ(k.params.size(), 2);
    const Keyset afterNull = keysetAfter({{"GRUP", true}, {"ID", false}}, {QVariant(), QVariant(7)});
    // After a NULL in a descending column nothing sorts later, so only rows that are also NULL,
    // with a larger ID, remain. The parameter stays :k1 because it keeps its position in the
    // order.
    EXPECT_EQ(afterNull.sql, "([GRUP] IS NULL AND [ID] > :k1)");
    // With no values there is no place to continue from, so the condition is empty.
    EXPECT_TRUE(keysetAfter({{"ID", false}}, {}).sql.isEmpty());
}

}  // namespace
