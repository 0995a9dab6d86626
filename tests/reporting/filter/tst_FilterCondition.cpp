// The report filter's condition: the rows, the extra condition and the hotel selection, as recorded
// SQL Server text and against a real SQLite table.
#include "data/TNovartaDB.h"
#include "data/db/Connection.h"
#include "data/db/SqlDialect.h"
#include "platform/AppError.h"
#include "reporting/filter/FilterCondition.h"
#include "reporting/sql/ReportSql.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

using namespace reporting;
using db::FieldKind;

namespace {

// The parameterised cases are recorded SQL Server text; the SQLite fixture below uses its
// connection's own dialect instead.
const db::SqlDialect& server()
{
    return db::SqlDialect::of(db::DialectKind::SqlServer);
}

// Brace-initialises FilterRow as field, kind, first, second; an omitted second value stays an
// invalid QVariant, and such rows are expected as single comparisons (=, like) rather than ranges.
FilterRow row(const QString& field, FieldKind kind, const QVariant& first, const QVariant& second = {})
{
    return {field, kind, first, second};
}

struct WhereCase {
    const char* name;
    FilterInput input;
    QString expected;
};

class FilterWhere : public ::testing::TestWithParam<WhereCase> {};

// The comparison is exact, so any change of spacing or case in GetWhere breaks these cases.
TEST_P(FilterWhere, WritesTheCondition)
{
    EXPECT_EQ(GetWhere(GetParam().input, server()), GetParam().expected);
}

// A single day becomes a half-open range from that day to the next, so every time within the day
// matches.
const QString kSeven = " and (TARIH >= '2026-12-01' and TARIH < '2026-12-02')";

// The expected strings fix the joiners exactly: their spacing and case differ with a row's
// position and with what came before, and a row with no first value adds nothing even when its
// second value is set. Values are parsed per kind: "A'b" is quoted as 'A''b', "12,5" becomes 12.5,
// "01.12.2026" reads the same as an ISO date, a range ending on a month's last day closes before
// the next month's first day, and a trailing comma in the hotel list is dropped.
INSTANTIATE_TEST_SUITE_P(
    Rows, FilterWhere,
    ::testing::Values(
        WhereCase{"NothingFilled", {}, ""},
        WhereCase{"FieldWithoutFirstValueAddsNothing", {{row("ADI", FieldKind::String, "", "Z")}}, ""},
        WhereCase{
            "TextLikeKeepsTheUsersWildcard", {{row("ADI", FieldKind::WideString, "Ay%")}}, "  ( 1=1  and (ADI like 'Ay%') )"},
        WhereCase{
            "TextRangeQuoted", {{row("ADI", FieldKind::String, "A'b", "C")}}, "  ( 1=1  and (ADI between 'A''b' and 'C') )"},
        WhereCase{"DateIsTheWholeDay", {{row("TARIH", FieldKind::Date, QDate(2026, 12, 1))}}, "  ( 1=1 " + kSeven + " )"},
        WhereCase{"DateRangeTakesTheLastDayWhole",
                  {{row("T", FieldKind::DateTime, "01.12.2026", "2026-12-31")}},
                  "  ( 1=1  and (T >= '2026-12-01' and T < '2027-01-01') )"},
        WhereCase{"IntegerAsTyped", {{row("ADET", FieldKind::Integer, "12")}}, "  ( 1=1  and (ADET = 12) )"},
        WhereCase{"LargeIntegerRange",
                  {{row("ID", FieldKind::LargeInt, 5000000000LL, 5000000009LL)}},
                  "  ( 1=1  and (ID between 5000000000 and 5000000009) )"},
        WhereCase{"DecimalWithTheRegionsComma", {{row("TUTAR", FieldKind::Currency, "12,5")}}, "  ( 1=1  and (TUTAR = 12.5) )"},
        WhereCase{"BooleanTrueAndFalse",
                  {{row("A", FieldKind::Boolean, true), row("B", FieldKind::Boolean, "False")}},
                  "  ( 1=1  and (A <> 0)AND (B = 0) )"},
        WhereCase{"UncomparableTypeLeftOutWithoutEmptyParentheses",
                  {{row("RESIM", FieldKind::Blob, "x"), row("ADET", FieldKind::Integer, 3)}},
                  "  ( 1=1 AND (ADET = 3) )"},
        WhereCase{"OnlyRowThreeJoinsWithoutASpace",
                  {{row("", FieldKind::String, ""), row("", FieldKind::String, ""), row("", FieldKind::String, ""),
                    row("ADET", FieldKind::SmallInt, 2)}},
                  "  ( 1=1 AND (ADET = 2) )"},
        WhereCase{"OnlyTheExtraCondition", {{}, "ADET > 1"}, "  ( 1=1  AND  (ADET > 1) )"},
        WhereCase{"RowAndExtra",
                  {{row("ADET", FieldKind::Integer, 1)}, "URUN like 'False%'"},
                  "  ( 1=1  and (ADET = 1) AND (URUN like 'False%') )"},
        WhereCase{"HotelsEachQuotedTrailingCommaDropped", {{}, {}, "A1,B'2,"}, "  ( 1=1  AND ( OTEL IN('A1','B''2') ) )"},
        WhereCase{"HotelWithoutTrailingCommaKeepsItsLastLetter", {{}, {}, "MERKEZ"}, "  ( 1=1  AND ( OTEL IN('MERKEZ') ) )"}),
    [](const auto& info) { return std::string(info.param.name); });

// A value that does not parse for its field kind must throw AppError whose message names the
// field, rather than appear in the SQL; a date field given a word throws as well.
TEST(FilterConditionErrors, ANumberFieldRefusesText)
{
    FilterInput input{{row("ADET", FieldKind::Integer, "12; DROP TABLE STOK")}};
    try {
        GetWhere(input, server());
        FAIL() << "a text in a number field was written into the condition";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains("ADET"));
    }
    EXPECT_THROW(GetWhere({{row("T", FieldKind::Date, "yarın")}}, server()), AppError);
}

