// The date periods with a chosen today, the tab texts, the branch texts, the order list and the
// record counter.

#include "data/db/SqlDialect.h"
#include "forms/grid/DatePeriods.h"
#include "forms/grid/ListConditions.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace grid;

namespace {

// One row of the period table. name becomes the test's name and is what a failure prints.
struct PeriodCase {
    const char* name;
    DatePeriod period;
    QDate today;
    DateRange expected;
};

// Lets the test framework print a case by its name instead of dumping the struct's bytes.
void PrintTo(const PeriodCase& c, std::ostream* os)
{
    *os << c.name;
}

class Periods : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(Periods, SpanTheirDaysAroundToday)
{
    EXPECT_EQ(datePeriodRange(GetParam().period, GetParam().today), GetParam().expected);
}

// Weeks run Monday to Sunday inclusive, even across a new year. Months end on their real last day,
// including a leap February. LastMonth from January goes back to December of the year before. The
// last argument names each instance after its name field, so names must be unique and valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Table, Periods,
    ::testing::Values(
        PeriodCase{"Today", DatePeriod::Today, QDate(2026, 12, 16), {QDate(2026, 12, 16), QDate(2026, 12, 16)}},
        PeriodCase{"WeekOnItsMonday", DatePeriod::ThisWeek, QDate(2026, 12, 14), {QDate(2026, 12, 14), QDate(2026, 12, 20)}},
        PeriodCase{"WeekOnItsSunday", DatePeriod::ThisWeek, QDate(2026, 12, 20), {QDate(2026, 12, 14), QDate(2026, 12, 20)}},
        PeriodCase{"WeekAcrossTheYear", DatePeriod::ThisWeek, QDate(2027, 1, 1), {QDate(2026, 12, 28), QDate(2027, 1, 3)}},
        PeriodCase{"MonthOfThirty", DatePeriod::ThisMonth, QDate(2026, 11, 30), {QDate(2026, 11, 1), QDate(2026, 11, 30)}},
        PeriodCase{"LeapFebruary", DatePeriod::ThisMonth, QDate(2024, 2, 10), {QDate(2024, 2, 1), QDate(2024, 2, 29)}},
        PeriodCase{"LastMonthFromMarch", DatePeriod::LastMonth, QDate(2024, 3, 31), {QDate(2024, 2, 1), QDate(2024, 2, 29)}},
        PeriodCase{"LastMonthFromJanuary", DatePeriod::LastMonth, QDate(2027, 1, 15), {QDate(2026, 12, 1), QDate(2026, 12, 31)}},
        PeriodCase{"Year", DatePeriod::ThisYear, QDate(2026, 6, 5), {QDate(2026, 1, 1), QDate(2026, 12, 31)}}),
    [](const ::testing::TestParamInfo<PeriodCase>& info) { return std::string(info.param.name); });

TEST(DatePeriodList, CaptionsInMenuOrder)
{
    // The captions come in the same order as the periods offered in the menu.
    EXPECT_EQ(datePeriodCaptions(), QStringList({"Bugün", "Bu Hafta", "Bu Ay", "Geçen Ay", "Bu Yıl"}));
}

// Code 1 is today, 2 this month, 3 this year, and 4 runs from today to the year's end. Any other
// code, 0 and 9 included, returns the fallback range untouched.
TEST(DateRangeCode, FormCodesAndTheSessionDefault)
{
    const QDate today(2026, 12, 16);
    const DateRange fallback{QDate(2026, 1, 5), QDate(2026, 1, 6)};
    EXPECT_EQ(dateRangeOfCode(1, today, fallback), (DateRange{today, today}));
    EXPECT_EQ(dateRangeOfCode(2, today, fallback), (DateRange{QDate(2026, 12, 1), QDate(2026, 12, 31)}));
    EXPECT_EQ(dateRangeOfCode(3, today, fallback), (DateRange{QDate(2026, 1, 1), QDate(2026, 12, 31)}));
    EXPECT_EQ(dateRangeOfCode(4, today, fallback), (DateRange{today, QDate(2026, 12, 31)}));
    EXPECT_EQ(dateRangeOfCode(0, today, fallback), fallback);
    EXPECT_EQ(dateRangeOfCode(9, today, fallback), fallback);
}

// A first date set past the second moves the second onto it, while an earlier first date leaves it
// alone.
TEST(DateBarMoves, FirstDatePastTheSecondTakesItAlongAndTheOddButtonsStayAsTheyWere)
{
    DateBar bar;
    bar.setRange({QDate(2026, 3, 1), QDate(2026, 3, 31)});
    bar.setFirst(QDate(2026, 3, 10));
    EXPECT_EQ(bar.second, QDate(2026, 3, 31));
    bar.setFirst(QDate(2026, 4, 2));
    EXPECT_EQ(bar.second, QDate(2026, 4, 2));
    // nextDayButton moves the second date one day back here, from the 2nd to the 1st.
    // copyFirstToSecond then makes the two dates equal again.
    bar.nextDayButton();
    EXPECT_EQ(bar.second, QDate(2026, 4, 1));
    bar.copyFirstToSecond();
    EXPECT_EQ(bar.second, QDate(2026, 4, 2));
    bar.setSecond(QDate(2026, 5, 1));
    bar.copySecondToFirst();
    EXPECT_EQ(bar.first, QDate(2026, 5, 1));
    // hasDates depends on shown and not on the dates, which have been set all along.
    EXPECT_FALSE(bar.hasDates());  // not shown
    bar.shown = true;
    EXPECT_TRUE(bar.hasDates());
}

// expected holds whether this is the all tab, whether the value is numeric, and the value text.
struct TabCase {
    const char* text;
    TabChoice expected;
};

