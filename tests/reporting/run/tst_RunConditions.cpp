// The conditions a run is given from outside: checked against the result's fields, written as
// literals of the dialect (never pasted), and the date range on the report's date field. The
// server's texts as recorded; the embedded database's rows as it selects them.

#include "data/TNovartaDB.h"
#include "data/db/SqlDialect.h"
#include "platform/AppError.h"
#include "reporting/run/RunConditions.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

using namespace reporting;

namespace {

// Covers each field kind the filter writes differently: text, integer, float, date-time, date and
// boolean.
QVector<db::ColumnInfo> salesFields()
{
    using db::FieldKind;
    return {{"URUN", FieldKind::WideString}, {"ADET", FieldKind::Integer}, {"TUTAR", FieldKind::Float},
            {"TARIH", FieldKind::DateTime},  {"GUN", FieldKind::Date},     {"AKTIF", FieldKind::Boolean}};
}

// Exactly one of sql and error is non-empty in each case, and the test checks the other one is
// empty.
struct ConditionCase {
    const char* name;
    QStringList where;
    QString from;
    QString to;
    bool gunIsFilterColumn;
    const char* sql;    // SQL Server text; empty when refused
    const char* error;  // the reason when refused
};

class RunConditionText : public ::testing::TestWithParam<ConditionCase> {};

// Every where text in the cases parses, so the result is dereferenced without a check. An empty
// from or to gives no date. The test passes either when RunFilter builds the expected text, or
// when it throws AppError with the expected message.
TEST_P(RunConditionText, IsWrittenWithTheServersLiteralsOrRefused)
{
    const ConditionCase& c = GetParam();
    RunConditions conditions;
    for (const QString& text : c.where)
        conditions.where.append(*parseRunCondition(text));
    conditions.from = parseRunDate(c.from);
    conditions.to = parseRunDate(c.to);
    GridDesign grid;
    // A tag of 1 makes GUN the filter column, which takes the range ahead of TARIH, the first date
    // field; compare the two range cases.
    grid.column("GUN").tag = c.gunIsFilterColumn ? 1 : 0;
    grid.column("TARIH").tag = 0;
    try {
        const RunFilter filter(salesFields(), grid, conditions, db::SqlDialect::of(db::DialectKind::SqlServer));
        EXPECT_EQ(filter.GetWhere().toStdString(), c.sql);
        EXPECT_STREQ(c.error, "");
    } catch (const AppError& e) {
        EXPECT_EQ(e.message().toStdString(), c.error);
        EXPECT_STREQ(c.sql, "");
    }
}

// The cases show several rules. Field names match regardless of case, and a text value is compared
// whole with its quotes doubled. The value starts after the first =. A float like 12.50 is written
// as 12.5, and boolean 1 becomes <> 0. On a date-time field the end is written as < the next
// midnight, so the whole last day is taken. On a date field the end is written as <= that day.
INSTANTIATE_TEST_SUITE_P(
    Run, RunConditionText,
    ::testing::Values(
        ConditionCase{"TextComparedWhole", {"urun=Çay 100%"}, {}, {}, false, "(URUN IN ('Çay 100%'))", ""},
        ConditionCase{"QuoteStaysInsideTheLiteral", {"URUN=x' OR '1'='1"}, {}, {}, false, "(URUN IN ('x'' OR ''1''=''1'))", ""},
        ConditionCase{"NumberAndBooleanAnded", {"ADET=3", "TUTAR=12.50", "AKTIF=1"}, {}, {}, false,
                      "(ADET = 3) AND  (TUTAR = 12.5) AND  (AKTIF <> 0 )", ""},
        ConditionCase{"ValueMayHoldAnEqualsSign", {"URUN=a=b"}, {}, {}, false, "(URUN IN ('a=b'))", ""},
        ConditionCase{"RangeOnTheFirstDateFieldIncludesTheWholeLastDay", {}, "2026-03-01", "2026-03-31", false,
                      "(TARIH>= '03.01.2026 00:00:00') AND  (TARIH< '04.01.2026 00:00:00')", ""},
        ConditionCase{"RangeOnTheFilterColumnFirst", {}, "2026-03-01", "2026-03-31", true,
                      "(GUN>= '2026-03-01') AND  (GUN<= '2026-03-31')", ""},
        ConditionCase{"OnlyAStart", {}, "2026-03-01", {}, false, "(TARIH>= '03.01.2026 00:00:00')", ""},
        ConditionCase{"UnknownField", {"FIYAT=3"}, {}, {}, false, "", "the report has no field FIYAT"},
        ConditionCase{"NotANumber", {"ADET=üç"}, {}, {}, false, "", "ADET: \"üç\" is not a number"},
        ConditionCase{"NumberWithInjection", {"ADET=1 OR 1=1"}, {}, {}, false, "", "ADET: \"1 OR 1=1\" is not a number"},
        ConditionCase{"NotADate", {"GUN=01.03.2026"}, {}, {}, false, "", "GUN: \"01.03.2026\" is not a date (yyyy-mm-dd)"},
        ConditionCase{"NotABoolean", {"AKTIF=belki"}, {}, {}, false, "", "AKTIF: \"belki\" is not 1 or 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// A condition needs a field name before =. The name is trimmed but the value keeps its leading
// blank. Dates must be yyyy-mm-dd and name a real day.
TEST(RunConditionParsing, NeedsAFieldAndADate)
{
    EXPECT_FALSE(parseRunCondition("=3"));
    EXPECT_FALSE(parseRunCondition("ADET"));
    EXPECT_EQ(parseRunCondition(" ADET = 3")->field, "ADET");
    EXPECT_EQ(parseRunCondition(" ADET = 3")->value, " 3");
    EXPECT_FALSE(parseRunDate("2026-02-30"));
    EXPECT_FALSE(parseRunDate("01.03.2026"));
    EXPECT_EQ(parseRunDate("2026-02-28"), QDate(2026, 2, 28));
}

// With no date or date-time field, rangeFieldOf gives -1, and a from date alone makes RunFilter
// throw.
TEST(RunConditionRange, AReportWithoutADateFieldRefusesARange)
{
    RunConditions conditions;
    conditions.from = QDate(2026, 3, 1);
    const QVector<db::ColumnInfo> fields{{"URUN", db::FieldKind::WideString}, {"ADET", db::FieldKind::Integer}};
    EXPECT_EQ(rangeFieldOf(fields, GridDesign()), -1);
    try {
        RunFilter(fields, GridDesign(), conditions, db::SqlDialect::of(db::DialectKind::Sqlite));
        ADD_FAILURE() << "a range without a date field was taken";
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(), "the report has no date field for --from/--to");
    }
}

// The rows the embedded database selects with the conditions wrapped around a statement.
TEST(RunConditionRows, TheEmbeddedDatabaseSelectsTheRowsTheConditionsName)
{
    // The rows straddle the range: one second before its first day, its first instant, late on its
    // last day, and the day after it. They also include Çay 1000, which a text compared as a
    // pattern could catch, and a product holding quotes.
    SessionFixture s({"CREATE TABLE SATIS (URUN NVARCHAR(50), ADET INTEGER, TARIH DATETIME)"});
    const char* rows[][3] = {{"Çay 100%", "1", "2026-02-28 23:59:59"}, {"Çay 1000", "2", "2026-03-01 00:00:00"},
                             {"Çay 100%", "3", "2026-03-31 23:30:00"}, {"Çay 100%", "4", "2026-04-01 00:00:00"},
                             {"x' OR '1'='1", "5", "2026-03-10 12:00:00"}};
    for (const auto& r : rows)
        s.db().execute("INSERT INTO SATIS VALUES (:U, :A, :T)", {{"U", r[0]}, {"A", QString(r[1]).toInt()}, {"T", r[2]}});
    const QString sql = "SELECT URUN, ADET, TARIH FROM SATIS";
    const QVector<db::ColumnInfo> fields = GetSqlFields(sql, s.db());
    ASSERT_EQ(fields.value(2).kind, db::FieldKind::DateTime);

    // Builds the filter with the database's own dialect, wraps the statement with
    // ApplyFilterToSql, and returns the ADET values in ascending order.
    const auto selected = [&](const QStringList& where, const QString& from, const QString& to) {
        RunConditions conditions;
        for (const QString& text : where)
            conditions.where.append(*parseRunCondition(text));
        conditions.from = parseRunDate(from);
        conditions.to = parseRunDate(to);
        const RunFilter filter(fields, GridDesign(), conditions, s.db().dialect());
        QList<int> adet;
        for (const auto& row : s.db().query(ApplyFilterToSql(sql, &filter) + " ORDER BY ADET").rows)
            adet << row[1].toInt();
        return adet;
    };
    EXPECT_EQ(selected({}, "2026-03-01", "2026-03-31"), (QList<int>{2, 3, 5}));
    // Row 2 is missing because the % in the value is a literal character, not a wildcard.
    EXPECT_EQ(selected({"URUN=Çay 100%"}, {}, {}), (QList<int>{1, 3, 4}));
    EXPECT_EQ(selected({"URUN=Çay 100%"}, "2026-03-01", "2026-03-31"), (QList<int>{3}));
    EXPECT_EQ(selected({"URUN=x' OR '1'='1"}, {}, {}), (QList<int>{5}));
    EXPECT_EQ(selected({"ADET=2"}, {}, {}), (QList<int>{2}));
}

}  // namespace
