// The language dictionary: key normalisation, translation in Turkish and foreign sessions, recording
// words, the SQL Server statement texts, XML exchange and the duplicate fix.
#include "data/TNovartaDB.h"
#include "data/db/Connection.h"
#include "localisation/DictionaryTools.h"
#include "localisation/LangDict.h"
#include "localisation/Language.h"
#include "platform/Translate.h"
#include "session/TFSDM.h"
#include "support/QtPrinters.h"
#include "support/RecordingEngine.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

// One row of the key table: name becomes the test's suffix through the name generator below, text
// is passed to NormaliseKey and key is the exact string it must return.
struct KeyCase {
    const char* name;
    QString text;
    QString key;
};

class NormaliseKeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(NormaliseKeyTable, GivesTheKeyForm)
{
    EXPECT_EQ(NormaliseKey(GetParam().text), GetParam().key);
}

// Worked case "&Yeni && Kay&det": every ampersand is dropped, so the doubled one between two
// spaces leaves both spaces, and the rest is upper-cased, giving "YENI  KAYDET". Turkish letters
// fold to plain ASCII, with ı and İ both becoming I. Other non-ASCII letters stay as they are
// while the ASCII letters around them are upper-cased, so "été" gives "éTé". Tabs, spaces and line
// ends are trimmed from both ends, and a blank text gives an empty key.
INSTANTIATE_TEST_SUITE_P(Cases, NormaliseKeyTable,
                         ::testing::Values(KeyCase{"accelerator", "&Kaydet", "KAYDET"}, KeyCase{"lowerCase", "kaydet", "KAYDET"},
                                           KeyCase{"accelerators", "&Yeni && Kay&det", "YENI  KAYDET"},
                                           KeyCase{"turkishLetters", "çÇşŞıİğĞüÜöÖ", "CCSSIIGGUUOO"},
                                           KeyCase{"sentence", "Lütfen Önce Bir Dil Seçiniz.", "LUTFEN ONCE BIR DIL SECINIZ."},
                                           KeyCase{"nonAsciiLeftAlone", "été ñandú straße", "éTé ñANDú STRAßE"},
                                           KeyCase{"trimmed", "  \t İptal \r\n", "IPTAL"}, KeyCase{"blank", "   ", ""},
                                           KeyCase{"digitsAndMarks", "Fiş No: 12 (%s)", "FIS NO: 12 (%S)"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A session whose setup database exists, with the dictionary installed and emptied.
class Dictionary : public ::testing::Test {
protected:
    // Both databases are opened before the dictionary is installed. The statement counter is
    // connected to willExecute on the setup connection, so tests can assert exactly how many
    // statements reached it. The caption and message caches are emptied so that no translation
    // carries over from an earlier test.
    void SetUp() override
    {
        s.db().open();
        setup().open();
        QObject::connect(&setup(), &db::Connection::willExecute, [this] { ++statements; });
        installDictionary();
        CaptionDict().clear();
        MessageDict().clear();
    }
    // Language, translator and both caches live outside the fixture object, so they are put back
    // to a Turkish session with empty caches for the tests that follow.
    void TearDown() override
    {
        setSessionLanguage("TR");
        installTranslator(nullptr);
        CaptionDict().clear();
        MessageDict().clear();
    }
    // The session's DBSetup connection, where LANGDICT lives; the pointer is dereferenced without
    // a check.
    db::Connection& setup() { return *s.session->DBSetup; }
    // The where text is spliced into the SQL as is; the default "1=1" counts every row.
    int rowCount(const QString& where = "1=1")
    {
        return setup().query("SELECT COUNT(*) FROM LANGDICT WHERE " + where).rows[0][0].toInt();
    }
    // An empty app binds a null QVariant, so APPNAME is stored as NULL, which makes the row serve
    // every program.
    void addRow(int type, const QString& tr, const QString& en, const QString& app = "POS")
    {
        setup().execute("INSERT INTO LANGDICT (APPNAME, TYPE, TR, EN) VALUES (:A, :T, :TR, :EN)",
                        {{"A", app.isEmpty() ? QVariant() : app}, {"T", type}, {"TR", tr}, {"EN", en}});
    }

    SessionFixture s;
    // Incremented once per willExecute signal from the setup connection.
    int statements = 0;
};

TEST_F(Dictionary, TurkishSessionReturnsEveryTextAndWritesNothing)
{
    // All three spellings, including the empty code, count as a Turkish session: AddWord and
    // SetWord must neither write nor query.
    for (const QString turkish : {"TR", "tr", ""}) {
        setSessionLanguage(turkish);
        AddWord("Kaydet", InterfaceText, "");
        SetWord("Kaydet", InterfaceText, "Kayıt");  // the key column itself would be overwritten
    }
    setSessionLanguage("TR");
    LoadDictionary();
    // In Turkish the input comes back untouched, accelerator included, and ReverseLookup returns
    // its argument; the zero statement count proves nothing was looked up or inserted.
    EXPECT_EQ(Translate("&Kaydet", false), "&Kaydet");
    EXPECT_EQ(Translate("Kayıt Yok!", true), "Kayıt Yok!");
    AddWord("Kaydet", InterfaceText, "");
    EXPECT_EQ(ReverseLookup("Save"), "Save");
    EXPECT_EQ(statements, 0);
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(Dictionary, ForeignSessionTranslatesCaptionsAndMessages)
{
    // Four rows: a POS caption, a caption with NULL APPNAME, a caption for another program that
    // must not load, and a TYPE 1 message.
    addRow(0, "KAYDET", "Save");
    addRow(0, "SIL", "Delete", "");  // APPNAME NULL serves every program
    addRow(0, "RAPOR", "Report", "VORSA");
    addRow(1, "KAYIT YOK!", "No record!");
    setSessionLanguage("EN");
    LoadDictionary();
    // "&Kaydet", "Kaydet" and "KAYDET" all normalise to KAYDET, so all three hit the same loaded
    // caption.
    for (const QString text : {"&Kaydet", "Kaydet", "KAYDET"})
        EXPECT_EQ(Translate(text, false), "Save") << qPrintable(text);
    EXPECT_EQ(Translate("Sil", false), "Delete");
    EXPECT_EQ(Translate("Kayıt Yok!", true), "No record!");
    EXPECT_EQ(ReverseLookup("Save"), "KAYDET");
    EXPECT_EQ(ReverseLookup("Unknown"), "Unknown");
    // The message was fetched and cached by the earlier call, so a lower-case spelling with the
    // same key runs no statement.
    const int before = statements;
    EXPECT_EQ(Translate("kayit yok!", true), "No record!");  // now cached
    EXPECT_EQ(statements, before);
}

// A caption missing from the dictionary is inserted once as an empty row (TYPE 0, APPNAME POS, EN
// '') under its normalised key, and the input is returned. After that the key is cached, so a
// second spelling runs nothing. Once the cache is cleared the insert must not create a second row.
TEST_F(Dictionary, MissedCaptionIsInsertedOncePerProcess)
{
    setSessionLanguage("EN");
    LoadDictionary();
    EXPECT_EQ(Translate("&Yazdır", false), "&Yazdır");
    EXPECT_EQ(rowCount("TR = 'YAZDIR' AND TYPE = 0 AND APPNAME = 'POS' AND EN = ''"), 1);
    const int before = statements;
    EXPECT_EQ(Translate("Yazdır", false), "Yazdır");
    EXPECT_EQ(statements, before);
    CaptionDict().clear();  // another process: the row exists already
    Translate("Yazdır", false);
    EXPECT_EQ(rowCount(), 1);
}

// Unlike captions, a missed message is neither cached nor inserted: each Translate runs exactly
// one lookup statement.
TEST_F(Dictionary, MissedMessageIsLookedUpEachTimeAndNotInserted)
{
    setSessionLanguage("EN");
    LoadDictionary();
    int before = statements;
    EXPECT_EQ(Translate("Bilinmeyen mesaj", true), "Bilinmeyen mesaj");
    EXPECT_EQ(statements, before + 1);
    before = statements;
    Translate("Bilinmeyen mesaj", true);
    EXPECT_EQ(statements, before + 1);
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(Dictionary, BlankTranslationReturnsTheInput)
{
    // A translation of spaces only counts as missing, so the Turkish input is returned.
    addRow(0, "IPTAL", "   ");
    setSessionLanguage("EN");
    LoadDictionary();
    EXPECT_EQ(Translate("İptal", false), "İptal");
    SetWord("Vazgeç", InterfaceText, "  ");  // a blank translation is never stored
    EXPECT_EQ(rowCount("TR = 'VAZGEC'"), 0);
}

// SetWord inserts on first use. The second call, through its accelerator-free key KAYDET,
// overwrites EN rather than adding a row, and a MessageText word is stored as TYPE 1. Translate
// sees the newest values without reloading.
TEST_F(Dictionary, SetWordInsertsThenOverwrites)
{
    setSessionLanguage("EN");
    LoadDictionary();
    SetWord("Kaydet", InterfaceText, "Save");
    SetWord("&Kaydet", InterfaceText, "Store");
    SetWord("Kayıt yok", MessageText, "Nothing");
    EXPECT_EQ(rowCount("TR = 'KAYDET' AND EN = 'Store' AND APPNAME = 'POS'"), 1);
    EXPECT_EQ(rowCount("TR = 'KAYIT YOK' AND EN = 'Nothing' AND TYPE = 1"), 1);
    EXPECT_EQ(Translate("Kaydet", false), "Store");
    EXPECT_EQ(Translate("Kayıt yok", true), "Nothing");
}

TEST_F(Dictionary, NewLanguageGetsItsColumnAtLoad)
{
    setSessionLanguage("ES");
    LoadDictionary();
    EXPECT_FALSE(setup().query("SELECT name FROM pragma_table_info('LANGDICT') WHERE name = 'ES'").rows.isEmpty());
    LoadDictionary();  // repeating is harmless
}

TEST_F(Dictionary, LanguageCodeMustBeTwoOrThreeLetters)
{
    // Rejected: one letter, four letters, a digit, punctuation, and a non-ASCII letter.
    // LoadDictionary throws before any statement runs, and Translate keeps returning the input.
    for (const QString code : {"E", "ENGL", "E1", "EN]; DROP TABLE LANGDICT--", "Ü2"}) {
        EXPECT_FALSE(isValidLangCode(code)) << qPrintable(code);
        setSessionLanguage(code);
        EXPECT_THROW(LoadDictionary(), db::DbError);
        EXPECT_EQ(Translate("Kaydet", false), "Kaydet");
    }
    EXPECT_EQ(statements, 0);
    // Lower case and three letters are both accepted.
    EXPECT_TRUE(isValidLangCode("en") && isValidLangCode("FAR"));
}

TEST_F(Dictionary, SentenceTranslation)
{
    // LANGSENTID 1 in the detail row must be the id this first LANGSENT row receives.
    setup().execute("INSERT INTO LANGSENT (LANGSENT) VALUES ('TOPLAM')");
    setup().execute("INSERT INTO LANGSENTD (LANGSENTID, LANGCODE, TRANSLATION) VALUES (1, 'EN', 'Total')");
    // A language with no detail row and an empty code both return the sentence unchanged.
    EXPECT_EQ(SentenceTranslate("TOPLAM", "EN"), "Total");
    EXPECT_EQ(SentenceTranslate("TOPLAM", "DE"), "TOPLAM");
    EXPECT_EQ(SentenceTranslate("TOPLAM", ""), "TOPLAM");
}

// Renders LANGDICT as one line per row, with cells joined by '|'. NULL is spelled out so that it
// differs from an empty string. Rows are ordered by TR then TYPE so that dumps compare exactly.
QString tableDump(db::Connection& c)
{
    QStringList lines;
    for (const auto& row : c.query("SELECT APPNAME, TYPE, TR, EN, FR, DE FROM LANGDICT ORDER BY TR, TYPE").rows) {
        QStringList cells;
        for (const QVariant& v : row)
            cells << (v.isNull() ? "NULL" : v.toString());
        lines << cells.join('|');
    }
    return lines.join('\n');
}

// The file is exported, then the table is damaged: the message row is deleted, EN is nulled and DE
// is set. Import restores EN and recreates the message with NULL APPNAME. It keeps FR and also the
// DE value the file never held, and returns 2, the number of entries in the file. Importing a
// second time must leave the dump identical.
TEST_F(Dictionary, XmlImportTwiceEqualsOnce)
{
    addRow(0, "KAYDET", "Save");
    addRow(1, "KAYIT YOK", "No record", "");
    setup().execute("UPDATE LANGDICT SET FR = 'Enregistrer' WHERE TR = 'KAYDET'");
    const QString file = s.env.path("dict.xml");
    ExportDictionaryXml(file);
    setup().execute("DELETE FROM LANGDICT WHERE TYPE = 1");
    setup().execute("UPDATE LANGDICT SET EN = NULL, DE = 'Speichern' WHERE TR = 'KAYDET'");
    EXPECT_EQ(ImportDictionaryXml(file), 2);
    const QString once = tableDump(setup());
    EXPECT_EQ(once, "POS|0|KAYDET|Save|Enregistrer|Speichern\nNULL|1|KAYIT YOK|No record|NULL|NULL");
    ImportDictionaryXml(file);
    EXPECT_EQ(tableDump(setup()), once);
    EXPECT_EQ(s.dialogs.pleaseWaitTexts.last(), "Dil dosyası aktarılıyor...(2 / 2)");
}

// "Kaydet" and "&KAYDET" are both TYPE 0 and both normalise to KAYDET, so the fix must merge them
// into one row, taking EN from one and DE from the other. The TYPE 1 row stays separate because
// TYPE is part of the grouping.
TEST_F(Dictionary, FixMergesDuplicatesKeepingEveryLanguage)
{
    addRow(0, "Kaydet", "Save");
    addRow(0, "&KAYDET", "");
    setup().execute("UPDATE LANGDICT SET DE = 'Speichern', NOTE = 'n' WHERE TR = '&KAYDET'");
    addRow(1, "Kaydet", "Saved");
    const QString before = tableDump(setup());
    // The queued false answers the confirmation: FixDictionary returns false and nothing changes.
    s.dialogs.answers.enqueue(false);
    EXPECT_FALSE(FixDictionary());
    EXPECT_EQ(tableDump(setup()), before);
    s.dialogs.answers.enqueue(true);
    EXPECT_TRUE(FixDictionary());
    // The merged row shows FR as an empty string rather than NULL, and the NOTE value of a merged
    // row survives.
    EXPECT_EQ(tableDump(setup()), "POS|0|KAYDET|Save||Speichern\nPOS|1|KAYDET|Saved||");
    EXPECT_EQ(rowCount("NOTE = 'n'"), 1);
    EXPECT_EQ(s.dialogs.textsOf(MessageKind::Information), QStringList{"Dictonary is fixed !"});
}

// The setup connection speaking to a recorded SQL Server.
class DictionaryOnServer : public Dictionary {
protected:
    // Replaces the base SetUp entirely, so neither SQLite database is opened and no statement
    // counter is connected. All signals from the setup connection to the session are cut before it
    // is closed and pointed at SQL Server. Then the recording engine is installed, which captures
    // statement texts instead of running them.
    void SetUp() override
    {
        QObject::disconnect(&setup(), nullptr, s.session, nullptr);
        setup().close();
        setup().setConnectionString("Provider=SQLOLEDB.1;User ID=sa;Initial Catalog=ZUVAZUZADI;Data Source=srv");
        log = RecordingEngine::install(setup());
        installDictionary();
        setSessionLanguage("EN");
    }
    // Shared with the engine: tests read the recorded statements and queue answers and failures on
    // it.
    std::shared_ptr<RecordingEngine::Log> log;
};

// On SQL Server, loading sends exactly two statements. The first adds the [EN] NVARCHAR(500)
// column only when sys.columns lacks it. The second selects TYPE 0 captions for POS or NULL
// APPNAME with a non-empty EN, ordered by TR.
TEST_F(DictionaryOnServer, LoadDictionaryTexts)
{
    LoadDictionary();
    EXPECT_EQ(log->statements,
              QStringList({"IF NOT EXISTS(SELECT * FROM sys.columns c\r              where c.object_id = "
                           "OBJECT_ID('LANGDICT')\r\t\t\t\tand name = 'EN')\r  ALTER TABLE LANGDICT\r    ADD [EN] "
                           "NVARCHAR(500) NULL",
                           "SELECT TR, EN FROM LANGDICT WHERE (APPNAME = 'POS' OR APPNAME IS NULL) AND  TYPE = 0 AND "
                           "ISNULL(EN,'') <> '' ORDER BY TR"}));
}

TEST_F(DictionaryOnServer, LoadFailureNamesTheLastKey)
{
    // The first answer is empty and goes with the column statement. The second is a one-row result
    // whose raw TR "Kaydet" must be cached under KAYDET.
    log->answers = {{}, {[] {
                        db::ResultSet r = singleValue("TR", "Kaydet");
                        r.columns << db::ColumnInfo{.name = "EN"};
                        r.rows[0] << "Save";
                        return r;
                    }()}};
    LoadDictionary();
    EXPECT_EQ(CaptionDict().value("KAYDET"), "Save");
    // With SELECT TR made to fail, the DbError reaches the caller with the message "boom" followed
    // by "\r"; FAIL runs only if nothing was thrown.
    log->failures = {{"SELECT TR", db::DbError(db::ErrorKind::Other, "boom")}};
    try {
        LoadDictionary();
        FAIL();
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.message(), "boom\r");
    }
}

// Exact SQL Server texts. A caption AddWord inserts only if no POS row with that TR exists. A
// message AddWord has no APPNAME and also matches an EN equal to the key. SetWord sends
// insert-or-update as one batch separated by \r. A message lookup doubles the apostrophe in O'NUN.
TEST_F(DictionaryOnServer, WordTexts)
{
    AddWord("Kaydet", InterfaceText, "");
    AddWord("Kayıt yok", MessageText, "");
    SetWord("Kaydet", InterfaceText, "Save");
    SetWord("Kayıt yok", MessageText, "No record");
    // Emptied so that the Translate below must query instead of using a cache entry.
    MessageDict().clear();
    Translate("O'nun", true);
    SentenceTranslate("TOPLAM", "EN");
    EXPECT_EQ(log->statements,
              QStringList({
                  " IF NOT (EXISTS(SELECT TOP 1 TR FROM [LANGDICT] WHERE [APPNAME] = 'POS' AND [TYPE]=0 AND [TR] = "
                  "'KAYDET')) INSERT INTO [LANGDICT] (APPNAME,[TYPE],TR,EN) VALUES ('POS',0,'KAYDET','')",
                  " IF NOT (EXISTS(SELECT TOP 1 TR FROM [LANGDICT] WHERE [TYPE]=1 AND ([TR] = 'KAYIT YOK' OR EN='KAYIT "
                  "YOK'))) INSERT INTO [LANGDICT] ([TYPE],TR,EN) VALUES (1,'KAYIT YOK','')",
                  " IF NOT (EXISTS(SELECT TOP 1 TR FROM [LANGDICT] WHERE [APPNAME] = 'POS' AND [TYPE]=0 AND ([TR] = "
                  "'KAYDET' OR EN='KAYDET')))\r INSERT INTO [LANGDICT] (APPNAME,[TYPE],TR,EN) VALUES "
                  "('POS',0,'KAYDET','Save')\r ELSE UPDATE LANGDICT SET EN = 'Save'\r WHERE APPNAME = 'POS' AND "
                  "[TYPE]=0 AND TR = 'KAYDET'",
                  " IF NOT (EXISTS(SELECT TOP 1 TR FROM [LANGDICT] WHERE [TYPE]=1 AND ([TR] = 'KAYIT YOK' OR "
                  "EN='KAYIT YOK')))\r INSERT INTO [LANGDICT] ([TYPE],TR,EN) VALUES (1,'KAYIT YOK','No record')\r ELSE "
                  "UPDATE LANGDICT SET EN = 'No record'\r WHERE [TYPE]=1 AND TR = 'KAYIT YOK'",
                  "SELECT TR, EN FROM LANGDICT WHERE TR = 'O''NUN' AND TYPE = 1 AND ISNULL(EN,'') <> '' ORDER BY TR",
                  "SELECT TOP 1 T.LANGSENT, D.TRANSLATION FROM LANGSENT T\nINNER JOIN LANGSENTD D ON T.LANGSENTID = "
                  "D.LANGSENTID\nWHERE D.LANGCODE = 'EN' AND T.LANGSENT = 'TOPLAM'",
              }));
}

TEST_F(DictionaryOnServer, FixRunsInOneTransactionKeepingEveryColumn)
{
    // The first answer is the LANGDICT column list. Every column except ID, APPNAME, TYPE and TR,
    // including the unknown XX, must be merged as a language column.
    db::ResultSet columns;
    for (const char* name : {"ID", "APPNAME", "TYPE", "TR", "EN", "FR", "XX"})
        columns.columns << db::ColumnInfo{.name = name};
    log->answers = {{columns}};
    s.dialogs.answers.enqueue(true);
    FixDictionary();
    const int begin = log->statements.indexOf("BEGIN");
    // BEGIN must follow at least one earlier statement. The slice skips the first statement and
    // must hold exactly one ENGCAPITAL function creation.
    ASSERT_GT(begin, 0);
    EXPECT_TRUE(log->statements.mid(1, begin - 1).filter(" CREATE FUNCTION ENGCAPITAL").size() == 1);
    // Rows are copied to #LD, LANGDICT is emptied, and rows are refilled grouped by APPNAME,
    // capitalised TR and TYPE. MAX(ISNULL(col,'')) prefers any text over '', so 'Save' and NULL
    // merge to 'Save'.
    EXPECT_EQ(log->statements.mid(begin),
              QStringList({"BEGIN", "  IF OBJECT_ID('tempdb..#LD') IS NOT NULL  DROP TABLE #LD",
                           "SELECT * INTO #LD FROM LANGDICT DELETE FROM LANGDICT",
                           "INSERT INTO LANGDICT (APPNAME,TR,[EN],[FR],[XX],TYPE)\rSELECT * FROM\r(SELECT "
                           "APPNAME,DBO.ENGCAPITAL(TR) TR ,MAX(ISNULL([EN],'')) [EN],MAX(ISNULL([FR],'')) "
                           "[FR],MAX(ISNULL([XX],'')) [XX],TYPE FROM #LD GROUP BY APPNAME,DBO.ENGCAPITAL(TR),TYPE  ) TBL",
                           "COMMIT"}));
}

}  // namespace
