// Session start-up: what a fresh embedded database gets, start-up without a database, the connection
// parameters it reads, the settings it loads (amount formats, appearance), the program date, rates,
// form geometry and the location rules.

#include "data/SqlLiterals.h"
#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "platform/SilentAbort.h"
#include "session/ConfigCache.h"
#include "session/ConnectionParams.h"
#include "platform/IniFile.h"
#include "session/LocalParams.h"
#include "platform/ProgramIdentity.h"
#include "session/SessionSettings.h"
#include "session/SessionState.h"
#include "session/TFSDM.h"
#include "support/RecordingEngine.h"
#include "support/SessionFixture.h"
#include "session/PasswordEncoding.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// A session on a fresh company database that the session creates itself.
class StartUp : public ::testing::Test {
protected:
    // First column of the first row. QVector::value returns a default, so an empty result gives an
    // invalid QVariant instead of failing.
    QVariant scalar(const QString& sql) { return s.db().query(sql).rows.value(0).value(0); }
    // Deletes any row of that section and key first, so storing a setting twice in one test still
    // leaves one row; every text passes through QuotedSQL.
    void storeSetting(const QString& section, const QString& key, const QString& value)
    {
        s.db().execute("DELETE FROM CONFIG WHERE SECTIONSTR=" + QuotedSQL(section) + " AND KEYNAME=" + QuotedSQL(key));
        s.db().execute("INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES ('ROVU'," + QuotedSQL(section) + ","
                       + QuotedSQL(key) + "," + QuotedSQL(value) + ")");
    }
    bool folderExists(const QString& relative) { return QFileInfo(s.env.path(relative)).isDir(); }

    SessionFixture s{{}, true};
};

}  // namespace

TEST_F(StartUp, FreshDatabaseGetsProgramDateLogViewFoldersCurrencyAndSettingRows)
{
    s.session->DataModuleCreate();

    EXPECT_TRUE(s.session->databaseReachable());
    // Only the first ten characters are compared, so any time part the stored value carries is
    // ignored.
    EXPECT_EQ(scalar("SELECT TARIH FROM PTARIH").toString().left(10), "2026-12-14");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sqlite_master WHERE type='view' AND name='LOGLISTESI'").toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM LOGLISTESI WHERE ISLEM='SETPROGDATE' AND TABLOADI='PTARIH'").toInt(), 1);
    // The program date row is written once and logged with its date in the DEGISIKLIK text.
    EXPECT_EQ(scalar("SELECT DEGISIKLIK FROM LOG WHERE ISLEM='SETPROGDATE'").toString(), "DATEVALUE(14.12.2026) ONBURO");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM DOVIZ WHERE KODU='TL' AND ADI='TURK LIRASI'").toInt(), 1);
    for (const char* folder : {"RPR", "TSR", "Users", "MNU"})
        EXPECT_TRUE(folderExists(folder)) << folder;
    EXPECT_EQ(sessionSettings().UserFolder, s.env.path("Users") + "/");
    // The user menu file is named after the workstation the fixture reports, and the same name
    // heads the printer setting's section.
    EXPECT_EQ(sessionSettings().UserMenuFile, s.env.path("MNU/KITCHEN1.MNU"));
    for (const char* key : {"UZUNSQL Log tutma aktif", "MDI Sistem Std Olarak Aktif", "Log Tutma Aktif"})
        EXPECT_EQ(scalar(QString("SELECT COUNT(*) FROM CONFIG WHERE SECTIONSTR='Sistem' AND KEYNAME='%1'").arg(key)).toInt(), 1)
            << key;
    EXPECT_EQ(scalar("SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR='KITCHEN1-Printer'").toString(), "0");
    EXPECT_EQ(sessionSettings().WinUserName, "cook");
    // A clean start shows no information dialog; on failure, every dialog text shown is printed.
    EXPECT_TRUE(s.dialogs.textsOf(MessageKind::Information).isEmpty()) << s.dialogs.texts().join('\n').toStdString();

    // A second start finds everything in place and adds nothing.
    ConfigCacheClear();
    s.session->DataModuleCreate();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM PTARIH").toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM LOG").toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM DOVIZ").toInt(), 1);
}

