// The table dataset's own rules: the SELECT it builds, normalisation, audit stamping, log rows,
// counter keys and table repair, on real SQLite files; SQL Server texts as recorded statements.

#include "data/TDDSet.h"
#include "data/TDDTransaction.h"
#include "data/TNovartaDB.h"
#include "platform/SilentAbort.h"
#include "support/RecordingEngine.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace db;

// Each case sets properties on a fresh TDDSet and compares BuildSelect's text exactly, including
// its doubled and trailing spaces, so any change in spacing fails these cases.
TEST(TDDSetSelect, BuildsTheStatementFromItsProperties)
{
    struct Case {
        const char* name;
        std::function<void(TDDSet&)> setUp;
        const char* expected;
    } cases[] = {
        {"filter only",
         [](TDDSet& t) {
             // With eNotUseWithNoLock left at its default, WITH(NOLOCK) follows the bracketed
             // name; each condition gets its own parentheses inside an outer WHERE ( ... ).
             t.eTableName = "CONFIG";
             t.eFilter = "1=0";
         },
         "SELECT  * FROM [CONFIG] WITH(NOLOCK)  WHERE ( (1=0) )"},
        {"every option",
         [](TDDSet& t) {
             t.eTableName = "T";
             t.eNotUseWithNoLock = true;
             t.eDistinct = true;
             // eTop is spliced in as text after TOP, DISTINCT precedes it, and the ORDER BY clause
             // ends with a trailing space.
             t.eTop = "100";
             t.eColumns = "A,B";
             t.eOrder = "A";
             t.eFilter = "X=1";
         },
         "SELECT DISTINCT TOP 100 A,B FROM [T] WHERE ( (X=1) ) ORDER BY A "},
        {"master condition and filter",
         [](TDDSet& t) {
             t.eTableName = "D";
             // The master condition comes before eFilter, joined by AND, and its :FISCOUNTER
             // parameter stays in the text.
             t.eMasterDetayFilter = "FISCOUNTER=:FISCOUNTER";
             t.eFilter = "X=1";
         },
         "SELECT  * FROM [D] WITH(NOLOCK)  WHERE ( (FISCOUNTER=:FISCOUNTER)  AND  (X=1) )"},
        {"filter switched off keeps the master condition",
         [](TDDSet& t) {
             t.eTableName = "D";
             t.eMasterDetayFilter = "K=:K";
             t.eFilter = "X=1";
             // foNotUseFilter drops only eFilter; the master condition stays.
             t.eFilterOptions = foNotUseFilter;
         },
         "SELECT  * FROM [D] WITH(NOLOCK)  WHERE ( (K=:K) )"},
        {"blank filter ignored",
         [](TDDSet& t) {
             t.eTableName = "T";
             // A filter made only of spaces adds no WHERE at all, leaving just the space after
             // WITH(NOLOCK).
             t.eFilter = "   ";
         },
         "SELECT  * FROM [T] WITH(NOLOCK) "},
        {"user and branch filters",
         [](TDDSet& t) {
             t.eTableName = "T";
             t.eFilterUser = "U=1";
             // eFilterUser and eFilterSube are joined in that order, each in its own parentheses.
             t.eFilterSube = "S=2";
         },
         "SELECT  * FROM [T] WITH(NOLOCK)  WHERE ( (U=1)  AND  (S=2) )"},
        {"long source unbracketed",
         [](TDDSet& t) {
             // A source that contains spaces, here a join, is used as it stands, without square
             // brackets.
             t.eTableName = "FSSTRARV F JOIN FISARSIV A ON 1=1";
             t.eNotUseWithNoLock = true;
         },
         "SELECT  * FROM FSSTRARV F JOIN FISARSIV A ON 1=1"},
        {"empty table name", [](TDDSet&) {}, "SELECT  * FROM [] WITH(NOLOCK) "},
    };
    for (const Case& c : cases) {
        TDDSet t;
        c.setUp(t);
        EXPECT_EQ(t.BuildSelect(), QString::fromUtf8(c.expected)) << c.name;
    }
}

