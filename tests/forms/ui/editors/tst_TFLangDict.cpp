// The dictionary editor: translations from the central dictionary, the XML exchange, and the upload
// behind its security code, with the central dictionary recorded.

#include "EditorsFixture.h"

#include "data/TDDSet.h"
#include "forms/ui/editors/TFLangDict.h"
#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/GridWidget.h"
#include "localisation/CentralDictionary.h"
#include "localisation/Language.h"
#include "data/TNovartaDB.h"
#include "session/SessionSettings.h"
#include "session/SessionState.h"
#include "session/TFSDM.h"
#include "session/ConfigStore.h"

#include <QAction>
#include <QApplication>
#include <gtest/gtest.h>

// An application data module as a program has one: a dataset with a labelled field and an action.
class TFTestDM : public QObject {
    Q_OBJECT
public:
    // Builds the module's two children that the dictionary editor collects words from: a dataset
    // with a labelled TUTAR field and an action with text; both are parented to the module, which
    // owns and deletes them.
    explicit TFTestDM(QObject* parent) : QObject(parent)
    {
        auto* totals = new TDDSet(this);
        db::FieldDef total;
        total.name = "TUTAR";
        total.displayLabel = "Tutar Toplamı";
        totals->addField(total);
        // The action is not stored anywhere; its text, owned by the module, is what the last test
        // expects to find.
        new QAction("Fişi Yazdır", this);
    }
};

