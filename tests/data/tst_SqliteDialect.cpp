// The T-SQL to SQLite translation, as a table of statement pairs, and the translated statements run
// for real on an in-memory SQLite connection with the suite's functions registered.

#include "data/db/SqliteDialect.h"
#include "platform/Environment.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <memory>

namespace {

// name is the gtest case name; tsql goes in and sqlite is the exact text expected back, whitespace
// included.
struct Case {
    const char* name;
    QString tsql;
    QString sqlite;
};

// gtest calls PrintTo to show a failing parameter, so a failure shows the T-SQL input instead of
// the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.tsql.toStdString();
}

// Each pair fixes the output exactly, spaces included: a removed hint leaves the spaces on both
// sides of it, and one space is put in only where the hint joined two words, as in T(NOLOCK)WHERE.
// TOP n moves to LIMIT n at the end of its own SELECT, before a closing parenthesis, a semicolon,
// trailing whitespace or a line comment. TOP n PERCENT stays, except TOP 100 PERCENT, which is
// dropped. Date literals accept one-digit parts and fill missing seconds with :00; a month over 12
// leaves the literal as it is, and #TMP is not read as a date.
const Case kCases[] = {
    // Table hints
    {"HintWithNoLockKeepsOtherWhitespace", "SELECT  * FROM [CONFIG] WITH(NOLOCK)  WHERE ( (1=0) )",
     "SELECT  * FROM [CONFIG]   WHERE ( (1=0) )"},
    {"HintWithSpaceAnyCase", "SELECT * FROM T with (nolock) WHERE A=1", "SELECT * FROM T  WHERE A=1"},
    {"HintBareAfterTableAndAlias", "SELECT * FROM ORDERS O (NOLOCK) JOIN [ITEMS](NOLOCK) ON [ITEMS].ID=O.ID",
     "SELECT * FROM ORDERS O  JOIN [ITEMS] ON [ITEMS].ID=O.ID"},
    {"HintListOfOtherHints", "UPDATE T WITH (ROWLOCK, UPDLOCK) SET A=1", "UPDATE T  SET A=1"},
    {"HintBetweenTwoWordsLeavesASpace", "SELECT * FROM T(NOLOCK)WHERE A=1", "SELECT * FROM T WHERE A=1"},
    {"HintAtTheEnd", "SELECT * FROM T WITH(NOLOCK)", "SELECT * FROM T "},
    {"CommonTableExpressionIsNoHint", "WITH X AS (SELECT 1 AS A) SELECT A FROM X", "WITH X AS (SELECT 1 AS A) SELECT A FROM X"},
    {"ParenthesesWithoutHintsStay", "INSERT INTO T (NOLOCKS) VALUES (COUNT(A))", "INSERT INTO T (NOLOCKS) VALUES (COUNT(A))"},

    // TOP n becomes LIMIT n where its SELECT ends
    {"TopPlain", "SELECT TOP 5 * FROM T", "SELECT * FROM T LIMIT 5"},
    {"TopDistinct", "SELECT DISTINCT TOP 3 A FROM T", "SELECT DISTINCT A FROM T LIMIT 3"},
    {"TopParenthesisedWithOrderBy", "SELECT TOP (10) A FROM T ORDER BY A DESC", "SELECT A FROM T ORDER BY A DESC LIMIT 10"},
    {"TopBeforeTrailingSemicolonAndSpace", "SELECT TOP 1 A FROM T ORDER BY A ;  \n", "SELECT A FROM T ORDER BY A LIMIT 1 ;  \n"},
    {"TopBeforeTrailingComment", "SELECT TOP 1 A FROM T -- newest\n", "SELECT A FROM T LIMIT 1 -- newest\n"},
    {"TopInSubquery", "SELECT * FROM T WHERE ID IN (SELECT TOP 2 ID FROM U ORDER BY D) AND X=1",
     "SELECT * FROM T WHERE ID IN (SELECT ID FROM U ORDER BY D LIMIT 2) AND X=1"},
    {"TopNestedInTop", "SELECT TOP 1 A, (SELECT TOP(1) B FROM U WHERE U.K=(T.K)) AS B FROM T ORDER BY A",
     "SELECT A, (SELECT B FROM U WHERE U.K=(T.K) LIMIT 1) AS B FROM T ORDER BY A LIMIT 1"},
    {"TopInEachStatementOfABatch", "SELECT TOP 1 A FROM T; SELECT TOP 2 B FROM U",
     "SELECT A FROM T LIMIT 1; SELECT B FROM U LIMIT 2"},
    {"TopWithTableHint", "SELECT TOP 1 * FROM T WITH(NOLOCK) WHERE A=1", "SELECT * FROM T  WHERE A=1 LIMIT 1"},
    {"TopPercentHasNoSqliteFormAndStays", "SELECT TOP 5 PERCENT A FROM T", "SELECT TOP 5 PERCENT A FROM T"},
    {"TopHundredPercentIsEveryRowAndGoes", "SELECT TOP 100 PERCENT * FROM (SELECT A FROM T) T ORDER BY A",
     "SELECT * FROM (SELECT A FROM T) T ORDER BY A"},
    {"LineCommentEndedByCarriageReturnGetsALineFeed", "--- one row\rSELECT A FROM T", "--- one row\n\rSELECT A FROM T"},
    {"LineCommentEndedByCrLfStays", "-- note\r\nSELECT A FROM T", "-- note\r\nSELECT A FROM T"},

    // Functions
    {"IsNullCallButNotIsNullTest", "SELECT ISNULL(A, 0) FROM T WHERE B IS NULL", "SELECT IFNULL(A, 0) FROM T WHERE B IS NULL"},
    {"IsNullCallAnyCaseWithSpace", "SELECT isnull (a,'') FROM T", "SELECT IFNULL (a,'') FROM T"},
    {"LeftCall", "SELECT LEFT(NAME, 3) FROM T", "SELECT substr(NAME,1, 3) FROM T"},
    {"LeftCallWithNestedCommas", "SELECT LEFT(ISNULL(A, B + ','), LEN(C)) FROM T",
     "SELECT substr(IFNULL(A, B + ','),1, LEN(C)) FROM T"},
    {"LeftCallInsideLeftCall", "SELECT LEFT(LEFT(A,5),2) FROM T", "SELECT substr(substr(A,1,5),1,2) FROM T"},
    {"LeftJoinStays", "SELECT * FROM A LEFT JOIN B ON A.ID=B.ID LEFT OUTER JOIN (SELECT ID FROM C) X ON X.ID=A.ID",
     "SELECT * FROM A LEFT JOIN B ON A.ID=B.ID LEFT OUTER JOIN (SELECT ID FROM C) X ON X.ID=A.ID"},
    {"AtAtIdentity", "INSERT INTO T (A) VALUES (1); SELECT @@IDENTITY AS ID",
     "INSERT INTO T (A) VALUES (1); SELECT last_insert_rowid() AS ID"},
    {"ScopeIdentity", "SELECT scope_identity()", "SELECT last_insert_rowid()"},

    // Literals
    {"NationalStrings", "SELECT * FROM T WHERE NAME = N'Şiş ''kebap''' AND CODE=n'X'",
     "SELECT * FROM T WHERE NAME = 'Şiş ''kebap''' AND CODE='X'"},
    {"ColumnNamedN", "SELECT N FROM T WHERE N='x'", "SELECT N FROM T WHERE N='x'"},
    {"DateLiterals", "SELECT * FROM T WHERE D >= #02/01/2024# AND D < #12/31/2024 23:59:59#",
     "SELECT * FROM T WHERE D >= '2024-02-01' AND D < '2024-12-31 23:59:59'"},
    {"DateLiteralShortParts", "SELECT #2/1/2024 9:05#", "SELECT '2024-02-01 09:05:00'"},
    {"DateLiteralWithMilliseconds", "SELECT #12/31/2024 23:59:59.050#", "SELECT '2024-12-31 23:59:59.050'"},
    {"ImpossibleDateLiteralStays", "SELECT #13/01/2024#", "SELECT #13/01/2024#"},
    {"TemporaryTableStays", "SELECT * FROM #TMP WHERE A=1", "SELECT * FROM #TMP WHERE A=1"},

    // Databases and schemas
    {"EmptySchemaBetweenDatabaseAndTable", "SELECT * FROM ZUVAZUZADI..SIRKETLER WHERE ID=1",
     "SELECT * FROM ZUVAZUZADI.SIRKETLER WHERE ID=1"},
    {"EmptySchemaBracketed", "SELECT * FROM [ZUVAZUZADI]..[SIRKETLER]", "SELECT * FROM [ZUVAZUZADI].[SIRKETLER]"},
    {"DboBetweenDatabaseAndTable", "SELECT * FROM ZUVAZUZADI.dbo.SIRKETLER", "SELECT * FROM ZUVAZUZADI.SIRKETLER"},
    {"DboBeforeTableAndFunction", "SELECT dbo.FN(A) FROM dbo.CONFIG C JOIN [dbo].[USERS] U ON U.ID=C.ID",
     "SELECT FN(A) FROM CONFIG C JOIN [USERS] U ON U.ID=C.ID"},
    {"DatabaseDotTableStays", "SELECT C.A FROM OTEL.CONFIG C", "SELECT C.A FROM OTEL.CONFIG C"},

    // Nothing changes inside quotes, brackets and comments
    {"InsideStringsAndNames", "SELECT 'TOP 5', '[x] WITH(NOLOCK)', [ISNULL(], \"LEFT(a,1)\" FROM T",
     "SELECT 'TOP 5', '[x] WITH(NOLOCK)', [ISNULL(], \"LEFT(a,1)\" FROM T"},
    {"InsideEscapedQuotes", "SELECT 'it''s ISNULL(x) #1/2/2024#', [a]]ISNULL(b)], \"q\"\"dbo.T\" FROM T",
     "SELECT 'it''s ISNULL(x) #1/2/2024#', [a]]ISNULL(b)], \"q\"\"dbo.T\" FROM T"},
    {"InsideComments", "SELECT A -- TOP 5 WITH(NOLOCK)\nFROM T /* ISNULL(x) @@IDENTITY */",
     "SELECT A -- TOP 5 WITH(NOLOCK)\nFROM T /* ISNULL(x) @@IDENTITY */"},
    {"UnterminatedStringRunsToTheEnd", "SELECT 'abc ISNULL(", "SELECT 'abc ISNULL("},
    {"ConcatenationAndCaseStay", "select a + ' ' + B From t", "select a + ' ' + B From t"},
};