// Without eTableName, TableNameFind takes the word after FROM in the command text, whatever the
// keyword's case, and keeps the name's own case; a command with no FROM gives an empty string.
TEST(TDDSetSelect, TableNameComesFromTheCommandWhenNotSet)
{
    struct Case {
        const char* command;
        const char* table;
    } cases[] = {
        {"select * from ADSSATIR where COUNTER=1", "ADSSATIR"},
        {"SELECT A FROM STOK", "STOK"},
        {"UPDATE X SET A=1", ""},
    };
    for (const Case& c : cases) {
        TDDSet t;
        t.setCommandText(c.command);
        EXPECT_EQ(t.TableNameFind(), QString::fromUtf8(c.table)) << c.command;
    }
}

namespace {

// Each test gets a fresh SQLite file holding the LOG and SAYACLAR tables used for log rows and
// counter keys, plus a GARSON table with ADD_ and EDIT_ audit columns and one seeded row whose
// GADI contains a quote.
class TDDSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1").arg(env.path("company.sqlite")));
        connection.execute(
            "CREATE TABLE LOG (LOGID INTEGER PRIMARY KEY AUTOINCREMENT, TARIH DATETIME, SAAT NVARCHAR(20), "
            "[USER] NVARCHAR(30), ISLEM NVARCHAR(25), [TABLE] NVARCHAR(50), KAYITNO NVARCHAR(50), "
            "DEGISIKLIK NVARCHAR(100), ICERIK1 NTEXT)");
        connection.execute("CREATE TABLE SAYACLAR (TABLENAME NVARCHAR(50) PRIMARY KEY, SIRANO INTEGER)");
        connection.execute(
            "CREATE TABLE GARSON (GARSONID INTEGER PRIMARY KEY, GADI NVARCHAR(25), GSIFRE NVARCHAR(50), "
            "PRIMID INTEGER, TUTAR FLOAT, AKTIF BIT, NOTU NVARCHAR(50), SUBEID INTEGER, "
            "ADD_USERID INTEGER, ADD_DATE DATETIME, EDIT_USERID INTEGER, EDIT_DATE DATETIME)");
        // GSIFRE holds 'gizli' so later tests can check that the password value never reaches a
        // log row; TUTAR and AKTIF start at 0.
        connection.execute("INSERT INTO GARSON (GARSONID, GADI, GSIFRE, TUTAR, AKTIF) VALUES (1, 'Ali''nin', 'gizli', 0, 0)");
        waiters.setObjectName("tGarson");
        waiters.setConnection(&connection);
        waiters.eTableName = "GARSON";
        waiters.eNotUseWithNoLock = false;
    }

    QVector<QVector<QVariant>> logRows()
    {
        return connection.query("SELECT ISLEM, [TABLE], KAYITNO, DEGISIKLIK, ICERIK1, [USER] FROM LOG ORDER BY LOGID").rows;
    }

    TestEnvironment env;
    // ScriptedDialogs records every dialog shown; an empty transcript shows that a change was
    // refused without any message.
    ScriptedDialogs dialogs;
    TNovartaDB connection;
    TDDSet waiters;
};

}  // namespace

