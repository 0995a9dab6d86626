// The activity log: short entries, long-statement entries on the setup connection with a clock the
// test steps, the transaction trace and the masking of passwords in it.

#include "data/SqlLiterals.h"
#include "data/TNovartaDB.h"
#include "data/schema/SchemaDdl.h"
#include "data/schema/TableModules.h"
#include "session/ActivityLog.h"
#include "session/ConfigCache.h"
#include "session/ConnectionParams.h"
#include "session/SessionSettings.h"
#include "session/SessionState.h"
#include "session/TFSDM.h"
#include "support/RecordingEngine.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class ActivityLog : public ::testing::Test {
protected:
    // Returns every row of the query's result as a vector of values.
    QVector<QVector<QVariant>> rows(db::Connection& c, const QString& sql) { return c.query(sql).rows; }
    // The session's setup connection, DBSetup. Long statements and the transaction trace are
    // written to it.
    TNovartaDB& setup() { return *s.session->DBSetup; }

    SessionFixture s{{}, true};
};

// Every reading of the clock moves it on by the step: a statement then takes exactly one step.
class SteppedClock {
public:
    // Each reading of the clock returns the start time plus the number of earlier readings times
    // the step, then counts one more reading. With a step of 3001 ms, a statement timed by two
    // readings lasts 3.001 s.
    explicit SteppedClock(qint64 stepMs)
    {
        Environment env = Environment::current();
        // The counter lives behind a shared pointer so that every copy of the clock lambda
        // advances the same count.
        auto ticks = std::make_shared<qint64>(0);
        const QDateTime start = env.now();
        env.clock = [=] { return start.addMSecs((*ticks)++ * stepMs); };
        // The ScopedEnvironment is held for this object's lifetime. Callers therefore put the
        // clock in a block that ends before the log is read back.
        m_scope = std::make_unique<ScopedEnvironment>(env);
    }

private:
    std::unique_ptr<ScopedEnvironment> m_scope;
};

}  // namespace

TEST_F(ActivityLog, WriteLogDropsQuotesAndCutsContentAndOperation)
{
    // The fixture supplies the date, the time and the computer name. The USER column expected
    // below holds the first five characters of the user followed by that computer name in
    // parentheses.
    s.session->User = "ahmetcan";
    const QString longOperation = "ISLEM-0123456789-0123456789";  // 27 characters
    // The operation has 27 characters and is stored cut to 25. The content loses its single and
    // double quotes and is then cut to 100 characters. ICERIK1 stays NULL.
    WriteLog("STOK", "42", longOperation, "O'nun \"özel\" notu" + QString(120, 'x'));

    const auto r = rows(s.db(), "SELECT TARIH,SAAT,[TABLE],[USER],ISLEM,KAYITNO,DEGISIKLIK,ICERIK1 FROM LOG");
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][0].toString().left(10), "2026-12-14");
    EXPECT_EQ(r[0][1], "19:30:15");
    EXPECT_EQ(r[0][2], "STOK");
    EXPECT_EQ(r[0][3], "ahmet(KITCHEN1)");
    EXPECT_EQ(r[0][4], longOperation.left(25));
    EXPECT_EQ(r[0][5], "42");
    EXPECT_EQ(r[0][6], ("Onun özel notu" + QString(120, 'x')).left(100));
    EXPECT_FALSE(r[0][7].isValid());
    EXPECT_TRUE(s.dialogs.transcript.isEmpty());
}

TEST_F(ActivityLog, WriteLogFailureIsShownWithTheStatementAndDoesNotThrow)
{
    // The LOGLISTESI view is dropped along with LOG so that WriteLog's insert fails.
    s.db().execute("DROP VIEW IF EXISTS LOGLISTESI");
    s.db().execute("DROP TABLE LOG");
    // The failure must not throw. It is shown as a single dialog that contains the INSERT
    // statement, with the connection-string password replaced by stars.
    EXPECT_NO_THROW(WriteLog("STOK", "1", "SIL", "Data Source=SRV;Password=gizli;"));
    ASSERT_EQ(s.dialogs.transcript.size(), 1);
    EXPECT_TRUE(s.dialogs.texts()[0].contains("(INSERT INTO LOG (TARIH,SAAT,[TABLE],[USER],ISLEM,KAYITNO,DEGISIKLIK) VALUES  ("));
    EXPECT_TRUE(s.dialogs.texts()[0].contains("Password=***;")) << s.dialogs.texts()[0].toStdString();
    EXPECT_FALSE(s.dialogs.texts()[0].contains("gizli"));
}