// Fixture with no state of its own; each instance gets one Case.
class Translation : public testing::TestWithParam<Case> {};

TEST_P(Translation, GivesTheSqliteText)
{
    // The translation takes the text alone, so these cases need no connection.
    EXPECT_EQ(db::translateToSqlite(GetParam().tsql), GetParam().sqlite);
}

// The name lambda shows each case under its name field, which must therefore be unique and usable
// as an identifier.
INSTANTIATE_TEST_SUITE_P(SqliteDialect, Translation, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// On a real connection

struct CloseDb {
    // Deleter for the unique_ptr, so each database opened here is closed when its Db leaves scope,
    // early returns included.
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;

// A failed open is recorded as a failure, and the test goes on with whatever handle sqlite3_open
// gave back.
Db openMemoryDb()
{
    sqlite3* raw = nullptr;
    if (sqlite3_open(":memory:", &raw) != SQLITE_OK)
        ADD_FAILURE() << "cannot open an in-memory database";
    // Registers the suite's functions on the new handle, so the translated texts can call the ones
    // the tests below rely on, such as DATEVALUE and TIMEVALUE.
    db::registerSqliteFunctions(raw);
    return Db(raw);
}

// Runs the translated statement and gives its first row as text, "NULL" for a null.
QStringList firstRow(sqlite3* db, const QString& tsql)
{
    // Every helper here translates first, so the tests write T-SQL and SQLite only ever sees the
    // translated text.
    const QByteArray sql = db::translateToSqlite(tsql).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    // A prepare failure is reported with the translated text and SQLite's message and gives an
    // empty row, so the caller's comparison fails as well.
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql.constData() << ": " << sqlite3_errmsg(db);
        return {};
    }
    QStringList row;
    // Only the first step is read; a query with no rows gives an empty list.
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            // sqlite3_column_text gives null for a SQL NULL, shown as the word NULL so it differs
            // from an empty string.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            row << (text ? QString::fromUtf8(text) : QStringLiteral("NULL"));
        }
    }
    sqlite3_finalize(stmt);
    return row;
}

