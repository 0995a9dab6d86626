// The form rights editor and the report rights editor on a company database with users and groups.

#include "EditorsFixture.h"

#include "data/SqlLiterals.h"
#include "data/TDDSet.h"
#include "forms/FormRules.h"
#include "data/TNovartaDB.h"
#include "forms/ui/editors/LookupBox.h"
#include "forms/ui/grid/FilterRow.h"
#include "forms/ui/editors/TFReportUserRights.h"
#include "forms/ui/editors/TFYetkiTDev.h"
#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/GridWidget.h"
#include "users/LoginState.h"
#include "users/Rights.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// KODU and ADI both get the code, quoted by QuotedSQL, and YETKISI is 3. The group argument goes
// to YGRUBU, where 1 marks the group rows the editors add.
void addUser(EditorsFixture& f, const QString& code, int group)
{
    f.run(QStringLiteral("INSERT INTO [USER] (KODU,ADI,YETKISI,YGRUBU,POS) VALUES (%1,%1,3,%2,1)").arg(QuotedSQL(code)).arg(group));
}

TEST(FormRights, ARightTakenAwayRefusesTheFormAtTheNextCheck)
{
    EditorsFixture f;
    addUser(f, "ALI", 0);
    // The caption set here is the form whose rights the editor shows, as the label checked below
    // confirms.
    formServices().currentFormCaption = "Stok Kartı";
    f.s.dialogs.answers << QString();  // the (empty) system password, confirmed
    TFYetkiTDev form;
    form.OrgEFilter = rightsEditorFilter("Stok Kartı");
    form.show();
    EXPECT_EQ(form.findChild<QLabel*>("mnuFormCaption")->text(), "Stok Kartı Yetkileri");

    // The add asks for confirmation: a no first leaves the list empty, then a yes adds the rows.
    f.s.dialogs.answers << false;
    triggerItem(form, "btnKullanicilariEkle");
    EXPECT_EQ(form.listGrid()->model()->rowCount(), 0) << "declined";
    f.s.dialogs.answers << true;
    triggerItem(form, "btnKullanicilariEkle");
    EXPECT_EQ(form.listGrid()->model()->rowCount(), 2) << "the form and its menu";
    // The checks after btnTumYetkiAl and btnTumYetkiVer show that CanList sees each change made in
    // the editor at once.
    EXPECT_TRUE(CanList("ALI", "Stok Kartı"));  // cached from here on

    // locate makes the form's row current before the button acts.
    ASSERT_TRUE(form.listDataSet().locate("FORM", {"Stok Kartı"}));
    triggerItem(form, "btnTumYetkiAl");
    EXPECT_FALSE(CanList("ALI", "Stok Kartı"));
    EXPECT_FALSE(CanUpdate("ALI", "Stok Kartı"));

    ASSERT_TRUE(form.listDataSet().locate("FORM", {"Stok Kartı"}));
    triggerItem(form, "btnTumYetkiVer");
    EXPECT_TRUE(CanList("ALI", "Stok Kartı"));
}

TEST(FormRights, GroupsGetTheRightsOfTheirLevelAndAnEmptyListIsRefused)
{
    EditorsFixture f;
    addUser(f, "KASA", 1);
    formServices().currentFormCaption = "Sipariş";
    f.s.dialogs.answers << QString();  // the (empty) system password, confirmed
    TFYetkiTDev form;
    form.OrgEFilter = rightsEditorFilter("Sipariş");
    form.show();
    // With no rows yet, giving every right is refused with a message.
    triggerItem(form, "btnTumYetkiVer");
    EXPECT_TRUE(f.s.dialogs.texts().contains("Önce Grup ve Kullanıcıları Ekleyiniz..."));

    f.s.dialogs.answers << true;
    triggerItem(form, "btnGruplariEkle");
    EXPECT_EQ(form.listGrid()->model()->rowCount(), 2);
    EXPECT_TRUE(CanUpdate("KASA", "Sipariş"));
    EXPECT_FALSE(HasRight("KASA", "Sipariş", "4")) << "level 3 may not delete";
}

