/*
 * Tests the ODBC engine in three layers: pure helpers, the engine on a real SQLite ODBC driver,
 * and the engine on loopback sockets. The helpers turn named parameters into '?' markers, turn
 * driver diagnostics into error kinds, and rewrite the suite's connection string for FreeTDS. On
 * SQLite each test opens its own engine on a fresh temporary file, then checks column
 * descriptions, parameter binding, value round trips, row counts, failures and transactions. The
 * socket tests open the same FreeTDS string against a silent listener, a closed port, or a
 * ScriptedSqlServer that replies to each batch with prepared TDS tokens. Every failure test also
 * checks whether the engine is still open afterwards.
 */
#include "data/db/OdbcEngine.h"
#include "data/db/SqlServerConnection.h"
#include "support/ScriptedSqlServer.h"

#include <QDateTime>
#include <QHash>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

// QVariant lives in the global namespace, so this global PrintTo is the one gtest picks for it.
// Printing "NULL" for an invalid value keeps a NULL apart from an empty string in failure
// messages.
void PrintTo(const QVariant& value, std::ostream* os)
{
    if (value.isValid())
        *os << value.typeName() << ' ' << value.toString().toStdString();
    else
        *os << "NULL";
}

using namespace db;

namespace {

// ---------------------------------------------------------------------------------------------
// Named parameters become positional markers

struct PositionalCase {
    const char* name;
    QString sql;
    // text is the expected SQL after conversion, and names lists the parameter names in the order
    // of their markers.
    QString text;
    QStringList names;
};

class PositionalParameters : public testing::TestWithParam<PositionalCase> {};

TEST_P(PositionalParameters, MarkOnlyNamesOutsideQuotedText)
{
    // Converts without binding anything, so only the text and the name order are checked.
    const PositionalSql result = toPositionalParameters(GetParam().sql);
    EXPECT_EQ(result.text, GetParam().text);
    EXPECT_EQ(result.names, GetParam().names);
}

// Each occurrence of a name gets its own marker and keeps its own spelling ("Sube", "SUBE"). A
// colon inside quotes, brackets or comments is left alone, as are "::", a colon before a digit and
// a lone colon. ":_x" counts as a name. An unclosed quote hides everything after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PositionalParameters,
    testing::Values(
        PositionalCase{"PlainName", "SELECT * FROM SIP WHERE ID = :ID", "SELECT * FROM SIP WHERE ID = ?", {"ID"}},
        PositionalCase{"NameRightAfterOperator", "WHERE ID=:ID AND X<>:X", "WHERE ID=? AND X<>?", {"ID", "X"}},
        PositionalCase{
            "RepeatedNameGivesAMarkerEachTime", "WHERE A = :Sube OR B = :SUBE", "WHERE A = ? OR B = ?", {"Sube", "SUBE"}},
        PositionalCase{"ColonInsideStringLiterals",
                       "SELECT ':X', 'it''s :Y', N'12:30' FROM T WHERE Z = :Z",
                       "SELECT ':X', 'it''s :Y', N'12:30' FROM T WHERE Z = ?",
                       {"Z"}},
        PositionalCase{
            "BracketedAndQuotedNames", "SELECT [A:B], [x]]:y], \"c:d\" FROM T", "SELECT [A:B], [x]]:y], \"c:d\" FROM T", {}},
        PositionalCase{"DoubleColon", "SELECT a::text, :P", "SELECT a::text, ?", {"P"}},
        PositionalCase{"Comments", "SELECT 1 -- :A\n, /* :B */ :C", "SELECT 1 -- :A\n, /* :B */ ?", {"C"}},
        PositionalCase{"TurkishName",
                       "UPDATE T SET AT = '12:30' WHERE ŞUBE = :ŞUBE_NO",
                       "UPDATE T SET AT = '12:30' WHERE ŞUBE = ?",
                       {"ŞUBE_NO"}},
        PositionalCase{"ColonBeforeADigitIsNoName", "SELECT :1, :_x, :", "SELECT :1, ?, :", {"_x"}},
        PositionalCase{"UnterminatedLiteralHidesTheRest", "SELECT ':A, :B", "SELECT ':A, :B", {}}),
    [](const testing::TestParamInfo<PositionalCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Driver diagnostics become error kinds

struct DiagnosticCase {
    const char* name;
    QString state;
    // message is the driver's text. Some kinds are decided by the text alone.
    QString message;
    ErrorKind kind;
};

class DiagnosticKinds : public testing::TestWithParam<DiagnosticCase> {};

TEST_P(DiagnosticKinds, FollowStateAndText)
{
    EXPECT_EQ(odbcErrorKind(GetParam().state, GetParam().message), GetParam().kind);
}

// The text can outrank the state: "Communication link failure" under HY000 is ConnectionLost.
// Under 23000 the text decides between PrimaryKey, ForeignKey, NotNull and Other. SQLite reports
// everything as HY000, so its kinds come from the text.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiagnosticKinds,
    testing::Values(
        DiagnosticCase{"WriteFailed", "08S01", "[FreeTDS][SQL Server]Write to the server failed", ErrorKind::ConnectionLost},
        DiagnosticCase{"LinkFailureUnderAnyState", "HY000", "Communication link failure", ErrorKind::ConnectionLost},
        DiagnosticCase{"ConnectionNotOpen", "08003", "Connection not open", ErrorKind::ConnectionLost},
        DiagnosticCase{"StatementTimeout", "HYT00", "Timeout expired", ErrorKind::Timeout},
        DiagnosticCase{"ConnectionTimeout", "HYT01", "Connection timeout expired", ErrorKind::Timeout},
        DiagnosticCase{"PrimaryKeyWithNullInKey", "23000",
                       "Violation of PRIMARY KEY constraint 'PK_SIP'. Cannot insert duplicate key in object 'dbo.SIP'. "
                       "The duplicate key value is (<NULL>).",
                       ErrorKind::PrimaryKey},
        DiagnosticCase{"UniqueIndex", "23000", "Cannot insert duplicate key row in object 'dbo.T' with unique index 'IX_T'.",
                       ErrorKind::PrimaryKey},
        DiagnosticCase{"ForeignKeyOnInsert", "23000",
                       "The INSERT statement conflicted with the FOREIGN KEY constraint \"FK_SIP_MASA\".", ErrorKind::ForeignKey},
        DiagnosticCase{"ReferenceOnDelete", "23000",
                       "The DELETE statement conflicted with the REFERENCE constraint \"FK_SIP_MASA\".", ErrorKind::ForeignKey},
        DiagnosticCase{"NotNull", "23000",
                       "Cannot insert the value NULL into column 'ADI', table 'OTEL.dbo.T'; column does not allow nulls.",
                       ErrorKind::NotNull},
        DiagnosticCase{"CheckConstraint", "23000", "The INSERT statement conflicted with the CHECK constraint \"CK_T\".",
                       ErrorKind::Other},
        DiagnosticCase{"InvalidObject", "42S02", "Invalid object name 'SIPX'.", ErrorKind::Syntax},
        DiagnosticCase{"InvalidColumn", "42S22", "Invalid column name 'HAZIRPC'.", ErrorKind::MissingColumn},
        DiagnosticCase{"IncorrectSyntax", "42000", "Incorrect syntax near 'FORM'.", ErrorKind::Syntax},
        DiagnosticCase{"SqliteUnique", "HY000", "UNIQUE constraint failed: T.ID (19)", ErrorKind::PrimaryKey},
        DiagnosticCase{"SqliteNotNull", "HY000", "NOT NULL constraint failed: T.NAME (19)", ErrorKind::NotNull},
        DiagnosticCase{"SqliteForeignKey", "HY000", "FOREIGN KEY constraint failed (19)", ErrorKind::ForeignKey},
        DiagnosticCase{"SqliteSyntax", "HY000", "near \"SELEC\": syntax error (1)", ErrorKind::Syntax},
        DiagnosticCase{"SqliteNoSuchColumn", "HY000", "no such column: HAZIRPC (1)", ErrorKind::MissingColumn},
        DiagnosticCase{"Overflow", "22003", "Arithmetic overflow error converting expression.", ErrorKind::Other},
        DiagnosticCase{"Informational", "01000", "The statement has been terminated.", ErrorKind::Other}),
    [](const testing::TestParamInfo<DiagnosticCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The suite's SQL Server connection string as FreeTDS reads it

struct OdbcStringCase {
    const char* name;
    // suiteText uses the suite's own key names, and odbcText is the exact FreeTDS string expected
    // from it.
    QString suiteText;
    QString odbcText;
};

class SqlServerOdbcString : public testing::TestWithParam<OdbcStringCase> {};

TEST_P(SqlServerOdbcString, NamesTheServerForFreeTds)
{
    EXPECT_EQ(sqlServerOdbcString(ConnectionString::parse(GetParam().suiteText), 15), GetParam().odbcText);
}

// A port after a comma becomes Port=, and once a port is given any instance name is dropped. A
// quoted password holding ';' or '}' is wrapped in braces with '}' doubled, as in {p;a}}ss}.
// "(local)" and "." become 127.0.0.1. Keys that are absent are left out, and "tcp:" is stripped.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqlServerOdbcString,
    testing::Values(
        OdbcStringCase{"HostOnly", "Provider=SQLOLEDB;User ID=sa;Password=abc;Initial Catalog=OTEL;Data Source=DBSRV",
                       "Driver=FreeTDS;Server=DBSRV;Database=OTEL;UID=sa;PWD=abc;TDS_Version=7.4;ClientCharset=UTF-8"},
        OdbcStringCase{
            "NamedInstance",
            "Provider=SQLOLEDB.1;Persist Security Info=True;User ID=sa;Password=abc;Initial Catalog=OTEL;"
            "Data Source=DBSRV\\SQLEXPRESS",
            "Driver=FreeTDS;Server=DBSRV\\SQLEXPRESS;Database=OTEL;UID=sa;PWD=abc;TDS_Version=7.4;ClientCharset=UTF-8"},
        OdbcStringCase{
            "Port", "Provider=SQLOLEDB;User ID=sa;Password=abc;Initial Catalog=OTEL;Data Source=10.0.0.5,1533",
            "Driver=FreeTDS;Server=10.0.0.5;Port=1533;Database=OTEL;UID=sa;PWD=abc;TDS_Version=7.4;ClientCharset=UTF-8"},
        OdbcStringCase{"InstanceAndPortConnectByThePort",
                       "Provider=SQLOLEDB;User ID=sa;Password=abc;Initial Catalog=OTEL;Data Source=DBSRV\\SQLEXPRESS, 1533",
                       "Driver=FreeTDS;Server=DBSRV;Port=1533;Database=OTEL;UID=sa;PWD=abc;TDS_Version=7.4;ClientCharset=UTF-8"},
        OdbcStringCase{"PasswordWithSemicolonAndBrace",
                       "Provider=SQLOLEDB;User ID=sa;Password=\"p;a}ss\";Initial Catalog=OTEL;Data Source=DBSRV",
                       "Driver=FreeTDS;Server=DBSRV;Database=OTEL;UID=sa;PWD={p;a}}ss};TDS_Version=7.4;ClientCharset=UTF-8"},
        OdbcStringCase{"LocalMeansLoopback", "Provider=SQLOLEDB;User ID=sa;Password=abc;Initial Catalog=OTEL;Data Source=(local)",
                       "Driver=FreeTDS;Server=127.0.0.1;Database=OTEL;UID=sa;PWD=abc;TDS_Version=7.4;ClientCharset=UTF-8"},
        OdbcStringCase{"DotWithInstanceMeansLoopback", "Provider=SQLOLEDB;User ID=sa;Password=;Data Source=.\\SQLEXPRESS",
                       "Driver=FreeTDS;Server=127.0.0.1\\SQLEXPRESS;UID=sa;PWD=;TDS_Version=7.4;ClientCharset=UTF-8"},
        OdbcStringCase{"MissingKeys", "Provider=SQLOLEDB", "Driver=FreeTDS;Server=127.0.0.1;TDS_Version=7.4;ClientCharset=UTF-8"},
        OdbcStringCase{"IntegratedSecurityKeepsUserAndPassword",
                       "Provider=SQLOLEDB;Integrated Security=SSPI;User ID=otel;Password=x;Initial Catalog=OTEL;Data Source=srv",
                       "Driver=FreeTDS;Server=srv;Database=OTEL;UID=otel;PWD=x;TDS_Version=7.4;ClientCharset=UTF-8"},
        OdbcStringCase{"OdbcStyleKeys", "Server=tcp:srv,1433;Database=OTEL;UID=u;PWD=p",
                       "Driver=FreeTDS;Server=srv;Port=1433;Database=OTEL;UID=u;PWD=p;TDS_Version=7.4;ClientCharset=UTF-8"}),
    [](const testing::TestParamInfo<OdbcStringCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Against SQLite's ODBC driver, for real

class SqliteOdbc : public testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a fresh file in its own temporary directory.
        ASSERT_TRUE(dir.isValid());
        engine.open(connectionString(), 5);
        // NAME is NOT NULL and UNIQUE, and LINES refers to ORDERS. The failure cases rely on these
        // constraints.
        run("CREATE TABLE ORDERS (ID INTEGER PRIMARY KEY AUTOINCREMENT, NAME VARCHAR(40) NOT NULL UNIQUE, NOTE TEXT,"
            " PRICE FLOAT, TAKEN DATETIME, DAY DATE, READY BIT, PHOTO BLOB, BIG BIGINT)");
        run("CREATE TABLE LINES (LINE_ID INTEGER PRIMARY KEY, ORDER_ID INTEGER NOT NULL REFERENCES ORDERS(ID), QTY INTEGER)");
    }

    // FKSupport: the driver leaves SQLite's foreign keys off unless asked.
    QString connectionString() const
    {
        return QStringLiteral("Driver=SQLite3;Database=%1;FKSupport=1").arg(dir.filePath(QStringLiteral("board.db")));
    }

    QVector<ResultSet> run(const QString& sql, const Params& params = {}) { return engine.run(sql, params, 5); }

    // Expects exactly one result set. If there is none, value(0) gives an empty ResultSet.
    ResultSet single(const QString& sql, const Params& params = {})
    {
        const QVector<ResultSet> results = run(sql, params);
        EXPECT_EQ(results.size(), 1) << sql.toStdString();
        return results.value(0);
    }

    QVariant scalar(const QString& sql, const Params& params = {})
    {
        const ResultSet result = single(sql, params);
        // Returns an invalid QVariant when the result has no rows.
        return result.rows.isEmpty() ? QVariant() : result.rows[0].value(0);
    }

    QTemporaryDir dir;
    // Declared after dir, so the engine is destroyed before the temporary directory.
    OdbcEngine engine;
};

TEST_F(SqliteOdbc, OpensTheFileItNames)
{
    EXPECT_TRUE(engine.isOpen());
    // defaultDatabase reports the file path given as Database=.
    EXPECT_EQ(engine.defaultDatabase(), dir.filePath(QStringLiteral("board.db")));
}

TEST_F(SqliteOdbc, JoinedSelectTellsWhereEachColumnComesFrom)
{
    run("INSERT INTO ORDERS (NAME) VALUES ('Çay')");
    run("INSERT INTO LINES (ORDER_ID, QTY) VALUES (1, 3)");
    const ResultSet result = single("SELECT o.ID, o.NAME, l.QTY, length(o.NAME) FROM ORDERS o JOIN LINES l ON l.ORDER_ID = o.ID");

    struct Expected {
        QString name;
        FieldKind kind;
        int size;
        QString baseTable;
        QString baseColumn;
        bool readOnly;
        bool autoIncrement;
    };
    const QVector<Expected> expected = {
        {"ID", FieldKind::AutoInc, 0, "ORDERS", "ID", false, true},
        {"NAME", FieldKind::String, 40, "ORDERS", "NAME", false, false},
        {"QTY", FieldKind::Integer, 0, "LINES", "QTY", false, false},
        {"length(o.NAME)", FieldKind::Integer, 0, "", "", true, false},
    };
    ASSERT_EQ(result.columns.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name.toStdString());
        const ColumnInfo& column = result.columns[i];
        EXPECT_EQ(column.name, expected[i].name);
        EXPECT_EQ(column.kind, expected[i].kind) << fieldKindName(column.kind).toStdString();
        EXPECT_EQ(column.size, expected[i].size);
        EXPECT_EQ(column.baseTable, expected[i].baseTable);
        EXPECT_EQ(column.baseColumn, expected[i].baseColumn);
        EXPECT_EQ(column.readOnly, expected[i].readOnly);
        EXPECT_EQ(column.autoIncrement, expected[i].autoIncrement);
    }
    ASSERT_EQ(result.rows.size(), 1);
    // length() counts characters, so 'Çay' gives 3.
    EXPECT_EQ(result.rows[0], (QVector<QVariant>{1, QString("Çay"), 3, 3}));
}

// The driver refuses batches ("only one SQL statement allowed"); the statements run one by one on
// the same connection, which keeps the last row id between them.
TEST_F(SqliteOdbc, RowIdOfTheLastInsertOnTheSameConnection)
{
    const ResultSet insert = single("INSERT INTO ORDERS (NAME) VALUES ('Su')");
    // An INSERT yields a result with no columns that still reports its row count.
    EXPECT_FALSE(insert.hasColumns());
    EXPECT_EQ(insert.rowsAffected, 1);
    EXPECT_EQ(scalar("SELECT last_insert_rowid()").toLongLong(), 1);
}

TEST_F(SqliteOdbc, NamedParametersBindInOrderOfAppearance)
{
    // Names bind without regard to case: :name and :NAME both take "Name", and :Big takes "BIG".
    // The ':NOTE' inside the literal is text, not a marker.
    run("INSERT INTO ORDERS (NAME, NOTE, BIG) VALUES (:name, :NAME || ' at 12:30 :NOTE', :Big)",
        {{"BIG", qint64(7)}, {"Name", QStringLiteral("Çay")}});
    // Only the first :N is a marker. ':N' inside quotes stays text, so the condition compares two
    // equal literals.
    const ResultSet result = single("SELECT NAME, NOTE, BIG FROM ORDERS WHERE NAME = :N AND ':N' = ':' || 'N'", {{"n", "Çay"}});
    ASSERT_EQ(result.rows.size(), 1);
    EXPECT_EQ(result.rows[0], (QVector<QVariant>{QString("Çay"), QString("Çay at 12:30 :NOTE"), qint64(7)}));
}

TEST_F(SqliteOdbc, MissingParameterIsNamedInTheError)
{
    try {
        // :NAME has no value, and the error has to name it.
        run("SELECT * FROM ORDERS WHERE ID = :ID AND NAME = :NAME", {{"ID", 1}});
        FAIL() << "no error";
    } catch (const DbError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::Other);
        EXPECT_TRUE(error.message().contains(":NAME")) << error.message().toStdString();
    }
    // A missing parameter leaves the engine open.
    EXPECT_TRUE(engine.isOpen());
}