// The first key is the table's maximum GARSONID plus one, so 2 after the seeded row 1, and the
// next append after a post gets 3. The case table then shows which new tables get a key filled on
// append.
TEST_F(TDDSetTest, NewRowGetsItsKeyFromTheCounterOnlyForAnIntegerFieldEndingInID)
{
    waiters.open();
    waiters.append();
    EXPECT_EQ(waiters.fieldByName("GARSONID")->asInteger(), 2);  // seeded from the table's maximum
    waiters.fieldByName("GADI")->setValue("Ayşe");
    waiters.post();
    waiters.append();
    EXPECT_EQ(waiters.fieldByName("GARSONID")->asInteger(), 3);
    waiters.cancel();

    struct Case {
        const char* create;
        bool counted;
    } cases[] = {
        {"CREATE TABLE T1 (STOKID INTEGER, A INT)", true},
        {"CREATE TABLE T2 (IDNO INTEGER, A INT)", false},
        {"CREATE TABLE T3 (OTOID INTEGER PRIMARY KEY AUTOINCREMENT, A INT)", false},
        {"CREATE TABLE T4 (KOD NVARCHAR(5), A INT)", false},
    };
    int n = 1;
    for (const Case& c : cases) {
        connection.execute(c.create);
        TDDSet t;
        t.setConnection(&connection);
        // Names T1 to T4 follow the case order through n, so each case must stay in step with its
        // CREATE statement.
        t.eTableName = QStringLiteral("T%1").arg(n++);
        t.open();
        t.append();
        // field(0) is the first column; a non-null value right after append means a key was drawn
        // from the counter.
        EXPECT_EQ(!t.field(0)->isNull(), c.counted) << c.create;
        t.cancel();
    }
}

// Only NOTU is changed, yet TUTAR and AKTIF, set to NULL behind the dataset, come back 0 and
// false. Normalisation therefore covers every field on post, while PRIMID and SUBEID stay NULL.
TEST_F(TDDSetTest, NormalisationTurnsEmptyTextIntoNullAndNullNumbersIntoZeroExceptIDs)
{
    connection.execute("UPDATE GARSON SET TUTAR=NULL, AKTIF=NULL");
    waiters.open();
    waiters.edit();
    waiters.fieldByName("NOTU")->setValue("");
    waiters.post();
    const auto row = connection.query("SELECT NOTU, TUTAR, AKTIF, PRIMID, SUBEID FROM GARSON WHERE GARSONID=1").rows[0];
    EXPECT_FALSE(row[0].isValid());
    EXPECT_EQ(row[1].toDouble(), 0.0);
    EXPECT_EQ(row[2].toBool(), false);
    EXPECT_TRUE(row[2].isValid());
    EXPECT_FALSE(row[3].isValid());  // PRIMID contains "ID"
    // SUBEID is exempt for the same reason as PRIMID.
    EXPECT_FALSE(row[4].isValid());

    // With eNotSetNumFZero set, TUTAR stays NULL and the empty NOTU is now stored as empty text,
    // so the flag turns off the text-to-null step as well.
    waiters.eNotSetNumFZero = true;
    connection.execute("UPDATE GARSON SET TUTAR=NULL");
    // requery picks up the NULL written directly to the table before the next edit.
    waiters.requery();
    waiters.edit();
    waiters.fieldByName("NOTU")->setValue("");
    waiters.post();
    EXPECT_FALSE(connection.query("SELECT TUTAR FROM GARSON").rows[0][0].isValid());
    EXPECT_EQ(connection.query("SELECT NOTU FROM GARSON").rows[0][0].toString(), "");
}