namespace {

// A central dictionary that answers find from the rows hash, returning nullopt for any word not in
// it, and records every word asked and every store call so tests can check what the form sent.
struct RecordedCentral : CentralDictionary {
    QHash<QString, Translations> rows;
    // Kept in call order; the translate test expects the list's order, KAYDET before SIL.
    QStringList asked;
    // One entry per store call, with the Turkish word and the translations uploaded.
    QVector<QPair<QString, Translations>> stored;
    std::optional<Translations> find(const QString& tr) override
    {
        asked << tr;
        if (!rows.contains(tr))
            return std::nullopt;
        return rows.value(tr);
    }
    void store(const QString& tr, const Translations& values) override { stored.append({tr, values}); }
};

// Gives each dictionary test the recorded central dictionary, two setup rows (KAYDET with no
// translations, SIL with EN Delete) and a shown editor whose file choice and challenge come from
// the fixture.
struct LangDictFixture : EditorsFixture {
    LangDictFixture()
    {
        // Installed before the form is shown, so every action of the form works against the
        // recorded dictionary.
        installCentralDictionary(&central);
        runSetup("DELETE FROM LANGDICT");
        runSetup("INSERT INTO LANGDICT (APPNAME,TYPE,TR,EN,FR) VALUES ('POS',0,'KAYDET','',''), ('POS',0,'SIL','Delete','')");
        // The lambda reads the file member when called, so a test can set f.file after
        // construction; the bool argument is ignored.
        form.chooseFile = [this](bool) { return file; };
        // A fixed challenge makes the security prompt predictable: the accepted answer is the
        // counter code minus 1234.
        form.newChallenge = [] { return 1234; };
        form.show();
    }
    // Uninstalls before members are destroyed, so no pointer to central outlives it.
    ~LangDictFixture() { installCentralDictionary(nullptr); }
    QString en(const QString& tr)
    {
        // The word is pasted into the SQL, which serves only for the fixed test words.
        return setupValue("SELECT EN FROM LANGDICT WHERE TR='" + tr + "'").toString();
    }
    // central is declared before form, so the form is built after it and destroyed before it.
    RecordedCentral central;
    TFLangDict form;
    QString file;
};

TEST(LangDict, TranslationsComeFromTheCentralDictionaryWithoutOverwriting)
{
    LangDictFixture f;
    f.central.rows["KAYDET"] = {{"EN", "Save"}, {"FR", "Enregistrer"}};
    f.central.rows["SIL"] = {{"EN", "Remove"}};
    // The translate action works on the selected rows, so both are selected.
    f.form.listGrid()->selectAll();
    triggerItem(f.form, "btnSunucudanCevir");
    // SIL is asked too even though it already has an English text, and the expectations below show
    // its own Delete stays and only empty columns are filled.
    EXPECT_EQ(f.central.asked, QStringList({"KAYDET", "SIL"}));
    EXPECT_EQ(f.en("KAYDET"), "Save");
    EXPECT_EQ(f.setupValue("SELECT FR FROM LANGDICT WHERE TR='KAYDET'").toString(), "Enregistrer");
    EXPECT_EQ(f.en("SIL"), "Delete") << "a translation of our own stays";
    EXPECT_TRUE(f.s.dialogs.pleaseWaitTexts.contains("KAYDET is translating..."));
}

TEST(LangDict, TheListGoesToXmlAndComesBack)
{
    LangDictFixture f;
    f.file = f.s.env.path("sozluk.xml");
    // The same chosen file is written here and read back by btnXmlGuncelle.
    triggerItem(f.form, "btnXmlSakla");
    // The setup table is changed after export so the import has an emptied translation and a
    // deleted row to restore.
    f.runSetup("UPDATE LANGDICT SET EN='' WHERE TR='SIL'");
    f.runSetup("DELETE FROM LANGDICT WHERE TR='KAYDET'");
    triggerItem(f.form, "btnXmlGuncelle");
    EXPECT_EQ(f.en("SIL"), "Delete");
    EXPECT_EQ(f.setupValue("SELECT COUNT(*) FROM LANGDICT").toInt(), 2);
    EXPECT_EQ(f.form.listGrid()->model()->rowCount(), 2) << "the list was reopened";
    triggerItem(f.form, "btnXmlGuncelle");
    // Importing the same file again leaves two rows, so rows already present are not added again.
    EXPECT_EQ(f.setupValue("SELECT COUNT(*) FROM LANGDICT").toInt(), 2) << "a second import changes nothing";
}

TEST(LangDict, TheUploadAsksItsSecurityCodeFromTheSettings)
{
    LangDictFixture f;
    f.central.rows["SIL"] = {{"FR", "Supprimer"}};
    ASSERT_TRUE(f.form.listDataSet().locate("TR", {"SIL"}));

    // The prompt shows the challenge; a wrong answer gives no message beyond it and uploads
    // nothing.
    f.s.dialogs.answers << QString("1");  // wrong: silently nothing
    triggerItem(f.form, "btnSunucudaGuncelle");
    EXPECT_TRUE(f.central.stored.isEmpty());
    EXPECT_EQ(f.s.dialogs.texts(), QStringList("Guvenlik Kodu:1234"));
    EXPECT_EQ(ConfigValue("Sistem", "Sözlük Karşı Kodu", ""), "73519") << "the built-in code is a setting";

    f.s.dialogs.clear();
    // With the counter code 73519 and challenge 1234 the accepted answer is 72285.
    f.s.dialogs.answers << QString::number(73519 - 1234);
    triggerItem(f.form, "btnSunucudaGuncelle");
    ASSERT_EQ(f.central.stored.size(), 1);
    EXPECT_EQ(f.central.stored[0].first, "SIL");
    // The central row already has FR Supprimer, so only the local EN Delete is uploaded.
    EXPECT_EQ(f.central.stored[0].second, (Translations{{"EN", "Delete"}})) << "only what the central row lacks";

    // After the setting is changed, the answer built from the built-in code (72285) is refused and
    // 50000 - 1234 = 48766 is accepted.
    WriteConfig("Sistem", "Sözlük Karşı Kodu", "50000");
    f.s.dialogs.answers << QString::number(73519 - 1234);
    triggerItem(f.form, "btnSunucudaGuncelle");
    EXPECT_EQ(f.central.stored.size(), 1) << "the installation's own code counts";
    f.s.dialogs.answers << QString::number(50000 - 1234);
    triggerItem(f.form, "btnSunucudaGuncelle");
    EXPECT_EQ(f.central.stored.size(), 2);
}

TEST(LangDict, WithoutCentralServerSettingsTheUserIsToldAndNothingChanges)
{
    LangDictFixture f;
    // Leaves the form with no central dictionary installed; the fixture's destructor installing
    // null again does no harm.
    installCentralDictionary(nullptr);
    f.form.listGrid()->selectAll();
    triggerItem(f.form, "btnSunucudanCevir");
    const QStringList texts = f.s.dialogs.texts();
    ASSERT_EQ(texts.size(), 1);
    // Only one message appears, naming the empty central server settings, and no word was started
    // or changed.
    EXPECT_TRUE(texts[0].startsWith("Merkez sözlüğe bağlanılamadı; hiçbir kelime değiştirilmedi.\nMerkez sunucu ayarları boş."))
        << texts[0].toStdString();
    EXPECT_FALSE(f.s.dialogs.pleaseWaitTexts.contains("KAYDET is translating..."));
    EXPECT_EQ(f.en("KAYDET"), "");
}

// The central server as an embedded file, reached through the session's own connection to it.
TEST(LangDict, TheCentralServerOfTheSettingsTranslatesAndTakesTheUpload)
{
    LangDictFixture f;
    installCentralDictionary(nullptr);
    const QString file = f.s.env.path("merkez.sqlite");
    {
        // The central file is created and filled through a separate connection that ends with this
        // block, before the settings point the session at the file.
        db::Connection central;
        central.setConnectionString("Provider=SQLite;Data Source=" + file);
        central.execute("CREATE TABLE LANGDICT (ID INTEGER PRIMARY KEY AUTOINCREMENT, APPNAME NVARCHAR(50), TYPE INT, "
                        "TR NVARCHAR(500), EN NVARCHAR(500), FR NVARCHAR(500))");
        central.execute("INSERT INTO LANGDICT (TYPE,TR,EN,FR) VALUES (0,'KAYDET','Save','Enregistrer')");
    }
    // With these settings the form reaches the central dictionary through the session's dbNOVARTA
    // connection, which the checks below query.
    sessionSettings().CentralSqlServer = false;
    sessionSettings().CentralDatabase = file;

    f.form.listGrid()->selectAll();
    triggerItem(f.form, "btnSunucudanCevir");
    EXPECT_EQ(f.en("KAYDET"), "Save");

    f.s.dialogs.answers << QString::number(73519 - 1234);
    triggerItem(f.form, "btnSunucudaGuncelle");
    EXPECT_EQ(f.s.session->dbNOVARTA->query("SELECT EN FROM LANGDICT WHERE TR='SIL'").rows.value(0).value(0).toString(), "Delete");
    // Two rows: KAYDET already there and SIL added by the upload with its English text.
    EXPECT_EQ(f.s.session->dbNOVARTA->query("SELECT COUNT(*) FROM LANGDICT").rows.value(0).value(0).toInt(), 2);
}

// The TYPE 0 words in the setup dictionary, sorted by TR, so a comparison does not depend on
// insertion order.
QStringList interfaceWords(EditorsFixture& f)
{
    QStringList words;
    for (const auto& row : f.s.session->DBSetup->query("SELECT TR FROM LANGDICT WHERE TYPE=0 ORDER BY TR").rows)
        words << row.value(0).toString();
    return words;
}

// Collecting the data modules' captions adds nothing while the session language is Turkish; in
// another language each field label and action text is added as an uppercase word.
TEST(LangDict, TheDataModulesTextsAreAddedInAForeignSessionOnly)
{
    LangDictFixture f;
    // Parented to qApp so programDataModules finds it next to the session; the unique_ptr deletes
    // it at the end of the test.
    std::unique_ptr<TFTestDM> module(new TFTestDM(qApp));
    EXPECT_EQ(TFLangDict::programDataModules(), (QObjectList{f.s.session, module.get()}));
    f.s.session->tUser->open();
    // The user table's ADI field gets a label so the session itself also contributes a word.
    f.s.session->tUser->fieldByName("ADI")->def().displayLabel = "Kullanıcı Adı";

    triggerItem(f.form, "btnDataModulKelimeleri");
    EXPECT_TRUE(f.s.dialogs.texts().contains("Türkçe olduğu için çevrilmez."));
    EXPECT_EQ(interfaceWords(f), QStringList({"KAYDET", "SIL"}));

    // The language is switched back at once so later steps and checks run in Turkish again.
    setSessionLanguage("EN");
    triggerItem(f.form, "btnDataModulKelimeleri");
    setSessionLanguage("TR");
    // Words are uppercased with Turkish letters mapped to plain ones: Fişi Yazdır gives FISI
    // YAZDIR and Tutar Toplamı gives TUTAR TOPLAMI.
    EXPECT_EQ(interfaceWords(f), QStringList({"FISI YAZDIR", "KAYDET", "KULLANICI ADI", "SIL", "TUTAR TOPLAMI"}));
    EXPECT_EQ(f.form.listGrid()->model()->rowCount(), 5) << "the list was reopened";
    EXPECT_TRUE(f.s.dialogs.pleaseWaitTexts.contains("TFTestDM is translated now..."));
}

}  // namespace

#include "tst_TFLangDict.moc"