TEST_F(StartUp, UnreachableDatabaseCompletesWithDefaultsAndSaysSoOnce)
{
    // The data source lies in a folder that does not exist, so the connection cannot open.
    connectionParams().CompanyConnString = "Provider=SQLite;Data Source=/proc/novarta-yok/company.sqlite";
    // Every value set here must be replaced by its default, which shows the defaults are applied
    // even when nothing can be read.
    sessionSettings().AmountDecimals = 5;
    sessionSettings().AmountFormat = "x";
    sessionSettings().LongSqlThresholdSeconds = 9;
    sessionSettings().LocalCurrency = "USD";
    sessionSettings().TabbedForms = false;

    s.session->DataModuleCreate();

    EXPECT_FALSE(s.session->databaseReachable());
    EXPECT_EQ(sessionSettings().AmountFormat, "###,##0.00");
    EXPECT_EQ(sessionSettings().LongSqlThresholdSeconds, 3);
    EXPECT_EQ(sessionSettings().LocalCurrency, "TL");
    EXPECT_TRUE(sessionSettings().TabbedForms);
    EXPECT_EQ(sessionSettings().ListRecordCount, "1000");
    EXPECT_FALSE(sessionSettings().SkinName.isEmpty());
    EXPECT_TRUE(folderExists("RPR"));
    // One dialog in all: the unreachable database is reported once, not again by each later step
    // that needs it.
    EXPECT_EQ(s.dialogs.transcript.size(), 1) << s.dialogs.texts().join('\n').toStdString();
}

TEST_F(StartUp, DesktopModeWithoutAFileNameOpensTheDefaultFileUnderTheProgramFolder)
{
    connectionParams().CompanyConnString.clear();
    // With no company connection string and the ini's database mode key set to 0, start-up opens
    // the embedded file.
    ASSERT_TRUE(WriteDatabaseIni("Database", "SQL Server 2000", "0"));

    s.session->DataModuleCreate();

    EXPECT_TRUE(s.session->databaseReachable());
    EXPECT_FALSE(SQLServerMode);
    // The connection string keeps a relative, backslash-separated path, and the file is created
    // under the program folder.
    EXPECT_EQ(s.db().connectionString(), "Provider=SQLite;Data Source=DB\\NOVARTA.sqlite;Persist Security Info=False");
    EXPECT_TRUE(QFileInfo::exists(s.env.path("DB/NOVARTA.sqlite")));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM PTARIH").toInt(), 1);
}

TEST_F(StartUp, OldClearPasswordIsMovedToTheEncodedKey)
{
    // A password still stored as clear text under the old key. Start-up moves it, encoded, to Pswd
    // Encrypted and removes the old key.
    ASSERT_TRUE(WriteDatabaseIni("SQL Server Params", "Numeric Pswd Encrypted", "gizli"));

    s.session->DataModuleCreate();

    IniFile file(paramFilePath(mainParamFileBase()));
    EXPECT_EQ(DecodePassword(file.value("SQL Server Params", "Pswd Encrypted", "")), "gizli");
    EXPECT_FALSE(file.value("SQL Server Params", "Numeric Pswd Encrypted").has_value());
}

TEST_F(StartUp, AmountFormatsFollowTheStoredDecimals)
{
    struct Case {
        const char* stored;
        const char* full;
        const char* shortForm;
    };
    // N stored decimals give ###,##0. with N zeros and #####0. with N hashes. 0 leaves a bare
    // point, and non-numeric text falls back to two decimals.
    for (const Case& c :
         {Case{"3", "###,##0.000", "#####0.###"}, Case{"0", "###,##0.", "#####0."}, Case{"iki", "###,##0.00", "#####0.##"}}) {
        // CONFIG and its cache are emptied each round so only this round's value is read.
        s.db().execute("DELETE FROM CONFIG");
        ConfigCacheClear();
        storeSetting("Fatura", "Tutar alanlari kusurat basamak sayisi", c.stored);
        s.session->DataModuleCreate();
        EXPECT_EQ(sessionSettings().AmountFormat, c.full) << c.stored;
        EXPECT_EQ(sessionSettings().AmountFormatShort, c.shortForm) << c.stored;
    }
}

TEST_F(StartUp, StoredSettingsReachTheSessionVariables)
{
    // The currency code comes back in upper case with its quote kept, and the DOVIZ row made for
    // it has the quote doubled inside the literal.
    storeSetting("TL", "TL Kodu", "t'l");
    storeSetting("Sistem", "UZUNSQL Log tutma aktif", "1");
    // on is not a number, so the threshold keeps 3. An empty MDI value still leaves tabbed forms
    // on.
    storeSetting("Sistem", "UZUNSQL logu icin alt limit (3 sn.)", "on");
    storeSetting("Sistem", "MDI Sistem Std Olarak Aktif", "");
    storeSetting("StdList", "Gridde Enter ile Yenile çalışsın", "1");

    s.session->DataModuleCreate();

    EXPECT_EQ(sessionSettings().LocalCurrency, "T'L");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM DOVIZ WHERE KODU='T''L'").toInt(), 1);  // quoted, not broken
    EXPECT_TRUE(sessionSettings().LongSqlLogActive);
    EXPECT_EQ(sessionSettings().LongSqlThresholdSeconds, 3);
    EXPECT_TRUE(sessionSettings().TabbedForms);
    EXPECT_TRUE(s.session->GridEnterIleYenile);
}

