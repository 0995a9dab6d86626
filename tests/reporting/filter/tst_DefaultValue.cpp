// Default values of filter rows read by the report expression language.
#include "reporting/filter/DefaultValue.h"

#include <gtest/gtest.h>

using namespace reporting;

namespace {

// Fixed evaluation day passed in place of the clock, so each expected date below follows by plain
// calendar arithmetic, e.g. "Date - 7" goes back from day 18 to day 11 of the same month.
const QDate kToday(2026, 12, 18);

struct DefaultCase {
    const char* name;
    QString expression;
    QDate expected;
};

class DefaultValueDates : public ::testing::TestWithParam<DefaultCase> {};

// The error text must stay empty; defaultValueAsDate then turns the returned variant into the
// QDate compared with the case.
TEST_P(DefaultValueDates, GiveTheDate)
{
    QString error;
    const QVariant value = evaluateDefaultValue(GetParam().expression, kToday, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(defaultValueAsDate(value), GetParam().expected);
}

// The Sonuc cases cover the assignment form, bare or inside a begin/end block, and expect the
// assigned value; each case's name becomes the generated test name.
INSTANTIATE_TEST_SUITE_P(
    Expressions, DefaultValueDates,
    ::testing::Values(DefaultCase{"Today", "Date", kToday}, DefaultCase{"WeekBefore", "Date - 7", QDate(2026, 12, 11)},
                      DefaultCase{"MonthStart", "StartOfTheMonth(Date)", QDate(2026, 12, 1)},
                      DefaultCase{"PreviousMonth", "IncMonth(Date, -1)", QDate(2026, 11, 18)},
                      DefaultCase{"Encoded", "EncodeDate(YearOf(Date), 1, 1)", QDate(2026, 1, 1)},
                      DefaultCase{"OldAssignment", "Sonuc := Date - 1;", QDate(2026, 12, 17)},
                      DefaultCase{"OldScript", "begin\n  Sonuc := EndOfTheMonth(Date)\nend.", QDate(2026, 12, 31)}),
    [](const auto& info) { return std::string(info.param.name); });

// Each malformed or disallowed expression must give an invalid QVariant and a non-empty error.
TEST(DefaultValueErrors, AreNamedAndGiveNoValue)
{
    for (const QString& bad : {QStringLiteral("Date +"), QStringLiteral("DeleteFile('x')"), QStringLiteral("Sonuc := (1")}) {
        QString error;
        EXPECT_FALSE(evaluateDefaultValue(bad, kToday, &error).isValid()) << bad.toStdString();
        EXPECT_FALSE(error.isEmpty()) << bad.toStdString();
    }
}

// Non-date results pass through, e.g. "2 * 21" gives 42.
TEST(DefaultValueErrors, TextAndNumbersPassThrough)
{
    QString error;
    EXPECT_EQ(evaluateDefaultValue("'MERKEZ'", kToday, &error).toString(), "MERKEZ");
    EXPECT_EQ(evaluateDefaultValue("2 * 21", kToday, &error).toInt(), 42);
}

}  // namespace