TEST_F(SqliteOdbc, ValuesAndNullsRoundTripWithTheirTypes)
{
    const QString turkish = QStringLiteral("Şöğüş İĞÜ ıi Çç — Izgara köfte");
    const QString longNote = QStringLiteral("Acılı ezme, ").repeated(2000);  // longer than one piece read
    // The explicit size 10 keeps the leading zero byte and the bytes that follow it.
    const QByteArray photo("\x00\x01\xfe\xff photo", 10);
    // The 250 ms have to survive the round trip.
    const QDateTime taken(QDate(2026, 12, 14), QTime(19, 30, 15, 250));
    const Params values = {{"NAME", turkish}, {"NOTE", longNote},           {"PRICE", 12.5},
                           {"TAKEN", taken},  {"DAY", QDate(2026, 12, 14)}, {"READY", true},
                           {"PHOTO", photo},  {"BIG", qint64(1) << 40}};
    const QString insert =
        "INSERT INTO ORDERS (NAME, NOTE, PRICE, TAKEN, DAY, READY, PHOTO, BIG)"
        " VALUES (:NAME, :NOTE, :PRICE, :TAKEN, :DAY, :READY, :PHOTO, :BIG)";
    run(insert, values);
    // Nulls come in several forms here: an invalid QVariant, a typed null, a null QDateTime and a
    // null QDate. Each has to come back as an invalid QVariant.
    const Params nulls = {
        {"NAME", "boş"},  {"NOTE", QVariant()},  {"PRICE", QVariant(QMetaType::fromType<double>())},     {"TAKEN", QDateTime()},
        {"DAY", QDate()}, {"READY", QVariant()}, {"PHOTO", QVariant(QMetaType::fromType<QByteArray>())}, {"BIG", QVariant()}};
    run(insert, nulls);

    const ResultSet result = single("SELECT NAME, NOTE, PRICE, TAKEN, DAY, READY, PHOTO, BIG FROM ORDERS ORDER BY ID");
    ASSERT_EQ(result.rows.size(), 2);
    EXPECT_EQ(result.rows[0],
              (QVector<QVariant>{turkish, longNote, 12.5, taken, QDate(2026, 12, 14), true, photo, qint64(1) << 40}));
    EXPECT_EQ(result.rows[1], (QVector<QVariant>{QString("boş"), {}, {}, {}, {}, {}, {}, {}}));
    // Equality alone would not separate NULL from an empty value, so every column except NAME is
    // checked with isValid.
    for (int i = 1; i < result.rows[1].size(); ++i)
        EXPECT_FALSE(result.rows[1][i].isValid()) << result.columns[i].name.toStdString();
}