class TabTexts : public ::testing::TestWithParam<TabCase> {};

// The "&n " prefix is dropped and the value ends at the first colon. "HEPSI" or "ALL" in any case
// marks the all tab, with an empty value. "::" marks the value as numeric. A text without a prefix
// is taken whole, and an apostrophe stays in the value.
TEST_P(TabTexts, GiveTheValueBetweenTheFirstBlankAndTheColon)
{
    EXPECT_EQ(parseTabText(QString::fromUtf8(GetParam().text)), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Table, TabTexts,
                         ::testing::Values(TabCase{"&0 HEPSI", {true, false, ""}}, TabCase{"&0 ALL", {true, false, ""}},
                                           TabCase{"&0 Hepsi", {true, false, ""}}, TabCase{"&1 ANKARA", {false, false, "ANKARA"}},
                                           TabCase{"&2 ANKARA: Merkez şube", {false, false, "ANKARA"}},
                                           TabCase{"&3 5:: Beşinci kat", {false, true, "5"}},
                                           TabCase{"&4 7::", {false, true, "7"}},
                                           TabCase{"&5 O'Brien", {false, false, "O'Brien"}},
                                           TabCase{"IZMIR", {false, false, "IZMIR"}}));

// A text value is quoted, with each apostrophe doubled. A numeric value that is a number is
// written bare; one that is not becomes a quoted text literal. A dd.MM.yyyy value becomes the
// dialect's date literal: ISO text on SQL Server and DATEVALUE on SQLite. The all tab gives no
// condition.
TEST(TabCondition, EveryValueIsALiteral)
{
    TestEnvironment env;
    const db::SqlDialect& server = db::SqlDialect::of(db::DialectKind::SqlServer);
    EXPECT_EQ(tabCondition("SEHIR", "&1 ANKARA", server), "SEHIR='ANKARA'");
    EXPECT_EQ(tabCondition("SEHIR", "&5 O'Brien", server), "SEHIR='O''Brien'");
    EXPECT_EQ(tabCondition("KAT", "&3 5:: Beşinci kat", server), "KAT=5");
    // The raw form used to paste anything after "::" into the statement.
    EXPECT_EQ(tabCondition("KAT", "&3 1 OR 1=1:: x", server), "KAT='1 OR 1=1'");
    EXPECT_EQ(tabCondition("KAT", "&3 x;DROP:: y", server), "KAT='x;DROP'");
    EXPECT_EQ(tabCondition("TARIH", "&1 05.03.2026", server), "TARIH='2026-03-05'");
    EXPECT_EQ(tabCondition("TARIH", "&1 05.03.2026", db::SqlDialect::of(db::DialectKind::Sqlite)),
              "TARIH=DATEVALUE('05.03.2026')");
    EXPECT_EQ(tabCondition("SEHIR", "&0 HEPSI", server), "");
}

// Values are numbered from 1 after the all tab. Fixed lines are kept as written, with only the all
// tab put in front.
TEST(TabStrip, AllTabFirstThenNumberedValuesOrTheFixedLines)
{
    EXPECT_EQ(tabStripFromValues({"ANKARA", "IZMIR"}), QStringList({"&0 HEPSI", "&1 ANKARA", "&2 IZMIR"}));
    EXPECT_EQ(tabStripFromLines({"&1 A", "&2 B"}), QStringList({"&0 HEPSI", "&1 A", "&2 B"}));
}

// The code list is split on commas and empty pieces are skipped. Each code becomes a LIKE against
// the comma-wrapped list stored in the column, and rows with a null or empty code always pass. A
// list with no codes gives an empty condition from the column form and " 1=1 " from the table
// form. Each apostrophe is doubled inside both forms.
TEST(BranchTexts, CodeListOnAColumnAndThroughTheBranchTable)
{
    EXPECT_EQ(branchCodeCondition("01", "KSKODU"), "(KSKODU LIKE '%,01,%') OR  ISNULL(KSKODU,'')=''");
    EXPECT_EQ(branchCodeCondition(",01,02,", "SKODU"), "(SKODU LIKE '%,01,%') OR (SKODU LIKE '%,02,%') OR  ISNULL(SKODU,'')=''");
    EXPECT_EQ(branchCodeCondition("0'1", "SKODU"), "(SKODU LIKE '%,0''1,%') OR  ISNULL(SKODU,'')=''");
    EXPECT_EQ(branchCodeCondition(",", "SKODU"), "");
    EXPECT_EQ(branchIdCondition(",01,02,"), " (SUBEID IN (SELECT SUBEID FROM SUBELER WHERE SUBEKODU IN ('01','02') )) ");
    // The codes used to be joined into the statement as they were.
    EXPECT_EQ(branchIdCondition("01') OR ('1"),
              " (SUBEID IN (SELECT SUBEID FROM SUBELER WHERE SUBEKODU IN ('01'') OR (''1') )) ");
    EXPECT_EQ(branchIdCondition(","), " 1=1 ");
}

TEST(OrderList, FieldsInSortOrderWithDescending)
{
    // A descending item gets DESC, and items are joined by commas in sort order.
    EXPECT_EQ(orderByOf({{"ADI", true}, {"KOD", false}}), "ADI DESC,KOD");
    EXPECT_EQ(orderByOf({}), "");
}

// The text is "current / count". While a new row is being added, both sides show count plus one:
// 10 becomes "11 / 11".
TEST(RecordCounter, CurrentOfCountAndANewRowCountsTwice)
{
    EXPECT_EQ(recordCounterText(3, 10, false), "3 / 10");
    EXPECT_EQ(recordCounterText(3, 10, true), "11 / 11");
    EXPECT_EQ(recordCounterText(0, 0, false), "0 / 0");
}

}  // namespace