TEST_F(ActivityLog, OnlyStatementsLongerThanTheThresholdAreLogged)
{
    // Creates LOG on the setup connection, where statements that run too long are recorded.
    setup().runBatch(schema::sqliteCreateTable(*schema::findTable("LOG")));
    // The threshold is strict. A 3000 ms statement equals 3 s and is not logged, while 3001 ms is
    // logged with the duration shown as 3.001.
    sessionSettings().LongSqlThresholdSeconds = 3;
    s.db().eUserCode = "mutfak";
    struct Case {
        const char* name;
        bool active;
        qint64 stepMs;
        QString sql;
        bool logged;
        QString stored = {};
    };
    // In the stored SQL, single quotes become double quotes and passwords are masked. An INSERT
    // into LOG is never logged itself, and nothing is logged while logging is off, however long
    // the statement takes.
    const Case cases[] = {
        {"exactly the threshold", true, 3000, "SELECT 'a' AS X", false},
        {"just over the threshold", true, 3001, "SELECT 'b' AS X", true, "SELECT \"b\" AS X"},
        {"long but logging off", false, 9000, "SELECT 'c' AS X", false},
        {"the log's own insert", true, 9000, "INSERT INTO LOG (ISLEM) VALUES ('d')", false},
        {"a connection string's password", true, 3001, "SELECT 'Provider=SQLOLEDB;Password=gizli' AS X", true,
         "SELECT \"Provider=SQLOLEDB;Password=***\" AS X"},
    };
    for (const Case& c : cases) {
        // Emptying LOG for each case makes the row count reflect only the statement of this case.
        setup().execute("DELETE FROM LOG");
        sessionSettings().LongSqlLogActive = c.active;
        {
            SteppedClock clock(c.stepMs);
            setup().query(c.sql);
        }
        // The ISLEM='SQLTEST' filter excludes the row that the "log's own insert" case adds, whose
        // ISLEM is 'd'.
        const auto r = rows(setup(), "SELECT [USER],ISLEM,[TABLE],KAYITNO,DEGISIKLIK,ICERIK1 FROM LOG WHERE ISLEM='SQLTEST'");
        ASSERT_EQ(r.size(), c.logged ? 1 : 0) << c.name;
        if (c.logged) {
            // The duration text is the same for both logged cases, because each of them steps 3001
            // ms.
            EXPECT_EQ(r[0], (QVector<QVariant>{"mutfak", "SQLTEST", "UZUNZAMAN", "0", "Sure (sn): 3.001", c.stored})) << c.name;
        }
    }
    EXPECT_TRUE(s.dialogs.transcript.isEmpty());
}

TEST_F(ActivityLog, LongStatementWithoutALogTableIsShownAsInformation)
{
    sessionSettings().LongSqlLogActive = true;
    SteppedClock clock(5000);
    // With no LOG table on the setup connection, a statement over the threshold does not throw.
    // Instead one information dialog starts with the INSERT that could not be stored.
    EXPECT_NO_THROW(setup().query("SELECT 1"));
    ASSERT_EQ(s.dialogs.transcript.size(), 1);
    EXPECT_TRUE(s.dialogs.texts()[0].startsWith("SQL Loga Kaydedilemedi; INSERT INTO LOG (TARIH,SAAT,[USER],ISLEM,[TABLE],"));
}

