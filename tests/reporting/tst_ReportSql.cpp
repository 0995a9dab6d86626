// What the reporting tool does to a statement before it runs, on a real SQLite database.
#include "data/db/Connection.h"
#include "reporting/sql/ReportSql.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace reporting;

namespace {

// Checks the statement transforms in ReportSql as exact text, then runs the wrapped results on a
// SQLite file through db::Connection. ReplaceDateMacro is driven by a table of cases, and the
// filter and order wrappers are compared as strings before being composed and executed.
// GetGridOrderBy's column order is pinned. The prepare-only helpers run against a one-row table,
// and its row count afterwards shows whether anything was written. S is the subquery that every
// replaced macro becomes in the expected strings.
const QString S = "(SELECT MAX(P.TARIH) FROM PTARIH AS P)";

// The name field becomes the generated test name through the lambda given to
// INSTANTIATE_TEST_SUITE_P, so each name must be unique and a valid identifier.
struct MacroCase {
    const char* name;
    QString sql;
    QString expected;
};

class DateMacro : public ::testing::TestWithParam<MacroCase> {};

// Each case compares the whole output, which checks both the replaced word and the text left
// untouched around it.
TEST_P(DateMacro, ReplacesTheWordInItsContexts)
{
    EXPECT_EQ(ReplaceDateMacro(GetParam().sql), GetParam().expected);
}

// Taken together, the cases replace BUGUN only when it comes right after =, > or <, right after an
// opening parenthesis, right before a closing one, or inside double quotes (the quotes go too).
// With a space after "=" or in lower case it stays, and every occurrence in one statement is
// replaced.
INSTANTIATE_TEST_SUITE_P(
    Steps, DateMacro,
    ::testing::Values(MacroCase{"Equals", "WHERE T=BUGUN", "WHERE T=" + S}, MacroCase{"Greater", "WHERE T>BUGUN", "WHERE T>" + S},
                      MacroCase{"Less", "WHERE T<BUGUN", "WHERE T<" + S},
                      // The first step already meets the "=" of "<=" and ">=".
                      MacroCase{"LessOrEqualThroughTheFirstStep", "WHERE T<=BUGUN", "WHERE T<=" + S},
                      MacroCase{"GreaterOrEqualThroughTheFirstStep", "WHERE T>=BUGUN", "WHERE T>=" + S},
                      MacroCase{"OpeningParenthesis", "WHERE T IN (BUGUN, 1)", "WHERE T IN (" + S + ", 1)"},
                      MacroCase{"ClosingParenthesis", "DATEADD(d, -1, BUGUN)", "DATEADD(d, -1, " + S + ")"},
                      MacroCase{"Quoted", "WHERE T = \"BUGUN\"", "WHERE T = " + S},
                      MacroCase{"SpacedWordStays", "WHERE T = BUGUN", "WHERE T = BUGUN"},
                      MacroCase{"OtherCaseStays", "WHERE T=bugun", "WHERE T=bugun"},
                      MacroCase{"EveryOccurrence", "A=BUGUN AND B=BUGUN", "A=" + S + " AND B=" + S}),
    [](const auto& info) { return std::string(info.param.name); });

// A minimal ReportFilterSource that returns a fixed WHERE text, so the filter wrapper can be
// tested without anything else.
class FilterText final : public ReportFilterSource {
public:
    explicit FilterText(QString where) : m_where(std::move(where)) {}
    QString GetWhere() const override { return m_where; }

private:
    QString m_where;
};

// A null source, a blank filter or a blank order returns the statement unchanged. Otherwise the
// statement is wrapped as a derived table aliased T under SELECT TOP 100 PERCENT *, and the clause
// is appended.
TEST(ReportSql, WrapsTheStatementForItsFilterAndItsOrder)
{
    const FilterText none(""), some("A = 1");
    EXPECT_EQ(ApplyFilterToSql("SELECT A FROM T", nullptr), "SELECT A FROM T");
    EXPECT_EQ(ApplyFilterToSql("SELECT A FROM T", &none), "SELECT A FROM T");
    // The filter gets a space added after it ("A = 1" becomes "WHERE A = 1 "), while the order
    // text is appended exactly as passed, which includes its own trailing space.
    EXPECT_EQ(ApplyFilterToSql("SELECT A FROM T", &some), "SELECT TOP 100 PERCENT * FROM (SELECT A FROM T) T WHERE A = 1 ");
    EXPECT_EQ(ApplyOrderToSql("SELECT A FROM T", ""), "SELECT A FROM T");
    EXPECT_EQ(ApplyOrderToSql("SELECT A FROM T", "A DESC "), "SELECT TOP 100 PERCENT * FROM (SELECT A FROM T) T ORDER BY A DESC ");
}

// The order wrapper surrounds the filter wrapper here, and the query must be accepted by this
// connection. Rows 1, 3 and 2 filtered by A > 1 and sorted descending must give 3 and then 2.
TEST(ReportSql, WrappedStatementsRunOnTheEmbeddedEngine)
{
    TestEnvironment env;
    db::Connection c;
    c.setConnectionString("Provider=SQLite;Data Source=" + env.path("w.sqlite"));
    c.execute("CREATE TABLE T (A INT)");
    c.execute("INSERT INTO T VALUES (1),(3),(2)");
    const FilterText filter("A > 1");
    const db::ResultSet r = c.query(ApplyOrderToSql(ApplyFilterToSql("SELECT A FROM T", &filter), "A DESC "));
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows[0][0].toInt(), 3);
    EXPECT_EQ(r.rows[1][0].toInt(), 2);
}

