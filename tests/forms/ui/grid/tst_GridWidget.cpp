// The grid window: the sort list from header clicks, the filter row's criteria, grouping with group
// footers and the list footer, layouts applied and read back, and the wheel moving the current row.

#include "GridFixture.h"
#include "forms/ui/grid/DataSetGridSource.h"
#include "forms/ui/grid/FilterRow.h"
#include "forms/ui/grid/FooterBar.h"
#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/GridView.h"
#include "forms/ui/grid/GridWidget.h"
#include "forms/ui/grid/GroupByBox.h"
#include "forms/ui/grid/GroupingModel.h"
#include "forms/ui/grid/PagedGridSource.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <vector>

using namespace grid;

namespace {

class GridWidgetTest : public GridFixture {
protected:
    // The source is made before the grid that takes it, and the grid is exposed so header sections
    // have positions a click can use.
    void open(int rows)
    {
        fill(rows);
        openDataSet();
        source = std::make_unique<DataSetGridSource>(&list);
        grid = std::make_unique<GridWidget>(source.get());
        grid->resize(900, 500);
        grid->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }

    // The click lands in the middle of the field's header section, found through the model's
    // column for that field.
    void clickHeader(const QString& field, Qt::KeyboardModifiers modifiers = {})
    {
        QHeaderView* header = grid->view()->header();
        const int logical = grid->model()->columnOfField(field);
        const QPoint at(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers, at);
    }

