// What the query chart draws: the columns offered for each axis, the series from the rows, and
// the summary statement run on a real database.

#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "support/SessionFixture.h"
#include "utilities/chart/ChartData.h"

#include <gtest/gtest.h>

using db::FieldKind;

namespace {

// One row of the kind table: the field kind, whether it may be charted as a value, and whether it
// counts as a time kind; name becomes the test's parameter name.
struct KindCase {
    const char* name;
    FieldKind kind;
    bool value;
    bool time;
};

class ChartKinds : public ::testing::TestWithParam<KindCase> {};

// The two predicates are checked independently. In this table no kind is both a value and a time
// kind, and WideString and Boolean are neither.
TEST_P(ChartKinds, DecideTheAxisAndTheChartType)
{
    EXPECT_EQ(isChartValueKind(GetParam().kind), GetParam().value);
    EXPECT_EQ(isChartTimeKind(GetParam().kind), GetParam().time);
}

// The lambda turns each case's name into the gtest parameter name, giving for example
// Cases/ChartKinds.DecideTheAxisAndTheChartType/Date; these names must be unique within the suite
// and consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ChartKinds,
                         ::testing::Values(KindCase{"SmallInt", FieldKind::SmallInt, true, false},
                                           KindCase{"Word", FieldKind::Word, true, false},
                                           KindCase{"Integer", FieldKind::Integer, true, false},
                                           KindCase{"LargeInt", FieldKind::LargeInt, true, false},
                                           KindCase{"AutoInc", FieldKind::AutoInc, true, false},
                                           KindCase{"Float", FieldKind::Float, true, false},
                                           KindCase{"Currency", FieldKind::Currency, true, false},
                                           KindCase{"Decimal", FieldKind::BCD, true, false},
                                           KindCase{"FmtDecimal", FieldKind::FMTBCD, true, false},
                                           KindCase{"Text", FieldKind::WideString, false, false},
                                           KindCase{"Boolean", FieldKind::Boolean, false, false},
                                           KindCase{"Date", FieldKind::Date, false, true},
                                           KindCase{"DateTime", FieldKind::DateTime, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// sql is the input to withoutTrailingOrderBy and expected is its exact result.
struct OrderByCase {
    const char* name;
    const char* sql;
    const char* expected;
};

class TrailingOrderBy : public ::testing::TestWithParam<OrderByCase> {};

// Only an ORDER BY at the statement's own level is cut, together with the whitespace before it.
// "SELECT A FROM T ORDER BY A DESC" becomes "SELECT A FROM T". ORDER BY inside parentheses,
// quotes, brackets or a -- comment is left alone, and so is a longer word such as BORDER_BY. In
// the last case the doubled quote keeps 'it''s ORDER BY' one literal, so only the final ORDER BY 1
// goes.
TEST_P(TrailingOrderBy, IsCutOnlyAtTheStatementsOwnLevel)
{
    EXPECT_EQ(withoutTrailingOrderBy(GetParam().sql), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrailingOrderBy,
    ::testing::Values(
        OrderByCase{"Plain", "SELECT A FROM T ORDER BY A DESC", "SELECT A FROM T"},
        OrderByCase{"LowerCaseAndNewLine", "select a from t\norder\n by a", "select a from t"},
        OrderByCase{"None", "SELECT A FROM T", "SELECT A FROM T"},
        OrderByCase{"SubQueryKeepsItsOwn", "SELECT * FROM (SELECT TOP 5 A FROM T ORDER BY A) X",
                    "SELECT * FROM (SELECT TOP 5 A FROM T ORDER BY A) X"},
        OrderByCase{"SubQueryAndOwn", "SELECT * FROM (SELECT A FROM T ORDER BY A) X ORDER BY 1",
                    "SELECT * FROM (SELECT A FROM T ORDER BY A) X"},
        OrderByCase{"InsideALiteral", "SELECT 'ORDER BY' AS A FROM T", "SELECT 'ORDER BY' AS A FROM T"},
        OrderByCase{"InsideABracketedName", "SELECT [ORDER BY] FROM T", "SELECT [ORDER BY] FROM T"},
        OrderByCase{"InsideAComment", "SELECT A FROM T -- ORDER BY A\n", "SELECT A FROM T -- ORDER BY A\n"},
        OrderByCase{"ColumnNamedLikeIt", "SELECT BORDER_BY FROM T", "SELECT BORDER_BY FROM T"},
        OrderByCase{"DoubledQuoteInLiteral", "SELECT 'it''s ORDER BY' FROM T ORDER BY 1", "SELECT 'it''s ORDER BY' FROM T"}),
    [](const auto& info) { return std::string(info.param.name); });

// gtest builds a new fixture for each test. SetUp fills SATIS with four rows whose dates are not
// in insert order and where Çorba appears twice, so sorting and grouping both show in the results.
class ChartOnDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.db().execute("CREATE TABLE SATIS (URUN NVARCHAR(40), TARIH DATETIME, ADET INTEGER, TUTAR MONEY)");
        s.db().execute("INSERT INTO SATIS VALUES ('Çorba','2026-12-03 12:00:00',2,80),('Kebap','2026-12-01 13:00:00',1,250),"
                       "('Çorba','2026-12-02 12:30:00',3,120),('Ayran','2026-12-01 14:00:00',4,60)");
    }
    // Returns an opened data set on the fixture's database; the caller owns it through the
    // unique_ptr.
    std::unique_ptr<TDDSet> open(const QString& sql)
    {
        auto q = std::make_unique<TDDSet>();
        q->setConnection(&s.db());
        q->setCommandText(sql);
        q->open();
        return q;
    }
    SessionFixture s;
};

}  // namespace

// Text and date columns are offered for X, and numeric ones for Y, including the computed CIFT,
// each in the query's column order.
TEST_F(ChartOnDatabase, OffersTextAndDatesForXAndNumbersForY)
{
    auto q = open("SELECT URUN, TARIH, ADET, TUTAR, ADET * 2 AS CIFT FROM SATIS");
    EXPECT_EQ(chartXFields(*q), (QStringList{"URUN", "TARIH"}));
    EXPECT_EQ(chartYFields(*q), (QStringList{"ADET", "TUTAR", "CIFT"}));
}

// A date X gives bars sorted by time, whatever the query's own order. Ordered by URUN the rows are
// Ayran 4 (Dec 1 14:00), Çorba 2 (Dec 3), Çorba 3 (Dec 2) and Kebap 1 (Dec 1 13:00). Sorted by
// time they become Kebap 1, Ayran 4, Çorba 3, Çorba 2, which is {1,4,3,2}. The first label starts
// with the day "01 ".
TEST_F(ChartOnDatabase, BarsRunAlongTimeAndPieSlicesGrowInValue)
{
    auto q = open("SELECT URUN, TARIH, ADET FROM SATIS ORDER BY URUN");
    const ChartSeries bars = chartSeries(*q, "TARIH", "ADET");
    ASSERT_TRUE(bars.bars);
    QVector<double> values;
    for (int i = 0; i < bars.points.size(); ++i) {
        values << bars.points[i].value;
        if (i > 0) {
            EXPECT_LE(bars.points[i - 1].when, bars.points[i].when);
        }
    }
    EXPECT_EQ(values, (QVector<double>{1, 4, 3, 2}));
    EXPECT_TRUE(bars.points[0].label.startsWith("01 ")) << bars.points[0].label.toStdString();

    // A text X gives a pie whose slices run by ascending value: 1, 2, 3, 4. Each row is its own
    // slice, so Çorba appears twice.
    const ChartSeries pie = chartSeries(*q, "URUN", "ADET");
    ASSERT_FALSE(pie.bars);
    QStringList labels;
    for (const ChartPoint& p : pie.points)
        labels << p.label;
    EXPECT_EQ(labels, (QStringList{"Kebap", "Çorba", "Çorba", "Ayran"}));
}

// The summary must run on the database whatever the query looked like: an ORDER BY of its own,
// one in a sub-query, and names that need brackets.
TEST_F(ChartOnDatabase, SummaryStatementRunsAndSumsPerX)
{
    // A table name and column names with spaces and non-ASCII letters can only be used in the
    // summary statement if they are bracketed.
    s.db().execute("CREATE TABLE [SATIR LISTE] ([ÜRÜN ADI] NVARCHAR(40), [ADET SAYI] INTEGER)");
    s.db().execute("INSERT INTO [SATIR LISTE] VALUES ('Çorba',2),('Çorba',3),('Kebap',1)");
    const QString sql = "SELECT * FROM (SELECT [ÜRÜN ADI], [ADET SAYI] FROM [SATIR LISTE] ORDER BY [ADET SAYI] LIMIT 10) X "
                        "ORDER BY [ÜRÜN ADI] DESC";
    // The outer ORDER BY [ÜRÜN ADI] DESC is dropped while the sub-query's ORDER BY … LIMIT 10
    // stays. The rest is wrapped as TBL1 and grouped by X, with the sum named after the Y column
    // so chartSeries can read it under the same name.
    const QString summary = chartSummaryStatement(sql, "ÜRÜN ADI", "ADET SAYI");
    EXPECT_EQ(summary, "SELECT [ÜRÜN ADI],SUM([ADET SAYI]) AS [ADET SAYI] FROM (SELECT * FROM (SELECT [ÜRÜN ADI], [ADET SAYI] "
                       "FROM [SATIR LISTE] ORDER BY [ADET SAYI] LIMIT 10) X) AS TBL1 GROUP BY [ÜRÜN ADI]");
    auto q = open(summary);
    // Two groups remain: Çorba with 2+3=5 and Kebap with 1. In ascending order Kebap comes first
    // and Çorba's 5 second.
    ASSERT_EQ(q->recordCount(), 2);
    const ChartSeries pie = chartSeries(*q, "ÜRÜN ADI", "ADET SAYI");
    EXPECT_EQ(pie.points[0].label, "Kebap");
    EXPECT_EQ(pie.points[1].value, 5);
}

// A closing bracket inside the name is doubled, so "A]" becomes "[A]]". The whole text up to the
// final "]" then stays one bracketed identifier instead of ending the name early.
TEST_F(ChartOnDatabase, AnIdentifierCannotLeaveItsBrackets)
{
    const QString summary = chartSummaryStatement("SELECT A FROM T", "A] FROM T; DROP TABLE SATIS; --", "B");
    EXPECT_TRUE(summary.startsWith("SELECT [A]] FROM T; DROP TABLE SATIS; --],SUM([B])")) << summary.toStdString();
}
