// The configuration editor, the activity log viewer and the companies list, used as an
// administrator uses them on a real company database.

#include "EditorsFixture.h"

#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "forms/stdform/StdFormRules.h"
#include "forms/ui/editors/TFConfig.h"
#include "forms/ui/editors/TFLog.h"
#include "forms/ui/editors/TFSIRKETLER.h"
#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/GridWidget.h"
#include "session/ConfigCache.h"
#include "session/ConfigStore.h"
#include "platform/ProgramIdentity.h"
#include "session/TFSDM.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Turns ReadConfig's out-parameter into a return value so a read fits inside EXPECT_EQ; when the
// key has no stored value the default comes back, as the first read of Liste Adedi returns 14.
QString readConfig(const QString& section, const QString& key, const QString& def)
{
    QString value;
    ReadConfig(section, key, def, value);
    return value;
}

// Edits one editor of the row the list currently points at, the way a user would type into it;
// callers locate the row first.
void editCurrent(TFStdDev& form, const QString& editor, const QString& text)
{
    form.action("AYenile")->trigger();
    auto* line = form.findChild<QLineEdit*>(editor);
    // ASSERT_TRUE inside a void helper only returns from the helper, so the calling test keeps
    // running after a missing editor and its later checks fail instead.
    ASSERT_TRUE(line) << editor.toStdString();
    line->setText(text);
    // QLineEdit::setText clears the modified flag, so it is set again by hand to make the change
    // look typed.
    line->setModified(true);
}

// Earlier reads put both keys in the config cache, so this checks that saving in the editor
// replaces cached values rather than leaving stale ones for the next ReadConfig.
TEST(Config, AnEditedValueIsWhatTheNextReadReturnsEvenAfterAnEarlierRead)
{
    EditorsFixture f;
    EXPECT_EQ(readConfig("Stok Test", "Liste Adedi", "14"), "14");  // now in the cache
    EXPECT_EQ(readConfig("Stok Test", "Eski Ad", "a"), "a");

    f.s.dialogs.answers << QString();  // the (empty) system password, confirmed

    TFConfig form;
    // The LIKE pattern keeps every section starting with Stok Test; the two rows counted next are
    // the Liste Adedi and Eski Ad rows located below.
    form.OrgEFilter = "SECTIONSTR LIKE 'Stok Test%'";
    form.show();
    EXPECT_FALSE(form.findChild<QLabel*>("LDB")->text().isEmpty()) << "the database name in the footer";
    EXPECT_EQ(form.listGrid()->model()->rowCount(), 2);
    EXPECT_EQ(form.listDataSet().fieldByName("VALUESTR")->displayLabel(), "Değeri");
    // PROGNAME is hidden in the list, yet the insert below shows it is still filled in on save.
    EXPECT_FALSE(form.listDataSet().fieldByName("PROGNAME")->def().visible);

    ASSERT_TRUE(form.listDataSet().locate("KEYNAME", {"Liste Adedi"}));
    editCurrent(form, "VALUESTR", "30");
    form.action("AKaydet")->trigger();
    // The new value is read before the form closes, so saving must update the cache and not only
    // the CONFIG table.
    EXPECT_EQ(readConfig("Stok Test", "Liste Adedi", "14"), "30") << "read while the editor is still open";

    // A renamed key: the old name no longer answers from memory, the new one answers the row.
    ASSERT_TRUE(form.listDataSet().locate("KEYNAME", {"Eski Ad"}));
    editCurrent(form, "KEYNAME", "Yeni Ad");
    form.action("AKaydet")->trigger();
    // Asking for the new name with default b returns the row's old value a, and the count below
    // shows no row keeps the old name, so the key is renamed in place rather than copied.
    EXPECT_EQ(readConfig("Stok Test", "Yeni Ad", "b"), "a");
    EXPECT_EQ(f.value("SELECT COUNT(*) FROM CONFIG WHERE KEYNAME='Eski Ad'").toInt(), 0);

    form.action("AEkle")->trigger();
    form.findChild<QLineEdit*>("SECTIONSTR")->setText("Stok Test");
    form.findChild<QLineEdit*>("KEYNAME")->setText("Renk");
    form.findChild<QLineEdit*>("VALUESTR")->setText("Mavi");
    form.action("AKaydet")->trigger();
    // PROGNAME was never typed; the saved row carries the running program's code from
    // programIdentity().
    EXPECT_EQ(f.value("SELECT PROGNAME FROM CONFIG WHERE KEYNAME='Renk'").toString(), programIdentity().ProgramCode);
    EXPECT_EQ(readConfig("Stok Test", "Renk", "x"), "Mavi");

    form.close();
    QString cached;
    // Renk was read from the cache while the editor was open; after close the lookup misses.
    EXPECT_FALSE(ConfigCacheLookup("Stok Test", "Renk", cached)) << "closing the editor empties the cache";
}