    // Members are destroyed in reverse order, so the grid goes before the source it points to.
    std::unique_ptr<DataSetGridSource> source;
    std::unique_ptr<GridWidget> grid;
};

// Spanning a group's caption lays the view out, which reads more rows and rebuilds the groups
// while they are being opened.
TEST_F(GridWidgetTest, GroupsOpenWhileMoreRowsArrive)
{
    open(3000);
    grid->setGrouping({"GRUP"});
    // The pending layout passes run here: they read more rows and rebuild the groups.
    QApplication::processEvents();
    GroupingModel* groups = grid->groupingModel();
    // The filled rows cycle through three groups, A, B and C.
    ASSERT_EQ(groups->rowCount(), 3);
    for (int g = 0; g < groups->rowCount(); ++g) {
        // Each group's caption row spans the columns and is still open after the rebuild.
        EXPECT_TRUE(grid->view()->isFirstColumnSpanned(g, {})) << g;
        EXPECT_TRUE(grid->view()->isExpanded(groups->index(g, 0))) << g;
    }
}

TEST_F(GridWidgetTest, HeaderClicksBuildTheSortList)
{
    open(3);
    QSignalSpy sorted(grid.get(), &GridWidget::sortChanged);
    // Reads the sort list carried by the latest sortChanged signal.
    const auto last = [&] { return sorted.last().first().value<QVector<GridSortItem>>(); };
    clickHeader("AD");
    ASSERT_EQ(sorted.size(), 1);
    // The first click on a column sorts it ascending.
    EXPECT_EQ(last(), (QVector<GridSortItem>{{"AD", false}}));
    clickHeader("AD");
    // A second click on the same column turns its direction round.
    EXPECT_EQ(last(), (QVector<GridSortItem>{{"AD", true}}));
    clickHeader("ADET", Qt::ShiftModifier);
    // Shift adds the column as the next sort key.
    EXPECT_EQ(last(), (QVector<GridSortItem>{{"AD", true}, {"ADET", false}}));
    clickHeader("AD", Qt::ShiftModifier);
    // Shift on a column already in the list turns its direction in place and keeps its position.
    EXPECT_EQ(last(), (QVector<GridSortItem>{{"AD", false}, {"ADET", false}}));
    // The header shows the key's direction and its place in the sort list.
    EXPECT_EQ(grid->model()->headerData(grid->model()->columnOfField("ADET"), Qt::Horizontal).toString(), "Adet ▲2");
    clickHeader("TUTAR");
    // A plain click replaces the whole list with the clicked column.
    EXPECT_EQ(last(), (QVector<GridSortItem>{{"TUTAR", false}}));
}

TEST_F(GridWidgetTest, TypingInTheFilterRowHandsOnTheCriteria)
{
    open(3);
    QSignalSpy changed(grid.get(), &GridWidget::criteriaChanged);
    auto* edit = qobject_cast<QLineEdit*>(grid->filterRow()->cell(grid->model()->columnOfField("ADET")));
    ASSERT_TRUE(edit);
    EXPECT_TRUE(edit->isVisible());
    // The cell has real height, so the filter row has been laid out and can be typed into.
    EXPECT_GT(edit->height(), 10);
    QTest::keyClicks(edit, ">=2");
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(changed.size(), 1);
    const CriteriaGroup criteria = changed.last().first().value<CriteriaGroup>();
    ASSERT_EQ(criteria.items.size(), 1);
    EXPECT_EQ(criteria.items[0].field, "ADET");
    EXPECT_EQ(criteria.items[0].op, CriteriaOperator::GreaterOrEqual);
    // In an integer column the value arrives as a qint64.
    EXPECT_EQ(criteria.items[0].values, QVariantList{qint64(2)});

    // The same text again is no change; the filter box's switch turns the filter off and on.
    QTest::keyClick(edit, Qt::Key_Return);
    // Return on unchanged text emits no signal.
    EXPECT_EQ(changed.size(), 1);
    grid->filterRow()->setFilterText("AKTIF", "1");
    // Setting text by field adds a second criterion to the same group.
    EXPECT_EQ(changed.last().first().value<CriteriaGroup>().items.size(), 2);
    // A reopen of the list keeps what was typed.
    list.requery();
    // After the list is read anew, the rebuilt row shows the text typed before.
    grid->filterRow()->rebuild();
    EXPECT_EQ(grid->filterRow()->filterText("ADET"), ">=2");
    grid->filterRow()->clear();
    // Clearing the row emits an empty group.
    EXPECT_TRUE(changed.last().first().value<CriteriaGroup>().isEmpty());
}

// A typed text for one column kind and format, and the criterion it must give: whether there is
// one, and if so its operator and values.
struct FilterCase {
    const char* name;
    db::FieldKind kind;
    const char* format;
    const char* text;
    bool hasCriterion;
    CriteriaOperator op;
    QVariantList values;
};

// Test names and failure messages show the case's name instead of its bytes.
void PrintTo(const FilterCase& c, std::ostream* os)
{
    *os << c.name;
}

class FilterTextCases : public ::testing::TestWithParam<FilterCase> {
protected:
    TestEnvironment env;  // "," as the decimal separator, "dd.MM.yyyy" dates
};

TEST_P(FilterTextCases, ReadsAsTheColumnsKind)
{
    const FilterCase& c = GetParam();
    // Column "F" has no lookup; only its kind and format decide how the text is read.
    const FilterReading reading = readFilterText(FilterColumn{"F", c.kind, c.format, std::nullopt}, c.text);
    ASSERT_EQ(reading.criterion.has_value(), c.hasCriterion);
    if (!c.hasCriterion) {
        EXPECT_EQ(reading.valid, QString(c.text).trimmed().isEmpty()) << "a text that sets nothing is marked unreadable";
        return;
    }
    EXPECT_EQ(reading.criterion->op, c.op);
    EXPECT_EQ(reading.criterion->values, c.values);
}

using db::FieldKind;
// A bare text matches the start and a leading "*" matches anywhere. "=" or "<>" alone test for a
// blank. ".." gives a range. Infinity and NaN are refused, even inside a range or after an
// operator. 1e30 does not fit an integer, so it stays a double. A LargeInt keeps all 17 digits,
// more than a double holds exactly, while 20 digits exceed 64 bits. Dates before 1753 are refused.
// A time format gives zero-padded text.
INSTANTIATE_TEST_SUITE_P(
    Texts, FilterTextCases,
    ::testing::Values(
        FilterCase{"TextBeginsWith", FieldKind::WideString, "", "abc", true, CriteriaOperator::Like, {"abc%"}},
        FilterCase{"TextContains", FieldKind::String, "", "*abc", true, CriteriaOperator::Like, {"%abc%"}},
        FilterCase{"TextEqual", FieldKind::String, "", "=abc", true, CriteriaOperator::Equal, {"abc"}},
        FilterCase{"TextNotEqual", FieldKind::String, "", "<>abc", true, CriteriaOperator::NotEqual, {"abc"}},
        FilterCase{"Blank", FieldKind::String, "", "=", true, CriteriaOperator::IsNull, {}},
        FilterCase{"NotBlank", FieldKind::Integer, "", "<>", true, CriteriaOperator::IsNotNull, {}},
        FilterCase{"Empty", FieldKind::String, "", "  ", false, CriteriaOperator::Equal, {}},
        FilterCase{"NumberDecimalComma", FieldKind::Float, "", "2,5", true, CriteriaOperator::Equal, {2.5}},
        FilterCase{"NumberLess", FieldKind::Integer, "", "<10", true, CriteriaOperator::Less, {qint64(10)}},
        FilterCase{"NumberRange", FieldKind::Integer, "", "1..5", true, CriteriaOperator::Between, {qint64(1), qint64(5)}},
        FilterCase{"NumberInvalid", FieldKind::Integer, "", "abc", false, CriteriaOperator::Equal, {}},
        FilterCase{"NumberInfinityRefused", FieldKind::Float, "", "inf", false, CriteriaOperator::Equal, {}},
        FilterCase{"NumberNegativeInfinityRefused", FieldKind::Float, "", "<-inf", false, CriteriaOperator::Equal, {}},
        FilterCase{"NumberNanRefused", FieldKind::Integer, "", ">nan", false, CriteriaOperator::Equal, {}},
        FilterCase{"NumberInfinityInARangeRefused", FieldKind::Float, "", "1..inf", false, CriteriaOperator::Equal, {}},
        FilterCase{"NumberHugeStaysAFloat", FieldKind::Integer, "", "1e30", true, CriteriaOperator::Equal, {1e30}},
        FilterCase{"WholeNumberKeepsEveryDigit",
                   FieldKind::LargeInt,
                   "",
                   "12345678901234567",
                   true,
                   CriteriaOperator::Equal,
                   {qint64(12345678901234567)}},
        FilterCase{"WholeNumberBeyond64BitsRefused", FieldKind::LargeInt, "", "99999999999999999999", false,
                   CriteriaOperator::Equal, {}},
        FilterCase{"Date", FieldKind::Date, "", "31.03.2026", true, CriteriaOperator::Equal, {QDate(2026, 3, 31)}},
        FilterCase{"DateNegativeYearRefused", FieldKind::Date, "", "01.01.-0001", false, CriteriaOperator::Equal, {}},
        FilterCase{"DateTimeBeforeTheServersYearsRefused", FieldKind::DateTime, "", ">=31.12.1752", false,
                   CriteriaOperator::Equal, {}},
        FilterCase{"DateFirstServerYear", FieldKind::Date, "", "01.01.1753", true, CriteriaOperator::Equal, {QDate(1753, 1, 1)}},
        FilterCase{"DateRange",
                   FieldKind::DateTime,
                   "",
                   "1.3.2026..31.3.2026",
                   true,
                   CriteriaOperator::Between,
                   {QDate(2026, 3, 1), QDate(2026, 3, 31)}},
        FilterCase{
            "DateFrom", FieldKind::DateTime, "", ">=2026-03-01", true, CriteriaOperator::GreaterOrEqual, {QDate(2026, 3, 1)}},
        FilterCase{"TimeOfDay", FieldKind::DateTime, "hh:nn", "9:30", true, CriteriaOperator::Equal, {"09:30"}},
        FilterCase{"BooleanYes", FieldKind::Boolean, "", "Evet", true, CriteriaOperator::Equal, {true}},
        FilterCase{"BooleanNo", FieldKind::Boolean, "", "0", true, CriteriaOperator::Equal, {false}},
        FilterCase{"BooleanBelowYes", FieldKind::Boolean, "", "<1", true, CriteriaOperator::Less, {true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FilterLookup, ALookupColumnComparesItsShownValue)
{
    const CriteriaLookup lookup{{"STOKID"}, "STOK", {"STOKID"}, "ADI", CriteriaFieldKind::Text};
    // The column's kind is Integer, but with a lookup the typed text is matched against the
    // lookup's shown field as a begins-with pattern.
    const FilterReading reading = readFilterText(FilterColumn{"STOKID", FieldKind::Integer, "", lookup}, "Ayr");
    ASSERT_TRUE(reading.criterion);
    EXPECT_EQ(reading.criterion->kind, CriteriaFieldKind::Lookup);
    // The criterion carries the lookup unchanged, so its condition can be built on the looked-up
    // table.
    EXPECT_EQ(reading.criterion->lookup, lookup);
    EXPECT_EQ(reading.criterion->values, QVariantList{"Ayr%"});
}

// Nine rows in groups A (IDs 1, 4, 7), B (2, 5, 8), C (3, 6, 9); TUTAR = ID * 1.5.
TEST_F(GridWidgetTest, GroupsShowTheirRowsAndFootersSummariseThem)
{
    open(9);
    grid->setSummary("TUTAR", SummaryKind::Sum);
    grid->setSummary("ADET", SummaryKind::Average);
    grid->setFooterVisible(true);
    // Grouping is set after the summaries, and the footers appear in the groups it makes.
    grid->setGrouping({"GRUP"});
    const QAbstractItemModel* shown = grid->view()->model();
    // Grouping puts the grouping model in front of the view in place of the plain model.
    ASSERT_EQ(shown, grid->groupingModel());
    ASSERT_EQ(shown->rowCount(), 3);
    // The grouped field's column is hidden, since the group caption already shows it.
    EXPECT_TRUE(grid->view()->header()->isSectionHidden(grid->model()->columnOfField("GRUP")));
    const QModelIndex b = shown->index(1, 0);
    EXPECT_TRUE(grid->view()->isExpanded(b));
    EXPECT_TRUE(grid->view()->isFirstColumnSpanned(1, {}));
    EXPECT_EQ(shown->data(b).toString(), "Grup : B (3)");
    ASSERT_EQ(shown->rowCount(b), 4);  // three rows and the group footer
    // The first row of group B maps back to source row 1, the record with ID 2.
    EXPECT_EQ(grid->groupingModel()->sourceRow(shown->index(0, 0, b)), 1);
    const int tutar = grid->model()->columnOfField("TUTAR");
    const QModelIndex footer = shown->index(3, tutar, b);
    EXPECT_EQ(shown->data(footer, RowKindRole).toInt(), int(GroupRowKind::Footer));
    // Group B holds IDs 2, 5 and 8: 3.0 + 7.5 + 12.0 = 22,50.
    EXPECT_EQ(shown->data(footer).toString(), "Toplam: 22,50");
    EXPECT_EQ(shown->data(shown->index(3, grid->model()->columnOfField("ADET"), b)).toString(), "Ortalama: 5");
    // The list footer is read only after a refresh.
    grid->footer()->refresh();
    // All nine rows: 1.5 × 45 = 67,50.
    EXPECT_EQ(grid->footer()->text("TUTAR"), "Toplam: 67,50");
    EXPECT_EQ(grid->footer()->text("ADET"), "Ortalama: 5");

    // Sorting the grouped field descending turns the groups round.
    grid->setSortItems({{"GRUP", true}});
    EXPECT_EQ(shown->data(shown->index(0, 0)).toString(), "Grup : C (3)");
    // Hiding the group-by box drops the grouping: the view gets the plain model back and GRUP
    // reappears.
    grid->setGroupByBoxVisible(false);
    EXPECT_EQ(grid->view()->model(), grid->model());
    EXPECT_FALSE(grid->view()->header()->isSectionHidden(grid->model()->columnOfField("GRUP")));
}

struct SummaryCase {
    SummaryKind kind;
    QVector<QVariant> values;
    QVariant expected;
};

class Summaries : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(Summaries, SkipNulls)
{
    // Nulls are skipped. Integers sum to a qlonglong and mixed values to a double. Count of
    // nothing is 0. The average of 1 and 2 is 1.5. The average of nothing is an invalid QVariant
    // rather than 0. Min compares ints and doubles as numbers, Max compares strings.
    EXPECT_EQ(summarise(GetParam().kind, GetParam().values), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Summaries,
                         ::testing::Values(SummaryCase{SummaryKind::Sum, {1, QVariant(), 2}, qlonglong(3)},
                                           SummaryCase{SummaryKind::Sum, {1, 2.5}, 3.5},
                                           SummaryCase{SummaryKind::Count, {1, QVariant(), 2}, qlonglong(2)},
                                           SummaryCase{SummaryKind::Count, {}, qlonglong(0)},
                                           SummaryCase{SummaryKind::Min, {3, 2.5, QVariant(), 10}, 2.5},
                                           SummaryCase{SummaryKind::Max, {"b", "c", "a"}, "c"},
                                           SummaryCase{SummaryKind::Average, {1, 2, QVariant()}, 1.5},
                                           SummaryCase{SummaryKind::Average, {}, QVariant()}));

TEST_F(GridWidgetTest, LayoutAppliedIsReadBack)
{
    open(3);
    GridLayout layout;
    // GONE is not a field of the list, and ID is laid out hidden.
    layout.columns = {{"ADET", "Adet", 70, true},      {"AD", "Adı", 180, true},   {"ID", "No", 40, false},
                      {"GONE", "Yok artık", 50, true}, {"GRUP", "Grup", 90, true}, {"TUTAR", "Tutar", 110, true},
                      {"AKTIF", "Aktif", 60, true}};
    layout.sorting = {{"AD", true}, {"ADET", false}};
    layout.grouping = {"GRUP"};
    QSignalSpy sorted(grid.get(), &GridWidget::sortChanged);
    grid->applyLayout(layout);
    // Two sort keys are applied with a single sortChanged signal.
    EXPECT_EQ(sorted.size(), 1);
    EXPECT_TRUE(grid->view()->header()->isSectionHidden(grid->model()->columnOfField("ID")));

    GridLayout expected = layout;
    expected.columns.removeAt(3);  // the list no longer has that field
    EXPECT_EQ(grid->readLayout(), expected);

    // Applied again on a fresh grid, the same layout reads back the same.
    GridWidget other(source.get());
    // A fresh grid on the same source, given the first grid's layout, reads back the same layout.
    other.applyLayout(grid->readLayout());
    EXPECT_EQ(other.readLayout(), expected);
}

// Fields that follow the result are made anew with every open, and the columns with them; what the
// user made of the columns must not go with the old fields.
TEST_F(GridWidgetTest, ColumnsKeepTheirLayoutWhenTheRowsAreReadAnew)
{
    fill(3);
    // The list is opened with its order but no grid is shown, so only the layout, not painting, is
    // under test.
    list.eOrder = "ID";
    list.open();
    source = std::make_unique<DataSetGridSource>(&list);
    grid = std::make_unique<GridWidget>(source.get());
    GridLayout layout = grid->readLayout();
    ASSERT_GE(layout.columns.size(), 3);
    // The third column is moved to the front, given its own width, and the next one is hidden, so
    // each part of the layout can be lost.
    layout.columns.move(2, 0);
    layout.columns[0].width = 173;
    layout.columns[1].visible = false;
    grid->applyLayout(layout);
    const QVector<GridColumnLayout> before = grid->readLayout().columns;

    // Each way reads the rows anew and makes new fields; the layout must hold after every one.
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"requery", [this] { list.requery(); }},
        {"close and open",
         [this] {
             list.close();
             list.open();
         }},
        {"reopen", [this] { list.reopen(); }},
    };
    for (const auto& [way, readAnew] : ways) {
        readAnew();
        EXPECT_EQ(grid->readLayout().columns, before) << way;
    }
}

TEST_F(GridWidgetTest, WheelMovesTheCurrentRow)
{
    open(10);
    grid->view()->setFocus();
    // recNo counts from one, so this is row 2 of the view.
    list.setRecNo(3);
    QApplication::processEvents();
    const QPoint at = grid->view()->viewport()->rect().center();
    // A delta of -240 is two wheel notches of 120 downwards, so the current record moves from 3 to
    // 5.
    QWheelEvent down(at, grid->view()->viewport()->mapToGlobal(at), {}, {0, -240}, Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->view()->viewport(), &down);
    EXPECT_EQ(list.recNo(), 5);
    // One notch up moves it back one, to record 4.
    QWheelEvent up(at, grid->view()->viewport()->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                   false);
    QApplication::sendEvent(grid->view()->viewport(), &up);
    EXPECT_EQ(list.recNo(), 4);
    // Selected rows count from zero: record 4 is row 3.
    EXPECT_EQ(grid->selectedRows(), QVector<int>{3});
}

TEST_F(GridWidgetTest, SelectAllAndNone)
{
    open(6);
    grid->selectAll();
    // All six rows, not only the batch the view has been handed.
    EXPECT_EQ(grid->selectedRows().size(), 6);
    grid->selectNone();
    EXPECT_TRUE(grid->selectedRows().isEmpty());
}

TEST_F(GridWidgetTest, AFooterReadsEveryRowAndFastModeReturnsAfterIt)
{
    open(2);
    QSignalSpy fast(grid.get(), &GridWidget::fastModeChanged);
    grid->setFooterVisible(true);
    grid->setFooterVisible(false);
    // Showing the footer turns fast mode off, since the footer reads every row, and hiding it
    // turns fast mode back on.
    ASSERT_EQ(fast.size(), 2);
    EXPECT_FALSE(fast[0][0].toBool());
    EXPECT_TRUE(fast[1][0].toBool());
}

// A list read from the server a page at a time, its order handed to the list as the list query does,
// and the statements that reach the connection counted.
class PagedGridTest : public GridFixture {
protected:
    void open(int rows, int pageSize, int height = 500)
    {
        fill(rows);
        list.eOrder = "ID";
        source = std::make_unique<PagedGridSource>(&list, pageSize);
        // The source is reopened before the grid is built, so the grid starts on a source that is
        // already reading.
        source->reopen();
        grid = std::make_unique<GridWidget>(source.get());
        // Mirrors the list query: the sort list becomes "FIELD DESC" items joined by commas, then
        // the source reads again in that order.
        QObject::connect(grid.get(), &GridWidget::sortChanged, [this](const QVector<GridSortItem>& items) {
            QStringList order;
            for (const GridSortItem& item : items)
                order << item.field + (item.descending ? " DESC" : "");
            list.eOrder = order.join(',');
            source->reopen();
        });
        // Every statement is recorded, so a test can clear the list and count only the reads that
        // follow.
        QObject::connect(&connection, &db::Connection::willExecute, [this](const QString& sql) { statements << sql; });
        grid->resize(900, height);
        grid->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
        // Focus goes to the view so that key clicks reach it.
        grid->view()->setFocus();
    }

    // Statements that read rows in an order: the list's own reads, not the probe of its columns.
    int orderedReads() const
    {
        // The column probe has no ORDER BY, so only the list's reads are counted.
        return int(std::count_if(statements.begin(), statements.end(), [](const QString& sql) { return sql.contains("ORDER BY"); }));
    }

    QStringList statements;
    std::unique_ptr<PagedGridSource> source;
    std::unique_ptr<GridWidget> grid;
};

// Each case: the order, rows in the list, rows a page.
struct EndJump {
    const char* order;
    int rows;
    int pageSize;
};

class EndJumpCases : public PagedGridTest, public ::testing::WithParamInterface<EndJump> {};

TEST_P(EndJumpCases, CtrlEndShowsTheLastRowAndTheRowsBeforeItInOrder)
{
    const EndJump c = GetParam();
    open(c.rows, c.pageSize);
    // The order changes after the grid is built, so the jump works on a freshly reopened source.
    list.eOrder = c.order;
    source->reopen();
    // ID is added as the last sort key, as the paged source breaks its ties.
    const db::ResultSet expected = connection.query(QStringLiteral("SELECT ID FROM LISTE ORDER BY %1, ID").arg(c.order));
    // Only the statements the jump itself runs are counted.
    statements.clear();
    QTest::keyClick(grid->view(), Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    GridModel* model = grid->model();
    ASSERT_EQ(model->rowCount(), c.rows);
    EXPECT_EQ(grid->view()->currentIndex().row(), c.rows - 1);
    // The jump must leave the list's order as given.
    EXPECT_EQ(list.eOrder, c.order);
    // The count and the pages the last screen spans: the rows before them are not read to get there.
    EXPECT_LE(orderedReads(), 2) << statements.join(QLatin1Char(10)).toStdString();
    // Every row is compared, from the last to the first, so the pages read backwards must agree
    // with the server order.
    for (int r = c.rows - 1; r >= 0; --r)
        ASSERT_EQ(model->data(model->index(r, 0)).toInt(), expected.rows[r][0].toInt()) << "row " << r;
}

// 900 rows fill 18 pages of 50 exactly. 901 rows leave 21 on the last page of 40. 333 leave 8 on
// the last page of 25. 120 rows fit inside a single page of 500.
INSTANTIATE_TEST_SUITE_P(Orders, EndJumpCases,
                         ::testing::Values(EndJump{"ID", 900, 50}, EndJump{"TUTAR DESC", 901, 40}, EndJump{"GRUP DESC,ADET", 333, 25},
                                           EndJump{"GRUP,TUTAR DESC", 120, 500}),
                         [](const ::testing::TestParamInfo<EndJump>& info) {
                             // The name is the order with spaces removed and commas replaced by
                             // "_", then the row count, for example "TUTARDESC_901".
                             return QString::fromLatin1(info.param.order).remove(' ').replace(',', '_').toStdString()
                                 + '_' + std::to_string(info.param.rows);
                         });

TEST_F(PagedGridTest, AHeaderSortRunsTheListsStatementOnce)
{
    // 400 rows in pages of 500: the whole list is one page.
    open(400, 500);
    statements.clear();
    QHeaderView* header = grid->view()->header();
    const int logical = grid->model()->columnOfField("TUTAR");
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2, header->height() / 2));
    QApplication::processEvents();
    // The repaint makes the view ask for rows, so any extra read would be counted.
    grid->view()->viewport()->repaint();
    EXPECT_EQ(list.eOrder, "TUTAR");
    // The sort reopens the source once; the view's own requests must not add a second ordered
    // read.
    EXPECT_EQ(orderedReads(), 1) << statements.join('\n').toStdString();
    // The fill gives TUTAR as ID × 1.5, so ascending TUTAR starts with ID 1.
    EXPECT_EQ(grid->model()->data(grid->model()->index(0, 0)).toInt(), 1);
}

// The view's own layout passes take the rows read already, yet a screen taller than a page is filled.
TEST_F(PagedGridTest, AScreenTallerThanAPageIsFilled)
{
    // Pages of four rows and a 700-pixel window make the screen many pages tall.
    open(200, 4, 700);
    QApplication::processEvents();
    // max keeps the divisor at least 1 if the row has no height yet.
    const int rowHeight = std::max(1, grid->view()->visualRect(grid->model()->index(0, 0)).height());
    // The grid holds at least as many rows as the viewport shows.
    EXPECT_GE(grid->model()->rowCount(), grid->view()->viewport()->height() / rowHeight);
    // Scrolling to the bottom makes the view ask for more rows, which reads further pages.
    grid->view()->verticalScrollBar()->setValue(grid->view()->verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_GT(grid->model()->rowCount(), grid->view()->viewport()->height() / rowHeight);
}

}  // namespace
