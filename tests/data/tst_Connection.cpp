// The connection over the embedded engine: engine choice from the connection string, batches,
// metadata of joined columns, time-outs, transactions and errors.

#include "data/TNovartaDB.h"
#include "data/db/SqliteEngine.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace db;

namespace {

// Each test starts on a fresh board.sqlite in the TestEnvironment folder, with the NVARCHAR,
// AUTOINCREMENT and BIT columns whose kinds the tests read back.
class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1").arg(env.path("board.sqlite")));
        connection.execute("CREATE TABLE FISARSIV (FISCOUNTER INTEGER PRIMARY KEY, MASANO NVARCHAR(10), TARIH DATETIME)");
        connection.execute(
            "CREATE TABLE FSSTRARV (COUNTER INTEGER PRIMARY KEY AUTOINCREMENT, FISCOUNTER INT, "
            "ACIKLAMA NVARCHAR(100), ADET FLOAT, GONDERILDI BIT)");
    }

    // Declared before the connection, so it is destroyed after it and the database's folder
    // outlives the open connection.
    TestEnvironment env;
    TNovartaDB connection;
};

}  // namespace

TEST_F(ConnectionTest, JoinedSelectReportsTheBaseTableOfEachColumn)
{
    connection.execute("INSERT INTO FISARSIV VALUES (7, 'A1', '2026-12-14 19:00:00')");
    connection.execute("INSERT INTO FSSTRARV (FISCOUNTER, ACIKLAMA, ADET) VALUES (7, 'az pişmiş', 2)");
    // The aliases ADSSATIR and ADISYON and the WITH(NOLOCK) hint must still let each column be
    // traced back to its real table.
    const ResultSet r = connection.query(
        "SELECT ADISYON.MASANO, ADSSATIR.COUNTER, ADSSATIR.GONDERILDI AS SENT, ADET * 2 AS DOUBLED "
        "FROM FSSTRARV AS ADSSATIR WITH(NOLOCK) INNER JOIN FISARSIV AS ADISYON ON ADISYON.FISCOUNTER=ADSSATIR.FISCOUNTER");
    ASSERT_EQ(r.columns.size(), 4);
    EXPECT_EQ(r.columns[0].baseTable, "FISARSIV");
    EXPECT_EQ(r.columns[0].kind, FieldKind::WideString);
    // NVARCHAR(10) gives WideString with size 10.
    EXPECT_EQ(r.columns[0].size, 10);
    EXPECT_EQ(r.columns[1].baseTable, "FSSTRARV");
    EXPECT_EQ(r.columns[1].kind, FieldKind::AutoInc);
    // The AUTOINCREMENT key is reported as AutoInc and read-only.
    EXPECT_TRUE(r.columns[1].readOnly);
    // The alias SENT does not hide the base column GONDERILDI, and BIT maps to Boolean.
    EXPECT_EQ(r.columns[2].baseColumn, "GONDERILDI");
    EXPECT_EQ(r.columns[2].kind, FieldKind::Boolean);
    // The computed ADET * 2 has no base table and is read-only.
    EXPECT_TRUE(r.columns[3].baseTable.isEmpty());
    EXPECT_TRUE(r.columns[3].readOnly);
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toString(), "A1");
    // GONDERILDI was never set, so the null value comes back as an invalid QVariant.
    EXPECT_FALSE(r.rows[0][2].isValid());
    // ADET 2 doubled gives 4.0.
    EXPECT_DOUBLE_EQ(r.rows[0][3].toDouble(), 4.0);
}

