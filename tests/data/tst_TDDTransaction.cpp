// Cached editing: a group of table datasets holds every change back and writes it in one
// transaction, on real SQLite files; SQL Server texts as recorded statements.

#include "data/TDDSet.h"
#include "data/TDDTransaction.h"
#include "data/TNovartaDB.h"
#include "platform/SilentAbort.h"
#include "support/QtPrinters.h"
#include "support/RecordingEngine.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace db;

// Each case pairs bytes with the key GetBookmarkValue must return; as the case comments say, the
// result is cut to 32 bits and may come out negative. bookmarkBytes(1) must give the eight bytes
// of the last case.
TEST(BookmarkValue, FoldsTheBytesIntoA32BitKey)
{
    struct Case {
        QByteArray bytes;
        qint64 key;
    } cases[] = {
        {{}, 1},
        {QByteArray(1, '\0'), 10},
        {QByteArray(1, 5), 15},
        {QByteArray(1, char(255)), 1255},
        {QByteArray("\x01\x02", 2), 112},
        {QByteArray(4, char(255)), 1124804823},                  // cut to its low 32 bits
        {QByteArray("\x00\x07\x63\xc8\xc8", 5), -2085701688},    // the low bits read as negative
        {QByteArray("\x00\x07\x63\xc8\xc8\x03", 6), 617819597},  // a negative value carries its "-"
        {QByteArray("\x01\x00\x00\x00\x00\x00\x00\x00", 8), 110000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetBookmarkValue(c.bytes), c.key) << c.bytes.toHex().constData();
    EXPECT_EQ(bookmarkBytes(1), QByteArray("\x01\x00\x00\x00\x00\x00\x00\x00", 8));
}

namespace {

// The FIS header and the FISSATIR lines are linked on FISID and joined in one group with cached
// updates on, then opened through the group. FIS keys come from the counter, and FISSATIR's come
// from AUTOINCREMENT.
class CachedGroup : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1").arg(env.path("company.sqlite")));
        connection.execute("CREATE TABLE SAYACLAR (TABLENAME NVARCHAR(50) PRIMARY KEY, SIRANO INTEGER)");
        connection.execute("CREATE TABLE FIS (FISID INTEGER PRIMARY KEY, ADI NVARCHAR(20), TUTAR FLOAT)");
        connection.execute(
            "CREATE TABLE FISSATIR (SATIRID INTEGER PRIMARY KEY AUTOINCREMENT, FISID INTEGER, "
            "MAL NVARCHAR(20), MIKTAR FLOAT)");
        connection.execute("INSERT INTO FIS VALUES (1, 'Ali', 10)");
        connection.execute("INSERT INTO FISSATIR (FISID, MAL, MIKTAR) VALUES (1, 'Çay', 2)");
        // Every statement the connection sends is recorded, so tests can see what reached the
        // database; the list is cleared after Open.
        QObject::connect(&connection, &Connection::willExecute, [this](const QString& sql) { statements << sql; });

        header.setObjectName("tFis");
        header.setConnection(&connection);
        header.eTableName = "FIS";
        lines.setObjectName("tSatir");
        lines.setConnection(&connection);
        lines.eTableName = "FISSATIR";
        lines.eMasterDetayFilter = "FISID=:FISID";
        lines.setMasterSource(&header);
        header.setTransaction(&group);
        lines.setTransaction(&group);
        group.setCachedUpdates(true);
        group.Open();
        statements.clear();
    }

    // Reads the first cell, so the query must return at least one row.
    int count(const char* sql) { return connection.query(sql).rows[0][0].toInt(); }

    // Statements that change data, in the order they reached the database (the counter's aside).
    QStringList writes() const
    {
        QStringList result;
        // Dropping statements that start with SELECT also drops reads, while an INSERT that ends
        // by selecting its new identity still starts with INSERT and stays.
        for (const QString& s : statements)
            if (!s.startsWith("SELECT") && !s.contains("SAYACLAR"))
                result << s;
        return result;
    }

    // The header is posted before its lines, so each line takes the new header's key through the
    // master link.
    void newHeaderWithLines(const QStringList& goods)
    {
        header.append();
        header.fieldByName("ADI")->setValue("Veli");
        header.post();
        for (const QString& name : goods) {
            lines.append();
            lines.fieldByName("MAL")->setValue(name);
            lines.fieldByName("MIKTAR")->setValue(1);
            lines.post();
        }
    }

    TestEnvironment env;
    ScriptedDialogs dialogs;
    TNovartaDB connection;
    TDDTransaction group;
    TDDSet header, lines;
    QStringList statements;
};

}  // namespace