TEST_F(SqliteOdbc, StatementsWithoutRowsReportHowManyTheyChanged)
{
    run("INSERT INTO ORDERS (NAME) VALUES ('a')");
    run("INSERT INTO ORDERS (NAME) VALUES ('b')");
    // Both rows are changed, so the count is 2.
    EXPECT_EQ(single("UPDATE ORDERS SET NOTE = 'x'").rowsAffected, 2);
    EXPECT_EQ(single("UPDATE ORDERS SET NOTE = 'y' WHERE ID = -1").rowsAffected, 0);
    const ResultSet empty = single("SELECT NAME FROM ORDERS WHERE ID = -1");
    // A SELECT with no matching rows still describes its columns.
    EXPECT_TRUE(empty.hasColumns());
    EXPECT_TRUE(empty.rows.isEmpty());
}

struct FailureCase {
    const char* name;
    QString sql;
    ErrorKind kind;
};

class SqliteOdbcFailures : public SqliteOdbc, public testing::WithParamInterface<FailureCase> {};

TEST_P(SqliteOdbcFailures, HaveTheirKindAndKeepTheConnection)
{
    // Row 1 'Çay' is seeded so that the duplicate key and the duplicate name collide with it.
    run("INSERT INTO ORDERS (ID, NAME) VALUES (1, 'Çay')");
    try {
        run(GetParam().sql);
        FAIL() << "no error";
    } catch (const DbError& error) {
        EXPECT_EQ(error.kind(), GetParam().kind) << error.message().toStdString();
        // The error carries the statement that failed.
        EXPECT_EQ(error.sql(), GetParam().sql);
    }
    EXPECT_TRUE(engine.isOpen());
    // The failed statement left no row, and the same engine still answers.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ORDERS").toInt(), 1);
}

