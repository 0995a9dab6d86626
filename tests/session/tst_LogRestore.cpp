// The log viewer's actions: restoring a deleted record from the entry its table dataset wrote, the
// INSERT built from an entry's content, and the text sent to the report designer.

#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "platform/SilentAbort.h"
#include "session/LogRestore.h"
#include "session/TFSDM.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

// KAYIT pairs an AUTOINCREMENT identity key with one column of each kind the restore renders:
// text, float, integer, boolean, datetime, and a time of day kept as text.
const QString kTable = QStringLiteral(
    "CREATE TABLE KAYIT (ID INTEGER PRIMARY KEY AUTOINCREMENT, ADI NVARCHAR(50), TUTAR FLOAT, ADET INT, AKTIF BOOLEAN, "
    "TARIH DATETIME, SAAT NVARCHAR(8))");

// Fills only what RestoreStatement consults for a column: its name, its kind and whether it is an
// identity key, which defaults to false.
db::ColumnInfo column(const char* name, db::FieldKind kind, bool identity = false)
{
    db::ColumnInfo c;
    c.name = name;
    c.kind = kind;
    c.autoIncrement = identity;
    return c;
}

}  // namespace

TEST(LogRestore, DeletedRecordComesBackWithoutItsIdentityKey)
{
    SessionFixture s({kTable}, true);
    s.db().execute("INSERT INTO KAYIT (ADI,TUTAR,ADET,AKTIF,TARIH,SAAT) VALUES ('O''Brien',12.5,3,1,'2026-12-01','08:15:00')");
    s.db().eUserCode = "mutfak";
    TDDSet table;
    table.eTableName = "KAYIT";
    table.setConnection(&s.db());
    table.open();
    // Deleting the only row makes the dataset write one LOG entry, whose operation, table name and
    // ICERIK1 content are read back and passed unchanged to the restore.
    table.deleteRecord();
    const auto entry = s.db().query("SELECT ISLEM,[TABLE],ICERIK1 FROM LOG").rows;
    ASSERT_EQ(entry.size(), 1);

    EXPECT_TRUE(RestoreDeletedRecord(entry[0][0].toString(), entry[0][1].toString(), entry[0][2].toString()));

    const auto rows = s.db().query("SELECT ID,ADI,TUTAR,ADET,AKTIF,substr(TARIH,1,10),SAAT FROM KAYIT").rows;
    ASSERT_EQ(rows.size(), 1);
    // The deleted row held ID 1, and SQLite's AUTOINCREMENT never hands out a used key again, so
    // the restored row gets 2.
    EXPECT_EQ(rows[0][0].toInt(), 2);  // numbered anew: the old key was left out
    EXPECT_EQ(rows[0].mid(1), (QVector<QVariant>{"O Brien", 12.5, 3, 1, "2026-12-01", "08:15:00"}));
    EXPECT_EQ(s.dialogs.texts(), QStringList{"Silinen kayıt tabloya tekrar eklendi."});
}

TEST(LogRestore, OnlyDeleteEntriesQualifyAndAFailedInsertIsExplained)
{
    SessionFixture s({kTable}, true);
    // An entry of another operation is refused with a message and a SilentAbort throw rather than
    // a false result.
    EXPECT_THROW(RestoreDeletedRecord("YENILE", "KAYIT", "ADI: x"), SilentAbort);
    EXPECT_EQ(s.dialogs.texts(), QStringList{"Sadece Silinen LOG kayıtları için kullanılabilir."});

    s.dialogs.clear();
    // A delete entry for a missing table reaches the INSERT, which fails. False comes back, and
    // the message carries the database's reason after a fixed prefix, so only the prefix is
    // compared.
    EXPECT_FALSE(RestoreDeletedRecord("SIL", "YOKTABLO", "ADI: x"));
    ASSERT_EQ(s.dialogs.texts().size(), 1);
    EXPECT_TRUE(s.dialogs.texts()[0].startsWith("Silinen kayıt tabloya tekrar eklenemedi. Nedeni : "));
}

TEST(LogRestore, EachColumnKindIsRenderedFromItsLoggedText)
{
    SessionFixture s;
    const QVector<db::ColumnInfo> columns = {
        column("ID", db::FieldKind::AutoInc, true), column("ADI", db::FieldKind::WideString),
        column("TUTAR", db::FieldKind::Float),      column("ADET", db::FieldKind::Integer),
        column("AKTIF", db::FieldKind::Boolean),    column("TARIH", db::FieldKind::DateTime),
        column("SAAT", db::FieldKind::DateTime),    column("NOTU", db::FieldKind::WideString),
    };
    struct Case {
        const char* name;
        QString line;
        QString column;
        QString literal;  // empty: the line is left out
    };
    // Each line uses the logged NAME : value form, and the value is all text after the first
    // colon, so a'b: c keeps its second colon. The identity key, the empty date, an empty value,
    // an unknown column and a line without a colon give no statement. Non-numeric integer text
    // becomes 0, boolean text other than True or False stays quoted, and a date with a time keeps
    // only its date.
    const Case cases[] = {
        {"identity key", "ID          : 7", "", ""},
        {"text with a quote and a colon", "ADI         : a'b: c", "[ADI]", "'a''b: c'"},
        {"regional decimal", "TUTAR       : 12,5", "[TUTAR]", "12.5"},
        {"not a number", "ADET        : on iki", "[ADET]", "0"},
        {"true", "AKTIF       : True", "[AKTIF]", "1"},
        {"false", "AKTIF       : False", "[AKTIF]", "0"},
        {"other boolean text", "AKTIF       : evet", "[AKTIF]", "'evet'"},
        {"date with time", "TARIH       : 14.12.2026 19:30:15", "[TARIH]", "DATEVALUE('14.12.2026')"},
        {"time of day", "SAAT        : 19:30:15", "[SAAT]", "'19:30:15'"},
        {"the empty date", "TARIH       : 30.12.1899", "", ""},
        {"empty value", "NOTU        : ", "", ""},
        {"no such column", "YOK         : 1", "", ""},
        {"no colon", "ADI", "", ""},
    };
    for (const Case& c : cases) {
        const QString sql = RestoreStatement("KAYIT", c.line, columns);
        const QString expected = c.column.isEmpty() ? QString()
                                                    : " INSERT INTO [KAYIT](" + c.column + ") VALUES (" + c.literal + ") ";
        EXPECT_EQ(sql, expected) << c.name;
    }
    // CR and CRLF both end a line. Each line is rendered alone, ID is dropped, and the rest join
    // one INSERT with columns and values in line order.
    EXPECT_EQ(RestoreStatement("KAYIT", "ID: 1\rADI: x\r\nADET: 2\r", columns),
              " INSERT INTO [KAYIT]([ADI],[ADET]) VALUES ('x',2) ");
}

TEST(LogRestore, OnlySqlEntriesGoToTheDesignerWithTheirQuotesBack)
{
    // Double quotes in a logged SQL entry turn back into single quotes. Any other operation, even
    // one that starts with SQL, gives empty text.
    EXPECT_EQ(DesignerQueryText("SQL", "SELECT * FROM STOK WHERE ADI=\"A\""), "SELECT * FROM STOK WHERE ADI='A'");
    EXPECT_EQ(DesignerQueryText("SQLTEST", "SELECT 1"), "");
    EXPECT_EQ(DesignerQueryText("SIL", "ADI: x"), "");
}