TEST_F(ConnectionTest, InsertAndIdentityInOneBatchGiveTwoResultsInOrder)
{
    // This first row takes COUNTER 1, so the batch's insert gets 2 and SCOPE_IDENTITY() is
    // expected to return 2.
    connection.execute("INSERT INTO FSSTRARV (FISCOUNTER) VALUES (1)");
    const QVector<ResultSet> results = connection.runBatch(
        "INSERT INTO FSSTRARV (FISCOUNTER, ACIKLAMA) VALUES (:F, :A); SELECT SCOPE_IDENTITY()",
        {{"F", 2}, {"A", QStringLiteral("Müdür'ün masası")}});
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(results[0].rowsAffected, 1);
    ASSERT_EQ(results[1].rows.size(), 1);
    EXPECT_EQ(results[1].rows[0][0].toInt(), 2);
    EXPECT_EQ(connection.query("SELECT ACIKLAMA FROM FSSTRARV WHERE COUNTER=2").rows[0][0].toString(),
              QStringLiteral("Müdür'ün masası"));
}

TEST_F(ConnectionTest, StatementTimeoutFires)
{
    try {
        // The recursive query has no stop, so only the time limit given as the third argument can
        // end it.
        connection.query("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) SELECT count(*) FROM c", {}, 1);
        FAIL() << "the endless query returned";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Timeout);
    }
    // After the time-out the same connection must stay connected and still run statements.
    EXPECT_TRUE(connection.isConnected());
    EXPECT_EQ(connection.query("SELECT 1").rows[0][0].toInt(), 1);
}

TEST_F(ConnectionTest, RolledBackTransactionLeavesNothing)
{
    connection.StartTrans();
    connection.StartTrans();  // already open: nothing happens
    EXPECT_TRUE(connection.inTransaction());
    // Both StartTrans calls opened a single transaction, so one rollback removes this row.
    connection.execute("INSERT INTO FISARSIV (FISCOUNTER) VALUES (1)");
    connection.rollbackTrans();
    EXPECT_FALSE(connection.inTransaction());
    EXPECT_TRUE(connection.query("SELECT * FROM FISARSIV").rows.isEmpty());
}

TEST_F(ConnectionTest, ConstraintErrorsCarryTheirKind)
{
    connection.execute("INSERT INTO FISARSIV (FISCOUNTER) VALUES (1)");
    try {
        // The same key a second time must raise PrimaryKey, with a message.
        connection.execute("INSERT INTO FISARSIV (FISCOUNTER) VALUES (1)");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::PrimaryKey);
        EXPECT_FALSE(e.message().isEmpty());
    }
    EXPECT_THROW(connection.execute("SELEC 1"), DbError);
}

// The statements a table of an older structure refuses are told apart from misspelt ones by kind,
// whether the statement is prepared or run as a plain batch.
TEST_F(ConnectionTest, AMissingColumnIsAKindOfItsOwn)
{
    const struct {
        const char* sql;
        ErrorKind kind;
    } cases[] = {
        {"SELECT HAZIRPC FROM FISARSIV", ErrorKind::MissingColumn},
        {"UPDATE FISARSIV SET HAZIRPC='A'", ErrorKind::MissingColumn},
        {"SELECT FISCOUNTER FROM FISARSIV; SELECT HAZIRPC FROM FISARSIV", ErrorKind::MissingColumn},
        {"SELEC 1", ErrorKind::Syntax},
        {"SELECT * FROM NOSUCHTABLE", ErrorKind::Other},
    };
    // ADD_FAILURE, unlike FAIL, does not return, so every case is tried even after one fails.
    for (const auto& c : cases) {
        try {
            connection.runBatch(c.sql);
            ADD_FAILURE() << c.sql << ": no error";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.sql << ": " << e.message().toStdString();
        }
    }
}