// The first post runs with no user id set: the EDIT_ columns stay NULL, but SUBEID still takes
// connection.eSUBEID because eSubeZorunlu is set.
TEST_F(TDDSetTest, AuditColumnsAreStampedOnlyForALoggedInUser)
{
    waiters.eSubeZorunlu = true;
    connection.eSUBEID = "3";
    waiters.open();
    waiters.edit();
    waiters.fieldByName("GADI")->setValue("Veli");
    waiters.post();
    auto row = connection.query("SELECT EDIT_USERID, EDIT_DATE, SUBEID FROM GARSON").rows[0];
    EXPECT_FALSE(row[0].isValid());
    EXPECT_FALSE(row[1].isValid());
    EXPECT_EQ(row[2].toInt(), 3);  // the branch rule does not depend on the user

    connection.eUserID = 42;
    // The appended row gets its ADD_ stamps when posted, and the edit that follows sets its EDIT_
    // stamps, so the row selected by its new GADI holds all four.
    waiters.append();
    waiters.fieldByName("GADI")->setValue("Can");
    waiters.post();
    waiters.edit();
    waiters.fieldByName("GADI")->setValue("Cem");
    waiters.post();
    row = connection.query("SELECT ADD_USERID, ADD_DATE, EDIT_USERID, EDIT_DATE FROM GARSON WHERE GADI='Cem'").rows[0];
    EXPECT_EQ(row[0].toInt(), 42);
    // The stamp must equal the test environment's clock exactly, so it has to come from that
    // clock.
    EXPECT_EQ(row[1].toDateTime(), env.env.now());
    EXPECT_EQ(row[2].toInt(), 42);
    EXPECT_EQ(row[3].toDateTime(), env.env.now());
}

// Writing a field's current text counts as no change and writes no LOG row. A real change writes
// one YENILE row keyed by the record number, with the user code in [USER].
TEST_F(TDDSetTest, EditLogRowListsChangesWithoutPasswordsAndNothingWhenNothingChanged)
{
    connection.eUserCode = "ADMIN (Yönetici)";
    waiters.open();
    waiters.edit();
    waiters.fieldByName("GADI")->setValue("Ali'nin");  // same text
    waiters.post();
    EXPECT_TRUE(logRows().isEmpty());

    waiters.edit();
    waiters.fieldByName("GADI")->setValue("Ali \"Usta\"");
    waiters.fieldByName("GSIFRE")->setValue("yeni");
    waiters.post();
    const auto rows = logRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), "YENILE");
    EXPECT_EQ(rows[0][1].toString(), "GARSON");
    EXPECT_EQ(rows[0][2].toString(), "1");
    // Quotes, single and double, become spaces: the seeded value with one quote and the new value
    // with two give the text shown, ending in " / ".
    EXPECT_EQ(rows[0][3].toString(), "BP : GADI:Ali nin->Ali  Usta  / ");
    const QString content = rows[0][4].toString();
    // In ICERIK1 each field name is padded to 12 characters (GADI plus 8 spaces) before ": ", a
    // changed value shows old, a tab, "--> " and the new value, and each line ends in \r.
    EXPECT_TRUE(content.contains("GADI        : Ali nin\t--> Ali  Usta \r")) << qPrintable(content);
    // GSIFRE is left out by name and by value, even though it changed.
    EXPECT_FALSE(content.contains("SIFRE"));
    EXPECT_FALSE(content.contains("yeni"));
    EXPECT_EQ(rows[0][5].toString(), "ADMIN (Yönetici)");
}

// Deleting the seeded row writes a SIL row marked BD whose ICERIK1 lists every field in column
// order, with a NULL (PRIMID) shown as empty and the password left out.
TEST_F(TDDSetTest, DeleteLogRowKeepsTheWholeRecordWithoutPasswords)
{
    connection.eUserCode = "ADMIN";
    waiters.open();
    waiters.deleteRecord();
    const auto rows = logRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), "SIL");
    EXPECT_EQ(rows[0][3].toString(), "BD");
    EXPECT_TRUE(rows[0][4].toString().startsWith("GARSONID    : 1\rGADI        : Ali nin\rPRIMID      : \rTUTAR       : 0\r"))
        << qPrintable(rows[0][4].toString());
    EXPECT_FALSE(rows[0][4].toString().contains("gizli"));
    // FDeleteRecId keeps the deleted row's key after the delete.
    EXPECT_EQ(waiters.FDeleteRecId.toInt(), 1);
}