// Until Post only reads and counter statements reach the database. Post writes the header, then
// each line, ends outside any transaction, and gives the new header FISID 2 after the seeded 1.
TEST_F(CachedGroup, NothingReachesTheServerUntilPostWhichWritesTheMasterBeforeItsLines)
{
    newHeaderWithLines({"Su", "Ayran"});
    EXPECT_TRUE(writes().filter("FIS").isEmpty());
    EXPECT_TRUE(group.HasChanges());
    EXPECT_EQ(count("SELECT COUNT(*) FROM FIS"), 1);

    group.Post();

    // Each INSERT names only the row's own columns; SATIRID is left out of the FISSATIR INSERT and
    // read back in the same batch.
    EXPECT_EQ(writes(),
              QStringList({"INSERT INTO FIS (FISID,ADI,TUTAR) VALUES (:FISID,:ADI,:TUTAR)",
                           "INSERT INTO FISSATIR (FISID,MAL,MIKTAR) VALUES (:FISID,:MAL,:MIKTAR);\r"
                           "SELECT last_insert_rowid() AS SATIRID",
                           "INSERT INTO FISSATIR (FISID,MAL,MIKTAR) VALUES (:FISID,:MAL,:MIKTAR);\r"
                           "SELECT last_insert_rowid() AS SATIRID"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM FISSATIR WHERE FISID=2"), 2);
    EXPECT_FALSE(group.HasChanges());
    EXPECT_FALSE(connection.inTransaction());
    // The lines carry the identities the server gave them.
    lines.first();
    EXPECT_EQ(lines.fieldByName("SATIRID")->asInteger(), 2);
    lines.next();
    EXPECT_EQ(lines.fieldByName("SATIRID")->asInteger(), 3);
}

// The row was never on the server: a DELETE by its key would reach no row, or another station's.
TEST_F(CachedGroup, InsertThenDeleteWritesNothing)
{
    // The cached insert and the delete cancel out, so Post sends nothing and the seeded row stays
    // alone.
    header.append();
    header.fieldByName("ADI")->setValue("Geçici");
    header.post();
    header.deleteRecord();
    group.Post();
    EXPECT_TRUE(writes().isEmpty()) << writes().join(" | ").toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM FIS"), 1);
}

// While the lines hold changes they do not follow their header, so a new header can stand above
// lines of another one: neither the line read under header 1 nor the one being added under it moves.
TEST_F(CachedGroup, ALineKeepsTheHeaderItWasReadOrAddedUnder)
{
    // The seeded line is edited, a new line is started under header 1, and a header is added and
    // posted while that line is still being appended; both lines must keep FISID 1.
    lines.edit();
    lines.fieldByName("MIKTAR")->setValue(3);
    lines.post();
    lines.append();
    lines.fieldByName("MAL")->setValue("Su");
    newHeaderWithLines({});
    lines.post();
    // first() returns to the seeded line; the second edit merges into its pending update, so
    // MIKTAR ends at 4.
    lines.first();
    lines.edit();
    lines.fieldByName("MIKTAR")->setValue(4);
    lines.post();

    group.Post();

    EXPECT_EQ(connection.query("SELECT FISID, MAL, MIKTAR FROM FISSATIR ORDER BY SATIRID").rows,
              QVector<QVector<QVariant>>({{1, "Çay", 4.0}, {1, "Su", 0.0}}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM FIS"), 2);
}

// The counter is out of reach (another station holds the database): no keyless row may start,
// since the dataset would never learn the key the server gives it.
TEST_F(CachedGroup, AnInsertWhoseKeyCannotBeDrawnDoesNotStart)
{
    // The triggers make every insert or update of SAYACLAR abort with a lock message, so no
    // counter key can be drawn.
    for (const char* event : {"INSERT", "UPDATE"})
        connection.execute(QStringLiteral("CREATE TRIGGER KILITLI_%1 BEFORE %1 ON SAYACLAR "
                                          "BEGIN SELECT RAISE(ABORT, 'database is locked'); END")
                               .arg(event));
    // append fails before the row starts, leaving one row in Browse; the later post finds nothing
    // to write, and the group holds no change.
    EXPECT_THROW(header.append(), DbError);
    EXPECT_EQ(header.state(), DataSetState::Browse);
    EXPECT_EQ(header.recordCount(), 1);
    header.post();
    EXPECT_FALSE(group.HasChanges());

    for (const char* event : {"INSERT", "UPDATE"})
        connection.execute(QStringLiteral("DROP TRIGGER KILITLI_%1").arg(event));
    // Once the triggers are gone the new header gets key 2, and the edit that follows merges into
    // its pending insert.
    newHeaderWithLines({});
    header.edit();
    header.fieldByName("ADI")->setValue("Veli Can");
    header.post();
    group.Post();
    EXPECT_EQ(connection.query("SELECT FISID, ADI FROM FIS ORDER BY FISID").rows,
              QVector<QVector<QVariant>>({{1, "Ali"}, {2, "Veli Can"}}));
}

// Another station deleted the row meanwhile: the change reaches nothing, which is an error, as
// when the dataset writes at once.
TEST_F(CachedGroup, AChangeThatReachesNoRowFailsThePost)
{
    // For an edit and for a delete, another connection removes the row after the change is cached.
    // Post must throw RecordChanged, keep the change pending, and leave no transaction open.
    struct Case {
        const char* name;
        std::function<void(TDDSet&)> change;
    } cases[] = {
        {"edit",
         [](TDDSet& t) {
             t.edit();
             t.fieldByName("ADI")->setValue("Ahmet");
             t.post();
         }},
        {"delete", [](TDDSet& t) { t.deleteRecord(); }},
    };
    TNovartaDB other;
    other.setConnectionString(connection.connectionString());
    for (const Case& c : cases) {
        // Cancel and the restored row clear what the previous case left behind.
        group.Cancel();
        connection.execute("DELETE FROM FIS");
        connection.execute("INSERT INTO FIS VALUES (1, 'Ali', 10)");
        header.requery();
        c.change(header);
        other.execute("DELETE FROM FIS WHERE FISID=1");
        try {
            group.Post();
            // Reached only if Post returns normally; the catch handles DbError alone.
            ADD_FAILURE() << c.name << ": reported as written";
        } catch (const DbError& error) {
            EXPECT_EQ(error.kind(), ErrorKind::RecordChanged) << c.name;
        }
        EXPECT_TRUE(group.HasChanges()) << c.name;
        EXPECT_FALSE(connection.inTransaction()) << c.name;
    }
}

// The identity a failed Post handed out was taken by another station before the retry.
TEST_F(CachedGroup, AFailedPostTakesBackTheIdentitiesItHandedOut)
{
    // The trigger aborts the insert of 'Bozuk', so the first Post fails after the other line has
    // already been handed an identity inside the transaction that rolls back.
    connection.execute(
        "CREATE TRIGGER BOZUK BEFORE INSERT ON FISSATIR WHEN NEW.MAL='Bozuk' "
        "BEGIN SELECT RAISE(ABORT, 'bozuk mal'); END");
    for (const char* goods : {"Su", "Bozuk"}) {
        lines.append();
        lines.fieldByName("MAL")->setValue(goods);
        lines.post();
    }
    EXPECT_THROW(group.Post(), DbError);
    ASSERT_TRUE(lines.locate("MAL", {"Su"}));
    // The identity handed out during the failed attempt must be cleared from the row.
    EXPECT_TRUE(lines.fieldByName("SATIRID")->isNull()) << lines.fieldByName("SATIRID")->asInteger();

    TNovartaDB other;
    other.setConnectionString(connection.connectionString());
    other.execute("INSERT INTO FISSATIR (FISID, MAL, MIKTAR) VALUES (1, 'Kola', 1)");
    // This edit merges into the line's pending insert, so the line is written with MIKTAR 5.
    lines.edit();
    lines.fieldByName("MIKTAR")->setValue(5);
    lines.post();
    connection.execute("DROP TRIGGER BOZUK");
    group.Post();

    EXPECT_EQ(connection.query("SELECT SATIRID, MAL, MIKTAR FROM FISSATIR ORDER BY SATIRID").rows,
              QVector<QVector<QVariant>>({{1, "Çay", 2.0}, {2, "Kola", 1.0}, {3, "Su", 5.0}, {4, "Bozuk", 0.0}}));
}

// The DELETE finds the row by the key it was read with, as the UPDATE does.
TEST_F(CachedGroup, ARowWhoseKeyWasEditedIsDeletedByTheKeyItWasReadWith)
{
    // The key is edited from 1 to 7 and the row then deleted; the table ends empty only if the
    // DELETE uses key 1, the key the row was read with.
    header.edit();
    header.fieldByName("FISID")->setValue(7);
    header.post();
    header.deleteRecord();
    group.Post();
    EXPECT_EQ(count("SELECT COUNT(*) FROM FIS"), 0);
}

TEST_F(CachedGroup, ARowEditedTwiceGetsOneUpdateWithEveryChangedField)
{
    // Two cached edits of one row produce one UPDATE whose SET names both columns, keyed by :KEY_.
    header.edit();
    header.fieldByName("ADI")->setValue("Ahmet");
    header.post();
    header.edit();
    header.fieldByName("TUTAR")->setValue(25);
    header.post();
    group.Post();
    EXPECT_EQ(writes(), QStringList({"UPDATE FIS SET ADI = :ADI,TUTAR = :TUTAR WHERE FISID=:KEY_"}));
    EXPECT_EQ(connection.query("SELECT ADI, TUTAR FROM FIS").rows[0], QVector<QVariant>({"Ahmet", 25.0}));
}

// Text and 64-bit keys travel as bound values: a quote in a key neither fails nor widens the WHERE.
TEST_F(CachedGroup, KeysOfEveryKindAreUpdatedAndDeletedAsTheirValues)
{
    // One key holds a quote and the text OR 1=1; the other is 5000000000, beyond 32 bits.
    const QVariant keys[] = {QStringLiteral("A'1 OR 1=1"), qint64(5000000000LL)};
    int n = 0;
    for (const QVariant& key : keys) {
        const QString table = QStringLiteral("DEPO%1").arg(n++);
        // The key column's type follows the key: NVARCHAR for the text key, BIGINT for the 64-bit
        // one.
        const QString type = key.typeId() == QMetaType::QString ? "NVARCHAR(20)" : "BIGINT";
        connection.execute(QStringLiteral("CREATE TABLE %1 (KOD %2 PRIMARY KEY, ADI NVARCHAR(20))").arg(table, type));
        connection.execute(QStringLiteral("INSERT INTO %1 VALUES (:K, 'eski')").arg(table), {{"K", key}});
        // A second row, 'B', is added to each table; it must still be there after the update and
        // the delete, showing that the bound key matched only the located row.
        connection.execute(QStringLiteral("INSERT INTO %1 VALUES ('B', 'kalır')").arg(table));
        TDDSet depots;
        depots.setConnection(&connection);
        depots.eTableName = table;
        depots.eOrder = "ADI";
        depots.setTransaction(&group);
        depots.open();
        ASSERT_TRUE(depots.locate("ADI", {"eski"}));
        depots.edit();
        depots.fieldByName("ADI")->setValue("yeni");
        depots.post();
        group.Post();
        EXPECT_EQ(connection.query(QStringLiteral("SELECT ADI FROM %1 ORDER BY ADI").arg(table)).rows,
                  QVector<QVector<QVariant>>({{"kalır"}, {"yeni"}}))
            << table.toStdString();
        depots.deleteRecord();
        group.Post();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table).toUtf8()), 1) << table.toStdString();
    }
}

TEST_F(CachedGroup, AnInsertedRowWithNoChangedFieldIsStillWritten)
{
    // The row is posted without any field set: Post still writes it, the column DEFAULT fills
    // NOTU, and identity 1 is read back into OTOID.
    connection.execute("CREATE TABLE NOTLAR (OTOID INTEGER PRIMARY KEY AUTOINCREMENT, NOTU NVARCHAR(10) DEFAULT 'boş')");
    TDDSet notes;
    notes.setConnection(&connection);
    notes.eTableName = "NOTLAR";
    notes.setTransaction(&group);
    notes.open();
    notes.append();
    notes.post();
    group.Post();
    EXPECT_EQ(connection.query("SELECT OTOID, NOTU FROM NOTLAR").rows, QVector<QVector<QVariant>>({{1, "boş"}}));
    EXPECT_EQ(notes.fieldByName("OTOID")->asInteger(), 1);
}

// A trigger that inserts into a table of its own must not lend the row its identity.
TEST_F(CachedGroup, AnInsertedRowReadsBackItsOwnIdentity)
{
    connection.execute("CREATE TABLE IZ (IZID INTEGER PRIMARY KEY AUTOINCREMENT, NE NVARCHAR(20))");
    // IZ starts at 500, so the trigger's row gets 501, far from FISSATIR's next identity, 2;
    // reading back 2 shows the line took its own identity.
    connection.execute("INSERT INTO IZ (IZID, NE) VALUES (500, 'başlangıç')");
    connection.execute("CREATE TRIGGER SATIR_IZ AFTER INSERT ON FISSATIR BEGIN INSERT INTO IZ (NE) VALUES ('satır'); END");
    lines.append();
    lines.fieldByName("MAL")->setValue("Su");
    lines.post();
    group.Post();
    EXPECT_EQ(lines.fieldByName("SATIRID")->asInteger(), 2);
}

// When a transaction is already open, Post writes inside it and leaves it open; the rollback then
// undoes the write, although the group already reports no changes.
TEST_F(CachedGroup, PostCommitsOnlyTheTransactionItBegan)
{
    connection.beginTrans();
    header.edit();
    header.fieldByName("ADI")->setValue("Dış");
    header.post();
    group.Post();
    EXPECT_TRUE(connection.inTransaction());
    EXPECT_FALSE(group.HasChanges());
    connection.rollbackTrans();
    EXPECT_EQ(connection.query("SELECT ADI FROM FIS").rows[0][0], QVariant("Ali"));
}

// A pending line edit, a new header with two lines and a header edit are all queued; the trigger
// aborts one insert, so the whole Post rolls back to one header, one line and the old name, with
// the changes still pending. After the trigger is dropped, the retry writes each change once.
TEST_F(CachedGroup, AFailingStatementRollsBackAndARetriedPostWritesEverythingOnce)
{
    connection.execute(
        "CREATE TRIGGER BOZUK BEFORE INSERT ON FISSATIR WHEN NEW.MAL='Bozuk' "
        "BEGIN SELECT RAISE(ABORT, 'bozuk mal'); END");
    lines.edit();
    lines.fieldByName("MIKTAR")->setValue(3);
    lines.post();
    newHeaderWithLines({"Su", "Bozuk"});
    header.first();
    header.edit();
    header.fieldByName("ADI")->setValue("Ali Rıza");
    header.post();

    EXPECT_THROW(group.Post(), DbError);
    EXPECT_FALSE(connection.inTransaction());
    EXPECT_EQ(count("SELECT COUNT(*) FROM FIS"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FISSATIR"), 1);
    EXPECT_EQ(connection.query("SELECT ADI FROM FIS").rows[0][0], QVariant("Ali"));
    EXPECT_TRUE(group.HasChanges());

    connection.execute("DROP TRIGGER BOZUK");
    group.Post();
    EXPECT_EQ(connection.query("SELECT FISID, ADI FROM FIS ORDER BY FISID").rows,
              QVector<QVector<QVariant>>({{1, "Ali Rıza"}, {2, "Veli"}}));
    EXPECT_EQ(connection.query("SELECT FISID, MAL, MIKTAR FROM FISSATIR ORDER BY SATIRID").rows,
              QVector<QVector<QVariant>>({{1, "Çay", 3.0}, {2, "Su", 1.0}, {2, "Bozuk", 1.0}}));
    EXPECT_FALSE(group.HasChanges());
}

TEST_F(CachedGroup, AReadOnlyGroupCancelsEveryChangeSilently)
{
    // A read-only group makes edit, append and delete each throw SilentAbort, with no dialog;
    // nothing becomes pending and Post writes nothing.
    group.setReadOnly(true);
    EXPECT_THROW(header.edit(), SilentAbort);
    EXPECT_THROW(header.append(), SilentAbort);
    EXPECT_THROW(lines.deleteRecord(), SilentAbort);
    EXPECT_EQ(header.state(), DataSetState::Browse);
    EXPECT_FALSE(group.HasChanges());
    group.Post();
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_TRUE(dialogs.transcript.isEmpty());
}

// A cached edit is already held when the group turns read-only; both change queries then report
// false all the same.
TEST_F(CachedGroup, ReadOnlyGroupReportsNoChangesWhateverItsMembersHold)
{
    header.edit();
    header.fieldByName("ADI")->setValue("Bekleyen");
    header.post();
    ASSERT_TRUE(group.HasChanges());
    group.setReadOnly(true);
    EXPECT_FALSE(group.HasChanges());
    EXPECT_FALSE(group.HasUncommittedChanges());
}

// A posted edit, a delete, a new header with a line, and an edit left unposted are all discarded
// by Cancel; the header shows its one original row again, and a later Post writes nothing.
TEST_F(CachedGroup, CancelThrowsEveryLocalChangeAway)
{
    header.edit();
    header.fieldByName("ADI")->setValue("Değişti");
    header.post();
    lines.deleteRecord();
    newHeaderWithLines({"Su"});
    lines.edit();
    lines.fieldByName("MIKTAR")->setValue(9);

    group.Cancel();

    EXPECT_FALSE(group.HasChanges());
    EXPECT_EQ(header.recordCount(), 1);
    EXPECT_EQ(header.fieldByName("ADI")->value(), QVariant("Ali"));
    group.Post();
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM FISSATIR"), 1);
}

TEST_F(CachedGroup, WithCachedUpdatesOffPostOnlyPostsPendingEdits)
{
    // With cached updates off the lock type is Optimistic, and Post only finishes the edit still
    // open, which writes at once.
    group.setCachedUpdates(false);
    EXPECT_EQ(header.lockType(), LockType::Optimistic);
    header.edit();
    header.fieldByName("ADI")->setValue("Hemen");
    group.Post();
    EXPECT_EQ(header.state(), DataSetState::Browse);
    EXPECT_EQ(connection.query("SELECT ADI FROM FIS").rows[0][0], QVariant("Hemen"));
    EXPECT_FALSE(group.HasChanges());
}

// setTransaction and AddDataSet both join a member, and adding the same one twice counts once.
// Joining a cached group gives BatchOptimistic locking, moving to another group leaves the first,
// a destroyed member leaves its group, and a destroyed group clears its members' eTransaction.
TEST(CachedGroupMembers, JoinLeaveAndFind)
{
    auto first = std::make_unique<TDDTransaction>();
    TDDTransaction second;
    first->setCachedUpdates(true);
    TDDSet a, b;
    a.setObjectName("tA");
    b.setObjectName("tB");
    a.setTransaction(first.get());
    first->AddDataSet(&b);
    first->AddDataSet(&b);
    EXPECT_EQ(first->DatasetCount(), 2);
    EXPECT_EQ(b.eTransaction, first.get());
    EXPECT_EQ(a.lockType(), LockType::BatchOptimistic);
    EXPECT_EQ(first->FindDataSet("tB"), &b);
    // The lookup by object name is case-sensitive.
    EXPECT_EQ(first->FindDataSet("tb"), nullptr);

    b.setTransaction(&second);
    EXPECT_EQ(first->DatasetCount(), 1);
    EXPECT_EQ(second.DatasetCount(), 1);
    {
        TDDSet gone;
        gone.setTransaction(&second);
        EXPECT_EQ(second.DatasetCount(), 2);
    }
    EXPECT_EQ(second.DatasetCount(), 1);
    first.reset();
    EXPECT_EQ(a.eTransaction, nullptr);
}

// The SQL Server texts of one Post: keys and values as parameters, the row's own identity.
TEST(CachedGroupSqlServer, RecordedStatementsOfOnePost)
{
    TestEnvironment env;
    ScriptedDialogs dialogs;
    TNovartaDB connection;
    connection.setConnectionString("Provider=SQLOLEDB.1;Data Source=SUNUCU;Initial Catalog=OTEL");
    auto log = RecordingEngine::install(connection);
    ResultSet rows;
    rows.columns = {{.name = "SATIRID", .kind = FieldKind::AutoInc, .autoIncrement = true},
                    {.name = "MAL", .kind = FieldKind::WideString, .size = 20},
                    {.name = "MIKTAR", .kind = FieldKind::Float}};
    rows.rows = {{7, "Çay", 1.0}, {8, "O'nun", 2.0}};
    ResultSet done;
    done.rowsAffected = 1;
    // The answers follow the open, the DELETE, the INSERT (an affected count plus the identity
    // row) and the UPDATE, in that order.
    log->answers = {{rows}, {done}, {done, singleValue("SATIRID", 42)}, {done}};

    TDDTransaction group;
    group.setCachedUpdates(true);
    TDDSet lines;
    lines.setConnection(&connection);
    lines.eTableName = "FISSATIR";
    lines.setTransaction(&group);
    lines.open();
    lines.edit();
    lines.fieldByName("MIKTAR")->setValue(4);
    lines.post();
    lines.next();
    lines.deleteRecord();
    lines.append();
    lines.fieldByName("MAL")->setValue("Su");
    lines.post();
    log->statements.clear();

    group.Post();

    EXPECT_EQ(log->statements,
              QStringList({"BEGIN", "DELETE FROM FISSATIR WHERE SATIRID=:KEY_ {KEY_=8}",
                           "INSERT INTO FISSATIR (MAL,MIKTAR) VALUES (:MAL,:MIKTAR);\rSELECT SCOPE_IDENTITY() AS SATIRID "
                           "{MAL=Su} {MIKTAR=0}",
                           "UPDATE FISSATIR SET MIKTAR = :MIKTAR WHERE SATIRID=:KEY_ {MIKTAR=4} {KEY_=7}", "COMMIT"}));
    EXPECT_EQ(lines.fieldByName("SATIRID")->asInteger(), 42);
}

// Close leaves the members inactive. Members with no table, with a missing table, or with
// eNotClrCT and no command text stay closed on Open, and no dialog is shown.
TEST_F(CachedGroup, OpenOpensMastersFirstAndSkipsWhatCannotOpen)
{
    group.Close();
    EXPECT_FALSE(header.isActive());
    TDDSet unnamed, broken, fixedText;
    unnamed.setConnection(&connection);
    broken.setConnection(&connection);
    broken.eTableName = "YOKTABLO";
    fixedText.setConnection(&connection);
    fixedText.eTableName = "FIS";
    fixedText.eNotClrCT = true;
    for (TDDSet* member : {&unnamed, &broken, &fixedText})
        member->setTransaction(&group);
    // The detail joined after its master's group mate; moving it first shows the master opens first.
    group.RemoveDataSet(&header);
    // header now stands after lines in member order, yet lines must still find its one row under
    // FISID 1.
    group.AddDataSet(&header);

    group.Open();

    EXPECT_TRUE(header.isActive());
    EXPECT_TRUE(lines.isActive());
    EXPECT_EQ(lines.recordCount(), 1);
    EXPECT_FALSE(unnamed.isActive());
    EXPECT_FALSE(broken.isActive());
    EXPECT_FALSE(fixedText.isActive());
    EXPECT_TRUE(dialogs.transcript.isEmpty());
}