TEST(ReportSql, OrderListSortsTheIndexesAsText)
{
    QVector<GridSortColumn> columns;
    // The columns are built from F11 down to F0. Kind 0 (only i = 5) is left out of the result,
    // odd i gets kind 2 and " DESC ", even i gets kind 1 and no suffix, and the third value is the
    // sort index.
    for (int i = 11; i >= 0; --i)
        columns.append({"F" + QString::number(i), i == 5 ? 0 : (i % 2 ? 2 : 1), i});
    // "010" and "011" come between "01" and "02": the order the suite's other programs gave.
    EXPECT_EQ(GetGridOrderBy(columns), "F0,F1 DESC ,F10,F11 DESC ,F2,F3 DESC ,F4,F6,F7 DESC ,F8,F9 DESC ");
    // A single unsorted column yields an empty string, not a lone separator.
    EXPECT_EQ(GetGridOrderBy({{"A", 0, 0}}), "");
}

// Members are built in declaration order, so env exists before the constructor body calls
// env.path. They are destroyed in reverse, so the connection goes before the environment.
struct PreparedDb {
    PreparedDb()
    {
        c.setConnectionString("Provider=SQLite;Data Source=" + env.path("p.sqlite"));
        c.execute("CREATE TABLE T (A INT, B NVARCHAR(10))");
        c.execute("INSERT INTO T VALUES (1, 'x')");
    }
    TestEnvironment env;
    db::Connection c;
};

// Names come from the prepared statement's result columns, so an alias replaces the column name. A
// column that does not exist throws db::DbError instead of returning an empty list.
TEST(ReportSql, FieldListComesFromThePreparedStatement)
{
    PreparedDb d;
    EXPECT_EQ(GetSqlFieldList("SELECT B, A AS ALIAS FROM T", d.c), QStringList({"B", "ALIAS"}));
    EXPECT_THROW(GetSqlFieldList("SELECT C FROM T", d.c), db::DbError);
}

// An INSERT still counts as valid because it is only prepared. The count staying at 1 shows it
// never ran, and a missing table gives false rather than an exception.
TEST(ReportSql, TestingAStatementNeverRunsIt)
{
    PreparedDb d;
    EXPECT_TRUE(TrySqlStatement("INSERT INTO T VALUES (2, 'y')", d.c));
    EXPECT_TRUE(TrySqlStatement("SELECT A FROM T", d.c));
    EXPECT_FALSE(TrySqlStatement("SELECT A FROM NOWHERE", d.c));
    EXPECT_EQ(d.c.query("SELECT COUNT(*) FROM T").rows[0][0].toInt(), 1);
}

// The DELETE is refused with db::DbError, and the unchanged count shows no row was removed.
TEST(ReportSql, AStatementThatWritesIsRefused)
{
    PreparedDb d;
    EXPECT_NO_THROW(ensureReadOnlyStatement("SELECT A FROM T", d.c));
    EXPECT_THROW(ensureReadOnlyStatement("DELETE FROM T", d.c), db::DbError);
    EXPECT_EQ(d.c.query("SELECT COUNT(*) FROM T").rows[0][0].toInt(), 1);
}

// The text form is 38 characters: 36 plus two braces. guidOf accepts lower case, and sameGuid
// ignores case and braces. It treats two empty strings as equal and an empty string against a GUID
// as different.
TEST(ReportSql, GuidsAreBracedUpperCaseAndCompareWithoutCase)
{
    QUuid id;
    NewGuid(id);
    ASSERT_FALSE(id.isNull());
    const QString text = guidText(id);
    EXPECT_EQ(text.size(), 38);
    EXPECT_EQ(text, text.toUpper());
    EXPECT_TRUE(text.startsWith('{') && text.endsWith('}'));
    EXPECT_EQ(guidOf(text.toLower()), id);
    EXPECT_TRUE(sameGuid(text, text.toLower().mid(1, 36)));
    EXPECT_TRUE(sameGuid("", ""));
    EXPECT_FALSE(sameGuid(text, ""));
}

TEST(ReportSql, DateLiterals)
{
    EXPECT_EQ(DateToSqlLiteral(QDate(2024, 3, 9)), "'2024-03-09'");
    // In this format string "mm" is the month and "nn" the minute, as the expected 07:05:02 shows.
    EXPECT_EQ(DateTimeToSqlLiteral(QDateTime(QDate(2024, 3, 9), QTime(7, 5, 2)), "yyyy-mm-dd hh:nn:ss"), "'2024-03-09 07:05:02'");
}

}  // namespace
