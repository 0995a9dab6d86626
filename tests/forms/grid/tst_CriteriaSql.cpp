// The grid filter as SQL text, case by case, for both dialects.

#include "data/TNovartaDB.h"
#include "data/db/SqlDialect.h"
#include "forms/grid/CriteriaSql.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <limits>

using namespace grid;
using db::DialectKind;
using K = CriteriaFieldKind;
using Op = CriteriaOperator;

namespace {

// Builds a criterion without a lookup, since the last member stays default, so the condition is
// written on the field itself. With no values given, the list is empty, which is all that IsNull,
// IsNotNull and the empty-list cases need.
Criterion item(const QString& field, K kind, Op op, const QVariantList& values = {})
{
    return Criterion{field, kind, op, values, {}};
}

// Builds a criterion on STOKID that is matched through the STOK table. The expected SQL for it is
// a subquery, "STOKID IN (SELECT STOKID FROM STOK WHERE ...)", whose inner condition is the value
// written against ADI.
Criterion stockName(Op op, const QVariantList& values)
{
    Criterion c = item("STOKID", K::Lookup, op, values);
    // The value is compared as Text, so it gets quotes and doubled inner quotes in the subquery,
    // as in LookupEqual: "Su'yu" becomes 'Su''yu'.
    c.lookup = CriteriaLookup{{"STOKID"}, "STOK", {"STOKID"}, "ADI", K::Text};
    return c;
}

// One row of the table. name becomes the test's name. sql is the exact expected text, blanks
// included. guestNameContains is false unless a row gives it as a fifth value.
struct Case {
    const char* name;
    Criterion criterion;
    DialectKind dialect;
    const char* sql;
    bool guestNameContains = false;
};

// Makes gtest print a failing parameter by its name rather than as raw bytes of the struct. gtest
// finds it because it sits in the same namespace as Case.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class CriterionSql : public ::testing::TestWithParam<Case> {
protected:
    // The comma decimals and dd.MM.yyyy dates are what TypedNumberWithRegionalComma and
    // DateTypedInRegionalForm read from typed text. They also show that a double such as 12.5 is
    // still written with a point.
    TestEnvironment env;  // Turkish regional formats: "," decimals, dd.MM.yyyy dates
};

// The comparison is on exact text, so spacing is part of the contract. Most conditions start with
// a blank, lookups end with one, and a true boolean ends "<> 0 ".
TEST_P(CriterionSql, WritesTheConditionOfTheCriterion)
{
    const Case& c = GetParam();
    CriteriaSqlOptions options;
    // Only this option is taken from the row, and every other option keeps its default.
    options.guestNameContains = c.guestNameContains;
    EXPECT_EQ(criterionToSql(c.criterion, db::SqlDialect::of(c.dialect), options), QString::fromUtf8(c.sql));
}

// The rows use short names for the two dialects. Embedded rows check the SQLite spellings, such as
// #03/05/2026 12:00:00.005# for a date-time, DATEVALUE('01.03.2026') for a date and strftime for
// hour and minute.
const DialectKind Server = DialectKind::SqlServer;
const DialectKind Embedded = DialectKind::Sqlite;