TEST_F(StartUp, MissingLanguageTableIsReportedOnceAndTheLaterStepsStillRun)
{
    s.session->DataModuleCreate();
    // LANGCODE is dropped from the attached ZUVAZUZADI database after a full first start, so the
    // second start meets the missing table.
    s.db().execute("DROP TABLE ZUVAZUZADI.LANGCODE");
    s.dialogs.clear();
    ConfigCacheClear();
    storeSetting("Sistem", "UZUNSQL logu icin alt limit (3 sn.)", "7");
    storeSetting("StdList", "Gridde Enter ile Yenile çalışsın", "1");

    s.session->DataModuleCreate();

    // The missing table gives exactly this one message, and the settings read after it still take
    // their stored values.
    EXPECT_EQ(s.dialogs.texts(), QStringList{"Tablo bulunamadı önce genel bakımı çalıştırınız."});
    EXPECT_EQ(sessionSettings().LongSqlThresholdSeconds, 7);
    EXPECT_TRUE(s.session->GridEnterIleYenile);
}

TEST_F(StartUp, EmptiedLanguageTableIsSeededAgain)
{
    s.session->DataModuleCreate();
    s.db().execute("DELETE FROM ZUVAZUZADI.LANGCODE");
    // An emptied LANGCODE is filled again with one row per code in languageCodes().
    EnsureLanguageTables();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZUVAZUZADI.LANGCODE").toInt(), languageCodes().size());
}

TEST(Appearance, DayNumberAndStoredThemeChooseThePalette)
{
    struct Case {
        const char* name;
        bool rightToLeft;
        QString theme;
        int day;
        QString skin;
        bool native;
    };
    // Without a stored theme, the day of the month modulo 5 picks the skin: 15 gives 0, 1 gives 1,
    // 12 gives 2, 23 gives 3 and 14 gives 4. Native selects the native style with no skin, any
    // other stored theme is the skin itself, and right to left selects the native style whatever
    // is stored.
    const Case cases[] = {
        {"day divisible by five", false, "", 15, "Karamel", false},
        {"remainder one", false, "", 1, "Lila", false},
        {"remainder two", false, "", 12, "Deniz", false},
        {"remainder three", false, "", 23, "Nane", false},
        {"remainder four", false, "", 14, "Buz", false},
        {"native theme", false, "Native", 15, "", true},
        {"stored theme", false, "Gece", 15, "Gece", false},
        {"right to left", true, "Gece", 15, "", true},
    };
    for (const Case& c : cases) {
        const Appearance a = chooseAppearance(c.rightToLeft, c.theme, QDate(2026, 12, c.day));
        EXPECT_EQ(a.skinName, c.skin) << c.name;
        EXPECT_EQ(a.nativeStyle, c.native) << c.name;
    }
}

TEST_F(StartUp, UserThemeOverridesTheDefaultThemeAndTheDayRuleAppliesWithoutEither)
{
    // With no theme stored the day rule applies, and 14 modulo 5 is 4.
    s.session->DataModuleCreate();
    EXPECT_EQ(sessionSettings().SkinName, "Buz");  // the test clock says the 14th
    EXPECT_FALSE(sessionSettings().NativeStyle);

    ConfigCacheClear();
    storeSetting("Gorunum", "Varsayilan Tema", "Native");
    // A key named after the user outranks the default theme, so Native gives way once the user is
    // set and the appearance is chosen again.
    storeSetting("Gorunum", "ahmet Tema", "Gece");
    s.session->User = "ahmet";
    s.session->GorunumuAyarla();
    EXPECT_EQ(sessionSettings().SkinName, "Gece");
    EXPECT_FALSE(sessionSettings().NativeStyle);
}