// A duplicate UNIQUE name counts as PrimaryKey, and a missing table counts as Syntax.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqliteOdbcFailures,
    testing::Values(FailureCase{"DuplicateKey", "INSERT INTO ORDERS (ID, NAME) VALUES (1, 'Su')", ErrorKind::PrimaryKey},
                    FailureCase{"DuplicateUniqueName", "INSERT INTO ORDERS (NAME) VALUES ('Çay')", ErrorKind::PrimaryKey},
                    FailureCase{"NullIntoNotNull", "INSERT INTO ORDERS (NAME) VALUES (NULL)", ErrorKind::NotNull},
                    FailureCase{"LineOfNoOrder", "INSERT INTO LINES (ORDER_ID, QTY) VALUES (99, 1)", ErrorKind::ForeignKey},
                    FailureCase{"Misspelt", "SELEC * FROM ORDERS", ErrorKind::Syntax},
                    FailureCase{"NoSuchTable", "SELECT * FROM SIPARIS", ErrorKind::Syntax},
                    FailureCase{"NoSuchColumn", "SELECT HAZIRPC FROM ORDERS", ErrorKind::MissingColumn}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(SqliteOdbc, RolledBackTransactionLeavesNothingAndCommittedOneStays)
{
    engine.begin();
    EXPECT_TRUE(engine.inTransaction());
    run("INSERT INTO ORDERS (NAME) VALUES ('geri alınacak')");
    engine.rollback();
    EXPECT_FALSE(engine.inTransaction());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ORDERS").toInt(), 0);

    engine.begin();
    run("INSERT INTO ORDERS (NAME) VALUES ('kalacak')");
    engine.commit();
    EXPECT_FALSE(engine.inTransaction());
    // The committed row is read through a second engine on the same file.
    OdbcEngine other;
    other.open(connectionString(), 5);
    EXPECT_EQ(other.run("SELECT NAME FROM ORDERS", {}, 5).value(0).rows, (QVector<QVector<QVariant>>{{QString("kalacak")}}));
}

TEST_F(SqliteOdbc, TransactionCallsOutOfOrder)
{
    // Commit without begin throws, while rollback without begin does not.
    EXPECT_THROW(engine.commit(), DbError);
    EXPECT_NO_THROW(engine.rollback());
    engine.begin();
    // A second begin throws but leaves the first transaction open.
    EXPECT_THROW(engine.begin(), DbError);
    EXPECT_TRUE(engine.inTransaction());
    engine.rollback();
}

TEST_F(SqliteOdbc, ClosedEngineAsksForAReconnect)
{
    engine.begin();
    // Closing during a transaction ends it and clears the default database.
    engine.close();
    EXPECT_FALSE(engine.isOpen());
    EXPECT_FALSE(engine.inTransaction());
    EXPECT_TRUE(engine.defaultDatabase().isEmpty());
    try {
        run("SELECT 1");
        FAIL() << "no error";
    } catch (const DbError& error) {
        // Running on a closed engine reports ConnectionLost.
        EXPECT_EQ(error.kind(), ErrorKind::ConnectionLost);
    }
}

TEST(OdbcEngineOpen, UnknownDriverFailsWithoutShowingThePassword)
{
    struct Case {
        QString password;
        // For passwords holding a quote, only the part after the quote is checked.
        QString secretPart;  // a piece of it that must not show
    } cases[] = {{"Gizli123", "Gizli123"}, {"ab'cd12", "cd12"}, {"eski'sifre", "sifre"}};
    for (const Case& c : cases) {
        OdbcEngine engine;
        try {
            engine.open(QStringLiteral("Driver=NoSuchDriver;UID=sa;PWD=%1").arg(c.password), 2);
            ADD_FAILURE() << "opened";
        } catch (const DbError& error) {
            EXPECT_EQ(error.kind(), ErrorKind::ConnectionFailed);
            // The message names the driver that was not found.
            EXPECT_TRUE(error.message().contains("NoSuchDriver")) << error.message().toStdString();
            EXPECT_FALSE(error.message().contains(c.secretPart)) << error.message().toStdString();
        }
        EXPECT_FALSE(engine.isOpen());
    }
}

// ---------------------------------------------------------------------------------------------
// Loopback sockets

QString suiteConnectionTo(quint16 port)
{
    // The password is quoted because it holds ';'. The tests check that "Gizli" never shows in an
    // error.
    return QStringLiteral(
               "Provider=SQLOLEDB.1;Persist Security Info=True;User ID=sa;Password=\"Gizli;123\";"
               "Initial Catalog=OTEL;Data Source=127.0.0.1,%1")
        .arg(port);
}

DbError openFailure(quint16 port)
{
    OdbcEngine engine;
    try {
        // The connection string goes through the same FreeTDS conversion that the engine would
        // receive.
        engine.open(sqlServerOdbcString(ConnectionString::parse(suiteConnectionTo(port)), 2), 2);
    } catch (const DbError& error) {
        EXPECT_FALSE(engine.isOpen());
        return error;
    }
    // If the open succeeds, the test fails and returns an empty Other error, so the caller's
    // checks still run.
    ADD_FAILURE() << "opened a connection to port " << port;
    return DbError(ErrorKind::Other, {});
}

// The kernel completes the connection for the backlog, so the client's login waits on a server that
// never answers.
TEST(UnreachableSqlServer, SilentServerEndsInALoginTimeout)
{
    LoopbackListener silent;
    const DbError error = openFailure(silent.port());
    EXPECT_EQ(error.kind(), ErrorKind::Timeout) << error.message().toStdString();
    // The message names the address and the login timeout.
    EXPECT_TRUE(error.message().contains("127.0.0.1")) << error.message().toStdString();
    EXPECT_TRUE(error.message().contains("Timeout expired")) << error.message().toStdString();
    EXPECT_FALSE(error.message().contains("Gizli")) << error.message().toStdString();
}

TEST(UnreachableSqlServer, ClosedPortFailsToConnect)
{
    LoopbackListener closed;
    // Closing leaves a port with nothing listening, so the connection is refused.
    closed.close();
    const DbError error = openFailure(closed.port());
    EXPECT_EQ(error.kind(), ErrorKind::ConnectionFailed) << error.message().toStdString();
    EXPECT_FALSE(error.message().contains("Gizli")) << error.message().toStdString();
}

class ScriptedSqlServerTest : public testing::Test {
protected:
    // Points the engine at the scripted server's port through the suite's connection string.
    void open(ScriptedSqlServer& server)
    {
        engine.open(sqlServerOdbcString(ConnectionString::parse(suiteConnectionTo(server.port())), 5), 5);
    }

    OdbcEngine engine;
};

TEST_F(ScriptedSqlServerTest, LogsInToTheDatabaseOfTheConnectionString)
{
    // An empty script only answers the login.
    ScriptedSqlServer server({});
    open(server);
    EXPECT_TRUE(engine.isOpen());
    EXPECT_EQ(engine.defaultDatabase(), "OTEL");
}

TEST_F(ScriptedSqlServerTest, BatchGivesEveryResultInOrder)
{
    const QString sql = "INSERT INTO SIP (ADI) VALUES (N'Çay'); SELECT SCOPE_IDENTITY()";
    // The reply is an insert count of 1 with More set, then a numeric column, one row holding 42
    // and a final done. The engine returns two result sets.
    ScriptedSqlServer server(
        {{sql,
          tds::done(tds::More | tds::Count, tds::Insert, 1) + tds::describe({{"", tds::numericType(), tds::Nullable}})
              + tds::row({tds::numericValue(42)}) + tds::done(tds::Count, tds::Select, 1)}});
    open(server);
    const QVector<ResultSet> results = engine.run(sql, {}, 5);
    ASSERT_EQ(results.size(), 2);
    EXPECT_FALSE(results[0].hasColumns());
    EXPECT_EQ(results[0].rowsAffected, 1);
    ASSERT_EQ(results[1].columns.size(), 1);
    // The server's numeric type is reported as BCD, and its value arrives as the double 42.0.
    EXPECT_EQ(results[1].columns[0].kind, FieldKind::BCD);
    EXPECT_EQ(results[1].rows, (QVector<QVector<QVariant>>{{42.0}}));
    // The server records the batch text exactly as the engine sent it.
    EXPECT_TRUE(server.batches().contains(sql));
}

// With NOCOUNT on the server sends no row counts, and FreeTDS gives no result for the statements
// before the SELECT.
TEST_F(ScriptedSqlServerTest, NoCountBatchGivesTheRowsOfItsSelect)
{
    const QString sql = "SET NOCOUNT ON; INSERT INTO SIP (ADI) VALUES (N'Su'); SELECT SCOPE_IDENTITY()";
    // None of these done tokens carries a count, so only the SELECT yields a result.
    ScriptedSqlServer server(
        {{sql,
          tds::done(tds::More) + tds::done(tds::More, tds::Insert) + tds::describe({{"", tds::numericType(), tds::Nullable}})
              + tds::row({tds::numericValue(43)}) + tds::done(0, tds::Select)}});
    open(server);
    const QVector<ResultSet> results = engine.run(sql, {}, 5);
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0].rows, (QVector<QVector<QVariant>>{{43.0}}));
}