// With only ukInsert allowed, edit and delete each throw SilentAbort; the dataset stays in Browse,
// no dialog is shown, and the row is still there.
TEST_F(TDDSetTest, ForbiddenChangesAreCancelledSilently)
{
    waiters.eAllowedUpdateKinds = ukInsert;
    waiters.open();
    EXPECT_THROW(waiters.edit(), SilentAbort);
    EXPECT_THROW(waiters.deleteRecord(), SilentAbort);
    EXPECT_EQ(waiters.state(), DataSetState::Browse);
    EXPECT_TRUE(dialogs.transcript.isEmpty());
    EXPECT_EQ(connection.query("SELECT COUNT(*) FROM GARSON").rows[0][0].toInt(), 1);
}

// The detail's GARSONID is never set by hand; on post it takes the master's current key, 1, and
// requery through the master condition then finds the row.
TEST_F(TDDSetTest, DetailRowTakesTheMasterKeyBeforePost)
{
    connection.execute("CREATE TABLE GARSONMSG (ID INTEGER PRIMARY KEY AUTOINCREMENT, GARSONID INTEGER, MESAJ NVARCHAR(1000))");
    waiters.open();
    TDDSet messages;
    messages.setConnection(&connection);
    messages.eTableName = "GARSONMSG";
    messages.eMasterDetayFilter = "GARSONID=:GARSONID";
    messages.setMasterSource(&waiters);
    messages.open();
    messages.append();
    messages.fieldByName("MESAJ")->setValue("Masa 4 hazır");
    messages.post();
    EXPECT_EQ(connection.query("SELECT GARSONID FROM GARSONMSG").rows[0][0].toInt(), 1);
    messages.requery();
    EXPECT_EQ(messages.recordCount(), 1);
}

// Each case rebuilds rows 1, 3 and 4, reopens, and moves to the second row, 3. Adding row 2 or
// changing nothing keeps the cursor and bookmark on 3; deleting 3 moves it to row 1. Each refresh
// must emit rowsReplaced exactly once and leave the controls enabled.
TEST_F(TDDSetTest, RefreshWithoutBlinkStaysOnTheCurrentRow)
{
    struct Case {
        const char* name;
        const char* changeMeanwhile;
        int expectedId;  // GARSONID of the current row afterwards
    } cases[] = {
        {"nothing changed", "SELECT 1", 3},
        {"a row added before it", "INSERT INTO GARSON (GARSONID, GADI) VALUES (2, 'Veli')", 3},
        {"the row deleted", "DELETE FROM GARSON WHERE GARSONID=3", 1},
    };
    for (const Case& c : cases) {
        // The previous case may have added row 2 or deleted row 3, so the rows are reset first.
        connection.execute("DELETE FROM GARSON WHERE GARSONID<>1");
        connection.execute("INSERT INTO GARSON (GARSONID, GADI) VALUES (3, 'Can'), (4, 'Ece')");
        waiters.close();
        waiters.open();
        waiters.next();
        const db::Bookmark mark = waiters.bookmark();
        int resets = 0;
        // Only emissions during the refresh are counted; the connection is dropped before the
        // checks.
        const auto counting = QObject::connect(&waiters, &db::DataSet::rowsReplaced, [&] { ++resets; });
        connection.execute(c.changeMeanwhile);
        waiters.RefreshWithoutBlink();
        QObject::disconnect(counting);
        EXPECT_EQ(waiters.fieldByName("GARSONID")->asInteger(), c.expectedId) << c.name;
        EXPECT_EQ(waiters.bookmark() == mark, c.expectedId == 3) << c.name;
        EXPECT_EQ(resets, 1) << c.name;  // bound views are reset once, after the controls come back
        EXPECT_FALSE(waiters.controlsDisabled()) << c.name;
    }
}