TEST_F(ActivityLog, TransactionTraceRecordsStatementsWithoutPasswords)
{
    // The CONFIG row must exist before DataModuleCreate, so that the session picks up the trace
    // switch.
    s.db().execute(
        "INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES ('ROVU','TransLog','Transaction Log Aktif','1')");
    s.session->DataModuleCreate();
    s.session->User = "ahmet";
    struct Case {
        bool commit;
        const char* result;
    };
    // The trace is checked for both a commit and a rollback. The rows go to the setup connection,
    // so they remain even when the company transaction is rolled back.
    for (const Case& c : {Case{true, "Commit"}, Case{false, "Rollback"}}) {
        setup().execute("DELETE FROM TRANSACTION_LOG");
        setup().execute("DELETE FROM TRANSACTION_SQLS");
        s.db().beginTrans();
        s.db().execute("UPDATE [USER] SET SIFRESI='gizli1' WHERE KODU='A'");
        s.db().execute(
            "INSERT INTO SUBELER (SUBEKODU,HOTELCONNSTR) VALUES ('M','Provider=SQLOLEDB;User ID=sa;Password=gizli2;Data "
            "Source=S')");
        c.commit ? s.db().commitTrans() : s.db().rollbackTrans();

        const auto head = rows(
            setup(),
            "SELECT UUID,PROGRAM,KULLANICI,BILGISAYAR,SONUC,BASLANGIC IS NOT NULL,BITIS IS NOT NULL FROM TRANSACTION_LOG");
        ASSERT_EQ(head.size(), 1) << c.result;
        const QString id = head[0][0].toString();
        // Beyond the UUID, each transaction writes one head row holding the program, the user, the
        // computer, the result and non-null start and end times. Afterwards StartedTramsLog is
        // false again.
        EXPECT_EQ(head[0].mid(1), (QVector<QVariant>{"Novarta Sipariş", "ahmet", "KITCHEN1", c.result, 1, 1}));
        const auto sqls = rows(setup(), "SELECT UUID,SQL FROM TRANSACTION_SQLS ORDER BY ID");
        ASSERT_EQ(sqls.size(), 2);
        // The statement rows carry the head's UUID wrapped in braces.
        EXPECT_EQ(sqls[0][0], "{" + id + "}");
        // The password column's value is masked as '***', and so is the Password= part of a
        // connection string stored in a value.
        EXPECT_EQ(sqls[0][1], "UPDATE [USER] SET SIFRESI='***' WHERE KODU='A'");
        EXPECT_EQ(
            sqls[1][1],
            "INSERT INTO SUBELER (SUBEKODU,HOTELCONNSTR) VALUES ('M','Provider=SQLOLEDB;User ID=sa;Password=***;Data Source=S')");
        EXPECT_FALSE(s.session->StartedTramsLog);
    }

    // Statements outside a traced transaction are not copied.
    s.db().execute("UPDATE [USER] SET ADI='x'");
    EXPECT_EQ(rows(setup(), "SELECT COUNT(*) FROM TRANSACTION_SQLS")[0][0].toInt(), 2);
    EXPECT_TRUE(s.dialogs.transcript.isEmpty()) << s.dialogs.texts().join('\n').toStdString();
}

// With no CONFIG row for TransLog, a committed transaction leaves both trace tables empty.
TEST_F(ActivityLog, TraceIsOffByDefault)
{
    s.session->DataModuleCreate();
    s.db().beginTrans();
    s.db().execute("UPDATE [USER] SET ADI='x'");
    s.db().commitTrans();
    EXPECT_EQ(rows(setup(), "SELECT COUNT(*) FROM TRANSACTION_LOG")[0][0].toInt(), 0);
    EXPECT_EQ(rows(setup(), "SELECT COUNT(*) FROM TRANSACTION_SQLS")[0][0].toInt(), 0);
}

