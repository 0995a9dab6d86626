// The editors as an administrator sees them, for looking at on a real screen: with
// NOVARTA_EDITORS_SHOTS set to a folder each editor is shown with some rows, on its list and its
// record page, and a picture of the whole screen is stored. Without it there is nothing to look at
// and it skips.

#include "EditorsFixture.h"

#include "forms/FormRules.h"
#include "forms/ui/editors/TFConfig.h"
#include "forms/ui/editors/TFLangDict.h"
#include "forms/ui/editors/TFLog.h"
#include "forms/ui/editors/TFReportUserRights.h"
#include "forms/ui/editors/TFSIRKETLER.h"
#include "forms/ui/editors/TFYetkiTDev.h"
#include "data/TNovartaDB.h"
#include "users/RightsEditing.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void shot(const QString& folder, const QString& name)
{
    // Waits 400 ms so the shown window is painted before the grab.
    QTest::qWait(400);
    // Window id 0 grabs the whole primary screen, not just the form.
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + "/" + name + ".png");
}

void look(const QString& folder, const QString& name, TFStdDev& form)
{
    form.resize(900, 560);
    form.show();
    shot(folder, name + "-list");
    // AGor moves the form to its record page for the second picture.
    form.action("AGor")->trigger();
    shot(folder, name + "-record");
    form.close();
}

TEST(EditorsOnScreen, EachEditorWithSomeRows)
{
    const QString folder = qEnvironmentVariable("NOVARTA_EDITORS_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set NOVARTA_EDITORS_SHOTS to a folder and run on a display to look at the editors";
    // mkpath also creates any missing parent folders and succeeds if the folder already exists.
    QDir().mkpath(folder);
    EditorsFixture f;
    f.run("INSERT INTO LOG (TARIH,SAAT,[USER],ISLEM,[TABLE],ICERIK1,KAYITNO,DEGISIKLIK) VALUES ('2026-12-16','21:40:12',"
          "'ADMIN(KASA1)','SIL','STOK','STOKID: 12\nADI: Türk Kahvesi\nSATISFIYATI: 45','12','BD')");
    // SIRKETLER in the setup database is emptied first so that only this one company row shows.
    f.runSetup("DELETE FROM SIRKETLER");
    f.runSetup("INSERT INTO SIRKETLER (SIRKETADI,SIRKETCS,VORSAVERSION,MODUL) VALUES ('Merkez Lokanta',"
               "'Provider=SQLOLEDB;Data Source=srv\\SQL;Initial Catalog=MERKEZ;User ID=sa;Password=Gizli-1;',4,8)");
    f.runSetup("INSERT INTO LANGDICT (APPNAME,TYPE,TR,EN,FR) VALUES ('POS',0,'KAYDET','Save','Enregistrer'),"
               "('POS',0,'SIPARIS LISTESI','Order list',''),('POS',1,'KAYIT SILINSIN MI?','',''),"
               "('POS',0,'MUTFAK EKRANI','Kitchen screen','')");
    f.run("INSERT INTO [USER] (KODU,ADI,YETKISI,YGRUBU,POS) VALUES ('MUTFAK','Mutfak',3,1,1),('ALI','Ali Yılmaz',7,0,1)");
    formServices().currentFormCaption = "Sipariş Ekranı";
    // Rights rows for users and groups, and report groups for report 3, give the rights editors
    // below rows to show. Report 3 matches reportRights' filter.
    AddUsersToRights(f.s.db(), "Sipariş Ekranı");
    AddGroupsToRights(f.s.db(), "Sipariş Ekranı");
    AddReportGroups(f.s.db(), 3);

    f.s.dialogs.answers << QString();  // the (empty) system password, confirmed

    TFConfig config;
    look(folder, "1-config", config);
    TFLog log;
    look(folder, "2-log", log);
    TFLangDict dictionary;
    dictionary.resize(900, 560);
    dictionary.show();
    // Opens the İş&lemler menu, and a submenu beside it, so the picture shows the menu open. The
    // menu is hidden again before the normal pictures.
    for (QMenu* menu : dictionary.findChildren<QMenu*>())
        if (menu->title() == "İş&lemler") {
            menu->popup(dictionary.mapToGlobal(QPoint(500, 60)));
            QTest::qWait(100);
            if (QMenu* other = menu->findChild<QMenu*>())
                other->popup(dictionary.mapToGlobal(QPoint(500 + menu->width(), 110)));
            shot(folder, "3-langdict-menu");
            menu->hide();
        }
    look(folder, "3-langdict", dictionary);
    f.s.dialogs.answers << QString();  // the (empty) system password, confirmed
    TFYetkiTDev rights;
    // The filter is set before look shows the form, so the editor opens on that form's rights.
    rights.OrgEFilter = rightsEditorFilter("Sipariş Ekranı");
    look(folder, "4-rights", rights);
    TFReportUserRights reportRights;
    reportRights.OrgEFilter = "REPORTID=3";
    look(folder, "5-reportrights", reportRights);
    TFSIRKETLER companies;
    look(folder, "6-companies", companies);
}

}  // namespace