void exec(sqlite3* db, const QString& tsql)
{
    // sqlite3_exec runs every statement of the text in order, so one call can carry a batch
    // separated by semicolons.
    const QByteArray sql = db::translateToSqlite(tsql).toUtf8();
    char* error = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK)
        ADD_FAILURE() << sql.constData() << ": " << error;
    // sqlite3_free accepts a null pointer, so the message is freed whether or not exec failed.
    sqlite3_free(error);
}

// A fixed clock makes GETDATE give a known moment, 14:30:15 on the clock's day; shortDateFormat
// decides how regional dates are read, and the time format is fixed to HH:mm:ss.
Environment fixedEnvironment(const QString& shortDateFormat)
{
    Environment env;
    env.clock = [] { return QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)); };
    env.shortDateFormat = shortDateFormat;
    env.timeFormat = QStringLiteral("HH:mm:ss");
    return env;
}

TEST(SqliteDialect, TranslatedStatementsRunOnSqlite)
{
    // ScopedEnvironment installs the fixed environment only for this test's scope.
    ScopedEnvironment scope(fixedEnvironment(QStringLiteral("dd.MM.yyyy")));
    const Db db = openMemoryDb();
    // A second in-memory database attached as OTHERDB gives OTHERDB..SIRKETLER a table to resolve
    // to once the empty schema is removed.
    exec(db.get(),
         "CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME TEXT, D TEXT);"
         "ATTACH DATABASE ':memory:' AS OTHERDB;"
         "CREATE TABLE OTHERDB.SIRKETLER (ID INTEGER)");
    // dbo. is dropped, N'...' becomes a plain string, the # date becomes ISO text, and GETDATE
    // takes the environment's clock; the second row leaves NAME null.
    exec(db.get(),
         "INSERT INTO dbo.T (NAME, D) VALUES (N'Çay', #01/15/2024#);"
         "INSERT INTO dbo.T (NAME, D) VALUES (NULL, GETDATE())");
    // Both identity forms become last_insert_rowid(), which is 2 after the second insert into the
    // INTEGER PRIMARY KEY table.
    EXPECT_EQ(firstRow(db.get(), "SELECT @@IDENTITY, SCOPE_IDENTITY()"), QStringList({"2", "2"}));

    // TOP 1 with ORDER BY ID DESC picks the second row: its NAME is null, so ISNULL gives '-', and
    // its D, the clock's moment as ISO text, sorts after the translated date literal.
    EXPECT_EQ(firstRow(db.get(),
                       "SELECT TOP 1 ISNULL(LEFT(NAME, 2), '-'), D FROM T WITH(NOLOCK) "
                       "WHERE D > #01/31/2024# ORDER BY ID DESC"),
              QStringList({"-", "2024-03-05 14:30:15"}));
    // substr counts characters in text, so two characters of the first NAME keep the two-byte Ç
    // whole; the subquery's TOP (1) with ORDER BY ID selects ID 1.
    EXPECT_EQ(firstRow(db.get(), "SELECT LEFT(NAME, 2) FROM [T] (NOLOCK) WHERE ID IN (SELECT TOP (1) ID FROM T ORDER BY ID)"),
              QStringList({"Ça"}));
    // The empty schema collapses to OTHERDB.SIRKETLER, the attached table, which has no rows.
    EXPECT_EQ(firstRow(db.get(), "SELECT COUNT(*) FROM OTHERDB..SIRKETLER"), QStringList({"0"}));
}