TEST(MaskSecrets, PasswordValuesBecomeStars)
{
    struct Case {
        const char* name;
        QString sql;
        QString masked;
    };
    // The value of a column whose name holds a password word (SIFRESI, sifre, SMTP_PASSWORD,
    // MailPassword) becomes '***' in SET and INSERT forms. This covers N'' literals with doubled
    // quotes, bare numbers, and quoted commas or parentheses. Inside a connection string only the
    // text after Password= up to the next ';' is starred. A password word inside an ordinary value
    // changes nothing.
    const Case cases[] = {
        {"update of a password column", "UPDATE [USER] SET SIFRESI='gizli', ADI='Ali' WHERE KODU='A'",
         "UPDATE [USER] SET SIFRESI='***', ADI='Ali' WHERE KODU='A'"},
        {"national literal with a doubled quote", "UPDATE T SET SMTP_PASSWORD = N'x''y' WHERE ID=1",
         "UPDATE T SET SMTP_PASSWORD = '***' WHERE ID=1"},
        {"number value, lower case name", "update t set sifre=1234 where id=1", "update t set sifre='***' where id=1"},
        {"insert of a password column", "INSERT INTO [USER] (KODU,SIFRESI,ADI) VALUES ('A','gi,z(li','Ali')",
         "INSERT INTO [USER] (KODU,SIFRESI,ADI) VALUES ('A','***','Ali')"},
        {"insert with function values", "INSERT INTO T (A, MailPassword ,B) VALUES (GETDATE(),'p',1)",
         "INSERT INTO T (A, MailPassword ,B) VALUES (GETDATE(),'***',1)"},
        {"connection string in a value",
         "UPDATE SIRKETLER SET SIRKETCS='Provider=SQLOLEDB;User ID=sa;Password=abc;Data Source=S'",
         "UPDATE SIRKETLER SET SIRKETCS='Provider=SQLOLEDB;User ID=sa;Password=***;Data Source=S'"},
        {"no password", "SELECT * FROM STOK WHERE ADI='sifre yok'", "SELECT * FROM STOK WHERE ADI='sifre yok'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskSecrets(c.sql), c.masked) << c.name;
}

TEST(TransactionTraceOnServer, RowsGoToTheSetupDatabaseAsTheStatementsRun)
{
    SessionFixture s;
    // RecordingEngine keeps the text of each statement sent to a connection, so the trace can be
    // checked as server-dialect SQL.
    auto company = RecordingEngine::install(s.db());
    auto setup = RecordingEngine::install(*s.session->DBSetup);
    s.db().setConnectionString("Provider=SQLOLEDB;User ID=sa;Initial Catalog=OTEL;Data Source=SRV");
    connectionParams().CompanyConnString = s.db().connectionString();
    ConfigCacheAdd("TransLog", "Transaction Log Aktif", "1");
    s.session->User = "ahmet";
    s.session->SessionStarted = true;

    s.db().beginTrans();
    s.db().execute("UPDATE [USER] SET SIFRESI='gizli'");
    // The head row and the statement row are already on the setup database before the commit. Only
    // the closing UPDATE follows it.
    ASSERT_EQ(setup->statements.size(), 2) << "written before the transaction ends";
    s.db().commitTrans();

    const QString id = s.session->TransLogId;
    // The id is stored without braces and has 36 characters. Replacing it with "ID" makes the
    // expected texts independent of the generated value.
    ASSERT_EQ(id.size(), 36);
    QStringList texts = setup->statements;
    texts.replaceInStrings(id, "ID");
    // Quotes inside the traced statement are doubled for the SQL literal, and the password still
    // appears as stars.
    EXPECT_EQ(texts,
              (QStringList{
                  "INSERT INTO ZUVAZUZADI..TRANSACTION_LOG (UUID,PROGRAM,KULLANICI,BILGISAYAR,BASLANGIC) VALUES "
                  "('ID','Novarta Sipariş','ahmet','KITCHEN1','12.14.2026 19:30:15')",
                  "INSERT INTO TRANSACTION_SQLS (UUID,SQL,SAAT) VALUES ('{ID}','UPDATE [USER] SET SIFRESI=''***''',"
                  "'12.14.2026 19:30:15')",
                  "UPDATE TRANSACTION_LOG SET BITIS = '12.14.2026 19:30:15', SONUC = 'Commit', SONUC_LOG = '' WHERE UUID = 'ID' ",
              }));
}