// Hands a prepared where-text to ApplyFilterToSql through the ReportFilterSource interface.
struct WhereOf : ReportFilterSource {
    explicit WhereOf(QString where) : where(std::move(where)) {}
    QString GetWhere() const override { return where; }
    QString where;
};

class FilterOnSqlite : public ::testing::Test {
protected:
    // Each test gets four sales: one at midnight and one late in the evening of the same day, one
    // on the next morning and one at noon the day before; only "False Start" has IPTAL set.
    void SetUp() override
    {
        c().execute(
            "CREATE TABLE SATIS (ID INTEGER PRIMARY KEY, TARIH DATETIME, ADI NVARCHAR(40), ADET INTEGER, "
            "TUTAR MONEY, IPTAL BIT)");
        c().execute(
            "INSERT INTO SATIS (TARIH, ADI, ADET, TUTAR, IPTAL) VALUES "
            "('2026-12-01 00:00:00', 'Ayran', 1, 10.5, 0), ('2026-12-01 23:10:00', 'False Start', 2, 20, 1), "
            "('2026-12-02 08:00:00', 'Çay', 3, 7.25, 0), ('2026-11-30 12:00:00', 'Su', 4, 5, 0)");
    }
    db::Connection& c() { return s.db(); }
    // Runs the whole path: condition in the connection's dialect, applied to a plain SELECT,
    // passed through ensureReadOnlyStatement, then the fetched rows counted.
    int count(const FilterInput& input)
    {
        const WhereOf where(GetWhere(input, c().dialect()));
        const QString sql = ApplyFilterToSql("SELECT * FROM SATIS", &where);
        ensureReadOnlyStatement(sql, c());
        return int(c().query(sql).rows.size());
    }
    SessionFixture s;
};

TEST_F(FilterOnSqlite, RowsMatchTheirValues)
{
    // One day on a DateTime column catches both the midnight and the evening sale (2); the range
    // from the day before adds the noon sale (3).
    EXPECT_EQ(count({{row("TARIH", FieldKind::DateTime, QDate(2026, 12, 1))}}), 2);
    EXPECT_EQ(count({{row("TARIH", FieldKind::DateTime, QDate(2026, 11, 30), QDate(2026, 12, 1))}}), 3);
    EXPECT_EQ(count({{row("ADI", FieldKind::WideString, "False%")}}), 1);
    // IPTAL false leaves out the one set row (3 of 4); "7,25" with the comma matches 7.25 (1).
    EXPECT_EQ(count({{row("IPTAL", FieldKind::Boolean, false)}}), 3);
    EXPECT_EQ(count({{row("TUTAR", FieldKind::Currency, "7,25")}}), 1);
    // ADET between 2 and 3 matches two rows; the empty extra and hotel texts add nothing.
    EXPECT_EQ(count({{row("ADET", FieldKind::Integer, 2, 3)}, {}, {}}), 2);
    EXPECT_EQ(count({{}, "ADI = 'False Start'"}), 1);
}

// Both stacked statements must make count throw, and afterwards all four rows still have ADET > 0,
// so neither the DELETE nor the UPDATE ran.
TEST_F(FilterOnSqlite, AStackedExtraStatementIsRefusedAndChangesNothing)
{
    EXPECT_ANY_THROW(count({{}, "1=1); DELETE FROM SATIS; --"}));
    EXPECT_ANY_THROW(count({{}, "1=1) UNION SELECT * FROM SATIS; UPDATE SATIS SET ADET = 0; --"}));
    EXPECT_EQ(c().query("SELECT COUNT(*) FROM SATIS WHERE ADET > 0").rows.value(0).value(0).toInt(), 4);
}

}  // namespace
