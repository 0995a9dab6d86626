// The form rights editor and the report rights editor on a company database with users and groups.

#include "EditorsFixture.h"

#include "data/SqlLiterals.h"
#include "data/TDDSet.h"
#include "forms/FormRules.h"
#include "forms/ui/editors/TFReportUserRights.h"
#include "forms/ui/editors/TFYetkiTDev.h"
#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/GridWidget.h"
#include "users/LoginState.h"
#include "users/Rights.h"

#include <QAction>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

void addUser(EditorsFixture& f, const QString& code, int group)
{
    f.run(QStringLiteral("INSERT INTO [USER] (KODU,ADI,YETKISI,YGRUBU,POS) VALUES (%1,%1,3,%2,1)").arg(QuotedSQL(code)).arg(group));
}

TEST(FormRights, ARightTakenAwayRefusesTheFormAtTheNextCheck)
{
    EditorsFixture f;
    addUser(f, "ALI", 0);
    formServices().currentFormCaption = "Stok Kartı";
    TFYetkiTDev form;
    form.OrgEFilter = rightsEditorFilter("Stok Kartı");
    form.show();
    EXPECT_EQ(form.findChild<QLabel*>("mnuFormCaption")->text(), "Stok Kartı Yetkileri");

    f.s.dialogs.answers << false;
    triggerItem(form, "btnKullanicilariEkle");
    EXPECT_EQ(form.listGrid()->model()->rowCount(), 0) << "declined";
    f.s.dialogs.answers << true;
    triggerItem(form, "btnKullanicilariEkle");
    EXPECT_EQ(form.listGrid()->model()->rowCount(), 2) << "the form and its menu";
    EXPECT_TRUE(CanList("ALI", "Stok Kartı"));  // cached from here on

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
    TFYetkiTDev form;
    form.OrgEFilter = rightsEditorFilter("Sipariş");
    form.show();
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
    EXPECT_EQ(form.reportId(), 7);
    triggerItem(form, "btnGruplariEkle");
    EXPECT_EQ(form.listGrid()->model()->rowCount(), 2);
    EXPECT_EQ(f.setupValue("SELECT COUNT(*) FROM RT_USERRIGHTS WHERE REPORTID=7 AND RIGHTS=1").toInt(), 2);
    triggerItem(form, "btnGruplariEkle");
    EXPECT_EQ(f.setupValue("SELECT COUNT(*) FROM RT_USERRIGHTS").toInt(), 2) << "a second click adds nothing";
    EXPECT_EQ(form.listDataSet().fieldByName("RIGHTS")->displayLabel(), "Raporu Görsün");
}

}  // namespace