TEST(SqliteDialect, DateAndTimeFunctionsReadRegionalAndIsoText)
{
    // Each case sets its own short date format. DATEVALUE reads the regional form, ISO text and a
    // stored date-time and gives the date part; TIMEVALUE gives HH:mm:ss, adding :00 when seconds
    // are missing; an impossible date or time, and NULL, give NULL.
    const struct {
        const char* what;
        QString shortDateFormat;
        QString select;
        QString result;
    } cases[] = {
        {"regional date", "dd.MM.yyyy", "SELECT DATEVALUE('05.03.2024')", "2024-03-05"},
        {"other regional date", "MM/dd/yyyy", "SELECT DATEVALUE('03/05/2024')", "2024-03-05"},
        {"regional date-time", "dd.MM.yyyy", "SELECT DATEVALUE('05.03.2024 14:30:15')", "2024-03-05"},
        {"ISO date-time", "dd.MM.yyyy", "SELECT DATEVALUE('2024-03-05T14:30:15')", "2024-03-05"},
        {"stored date-time", "dd.MM.yyyy", "SELECT DATEVALUE(GETDATE())", "2024-03-05"},
        {"impossible date", "dd.MM.yyyy", "SELECT DATEVALUE('31.02.2024')", "NULL"},
        {"null date", "dd.MM.yyyy", "SELECT DATEVALUE(NULL)", "NULL"},
        {"regional time", "dd.MM.yyyy", "SELECT TIMEVALUE('14:30:15')", "14:30:15"},
        {"ISO time without seconds", "dd.MM.yyyy", "SELECT TIMEVALUE('14:30')", "14:30:00"},
        {"time of a date-time", "dd.MM.yyyy", "SELECT TIMEVALUE('2024-03-05 14:30:15')", "14:30:15"},
        {"impossible time", "dd.MM.yyyy", "SELECT TIMEVALUE('25:00:00')", "NULL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new environment and a new database per case, so one case's date format does not carry
        // into the next.
        ScopedEnvironment scope(fixedEnvironment(c.shortDateFormat));
        const Db db = openMemoryDb();
        // firstRow turns a SQL NULL into the word, so an expected "NULL" means a null result.
        EXPECT_EQ(firstRow(db.get(), c.select), QStringList({c.result}));
    }
}

}  // namespace