// The table the log test deletes from and restores into; ID is generated, so restoring does not
// have to supply it.
const char* kKayit = "CREATE TABLE KAYIT (ID INTEGER PRIMARY KEY AUTOINCREMENT, ADI NVARCHAR(50), TUTAR FLOAT)";

// A deletion made through TDDSet under a user code leaves a SIL entry in the log, and btnGeriAl
// inserts the deleted values again only after the password prompt is answered.
TEST(Log, ADeletedRecordIsPutBackAfterTheSystemPassword)
{
    EditorsFixture f;
    f.run(kKayit);
    f.run("INSERT INTO KAYIT (ADI,TUTAR) VALUES ('Çay',12.5)");
    // The deletion runs under this user code, and the inner block destroys the dataset before the
    // code is cleared and the log form opens.
    f.s.db().eUserCode = "mutfak";
    {
        TDDSet table;
        table.eTableName = "KAYIT";
        table.setConnection(&f.s.db());
        table.open();
        // The table holds one row, so the record deleted is the Çay row inserted above.
        table.deleteRecord();
    }
    f.s.db().eUserCode.clear();
    TFLog form;
    form.show();
    ASSERT_TRUE(form.listDataSet().locate("ISLEM", {"SIL"}));
    EXPECT_EQ(form.listDataSet().fieldByName("TABLOADI")->displayLabel(), "Dosya");
    form.action("AGor")->trigger();
    // AGor shows the logged row as one field per line; the pattern allows any padding before the
    // colon, for example "ADI   : Çay" followed by a line starting TUTAR.
    EXPECT_TRUE(form.findChild<QPlainTextEdit*>("mmICERIK1")->toPlainText().contains(QRegularExpression("ADI *: Çay\nTUTAR")));
    form.action("AYenile")->trigger();
    // Refreshing the log leaves the dataset in Browse, unlike the editors, where AYenile precedes
    // typing into fields.
    EXPECT_EQ(form.listDataSet().state(), db::DataSetState::Browse) << "the log is not edited";

    f.s.dialogs.answers << QString();  // the (empty) system password, confirmed
    triggerItem(form, "btnGeriAl");
    // Both columns come back, and the float keeps its fraction: Çay and 12.5 concatenate to
    // Çay/12.5.
    EXPECT_EQ(f.value("SELECT ADI || '/' || TUTAR FROM KAYIT").toString(), "Çay/12.5");
    EXPECT_TRUE(f.s.dialogs.texts().contains("Silinen kayıt tabloya tekrar eklendi."));

    // Without the password nothing is inserted a second time.
    f.s.dialogs.clear();
    // The list is positioned on the SIL entry again so the second attempt targets the same log
    // row.
    ASSERT_TRUE(form.listDataSet().locate("ISLEM", {"SIL"}));
    triggerItem(form, "btnGeriAl");
    // One row means the restored row stays and no second copy was inserted.
    EXPECT_EQ(f.value("SELECT COUNT(*) FROM KAYIT").toInt(), 1);
    EXPECT_TRUE(f.s.dialogs.texts().contains("Bu İşlemi Yapmak İçin Yetkiniz Yok !"));
}