// Defaults written as SQLite keeps them ("2.5") and as the server reports them ("((2.5))"), read
// under both decimal separators, for every numeric kind.
TEST_F(TDDSetTest, NumericDefaultsArriveWithTheirValueUnderEitherDecimalSeparator)
{
    // Every numeric kind gets a bare default and a doubly parenthesised one; S1 puts a minus sign
    // inside the parentheses.
    connection.execute(
        "CREATE TABLE DFLT (K NVARCHAR(5), F1 FLOAT DEFAULT 2.5, F2 FLOAT DEFAULT ((2.5)), "
        "C1 MONEY DEFAULT 2.5, C2 MONEY DEFAULT ((2.5)), B1 DECIMAL(10,2) DEFAULT 2.5, "
        "B2 DECIMAL(10,2) DEFAULT ((2.5)), M1 NUMERIC(10,2) DEFAULT ((2.5)), I1 INTEGER DEFAULT 3, "
        "I2 INTEGER DEFAULT ((3)), S1 SMALLINT DEFAULT ((-3)), L1 BIGINT DEFAULT ((3)))");
    struct Column {
        const char* name;
        FieldKind kind;
        double expected;
    };
    const Column columns[] = {
        {"F1", FieldKind::Float, 2.5},    {"F2", FieldKind::Float, 2.5},  {"C1", FieldKind::Currency, 2.5},
        {"C2", FieldKind::Currency, 2.5}, {"B1", FieldKind::BCD, 2.5},    {"B2", FieldKind::BCD, 2.5},
        {"M1", FieldKind::FMTBCD, 2.5},   {"I1", FieldKind::Integer, 3},  {"I2", FieldKind::Integer, 3},
        {"S1", FieldKind::SmallInt, -3},  {"L1", FieldKind::LargeInt, 3},
    };
    // Both separators are tried, and with either one each default must read as its value; no
    // dialog may appear, which is checked after the loop.
    for (const QChar separator : {QChar(','), QChar('.')}) {
        Environment changed = Environment::current();
        changed.decimalSeparator = separator;
        // The changed separator is in force only for this iteration; the group and the dataset are
        // built inside the scope, so nothing carries over between iterations.
        ScopedEnvironment scope(changed);
        TDDTransaction group;
        TDDSet t;
        t.setConnection(&connection);
        t.eTableName = "DFLT";
        t.eTransaction = &group;
        // eInitDefaultValues makes append fill each field from its column's DEFAULT, which is what
        // the loop below reads.
        t.eInitDefaultValues = true;
        // Fields are declared with explicit kinds, so each numeric kind is exercised whatever kind
        // SQLite would report for the column.
        t.addField({.name = "K", .kind = FieldKind::WideString, .size = 5});
        for (const Column& c : columns)
            t.addField({.name = c.name, .kind = c.kind});
        t.open();
        t.append();
        for (const Column& c : columns)
            EXPECT_DOUBLE_EQ(t.fieldByName(c.name)->asFloat(), c.expected) << c.name << " with '" << separator.toLatin1() << "'";
        t.cancel();
    }
    EXPECT_TRUE(dialogs.transcript.isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

// SIGNALID and ELPOS are declared but missing from GARSON. OpenFix appends them as columns in
// field order, with the declared size and kind, opens the dataset, and returns false; the second
// call, with nothing missing, returns true.
TEST_F(TDDSetTest, OpenFixAddsMissingColumnsAndOpens)
{
    TDDSet t;
    t.setConnection(&connection);
    t.eTableName = "GARSON";
    t.eFilter = "1=0";
    t.addField({.name = "GARSONID", .kind = FieldKind::Integer});
    t.addField({.name = "SIGNALID", .kind = FieldKind::WideString, .size = 50});
    t.addField({.name = "ELPOS", .kind = FieldKind::Boolean});
    EXPECT_FALSE(t.OpenFix());
    EXPECT_TRUE(t.isActive());
    const auto columns = connection.query("SELECT * FROM GARSON").columns;
    ASSERT_GE(columns.size(), 2);
    EXPECT_EQ(columns[columns.size() - 2].name, "SIGNALID");
    EXPECT_EQ(columns[columns.size() - 2].size, 50);
    EXPECT_EQ(columns.last().kind, FieldKind::Boolean);
    t.close();
    EXPECT_TRUE(t.OpenFix());  // nothing missing now
}

namespace {
// Builds a result whose columns all belong to STOK, with STOKID as the only primary key, plus at
// most one row; it serves as a scripted answer.
db::ResultSet stokResult(QStringList names, QVector<QVariant> row = {})
{
    db::ResultSet r;
    for (const QString& name : names) {
        db::ColumnInfo c;
        c.name = name;
        c.baseTable = "STOK";
        c.baseColumn = name;
        c.primaryKey = name == "STOKID";
        r.columns << c;
    }
    if (!row.isEmpty())
        r.rows << row;
    return r;
}
}  // namespace

// No server is reached: RecordingEngine hands out the answers in order and records each statement.
// AlterTable probes one row, adds EK5 because the probe lacks it, then reopens; SayacBul runs
// SPREADID2; an edit writes the log row before its UPDATE.
TEST(TDDSetSqlServer, RecordedTextsOfRepairCounterAndEditLog)
{
    TestEnvironment env;
    ScriptedDialogs dialogs;
    TNovartaDB connection;
    connection.setConnectionString("Provider=SQLOLEDB.1;User ID=sa;Initial Catalog=OTEL;Data Source=srv");
    auto log = RecordingEngine::install(connection);
    connection.eUserCode = "ADMIN";

    TDDSet t;
    t.setConnection(&connection);
    t.eTableName = "STOK";
    t.addField({.name = "STOKID", .kind = FieldKind::Integer});
    t.addField({.name = "ADI", .kind = FieldKind::WideString, .size = 100});
    t.addField({.name = "EK5", .kind = FieldKind::WideString, .size = 50});

    // The answers, in order: the column probe without EK5, an empty answer to the ALTER, and the
    // reopen with one row that the later edit starts from.
    log->answers = {{stokResult({"STOKID", "ADI"})}, {}, {stokResult({"STOKID", "ADI", "EK5"}, {5, "Su", "LCD"})}};
    t.AlterTable();
    EXPECT_EQ(log->statements,
              QStringList({"SELECT TOP 1 * FROM [STOK]", "ALTER TABLE [STOK] ADD  [EK5] NVarChar (50)",
                           "SELECT  * FROM [STOK] WITH(NOLOCK) "}));

    log->statements.clear();
    // The single value 7 answers the counter batch, and SayacBul returns it.
    log->answers = {{singleValue("", 7)}};
    EXPECT_EQ(t.SayacBul(), 7);
    EXPECT_EQ(log->statements, QStringList({"DECLARE @ID INT\rEXEC SPREADID2 'STOK','STOKID', @ID OUTPUT\rSELECT @ID"}));

    log->statements.clear();
    t.edit();
    t.fieldByName("ADI")->setValue("Soda");
    t.post();
    ASSERT_EQ(log->statements.size(), 2);
    // The log date is month-first text with dots, the time comes from the test clock, and every
    // field of the row appears in ICERIK1, changed or not.
    EXPECT_EQ(log->statements[0],
              "INSERT INTO LOG (TARIH,SAAT,[USER],ISLEM,[TABLE],KAYITNO,DEGISIKLIK,ICERIK1) VALUES ('12.14.2026',"
              "'19:30:15','ADMIN','YENILE', 'STOK','5',N'BP : ADI:Su->Soda / ',"
              "N'STOKID      : 5\rADI         : Su\t--> Soda\rEK5         : LCD\r')");
    // The UPDATE finds the row by key and by ADI's old value, both bound, so a row whose ADI
    // someone else changed matches nothing.
    EXPECT_EQ(log->statements[1], "UPDATE [STOK] SET [ADI]=:P0 WHERE [STOKID]=:K2 AND [ADI]=:O1 {P0=Soda} {O1=Su} {K2=5}");
}