// The last lambda names each instance from Case::name, so names must be unique and made only of
// letters and digits. The expected texts show these rules: "12,5" typed under the comma locale
// gives 12.5. Text that is no number, such as "1 OR 1=1", is quoted. Equal with a trailing % turns
// into LIKE. Greater than true can match nothing and is written (1=0). An empty NotInList and the
// time "00:00" produce an empty string.
INSTANTIATE_TEST_SUITE_P(
    Table, CriterionSql,
    ::testing::Values(
        Case{"TextEqual", item("ADI", K::Text, Op::Equal, {"Ali"}), Server, " (ADI = 'Ali')"},
        Case{"TextInnerQuoteDoubled", item("ADI", K::Text, Op::Equal, {"O'Brien"}), Server, " (ADI = 'O''Brien')"},
        Case{"TrailingWildcardTurnsEqualIntoLike", item("ADI", K::Text, Op::Equal, {"Al%"}), Server, " (ADI LIKE 'Al%')"},
        Case{"LikeGetsTheWildcard", item("ADI", K::Text, Op::Like, {"Al"}), Server, " (ADI LIKE 'Al%')"},
        Case{"LikeKeepsItsWildcard", item("ADI", K::Text, Op::Like, {"A%i"}), Server, " (ADI LIKE 'A%i%')"},
        Case{"NotLike", item("ADI", K::Text, Op::NotLike, {"Al"}), Server, " (ADI NOT LIKE 'Al%')"},
        Case{"ComparisonOperators", item("ADI", K::Text, Op::GreaterOrEqual, {"M"}), Server, " (ADI >= 'M')"},
        // The old whole-text replacement made these "0x" and "<> 0 ".
        Case{"FalseInsideAUserTextStays", item("ADI", K::Text, Op::Like, {"FALSEx"}), Server, " (ADI LIKE 'FALSEx%')"},
        Case{"TrueAsATextValueStays", item("NOTU", K::Text, Op::Equal, {"True"}), Server, " (NOTU = 'True')"},
        Case{"BlanksOnce", item("ADI", K::Text, Op::IsNull), Server, " (ADI IS NULL)"},
        Case{"NonBlanks", item("ADI", K::Text, Op::IsNotNull), Server, " (ADI IS NOT NULL)"},
        Case{"EqualNullValue", item("ADI", K::Text, Op::Equal, {QVariant()}), Server, " (ADI IS NULL)"},
        Case{"NotEqualNullValue", item("TUTAR", K::Number, Op::NotEqual, {QVariant()}), Server, " (TUTAR IS NOT NULL)"},
        Case{"FloatWithPointUnderCommaLocale", item("TUTAR", K::Number, Op::Equal, {12.5}), Server, " (TUTAR = 12.5)"},
        Case{"TypedNumberWithRegionalComma", item("TUTAR", K::Number, Op::Less, {"12,5"}), Server, " (TUTAR < 12.5)"},
        Case{"IntegerUnquoted", item("ADET", K::Number, Op::Greater, {7}), Server, " (ADET > 7)"},
        Case{"NoNumberIsQuotedNotPasted", item("ADET", K::Number, Op::Equal, {"1 OR 1=1"}), Server, " (ADET = '1 OR 1=1')"},
        // The range had no operator text: BETWEEN, as the date range.
        Case{"NumberRange", item("TUTAR", K::Number, Op::Between, {1, 2.5}), Server, " (TUTAR BETWEEN 1 AND 2.5)"},
        Case{"TextRangeNegated", item("ADI", K::Text, Op::NotBetween, {"A", "M'"}), Server, " (ADI NOT BETWEEN 'A' AND 'M''')"},
        Case{"TextList", item("KOD", K::Text, Op::InList, {"A", "B'C"}), Server, " (KOD IN ('A','B''C'))"},
        Case{"NumberListNegated", item("ADET", K::Number, Op::NotInList, {1, 2}), Server, " (ADET NOT IN (1,2))"},
        Case{"BooleanTrue", item("AKTIF", K::Boolean, Op::Equal, {true}), Server, " (AKTIF <> 0 )"},
        Case{"BooleanFalse", item("AKTIF", K::Boolean, Op::Equal, {false}), Server, " (AKTIF = 0)"},
        Case{"BooleanNotTrue", item("AKTIF", K::Boolean, Op::NotEqual, {"True"}), Server, " (AKTIF = 0)"},
        // False sorts before True: "< 1" is the False rows, "> 0" the True rows.
        Case{"BooleanBelowTrue", item("AKTIF", K::Boolean, Op::Less, {true}), Server, " (AKTIF = 0)"},
        Case{"BooleanAboveFalse", item("AKTIF", K::Boolean, Op::Greater, {false}), Server, " (AKTIF <> 0 )"},
        Case{"BooleanAboveTrueIsNone", item("AKTIF", K::Boolean, Op::Greater, {true}), Server, " (1=0)"},
        Case{"BooleanFromFalseIsAnyValue", item("AKTIF", K::Boolean, Op::GreaterOrEqual, {false}), Server,
             " (AKTIF IS NOT NULL)"},
        Case{"EmptyListSelectsNothing", item("KOD", K::Text, Op::InList, {}), Server, " (1=0)"},
        Case{"EmptyListNegatedSetsNothing", item("ADET", K::Number, Op::NotInList, {}), Server, ""},
        Case{"InfinityIsNoColumnName", item("TUTAR", K::Number, Op::Equal, {std::numeric_limits<double>::infinity()}), Server,
             " (TUTAR = 'inf')"},
        Case{"TypedNanIsNoColumnName", item("TUTAR", K::Number, Op::Less, {"nan"}), Server, " (TUTAR < 'nan')"},
        Case{"NumberBeyondDoublePrecision", item("NO", K::Number, Op::Equal, {"12345678901234567"}), Server,
             " (NO = 12345678901234567)"},
        Case{"DateLikeKeepsItsBlank", item("TARIH", K::Date, Op::Like, {QDate(2026, 3, 1)}), Server,
             " (TARIH LIKE '2026-03-01')"},
        Case{"DateNotLikeKeepsItsBlank", item("TARIH", K::Date, Op::NotLike, {QDate(2026, 3, 1)}), Server,
             " (TARIH NOT LIKE '2026-03-01')"},
        Case{"DateTimeKeepsMilliseconds",
             item("GIRIS", K::DateTime, Op::Equal, {QDateTime(QDate(2026, 3, 5), QTime(12, 0, 0, 500))}), Server,
             " (GIRIS= '03.05.2026 12:00:00.500')"},
        Case{"DateTimeKeepsMillisecondsEmbedded",
             item("GIRIS", K::DateTime, Op::Equal, {QDateTime(QDate(2026, 3, 5), QTime(12, 0, 0, 5))}), Embedded,
             " (GIRIS= #03/05/2026 12:00:00.005#)"},
        Case{"SingleDate", item("TARIH", K::Date, Op::Equal, {QDate(2026, 3, 1)}), Server, " (TARIH= '2026-03-01')"},
        Case{"SingleDateEmbedded", item("TARIH", K::Date, Op::Equal, {QDate(2026, 3, 1)}), Embedded,
             " (TARIH= DATEVALUE('01.03.2026'))"},
        Case{"DateTypedInRegionalForm", item("TARIH", K::Date, Op::Less, {"05.03.2026"}), Server, " (TARIH< '2026-03-05')"},
        Case{"DateThatIsNoDateIsQuoted", item("TARIH", K::Date, Op::Equal, {"x' OR '1'='1"}), Server,
             " (TARIH= 'x'' OR ''1''=''1')"},
        Case{"DateRange", item("TARIH", K::Date, Op::Between, {QDate(2026, 3, 1), QDate(2026, 3, 31)}), Server,
             " (TARIH BETWEEN '2026-03-01' AND '2026-03-31')"},
        Case{"DateTimeValue", item("GIRIS", K::DateTime, Op::GreaterOrEqual, {QDateTime(QDate(2026, 3, 1), QTime(10, 30))}),
             Server, " (GIRIS>= '03.01.2026 10:30:00')"},
        Case{"DateTimeFieldWithADay", item("GIRIS", K::DateTime, Op::Less, {QDate(2026, 3, 2)}), Server,
             " (GIRIS< '03.02.2026 00:00:00')"},
        Case{"DateTimeFieldWithADayEmbedded", item("GIRIS", K::DateTime, Op::Less, {QDate(2026, 3, 2)}), Embedded,
             " (GIRIS< #03/02/2026 00:00:00#)"},
        Case{"DateBlank", item("TARIH", K::Date, Op::Equal, {QVariant()}), Server, " (TARIH IS NULL)"},
        Case{"HourMinute", item("SAAT", K::Time, Op::Equal, {"12:30"}), Server,
             " ( SUBSTRING(CONVERT(NVARCHAR(10),SAAT,8),1,5)= '12:30')"},
        Case{"HourMinuteFromTime", item("SAAT", K::Time, Op::Greater, {QTime(9, 5)}), Server,
             " ( SUBSTRING(CONVERT(NVARCHAR(10),SAAT,8),1,5)> '09:05')"},
        Case{"HourMinuteEmbedded", item("SAAT", K::Time, Op::Equal, {"12:30"}), Embedded, " ( strftime('%H:%M',SAAT)= '12:30')"},
        Case{"MidnightSetsNothing", item("SAAT", K::Time, Op::Equal, {"00:00"}), Server, ""},
        Case{"HourMinuteRange", item("SAAT", K::Time, Op::Between, {"08:00", "12:00"}), Server,
             " ( SUBSTRING(CONVERT(NVARCHAR(10),SAAT,8),1,5) BETWEEN '08:00' AND '12:00')"},
        Case{"LookupThroughItsTable", stockName(Op::Like, {"EK"}), Server,
             "(STOKID IN (SELECT STOKID FROM STOK WHERE  (ADI LIKE 'EK%'))) "},
        Case{"LookupEqual", stockName(Op::Equal, {"Su'yu"}), Server,
             "(STOKID IN (SELECT STOKID FROM STOK WHERE  (ADI = 'Su''yu'))) "},
        Case{"GuestNameContains", item("MADI1", K::Text, Op::Like, {"YIL"}), Server, " (MADI1 LIKE '%YIL%')", true},
        Case{"GuestNameStartsWithoutTheSetting", item("VNO", K::Text, Op::Like, {"YIL"}), Server, " (VNO LIKE 'YIL%')"},
        Case{"OtherFieldsIgnoreTheGuestSetting", item("ADI", K::Text, Op::Like, {"YIL"}), Server, " (ADI LIKE 'YIL%')", true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A whole criteria tree with its exact expected text, always written for the server dialect.
struct GroupCase {
    const char* name;
    CriteriaGroup group;
    const char* sql;
};

// Prints a failing group row by its name, as for Case.
void PrintTo(const GroupCase& c, std::ostream* os)
{
    *os << c.name;
}

class CriteriaTreeSql : public ::testing::TestWithParam<GroupCase> {
protected:
    TestEnvironment env;
};

TEST_P(CriteriaTreeSql, JoinsLevelsByTheirOperator)
{
    // No options are passed, so the defaults apply to every item in the tree.
    EXPECT_EQ(criteriaToSql(GetParam().group, db::SqlDialect::of(Server)), QString::fromUtf8(GetParam().sql));
}

// op joins the level's items and nested levels, and negated wraps the level in NOT ( ... ). In
// these rows a level's own items come out before its nested levels.
CriteriaGroup group(CriteriaGroupOperator op, QVector<Criterion> items, std::vector<CriteriaGroup> groups = {},
                    bool negated = false)
{
    CriteriaGroup g;
    g.op = op;
    g.items = std::move(items);
    g.groups = std::move(groups);
    g.negated = negated;
    return g;
}

// A, B and C each write one non-empty condition. Midnight writes nothing, as MidnightSetsNothing
// shows, so it checks that an empty condition leaves no stray AND or OR.
const Criterion A = item("A", K::Text, Op::Equal, {"x"});
const Criterion B = item("B", K::Number, Op::Equal, {1});
const Criterion C = item("C", K::Number, Op::Equal, {2});
const Criterion Midnight = item("SAAT", K::Time, Op::Equal, {"00:00"});
using G = CriteriaGroupOperator;

// Each item keeps its own leading blank, so joins read "') AND  (B" with two blanks. A nested
// level is wrapped in "( ... )". A negated root starts "NOT (" with no blank, and a negated nested
// level becomes "(NOT ( ... ))". A level whose items all write nothing disappears, and if every
// level is like that the result is "".
INSTANTIATE_TEST_SUITE_P(
    Table, CriteriaTreeSql,
    ::testing::Values(
        GroupCase{"Empty", CriteriaGroup{}, ""}, GroupCase{"OneItem", group(G::And, {A}), " (A = 'x')"},
        GroupCase{"And", group(G::And, {A, B}), " (A = 'x') AND  (B = 1)"},
        GroupCase{"Or", group(G::Or, {A, B}), " (A = 'x') OR  (B = 1)"},
        // A nested level keeps the operator of the level around it.
        GroupCase{"OrAroundANestedAnd", group(G::Or, {A}, {group(G::And, {B, C})}), " (A = 'x') OR ( (B = 1) AND  (C = 2))"},
        GroupCase{"AndAroundANestedOr", group(G::And, {A}, {group(G::Or, {B, C})}), " (A = 'x') AND ( (B = 1) OR  (C = 2))"},
        GroupCase{"NegatedRoot", group(G::Or, {A, B}, {}, true), "NOT ( (A = 'x') OR  (B = 1))"},
        GroupCase{"NegatedNestedLevel", group(G::And, {A}, {group(G::Or, {B, C}, {}, true)}),
                  " (A = 'x') AND (NOT ( (B = 1) OR  (C = 2)))"},
        GroupCase{"ItemsSettingNothingLeaveNoJoin", group(G::And, {Midnight, A}, {group(G::Or, {Midnight})}), " (A = 'x')"},
        GroupCase{"OnlyEmptyLevels", group(G::And, {}, {group(G::Or, {Midnight})}), ""}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });


// The written condition against the embedded engine's own reading of what the criterion means, on
// a real file: the rows each selects must be the same.
class CriteriaOnTheEmbeddedEngine : public ::testing::Test {
protected:
    // Each test gets a new SQLite file holding four rows. Row 1 is true with milliseconds, row 2
    // is false at the whole second, row 3 is NULL everywhere and row 4 is true with a bare date.
    // Between them they cover NULL handling and the millisecond edge.
    CriteriaOnTheEmbeddedEngine()
    {
        db.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1").arg(env.path("company.sqlite")));
        db.execute("CREATE TABLE T (ID INTEGER PRIMARY KEY, AKTIF BIT, GIRIS DATETIME, KOD NVARCHAR(10))");
        // Row 1's stamp differs from row 2's only by .500. If the written condition dropped
        // milliseconds, Equal would select the wrong row and the comparison would fail.
        db.execute("INSERT INTO T VALUES (1, 1, '2026-03-05 12:00:00.500', 'A'), (2, 0, '2026-03-05 12:00:00', 'B'), "
                   "(3, NULL, NULL, NULL), (4, 1, '2026-03-05', 'C')");
    }

    // Returns the IDs the condition selects, joined in ID order, for example "1,4", or "" when
    // none match. A string lets one EXPECT_EQ show both row sets when they differ.
    QString rowsWhere(const QString& condition)
    {
        QStringList ids;
        // The condition is pasted into the statement as it stands, so it must be a complete
        // boolean expression. An empty one would leave "WHERE  ORDER BY".
        for (const QVector<QVariant>& row : db.query("SELECT ID FROM T WHERE " + condition + " ORDER BY ID").rows)
            ids << row.value(0).toString();
        return ids.join(',');
    }

    // env is declared before db, so db is destroyed first and the connection closes while the
    // environment still exists.
    TestEnvironment env;
    TNovartaDB db;
};

TEST_F(CriteriaOnTheEmbeddedEngine, SelectTheRowsTheCriterionMeans)
{
    // Equal to this stamp must select exactly row 1. Less must select the rows whose stored text
    // sorts below it, rows 2 and 4.
    const QDateTime stamped(QDate(2026, 3, 5), QTime(12, 0, 0, 500));
    struct OracleCase {
        Criterion criterion;
        QString meaning;  // the same condition in the engine's own terms
    };
    // SQLite accepts an empty list after IN. "IN ()" is false for every row, and "NOT IN ()" is
    // true for every row, even row 3 with its NULL. This matches (1=0) for the empty InList and
    // the empty text for NotInList.
    std::vector<OracleCase> cases = {
        {item("GIRIS", K::DateTime, Op::Equal, {stamped}), "GIRIS = '2026-03-05 12:00:00.500'"},
        {item("GIRIS", K::DateTime, Op::Less, {stamped}), "GIRIS < '2026-03-05 12:00:00.500'"},
        {item("KOD", K::Text, Op::InList, {}), "KOD IN ()"},
        {item("KOD", K::Text, Op::NotInList, {}), "KOD NOT IN ()"},
    };
    // Every operator is paired with both values, which adds twelve boolean cases. Worked case:
    // Less with true gives "AKTIF < 1", which selects row 2. Row 3's NULL is selected by none of
    // the twelve, and GreaterOrEqual with false gives rows 1,2,4.
    const std::pair<Op, const char*> comparisons[] = {{Op::Equal, "="},       {Op::NotEqual, "<>"},
                                                      {Op::Less, "<"},        {Op::LessOrEqual, "<="},
                                                      {Op::Greater, ">"},     {Op::GreaterOrEqual, ">="}};
    // Yes/no values are stored as 1 and 0, so the engine's comparison of the stored numbers is the
    // meaning of the comparison of yes/no values.
    for (const auto& [op, text] : comparisons)
        for (const bool value : {false, true})
            cases.push_back({item("AKTIF", K::Boolean, op, {value}), QStringLiteral("AKTIF %1 %2").arg(text).arg(int(value))});
    for (const OracleCase& c : cases) {
        // Uses the connection's own dialect with default options, so the SQLite spellings run
        // against real data.
        const QString written = criterionToSql(c.criterion, db.dialect());
        // An empty condition means the criterion sets nothing, so every row matches. It is
        // replaced by 1=1 because the statement needs some expression.
        const QString condition = written.trimmed().isEmpty() ? QStringLiteral("1=1") : written;
        // On failure the message shows both the meaning and the written text, so the case can be
        // found without knowing the row numbers.
        EXPECT_EQ(rowsWhere(condition), rowsWhere(c.meaning)) << c.meaning.toStdString() << " written as: " << written.toStdString();
    }
}

}  // namespace