TEST_F(StartUp, GetRateReadsTheRateColumnAndFallsBackToOne)
{
    s.session->DataModuleCreate();
    // One USD row with a zero KUR1, a KUR3 of 35.5 and the central-bank selling rate of 36.25 in
    // MBDOVSATIS.
    s.db().execute("INSERT INTO DOVIZISL (KODU,TARIH,KUR1,KUR3,MBDOVSATIS) VALUES ('USD','2026-12-14',0,35.5,36.25)");
    const QDate day(2026, 12, 14);
    struct Case {
        const char* name;
        QString currency;
        QString column;
        QDate date;
        double rate;
    };
    // Columns match in any letter case. KUR3 serves an empty column or one that is no rate type,
    // while an unknown rate type, a zero rate, a missing row or an empty currency gives 1.
    const Case cases[] = {
        {"empty currency", "", "KUR3", day, 1},
        {"empty column means KUR3", "USD", "", day, 35.5},
        {"KUR5 is the central-bank selling rate", "USD", "kur5", day, 36.25},
        {"a zero rate counts as 1", "USD", "KUR1", day, 1},
        {"a column that is no rate type uses the standard type", "USD", "ALIS", day, 35.5},
        {"an unknown rate type has no rate", "USD", "KUR9", day, 1},
        {"no row for the date", "USD", "KUR3", day.addDays(1), 1},
        {"a quote in the code stays inside its literal", "US'D", "KUR3", day, 1},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(GetRate(c.currency, c.column, c.date), c.rate) << c.name;

    // With the table gone the query fails, yet GetRate still returns 1 and shows no dialog.
    s.db().execute("DROP TABLE DOVIZISL");
    EXPECT_DOUBLE_EQ(GetRate("USD", "KUR3", day), 1) << "an error gives 1";
    EXPECT_TRUE(s.dialogs.transcript.isEmpty()) << s.dialogs.texts().join('\n').toStdString();
}

TEST(ProgramDateOnServer, MissingRowIsCreatedWithTheGuardedInsertAndLogged)
{
    SessionFixture s;
    auto log = RecordingEngine::install(s.db());
    s.db().setConnectionString("Provider=SQLOLEDB;User ID=sa;Initial Catalog=OTEL;Data Source=SRV");
    connectionParams().CompanyConnString = s.db().connectionString();
    ConfigCacheAdd("Raporlar", "Zaman Asimi Suresi", "300");
    db::ResultSet noRows = singleValue("TARIH", QVariant());
    noRows.rows.clear();
    // Two empty reads, an empty result for the guarded insert, and then the new row: ProgramDate
    // reads twice before creating the row and then reads it back.
    log->answers = {{noRows}, {noRows}, {db::ResultSet{}}, {singleValue("TARIH", QDateTime(QDate(2026, 12, 14), QTime()))}};

    EXPECT_EQ(ProgramDate(), QDate(2026, 12, 14));
    // The insert runs only when PTARIH has no rows, and the log entry names the workstation in
    // parentheses as its user.
    EXPECT_EQ(log->statements.mid(0, 5),
              (QStringList{"SELECT TARIH FROM PTARIH WITH (NOLOCK)", "SELECT TARIH FROM PTARIH WITH (NOLOCK)",
                           "IF (SELECT COUNT(*) FROM PTARIH)=0 \r\nINSERT INTO PTARIH (TARIH) VALUES('2026-12-14')",
                           "SELECT TARIH FROM PTARIH",
                           "INSERT INTO LOG (TARIH,SAAT,[TABLE],[USER],ISLEM,KAYITNO,DEGISIKLIK) VALUES  ('2026-12-14',"
                           "'19:30:15','PTARIH','(KITCHEN1)','SETPROGDATE','0','2026-12-14 ONBURO')"}));
}

TEST_F(StartUp, FormGeometryIsKeptPerClassNameWhateverItsCase)
{
    s.session->DataModuleCreate();
    // The second call names the same form in other letter case, so it updates the first call's
    // row. FORMADI keeps its first spelling, while the state and geometry take the new values.
    s.session->FormBoyutlariniKaydet("TFLog", 0, QRect(10, 20, 800, 600));
    s.session->FormBoyutlariniKaydet("tflog", 2, QRect(0, 0, 1024, 768));
    const auto rows = s.db().query("SELECT FORMADI,WSTATE,WIDTH,HEIGHT,FLEFT,FTOP FROM FORMLAR").rows;
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], (QVector<QVariant>{"TFLog", 2, 1024, 768, 0, 0}));
}

TEST_F(StartUp, LocationRowsTakeTheirLevelAndKeepTheirSubRecords)
{
    s.session->DataModuleCreate();
    TNovartaDB* setup = s.session->DBSetup;
    // REFTYPE is the level: Türkiye is a country at 1, and İzmir is a city at 2 under it through
    // REFID.
    setup->execute("INSERT INTO LOCATIONS (ID,NAME,REFID,REFTYPE) VALUES (1,'Türkiye',NULL,1),(2,'İzmir',1,2)");

    TDDSet* countries = s.session->TULKE;
    countries->open();
    ASSERT_EQ(countries->recordCount(), 1);
    // The country has a city under it, so the delete is refused with a message and a SilentAbort.
    EXPECT_THROW(countries->deleteRecord(), SilentAbort);
    EXPECT_EQ(s.dialogs.texts(), QStringList{"Tanımlı alt kayıtlar olduğundan bu kaydı silemezsiniz."});

    TDDSet* cities = s.session->TSEHIRLER;
    cities->open();
    ASSERT_EQ(cities->recordCount(), 1);
    // A new row in the city dataset gets REFTYPE 2 without it being set, and cancel discards the
    // row.
    cities->append();
    EXPECT_EQ(cities->fieldByName("REFTYPE")->asInteger(), 2);
    cities->cancel();
    cities->deleteRecord();  // a city without districts goes
    EXPECT_EQ(setup->query("SELECT COUNT(*) FROM LOCATIONS").rows[0][0].toInt(), 1);
}
