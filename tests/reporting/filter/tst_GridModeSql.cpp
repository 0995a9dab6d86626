// The grid-mode translation of the result grid's sorting and filter row, and the statement the
// ordinary grid opens, as recorded SQL Server text.
#include "data/db/SqlDialect.h"
#include "reporting/filter/GridModeSql.h"
#include "reporting/model/GridDesign.h"

#include <gtest/gtest.h>

using namespace reporting;
using grid::CriteriaFieldKind;
using grid::CriteriaOperator;

namespace {

// Two lookup columns: for GARSONKODU the alternate caption is a table name, for STOKID it is a
// SELECT statement; in both the filter compares the key field with keys whose list field matches.
GridDesign designWithLookup()
{
    GridDesign d;
    GridDesignColumn& waiter = d.column("GARSONKODU");
    waiter.properties = kLookupEditor;
    waiter.alternateCaption = "GARSON";
    waiter.keyFieldNames = "GKODU";
    waiter.listFieldNames = "GADI";
    GridDesignColumn& stock = d.column("STOKID");
    stock.properties = kLookupEditor;
    stock.alternateCaption = "SELECT STOKID, ADI FROM STOK";
    stock.keyFieldNames = "STOKID";
    stock.listFieldNames = "ADI;KODU";
    return d;
}

grid::Criterion criterion(const QString& field, CriteriaFieldKind kind, CriteriaOperator op, QVariantList values)
{
    grid::Criterion c;
    c.field = field;
    c.kind = kind;
    c.op = op;
    c.values = std::move(values);
    return c;
}

struct GridFilterCase {
    const char* name;
    grid::CriteriaGroup criteria;
    QString expected;
};

class GridModeFilter : public ::testing::TestWithParam<GridFilterCase> {};

// The design is rebuilt for each case and the dialect is SQL Server, so the expected texts are
// that dialect's.
TEST_P(GridModeFilter, TranslatesTheFilterRow)
{
    EXPECT_EQ(gridModeFilter(GetParam().criteria, designWithLookup(), db::SqlDialect::of(db::DialectKind::SqlServer)),
              GetParam().expected);
}

// gridModeFilter takes a whole group, so each case wraps its one criterion.
grid::CriteriaGroup one(const grid::Criterion& c)
{
    grid::CriteriaGroup g;
    g.items << c;
    return g;
}

// Text equality is expected as a prefix LIKE while inequality stays exact, and the word False
// inside a text stays text. A lookup becomes an IN over its key field: the caption is used as the
// table, or wrapped as the derived table LOOKUP_ when it is a statement, and with "ADI;KODU" only
// ADI is searched.
INSTANTIATE_TEST_SUITE_P(
    Criteria, GridModeFilter,
    ::testing::Values(
        GridFilterCase{"TextEqualityMatchesAsPrefix",
                       one(criterion("URUN", CriteriaFieldKind::Text, CriteriaOperator::Equal, {"Ay"})), "(URUN LIKE 'Ay%')"},
        GridFilterCase{"TextInequalityStaysExact",
                       one(criterion("URUN", CriteriaFieldKind::Text, CriteriaOperator::NotEqual, {"Ay"})), "(URUN <> 'Ay')"},
        GridFilterCase{"FalseInsideATextIsKept",
                       one(criterion("URUN", CriteriaFieldKind::Text, CriteriaOperator::Equal, {"False Start"})),
                       "(URUN LIKE 'False Start%')"},
        GridFilterCase{"EmptyEqualityIsNull", one(criterion("URUN", CriteriaFieldKind::Text, CriteriaOperator::IsNull, {})),
                       "(URUN IS NULL)"},
        GridFilterCase{"LookupComparedOnItsKey",
                       one(criterion("GARSONKODU", CriteriaFieldKind::Text, CriteriaOperator::Equal, {"Ali"})),
                       "(GARSONKODU IN (SELECT GKODU FROM GARSON WHERE  (GADI LIKE 'Ali%')))"},
        GridFilterCase{"LookupThroughAStatement",
                       one(criterion("STOKID", CriteriaFieldKind::Text, CriteriaOperator::Equal, {"Çay"})),
                       "(STOKID IN (SELECT STOKID FROM (SELECT STOKID, ADI FROM STOK) LOOKUP_ WHERE  (ADI LIKE 'Çay%')))"},
        GridFilterCase{"NumberWithPoint", one(criterion("TUTAR", CriteriaFieldKind::Number, CriteriaOperator::Greater, {12.5})),
                       "(TUTAR > 12.5)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridModeSql, OrderListInSortOrder)
{
    // Columns joined by commas with no space in sort order, DESC added only to descending ones; an
    // empty list gives an empty string.
    EXPECT_EQ(gridModeOrder({{"URUN", false}, {"TUTAR", true}}), "URUN,TUTAR DESC");
    EXPECT_EQ(gridModeOrder({}), "");
}

// With a filter or an order the query is wrapped as derived table T under SELECT TOP 100 PERCENT,
// the filter follows "WHERE 1=1 AND" and a space trails it; with neither, the original text comes
// back with one space appended.
TEST(GridModeSql, TheThreeStatements)
{
    const QString sql = "SELECT * FROM SATIS";
    EXPECT_EQ(gridModeStatement(sql, "(A = 1)", "B DESC"),
              "SELECT TOP 100 PERCENT * FROM (SELECT * FROM SATIS) T WHERE 1=1 AND (A = 1)  ORDER BY B DESC");
    EXPECT_EQ(gridModeStatement(sql, "(A = 1)", ""),
              "SELECT TOP 100 PERCENT * FROM (SELECT * FROM SATIS) T WHERE 1=1 AND (A = 1) ");
    EXPECT_EQ(gridModeStatement(sql, "", "B"), "SELECT TOP 100 PERCENT * FROM (SELECT * FROM SATIS) T  ORDER BY B");
    EXPECT_EQ(gridModeStatement(sql, "", ""), "SELECT * FROM SATIS ");
}

}  // namespace
