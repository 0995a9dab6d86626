// The constants list on the setup database and the settings editor of the forms, as a user opens
// and edits them.

#include "StdFormUiFixture.h"

#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "forms/stdform/DescendantRules.h"
#include "forms/ui/grid/GridModel.h"
#include "data/dataset/Field.h"
#include "forms/ui/grid/GridWidget.h"
#include "forms/stdform/SelectedRecord.h"
#include "forms/ui/opening/FormTabStrip.h"
#include "forms/ui/stdform/TFFormList.h"
#include "forms/ui/stdform/TFSabitler.h"
#include "session/TFSDM.h"
#include "support/ModalScript.h"
#include "users/LoginState.h"
#include "support/WidgetApp.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The section is put into formHandOver and turned into the form's OrgEFilter, as the opener of the
// form would do. The saved OPTIONS row stores it upper-cased, "STOK.BIRIM", with ACTIVE on and
// DELETED off.
TEST(Sabitler, AddsAConstantUnderTheChosenSection)
{
    ensureWidgetApplication();
    StdFormUiFixture f;
    formHandOver().CurrentConstantsSection = "stok.birim";
    TFSabitler form;
    form.OrgEFilter = constantsFilter(formHandOver().CurrentConstantsSection);
    form.show();
    EXPECT_EQ(form.listGrid()->model()->rowCount(), 0);
    form.action("AEkle")->trigger();
    form.findChild<QLineEdit*>("NAME")->setText("Adet");
    form.action("AKaydet")->trigger();
    const auto rows = f.s.session->DBSetup->query("SELECT SECTION, NAME, VALUE, ACTIVE, DELETED FROM OPTIONS").rows;
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(0).toString(), "STOK.BIRIM");
    EXPECT_EQ(rows[0].value(2).toString(), "Adet") << "an empty value takes the name";
    EXPECT_TRUE(rows[0].value(3).toBool());
    EXPECT_FALSE(rows[0].value(4).toBool());
    EXPECT_EQ(form.listGrid()->model()->rowCount(), 1);
    // formHandOver() is shared past this test, so the section is cleared; otherwise a later test
    // would start inside "stok.birim".
    formHandOver().CurrentConstantsSection.clear();
}

// After the save, the new FYENI row carries the defaults TFStdDev, TASARIMAKTIF 1 and MAXKAYIT
// 1000. The detail part then works on FSTOK, which has two of the three seeded FORMDETAY rows.
TEST(FormList, NewRowGetsTheStandardDefaultsAndDetailsAreCleared)
{
    ensureWidgetApplication();
    StdFormUiFixture f;
    f.run("INSERT INTO FORMLAR (FORMADI) VALUES ('FSTOK')");
    f.run(
        "INSERT INTO FORMDETAY (FORMDETAYID, FORMADI, ALANADI) VALUES (1, 'FSTOK', 'ADI'), (2, 'FSTOK', 'KODU'), "
        "(3, 'FCARI', 'ADI')");
    TFFormList form;
    form.show();
    form.action("AEkle")->trigger();
    form.findChild<QLineEdit*>("FORMADI")->setText("FYENI");
    form.action("AKaydet")->trigger();
    EXPECT_EQ(f.value("SELECT CLASSNAME FROM FORMLAR WHERE FORMADI='FYENI'").toString(), "TFStdDev");
    EXPECT_EQ(f.value("SELECT TASARIMAKTIF FROM FORMLAR WHERE FORMADI='FYENI'").toInt(), 1);
    EXPECT_EQ(f.value("SELECT MAXKAYIT FROM FORMLAR WHERE FORMADI='FYENI'").toInt(), 1000);

    ASSERT_TRUE(form.listDataSet().locate("FORMADI", {"FSTOK"}));
    // Page 2 shows the details of the current list row, found with locate: FSTOK's two rows, not
    // FCARI's.
    form.setActivePage(2);
    EXPECT_EQ(form.detailDataSet().recordCount(), 2);
    // The yes is queued before clearDetails so the confirmation it shows is answered and the FSTOK
    // rows go; FCARI's row is the one left.
    f.s.dialogs.answers << true;
    form.clearDetails();
    EXPECT_EQ(f.value("SELECT COUNT(*) FROM FORMDETAY WHERE FORMADI='FSTOK'").toInt(), 0);
    EXPECT_EQ(f.value("SELECT COUNT(*) FROM FORMDETAY").toInt(), 1) << "another form's details stay";

    // Every column and record label reads as a name, not as the field it shows.
    for (int i = 0; i < form.listDataSet().fieldCount(); ++i) {
        const db::Field* field = form.listDataSet().field(i);
        if (field->def().visible) {
            EXPECT_NE(field->displayLabel(), field->def().name) << field->def().name.toStdString();
        }
    }
}

// F3 on a unit box opens the constants of its section for a choice, through the form services the
// main window installs.
TEST(Sabitler, ChosenWithF3FromALookupBox)
{
    ensureWidgetApplication();
    StdFormUiFixture f;
    loginState().UserLevel = 4;  // every right where USERD has no row
    QMainWindow main;
    // The services are tied to a local main window, so they are removed with
    // InstallFormServices(nullptr) before that window is destroyed at the end of the test.
    InstallFormServices(&main);
    f.s.session->DBSetup->execute(
        "INSERT INTO OPTIONS (SECTION, NAME, ACTIVE, DELETED) VALUES ('TDBG.BIRIM', 'Adet', 1, 0), "
        "('TDBG.BIRIM', 'Koli', 1, 0), ('TDBG.RENK', 'Mavi', 1, 0)");
    StockForm form;
    auto* unit = new QComboBox(&form);
    // These two properties are all that link the plain combo box to the constants. With them, F3
    // lists the two TDBG.BIRIM rows and not the TDBG.RENK one.
    unit->setProperty("listDataSet", "TSABITLER");
    unit->setProperty("dataField", "BIRIM");
    form.show();

    int listed = -1;
    ModalScript script;
    // The handler runs once the constants form appears. It records how many rows it lists, moves
    // to "Koli" and picks it with ASec, which ends the modal form.
    script.then<TFSabitler>([&](TFSabitler* constants) {
        listed = constants->listDataSet().recordCount();
        ASSERT_TRUE(constants->listDataSet().locate("NAME", {"Koli"}));
        constants->ASec();
    });
    script.start();
    QTest::keyClick(unit, Qt::Key_F3);
    EXPECT_TRUE(script.finished()) << f.s.dialogs.texts().join("|").toStdString();
    EXPECT_EQ(listed, 2) << "only the section's constants";
    // After the pick, the key of the chosen row is handed back through formHandOver, and the box
    // is refilled with the section's two names with Koli shown.
    EXPECT_EQ(formHandOver().SelectedRecordKey, "2");
    EXPECT_EQ(unit->count(), 2);
    EXPECT_EQ(unit->currentText(), "Koli");
    InstallFormServices(nullptr);
    formHandOver().CurrentConstantsSection.clear();
}

}  // namespace