TEST_F(ConnectionTest, EventsAccompanyEveryStatementAndTransaction)
{
    QStringList events;
    QObject::connect(&connection, &Connection::willExecute, [&](const QString& sql) { events << "will " + sql; });
    QObject::connect(&connection, &Connection::executeComplete,
                     [&](const QString&, qint64, const QString& error) { events << (error.isEmpty() ? "ok" : "failed"); });
    QObject::connect(&connection, &Connection::beginTransComplete, [&] { events << "begin"; });
    QObject::connect(&connection, &Connection::commitTransComplete, [&] { events << "commit"; });
    connection.beginTrans();
    connection.execute("DELETE FROM FISARSIV");
    // The failed statement still gets its "will" event and a "failed" result, and the transaction
    // can still be committed afterwards.
    EXPECT_THROW(connection.execute("DELETE FROM NOSUCHTABLE"), DbError);
    connection.commitTrans();
    EXPECT_EQ(events,
              QStringList({"begin", "will DELETE FROM FISARSIV", "ok", "will DELETE FROM NOSUCHTABLE", "failed", "commit"}));
}

TEST_F(ConnectionTest, BeforeConnectMaySetTheConnectionString)
{
    // No connection string is set; the query below makes the connection connect, and the
    // beforeConnect handler supplies the string for SetUp's file just in time, so the count is 0.
    TNovartaDB late;
    QObject::connect(&late, &Connection::beforeConnect, [&](Connection* c) {
        c->setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1").arg(env.path("board.sqlite")));
    });
    EXPECT_EQ(late.query("SELECT COUNT(*) FROM FSSTRARV").rows[0][0].toInt(), 0);
}

TEST(ConnectionDialect, SqlServerExactlyWhenTheProviderIsNamed)
{
    struct Case {
        const char* connectionString;
        bool sqlServer;
    } cases[] = {
        {"Provider=SQLOLEDB.1;User ID=sa;Initial Catalog=OTEL;Data Source=srv", true},
        {"User ID=sa;Provider=SQLOLEDB;Data Source=srv", true},
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=DB\\NOVARTA.MDB", false},
        {"Provider=SQLite;Data Source=DB\\NOVARTA.sqlite", false},
        // One rule for the engine and the dialect: the provider's name in any letter case.
        {"provider=sqloledb;Data Source=srv", true},
        {"", false},
    };
    // In the cases above, the provider may stand anywhere in the string and in any letter case; an
    // empty string gives not-SQL Server.
    for (const Case& c : cases) {
        TNovartaDB connection;
        connection.setConnectionString(QString::fromUtf8(c.connectionString));
        EXPECT_EQ(connection.dialect().isSqlServer(), c.sqlServer) << c.connectionString;
    }
}

TEST(ConnectionFiles, DesktopFileNamesUseBackslashesAndTheProgramFolder)
{
    TestEnvironment env;
    // A relative path with backslashes resolves under the environment's folder with forward
    // slashes; an absolute path is returned unchanged.
    EXPECT_EQ(sqliteFileOf("Provider=SQLite;Data Source=DB\\NOVARTA.sqlite"), env.path("DB/NOVARTA.sqlite"));
    EXPECT_EQ(sqliteFileOf("Provider=SQLite;Data Source=/var/board.sqlite"), "/var/board.sqlite");
}

TEST(ConnectionFiles, AFileThatIsNotADatabaseGivesAClearErrorAndStaysUntouched)
{
    TestEnvironment env;
    QFile file(env.path("junk.sqlite"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x', so the open is expected to fail instead of creating or overwriting a
    // database.
    const QByteArray junk(4096, 'x');
    file.write(junk);
    file.close();
    TNovartaDB connection;
    connection.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1").arg(file.fileName()));
    try {
        connection.open();
        FAIL() << "opened a file that is not a database";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::ConnectionFailed);
        EXPECT_TRUE(e.message().contains(file.fileName()));
    }
    EXPECT_FALSE(connection.isConnected());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file must be byte for byte what was written, so the failed open wrote nothing to it.
    EXPECT_EQ(file.readAll(), junk);
}

TEST(ConnectionFiles, UnknownProviderIsRefusedWithItsName)
{
    TNovartaDB connection;
    connection.setConnectionString("Provider=Foo;Data Source=x");
    try {
        connection.open();
        FAIL();
    } catch (const DbError& e) {
        // The refusal names the provider it did not know.
        EXPECT_TRUE(e.message().contains("Foo"));
    }
}