// btnRaporTasarim hands the logged text to the report designer only for SQL entries; other entries
// send nothing.
TEST(Log, OnlyAnSqlEntryGoesToTheReportDesigner)
{
    EditorsFixture f;
    QStringList sent;
    // The designer hook is replaced by a lambda that records each SQL text it receives.
    stdFormServices().openLegacyReportDesigner = [&](QObject*, const QString& sql) { sent << sql; };
    // The entry uses double-quoted text; the expectation below shows it reaches the designer with
    // single quotes: SELECT "A" FROM X becomes SELECT 'A' FROM X.
    f.run("INSERT INTO LOG (TARIH,ISLEM,[TABLE],ICERIK1) VALUES ('2026-12-16','SQL','RAPOR','SELECT \"A\" FROM X')");
    TFLog form;
    form.show();
    // This SETPROGDATE entry is not inserted by the test, so the log already holds it when the
    // form opens.
    ASSERT_TRUE(form.listDataSet().locate("ISLEM", {"SETPROGDATE"}));
    triggerItem(form, "btnRaporTasarim");
    EXPECT_TRUE(sent.isEmpty());
    ASSERT_TRUE(form.listDataSet().locate("ISLEM", {"SQL"}));
    triggerItem(form, "btnRaporTasarim");
    EXPECT_EQ(sent, QStringList("SELECT 'A' FROM X"));
}

// The company's connection string holds a password; the grid must not show it in any cell or
// column, and the edit view masks it while still letting it be replaced.
TEST(Companies, ListAndEditWithoutShowingThePassword)
{
    EditorsFixture f;
    const QString secret = "Gizli-1";
    // SIRKETLER lives in the setup database, so it is cleared and filled with runSetup and read
    // back with setupValue.
    f.runSetup("DELETE FROM SIRKETLER");
    f.runSetup("INSERT INTO SIRKETLER (SIRKETADI,SIRKETCS) VALUES ('Merkez','Provider=SQLOLEDB;Data Source=srv;User ID=sa;Password="
               + secret + ";')");
    TFSIRKETLER form;
    form.show();
    const auto* model = form.listGrid()->model();
    ASSERT_EQ(model->rowCount(), 1);
    // Each column is checked, both cell text and header, so the password cannot appear under any
    // caption.
    for (int c = 0; c < model->columnCount(); ++c) {
        EXPECT_FALSE(model->index(0, c).data().toString().contains(secret));
        EXPECT_NE(model->headerData(c, Qt::Horizontal).toString(), "SIRKETCS");
    }

    form.action("AYenile")->trigger();
    auto* cs = form.findChild<QLineEdit*>("SIRKETCS");
    ASSERT_TRUE(cs);
    // The editor holds the full string but echoes it masked.
    EXPECT_EQ(cs->echoMode(), QLineEdit::Password);
    const QString shown = form.findChild<QLabel*>("lblSIRKETCSGorunen")->text();
    EXPECT_FALSE(shown.contains(secret));
    // The readable label keeps the rest of the connection string, here the data source, while
    // leaving out the password.
    EXPECT_TRUE(shown.contains("Data Source=srv"));

    const QString changed = "Provider=SQLOLEDB;Data Source=srv2;User ID=sa;Password=Yeni-2;";
    cs->setText(changed);
    cs->setModified(true);
    form.action("AKaydet")->trigger();
    // The new string, password included, is stored exactly as typed.
    EXPECT_EQ(f.setupValue("SELECT SIRKETCS FROM SIRKETLER WHERE SIRKETADI='Merkez'").toString(), changed);

    form.action("AEkle")->trigger();
    form.findChild<QLineEdit*>("SIRKETADI")->setText("Şube");
    form.action("AKaydet")->trigger();
    // Adding a company with only a name makes a second row; the check after it shows the first
    // row's connection string did not change.
    EXPECT_EQ(f.setupValue("SELECT COUNT(*) FROM SIRKETLER").toInt(), 2);
    EXPECT_EQ(f.setupValue("SELECT SIRKETCS FROM SIRKETLER WHERE SIRKETADI='Merkez'").toString(), changed)
        << "the other company's connection is untouched";
}

}  // namespace