TEST_F(ScriptedSqlServerTest, ColumnsAsTheServerDescribesThem)
{
    const QString sql = "SELECT ID, ADI, FIYAT, TARIH, HAZIR, ADET * 2 FROM SIP";
    const QDateTime taken(QDate(2026, 12, 14), QTime(19, 30, 15));
    // Identity makes a column AutoInc and read-only. A column without Writable is read-only. MONEY
    // is sent in ten-thousandths, so 125000 reads as 12.5.
    ScriptedSqlServer server({{sql,
                               tds::describe({{"ID", tds::intType(), tds::Identity},
                                              {"ADI", tds::nvarcharType(30), tds::Nullable | tds::Writable},
                                              {"FIYAT", tds::moneyType(), tds::Nullable | tds::Writable},
                                              {"TARIH", tds::dateTimeType(), tds::Writable},
                                              {"HAZIR", tds::bitType(), tds::Nullable | tds::Writable},
                                              {"", tds::intType(), tds::Nullable}})
                                   + tds::row({tds::intValue(7), tds::nvarcharValue("Şiş köfte"), tds::moneyValue(125000),
                                               tds::dateTimeValue(taken), tds::bitValue(true), tds::intValue(6)})
                                   + tds::row({tds::intValue(8), tds::nullText(), tds::nullValue(), tds::dateTimeValue(taken),
                                               tds::nullValue(), tds::nullValue()})
                                   + tds::done(tds::Count, tds::Select, 2)}});
    open(server);
    const QVector<ResultSet> results = engine.run(sql, {}, 5);
    ASSERT_EQ(results.size(), 1);
    const ResultSet& result = results[0];

    struct Expected {
        QString name;
        FieldKind kind;
        int size;
        bool nullable;
        bool readOnly;
    };
    const QVector<Expected> expected = {
        {"ID", FieldKind::AutoInc, 0, false, true},     {"ADI", FieldKind::WideString, 30, true, false},
        {"FIYAT", FieldKind::Currency, 0, true, false}, {"TARIH", FieldKind::DateTime, 0, false, false},
        {"HAZIR", FieldKind::Boolean, 0, true, false},  {"", FieldKind::Integer, 0, true, true},
    };
    ASSERT_EQ(result.columns.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const ColumnInfo& column = result.columns[i];
        EXPECT_EQ(column.name, expected[i].name);
        EXPECT_EQ(column.kind, expected[i].kind) << fieldKindName(column.kind).toStdString();
        EXPECT_EQ(column.size, expected[i].size);
        EXPECT_EQ(column.nullable, expected[i].nullable);
        EXPECT_EQ(column.readOnly, expected[i].readOnly);
    }
    EXPECT_TRUE(result.columns[0].autoIncrement);
    ASSERT_EQ(result.rows.size(), 2);
    EXPECT_EQ(result.rows[0], (QVector<QVariant>{7, QString("Şiş köfte"), 12.5, taken, true, 6}));
    // Both a null text and a null value come back as invalid QVariants.
    EXPECT_EQ(result.rows[1], (QVector<QVariant>{8, {}, {}, taken, {}, {}}));
}

