// The drop-down of a filter-row editor: it offers all, blanks, non-blanks and each value the column
// holds, and a choice filters the list on the server as if it had been typed.

#include "GridFixture.h"
#include "forms/grid/StdListQuery.h"
#include "forms/ui/grid/DataSetGridSource.h"
#include "forms/ui/grid/FilterRow.h"
#include "forms/ui/grid/FilterText.h"
#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/GridWidget.h"
#include "support/MenuClicks.h"

#include <QLineEdit>
#include <QToolButton>

using namespace grid;

namespace {

// A chosen value reads back as the criterion "equal to that value", whatever the regional formats
// make of it in between.
struct ValueCase {
    const char* name;
    db::FieldKind kind;
    QString displayFormat;
    QVariant value;
    // May differ in type from value: an Integer reads back as qint64, a DateTime at midnight as a
    // QDate, and a time with format hh:nn as the text 09:05.
    QVariant read;  // the criterion's value
};

class ValueTextReadsBack : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueTextReadsBack, AsEqualToTheValue)
{
    TestEnvironment env;
    const ValueCase& c = GetParam();
    const FilterColumn column{"ALAN", c.kind, c.displayFormat, std::nullopt};
    // The value is turned into filter text and read back with the same column, so both directions
    // use the same regional formats.
    const QString text = valueFilterText(column, c.value);
    const FilterReading reading = readFilterText(column, text);
    ASSERT_TRUE(reading.criterion) << text.toStdString();
    EXPECT_EQ(reading.criterion->op, CriteriaOperator::Equal) << text.toStdString();
    EXPECT_EQ(reading.criterion->values, QVariantList{c.read}) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    FilterValues, ValueTextReadsBack,
    ::testing::Values(
        ValueCase{"Text", db::FieldKind::WideString, {}, QString("Ali"), QString("Ali")},
        ValueCase{"TextThatLooksLikeAnOperator", db::FieldKind::WideString, {}, QString(">5"), QString(">5")},
        ValueCase{"TextStartingWithAStar", db::FieldKind::WideString, {}, QString("*yıldız"), QString("*yıldız")},
        ValueCase{"WholeNumber", db::FieldKind::Integer, {}, 42, qint64(42)},
        ValueCase{"Fraction", db::FieldKind::Float, {}, 4.5, 4.5},
        ValueCase{"Date", db::FieldKind::Date, {}, QDate(2026, 3, 1), QDate(2026, 3, 1)},
        ValueCase{"MidnightIsTheDay", db::FieldKind::DateTime, {}, QDateTime(QDate(2026, 3, 1), QTime(0, 0)),
                  QDate(2026, 3, 1)},
        ValueCase{"DateAndTime", db::FieldKind::DateTime, {}, QDateTime(QDate(2026, 3, 1), QTime(10, 30)),
                  QDateTime(QDate(2026, 3, 1), QTime(10, 30))},
        ValueCase{"TimeOfDay", db::FieldKind::DateTime, "hh:nn", QDateTime(QDate(1899, 12, 30), QTime(9, 5)),
                  QString("09:05")}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

TEST(FilterValues, BlankValuesHaveNoTextOfTheirOwn)
{
    TestEnvironment env;
    const FilterColumn column{"ALAN", db::FieldKind::WideString, {}, std::nullopt};
    // A null value and an empty string both give empty text.
    EXPECT_EQ(valueFilterText(column, QVariant()), "");
    EXPECT_EQ(valueFilterText(column, QString("")), "");
}

// The list of the grid tests with a row whose group is blank.
class FilterValueChoice : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        fill(6);  // groups A, B, C, A, B, C
        // Row 7 has a NULL group and a TUTAR of 10.5, which no filled row has, since filled rows
        // hold ID * 1.5 for IDs 1 to 6.
        connection.execute("INSERT INTO LISTE (ID, AD, GRUP, TUTAR, ADET) VALUES (7, 'Boş grup', NULL, 10.5, 7)");
        openDataSet();
        query = std::make_unique<StdListQuery>(list);
        // The query opens the list before the grid is built on the dataset.
        query->Filitrele();
        source = std::make_unique<DataSetGridSource>(&list);
        grid = std::make_unique<GridWidget>(source.get());
        // Each criteria change from the filter row goes to the query, which refilters on the
        // server.
        QObject::connect(grid.get(), &GridWidget::criteriaChanged,
                         [this](const CriteriaGroup& c) { query->gridFilterChanged(c); });
        grid->resize(900, 400);
        grid->show();
        // The grid must be on screen before its buttons are clicked and its menu looked for.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }

    // Opens the column's drop-down with its button and clicks the choice.
    void choose(const QString& field, const QString& choice)
    {
        auto* edit = qobject_cast<QLineEdit*>(grid->filterRow()->cell(grid->model()->columnOfField(field)));
        ASSERT_TRUE(edit) << field.toStdString();
        // The drop-down button is a QToolButton child of the filter row's line edit.
        auto* button = edit->findChild<QToolButton*>();
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
        // The popup is found by its FilterValues object name among the grid's shown menus.
        QMenu* menu = shownMenu(grid.get(), "FilterValues");
        ASSERT_TRUE(menu) << field.toStdString();
        ASSERT_TRUE(clickMenuItem(menu, choice)) << choice.toStdString();
    }

    QList<int> shownIds() const
    {
        QList<int> ids;
        const int column = grid->model()->columnOfField("ID");
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            ids << grid->model()->value(row, column).toInt();
        return ids;
    }

    // Declared in this order so the grid is destroyed first, then the source it reads from, then
    // the query.
    std::unique_ptr<StdListQuery> query;
    std::unique_ptr<DataSetGridSource> source;
    std::unique_ptr<GridWidget> grid;
};

struct ChoiceCase {
    const char* name;
    QString field;
    QString earlier;  // a choice made first, "" for none
    QString choice;
    QList<int> ids;
};

class FilterValueChoices : public FilterValueChoice, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(FilterValueChoices, ShowTheRowsOfTheChoice)
{
    const ChoiceCase& c = GetParam();
    if (!c.earlier.isEmpty())
        choose(c.field, c.earlier);
    choose(c.field, c.choice);
    // On failure the message shows the filter the choice produced.
    EXPECT_EQ(shownIds(), c.ids) << list.eFilterUser.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    FilterValues, FilterValueChoices,
    ::testing::Values(ChoiceCase{"TextValue", "GRUP", "", "B", {2, 5}},
                      ChoiceCase{"Blanks", "GRUP", "", "(Boşlar)", {7}},
                      ChoiceCase{"NonBlanks", "GRUP", "", "(Boş Olmayanlar)", {1, 2, 3, 4, 5, 6}},
                      ChoiceCase{"AllAfterAValue", "GRUP", "C", "(Tümü)", {1, 2, 3, 4, 5, 6, 7}},
                      ChoiceCase{"AnotherValueReplacesTheFirst", "AD", "Kayıt 0001", "Kayıt 0004", {4}},
                      ChoiceCase{"WholeNumber", "ADET", "", "3", {3}},
                      ChoiceCase{"FractionInRegionalFormat", "TUTAR", "", "10,5", {7}}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// The drop-down lists each value the list holds once, in the column's order, after the three
// fixed choices.
TEST_F(FilterValueChoice, OffersEachValueOnceInOrder)
{
    // ADET holds 1 to 7, one per row, so each value appears once in ascending order.
    auto* edit = qobject_cast<QLineEdit*>(grid->filterRow()->cell(grid->model()->columnOfField("ADET")));
    QTest::mouseClick(edit->findChild<QToolButton*>(), Qt::LeftButton);
    QMenu* menu = shownMenu(grid.get(), "FilterValues");
    ASSERT_TRUE(menu);
    QStringList offered;
    for (QAction* item : menu->actions())
        if (!item->isSeparator())
            offered << item->text();
    EXPECT_EQ(offered, QStringList({"(Tümü)", "(Boşlar)", "(Boş Olmayanlar)", "1", "2", "3", "4", "5", "6", "7"}));
    // The menu is closed so it does not stay open past the test.
    menu->close();
}

}  // namespace