TEST(ReportRights, EveryGroupSeesTheReportOfTheFilter)
{
    EditorsFixture f;
    addUser(f, "MUTFAK", 1);
    addUser(f, "SALON", 1);
    addUser(f, "ALI", 0);
    TFReportUserRights form;
    form.OrgEFilter = "REPORTID=7";
    form.show();
    // The report id is read from OrgEFilter's REPORTID=7.
    EXPECT_EQ(form.reportId(), 7);
    // Only the YGRUBU 1 users, MUTFAK and SALON, become rows, each with RIGHTS 1; ALI is left out.
    triggerItem(form, "btnGruplariEkle");
    EXPECT_EQ(form.listGrid()->model()->rowCount(), 2);
    EXPECT_EQ(f.setupValue("SELECT COUNT(*) FROM RT_USERRIGHTS WHERE REPORTID=7 AND RIGHTS=1").toInt(), 2);
    triggerItem(form, "btnGruplariEkle");
    EXPECT_EQ(f.setupValue("SELECT COUNT(*) FROM RT_USERRIGHTS").toInt(), 2) << "a second click adds nothing";
    EXPECT_EQ(form.listDataSet().fieldByName("RIGHTS")->displayLabel(), "Raporu Görsün");
}

void addNamedUser(EditorsFixture& f, const QString& code, const QString& name, int group)
{
    // The two-argument arg fills %1 and %2 in one pass, and the next arg fills %3. YETKISI is 7
    // here.
    f.run(QStringLiteral("INSERT INTO [USER] (KODU,ADI,YETKISI,YGRUBU,POS) VALUES (%1,%2,7,%3,1)")
              .arg(QuotedSQL(code), QuotedSQL(name))
              .arg(group));
}

QStringList boxCodes(LookupBox* box)
{
    QStringList codes;
    for (int i = 0; i < box->count(); ++i)
        codes << box->itemText(i) + "=" + box->model()->index(i, 1).data().toString();
    return codes;
}

// Chooses the row of the code on the record page and saves, as the user does.
void chooseOnRecordPage(TFStdDev& form, LookupBox* box, const QString& code)
{
    form.AYenile();
    box->showPopup();
    box->setCurrentIndex(box->findText(code));
    box->hidePopup();
    form.AKaydet();
}

TEST(FormRights, TheNameOfTheCodeIsShownNeverWrittenAndFollowsTheCode)
{
    EditorsFixture f;
    addNamedUser(f, "ALI", "Ali Yılmaz", 0);
    addNamedUser(f, "MUTFAK", "Mutfak Ekibi", 1);
    f.run("INSERT INTO USERD (KODU,FORM,LISTE) VALUES ('ALI','Stok Kartı',1)");
    formServices().currentFormCaption = "Stok Kartı";
    f.s.dialogs.answers << QString();  // the (empty) system password, confirmed
    TFYetkiTDev form;
    form.OrgEFilter = rightsEditorFilter("Stok Kartı");
    form.show();

    TDDSet& list = form.listDataSet();
    // ADI is a read-only lookup field filled from the users' table and shown right after KODU. It
    // is not a USERD column, as checked below.
    const db::Field* name = list.fieldByName("ADI");
    EXPECT_EQ(name->asString(), "Ali Yılmaz");
    EXPECT_EQ(name->index(), list.fieldByName("KODU")->index() + 1) << "shown beside its code";
    EXPECT_TRUE(name->isReadOnly());
    EXPECT_FALSE(name->isDataField());
    EXPECT_EQ(name->displayLabel(), "Grup Adı");

    addNamedUser(f, "AYSE", "Ayşe Kaya", 0);
    f.run("INSERT INTO USERD (KODU,FORM,LISTE) VALUES ('AYSE','Stok Kartı',1)");
    // AYSE was added after the form opened. Setting the name filter reads the list again and finds
    // her row by her name.
    form.listGrid()->filterRow()->setFilterText("ADI", "Ayşe");
    ASSERT_TRUE(list.isActive()) << "the name is compared through the users' table";
    EXPECT_EQ(list.recordCount(), 1);
    EXPECT_EQ(list.fieldByName("KODU")->asString(), "AYSE");
    // Her USERD row is removed before the filter is cleared, so the unfiltered read is left with
    // ALI's row only.
    f.run("DELETE FROM USERD WHERE KODU='AYSE'");
    form.listGrid()->filterRow()->clear();
    ASSERT_EQ(list.recordCount(), 1);

    auto* box = form.findChild<LookupBox*>("KODUBox");
    ASSERT_NE(box, nullptr);
    // The only row, ALI's, is changed to MUTFAK and saved. The box lists every user, group or not.
    chooseOnRecordPage(form, box, "MUTFAK");
    EXPECT_EQ(boxCodes(box), QStringList({"ALI=Ali Yılmaz", "AYSE=Ayşe Kaya", "MUTFAK=Mutfak Ekibi"}));
    EXPECT_EQ(f.value("SELECT KODU FROM USERD").toString(), "MUTFAK");
    EXPECT_EQ(list.fieldByName("ADI")->asString(), "Mutfak Ekibi") << "follows the code once posted";
    EXPECT_FALSE(f.s.db().dialect().hasColumn(f.s.db(), "USERD", "ADI"));

    // The delete asks Yes/No/Cancel, and the queued Yes removes the row.
    f.s.dialogs.answers << int(YesNoCancel::Yes);
    form.ASil();
    EXPECT_EQ(f.value("SELECT COUNT(*) FROM USERD").toInt(), 0);
}