TEST_F(ScriptedSqlServerTest, StatementTimeoutKeepsTheConnection)
{
    // kSilence sends no reply, so with the last argument at 1 the statement times out.
    ScriptedSqlServer server(
        {{"WAITFOR DELAY '00:01:00'", ScriptedSqlServer::kSilence},
         {"SELECT 1",
          tds::describe({{"", tds::intType(), 0}}) + tds::row({tds::intValue(1)}) + tds::done(tds::Count, tds::Select, 1)}});
    open(server);
    try {
        engine.run("WAITFOR DELAY '00:01:00'", {}, 1);
        FAIL() << "no time-out";
    } catch (const DbError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::Timeout) << error.message().toStdString();
    }
    // After the timeout the connection stays open, and the next batch is answered.
    EXPECT_TRUE(engine.isOpen());
    EXPECT_EQ(engine.run("SELECT 1", {}, 5).value(0).rows, (QVector<QVector<QVariant>>{{1}}));
}

TEST_F(ScriptedSqlServerTest, DroppedLinkClosesTheEngine)
{
    // kHangUp drops the link when the batch arrives.
    ScriptedSqlServer server({{"SELECT * FROM SIP", ScriptedSqlServer::kHangUp}});
    open(server);
    engine.begin();
    try {
        engine.run("SELECT * FROM SIP", {}, 5);
        FAIL() << "no error";
    } catch (const DbError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::ConnectionLost) << error.message().toStdString();
    }
    // A dropped link closes the engine and ends its open transaction.
    EXPECT_FALSE(engine.isOpen());
    EXPECT_FALSE(engine.inTransaction());
}

}  // namespace
