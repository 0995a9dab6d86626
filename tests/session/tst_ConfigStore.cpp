// Settings in the CONFIG table: defaults written on first read, the process cache, per-workstation
// sections, quoting, and what a failing database does to both.

#include "data/TNovartaDB.h"
#include "session/ConfigCache.h"
#include "session/ConfigStore.h"
#include "session/LocalParams.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

QVector<QVector<QVariant>> configRows(SessionFixture& s)
{
    // Ordered by CONFIGID, so rows come back in the order they were inserted.
    return s.db().query("SELECT PROGNAME, SECTIONSTR, KEYNAME, VALUESTR FROM CONFIG ORDER BY CONFIGID").rows;
}

}  // namespace

TEST(ConfigStore, FirstReadInsertsTheDefaultAndLaterReadsComeFromMemory)
{
    SessionFixture s;
    QString value;
    // A missing key gets a row with program ROVU and the given default.
    ReadConfig("Siparis", "Baslik Font Buyukluk", "14", value);
    EXPECT_EQ(value, "14");
    auto rows = configRows(s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], (QVector<QVariant>{"ROVU", "Siparis", "Baslik Font Buyukluk", "14"}));

    const int before = s.statementCount();
    s.db().execute("UPDATE CONFIG SET VALUESTR='20'");
    QString again;
    ReadConfig("Siparis", "Baslik Font Buyukluk", "14", again);
    EXPECT_EQ(again, "14");                     // the cache hides the change
    // statementCount shows that the second read never reached the database. The UPDATE is visible
    // only once the cache is cleared.
    EXPECT_EQ(s.statementCount(), before + 1);  // only the UPDATE above reached the database
    ConfigCacheClear();
    ReadConfig("Siparis", "Baslik Font Buyukluk", "14", again);
    EXPECT_EQ(again, "20");
}

TEST(ConfigStore, EmptyDefaultInsertsAnEmptyValue)
{
    SessionFixture s;
    QString value = "x";
    ReadConfig("Sistem", "Ozel Yetkiniz Yok Mesajı", "", value);
    EXPECT_EQ(value, "");
    // An empty default is stored as an empty string and given back as such.
    EXPECT_EQ(configRows(s)[0][3].toString(), "");
}

TEST(ConfigStore, WorkstationSectionStartsWithTheComputerName)
{
    SessionFixture s;
    EXPECT_EQ(ConfigValuePC("Siparis", QStringLiteral("Aktif Sekme(0:Yiyecek 1:İçecek 2:Diğer)"), "0"), "0");
    // The workstation variants prefix the section with the computer name and a dash. A later
    // WriteConfigPC updates that row instead of adding one.
    EXPECT_EQ(configRows(s)[0][1].toString(), "KITCHEN1-Siparis");
    WriteConfigPC("Siparis", QStringLiteral("Aktif Sekme(0:Yiyecek 1:İçecek 2:Diğer)"), "2");
    EXPECT_EQ(ConfigValuePC("Siparis", QStringLiteral("Aktif Sekme(0:Yiyecek 1:İçecek 2:Diğer)"), "0"), "2");
    EXPECT_EQ(configRows(s).size(), 1);
}

TEST(ConfigStore, QuotesInSectionsKeysAndValuesRoundTrip)
{
    SessionFixture s;
    // Quotes in the section, the key and the value are stored as given. The value's SQL text
    // remains plain data, and the table keeps a single row.
    WriteConfig("Garson'un", "Ali'nin \"anahtarı\"", "O'Brien; DROP TABLE CONFIG --");
    ConfigCacheClear();
    EXPECT_EQ(ConfigValue("Garson'un", "Ali'nin \"anahtarı\"", "?"), "O'Brien; DROP TABLE CONFIG --");
    EXPECT_EQ(configRows(s).size(), 1);
}

TEST(ConfigStore, AnotherProgramsRowIsAnotherSetting)
{
    SessionFixture s;
    // The row written for program ONBURO sits in the cache under the same section and key.
    // ConfigValue for this program therefore answers "Koyu" until the cache is cleared. It then
    // finds no ROVU row and inserts its default, leaving two rows.
    WriteConfig("Genel", "Tema", "Koyu", "ONBURO");
    EXPECT_EQ(ConfigValue("Genel", "Tema", "Acik"), "Koyu");  // shared cache key, as memorised
    ConfigCacheClear();
    EXPECT_EQ(ConfigValue("Genel", "Tema", "Acik"), "Acik");
    EXPECT_EQ(configRows(s).size(), 2);
}

TEST(ConfigStore, FailedReadIsNotMemorisedAndFailedWriteKeepsTheOldRow)
{
    SessionFixture s;
    WriteConfig("Siparis", "ROVU Aktif", "1");
    ConfigCacheClear();
    s.db().execute("ALTER TABLE CONFIG RENAME TO CONFIG_AWAY");
    QString value = "before";
    // While CONFIG is missing, the read leaves the out value untouched and memorises nothing. The
    // read after the rename therefore goes to the database again.
    ReadConfig("Siparis", "ROVU Aktif", "0", value);
    EXPECT_EQ(value, "before");

    s.db().execute("ALTER TABLE CONFIG_AWAY RENAME TO CONFIG");
    ReadConfig("Siparis", "ROVU Aktif", "0", value);
    EXPECT_EQ(value, "1");  // the database answers again

    // The trigger makes every INSERT on CONFIG fail. The write shows only the database's error
    // text and leaves the stored value at "1".
    s.db().execute("CREATE TRIGGER NO_INSERT BEFORE INSERT ON CONFIG BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
    WriteConfig("Siparis", "ROVU Aktif", "0");
    EXPECT_EQ(s.dialogs.texts(), QStringList({"disk dolu"}));
    EXPECT_EQ(s.db().query("SELECT VALUESTR FROM CONFIG WHERE KEYNAME='ROVU Aktif'").rows[0][0].toString(), "1");
}

TEST(ConfigStore, MainParameterFileIsNeverAnsweredFromTheCache)
{
    SessionFixture s;
    WriteConfig("Database", "SQL Server 2000", "1");
    QString value;
    // WriteConfig put "1" in CONFIG and the cache, but ReadDatabaseIni gets the default "0", since
    // it answers the main parameter file from the file alone.
    ReadDatabaseIni("Database", "SQL Server 2000", "0", value);
    EXPECT_EQ(value, "0");
}