TEST(ReportRights, TheReportTitleAndTheGroupNameAreLookedUpAndTheBoxListsOnlyGroups)
{
    EditorsFixture f;
    addNamedUser(f, "MUTFAK", "Mutfak Ekibi", 1);
    addNamedUser(f, "SALON", "Salon Ekibi", 1);
    addNamedUser(f, "ALI", "Ali Yılmaz", 0);
    f.runSetup("INSERT INTO RT_REPORTS (GUID,TITLE) VALUES ('g1','Günlük Satış')");
    // REPORTID is given by the setup database on insert. It is read back as text to build the
    // rights row and the filter.
    const QString id = f.setupValue("SELECT REPORTID FROM RT_REPORTS WHERE GUID='g1'").toString();
    f.runSetup("INSERT INTO RT_USERRIGHTS (USERCODE,RIGHTS,REPORTID) VALUES ('MUTFAK',1," + id + ")");
    TFReportUserRights form;
    form.OrgEFilter = "REPORTID=" + id;
    form.show();

    TDDSet& list = form.listDataSet();
    EXPECT_EQ(list.fieldByName("RAPORADI")->asString(), "Günlük Satış");
    EXPECT_EQ(list.fieldByName("USERGNAME")->asString(), "Mutfak Ekibi") << "read from the company database";
    EXPECT_EQ(list.fieldByName("RAPORADI")->displayLabel(), "Rapor Adı");
    EXPECT_EQ(list.fieldByName("USERGNAME")->displayLabel(), "Kullanıcı Grup Adı");
    EXPECT_EQ(list.fieldByName("USERCODE")->displayLabel(), "Kullanıcı Grubu");
    EXPECT_EQ(list.fieldByName("RIGHTS")->kind(), db::FieldKind::Boolean);
    form.listGrid()->filterRow()->setFilterText("RAPORADI", "Günlük");
    EXPECT_EQ(list.recordCount(), 1) << "the title is compared through the reports' table";
    form.listGrid()->filterRow()->clear();
    const int nameColumn = form.listGrid()->model()->columnOfField("USERGNAME");
    // qobject_cast gives null when the filter cell is not a QLineEdit, which the ASSERT catches.
    auto* nameFilter = qobject_cast<QLineEdit*>(form.listGrid()->filterRow()->cell(nameColumn));
    ASSERT_NE(nameFilter, nullptr);
    EXPECT_FALSE(nameFilter->isEnabled()) << "a name from the company database cannot be compared here";

    auto* box = form.findChild<LookupBox*>("USERCODEBox");
    ASSERT_NE(box, nullptr);
    // Chooses the SALON group for the only row, MUTFAK's, and saves it to RT_USERRIGHTS in the
    // setup database.
    chooseOnRecordPage(form, box, "SALON");
    EXPECT_EQ(boxCodes(box), QStringList({"MUTFAK=Mutfak Ekibi", "SALON=Salon Ekibi"})) << "groups only";
    EXPECT_EQ(f.setupValue("SELECT USERCODE FROM RT_USERRIGHTS").toString(), "SALON");
    EXPECT_EQ(list.fieldByName("USERGNAME")->asString(), "Salon Ekibi");
    EXPECT_EQ(list.fieldByName("RAPORADI")->asString(), "Günlük Satış");

    form.AYenile();
    // RIGHTS, a Boolean field, is edited on the record page through a check box named after it.
    // Unchecking it and saving stores 0.
    auto* seen = form.findChild<QCheckBox*>("RIGHTS");
    ASSERT_NE(seen, nullptr) << "a check box on the record page";
    seen->setChecked(false);
    form.AKaydet();
    EXPECT_EQ(f.setupValue("SELECT RIGHTS FROM RT_USERRIGHTS").toInt(), 0);

    list.requery();
    EXPECT_EQ(list.fieldByName("USERGNAME")->asString(), "Salon Ekibi") << "filled again after a new read";

    f.s.dialogs.answers << int(YesNoCancel::Yes);
    form.ASil();
    EXPECT_EQ(f.setupValue("SELECT COUNT(*) FROM RT_USERRIGHTS").toInt(), 0);
}

}  // namespace
