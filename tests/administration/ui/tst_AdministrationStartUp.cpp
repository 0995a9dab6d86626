// The administrators' program from its start on a real embedded database: the session over the
// folder's Database.Ini, the login it always asks for, and the main window that follows.
#include "../AdministrationFixture.h"

#include "administration/AdminMenu.h"
#include "administration/FormOpener.h"
#include "administration/ui/AdminProgram.h"
#include "administration/ui/LoginNotice.h"
#include "administration/ui/TFMainS.h"
#include "forms/ui/opening/FormOpening.h"
#include "data/TNovartaDB.h"
#include "forms/ui/login/TFLogin2.h"
#include "forms/ui/stdform/TFStdDev.h"
#include "platform/ProgramIdentity.h"
#include "session/ConfigCache.h"
#include "session/ConfigStore.h"
#include "session/LocalParams.h"
#include "session/MainWindowLink.h"
#include "session/SessionSettings.h"
#include "session/TFSDM.h"
#include "users/LoginState.h"
#include "users/LoginSupport.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(AdministrationStartUp, AsksForTheLoginAndShowsWhoLoggedIn)
{
    AdministrationFixture f;
    f.window.reset(StartAdministration(qApp, [&f] { return f.logInAsAdmin(); }));
    ASSERT_NE(f.window, nullptr) << f.dialogs.texts().join(" | ").toStdString();
    // loginShown is set by the login step that logInAsAdmin scripts.
    EXPECT_TRUE(f.loginShown) << "the login is asked although the settings name a database";
    EXPECT_EQ(FSDM->User, "ADMIN");

    TFMainS& w = *f.window;
    EXPECT_EQ(w.objectName(), "FMainS");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(MainWindowLink::current(), &w);
    EXPECT_EQ(w.LBLGirisKullanici->text(), "Kullanıcı : ADMIN");
    // The expected time comes from the test environment's clock, so it matches whatever that clock
    // reads.
    EXPECT_EQ(w.LBLLoginSaati->text(), "Login Saati : " + f.env.env.now().time().toString("HH:mm:ss"));
    // The name "Yönetici" comes from logInAsAdmin, the file name from the fixture's Database.Ini
    // entry "DB\\NOVARTA.sqlite".
    EXPECT_EQ(w.LBLStatus->text(), "Logged In : ADMIN - Yönetici   DB : NOVARTA.sqlite");
    EXPECT_FALSE(w.TimerIdle->isActive()) << "\"Uzun Sure Kullanilmadiginda LOGIN ekrani gelsin\" is 0 by default";

    auto* notice = w.findChild<LoginNotice*>("MesajBildirim");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->titleLabel()->text(), "Mesaj Sistemi");
    EXPECT_EQ(notice->textLabel()->text(), "1 Adet Okunmamış Mesajınız Var");
    // The notice sits 220 from the right edge and 100 from the bottom; a 1024×768 window puts its
    // top-left at (804, 668).
    EXPECT_EQ(notice->geometry().topLeft(), QPoint(w.width() - 220, w.height() - 100));
    EXPECT_EQ(notice->width(), 200);
}

TEST(AdministrationStartUp, MenuListsTheFrameworkWindowsAndOpensThemByClassName)
{
    AdministrationFixture f;
    f.window.reset(StartAdministration(qApp, [&f] { return f.logInAsAdmin(); }));
    ASSERT_NE(f.window, nullptr);
    QStringList classes;
    QStringList captions;
    // Only actions whose data holds a class name are counted; all others carry empty data.
    for (QAction* action : f.window->mnuPencereler->actions())
        if (!action->data().toString().isEmpty()) {
            classes << action->data().toString();
            captions << action->text();
        }
    EXPECT_EQ(classes,
              QStringList({"TFConfig", "TFLog", "TFLangDict", "TFKullaniciTDev", "TFYetkiTDev", "TFReportUserRights",
                           "TFReportingToolMain", "TFSIRKETLER", "TFFormList", "TFSabitler", "TFRehber"}));
    EXPECT_EQ(captions.size(), administrationMenu().size());

    f.dialogs.clear();
    f.dialogs.answers << QString();  // the system password, empty as configured
    f.window->findChild<QAction*>("actTFConfig")->trigger();
    // The scripted prompt records its question, so the dialog texts show that the system password
    // was asked.
    EXPECT_EQ(f.dialogs.texts(), QStringList("Sistem Şifrenizi Giriniz."));
    ASSERT_NE(openFormInstance("FCONFIG"), nullptr) << "opened through the form services";
    EXPECT_TRUE(openFormInstance("FCONFIG")->isVisible());
    f.window->findChild<QAction*>("actTFRehber")->trigger();
    ASSERT_NE(openFormInstance("FREHBER"), nullptr) << "the phone book is one of the program's windows";
    f.dialogs.clear();
    // An unknown class name opens nothing and shows this message.
    openForm("TFBilinmeyen");
    EXPECT_EQ(f.dialogs.texts(), QStringList("TFBilinmeyen bu programda henüz açılamıyor."));

    QStringList opened;
    // The installed opener takes over opening by class name; it is cleared with
    // installFormOpener(nullptr) before the check, so later openings take the normal path.
    installFormOpener([&opened](const QString& className) {
        opened << className;
        return true;
    });
    f.window->findChild<QAction*>("actTFSabitler")->trigger();
    installFormOpener(nullptr);
    EXPECT_EQ(opened, QStringList("TFSabitler"));
}

TEST(AdministrationStartUp, LeavingTheProgramClosesItsWindowsButAnUnsavedRowMayKeepItOpen)
{
    AdministrationFixture f;
    f.window.reset(StartAdministration(qApp, [&f] { return f.logInAsAdmin(); }));
    ASSERT_NE(f.window, nullptr);
    f.dialogs.answers << QString();  // the system password, empty as configured
    f.window->findChild<QAction*>("actTFConfig")->trigger();
    auto* config = qobject_cast<TFStdDev*>(openFormInstance("FCONFIG"));
    ASSERT_NE(config, nullptr);
    // Called directly: the row is opened for change before VALUESTR is edited.
    config->AYenile();
    config->findChild<QLineEdit*>("VALUESTR")->setText("değişti");

    f.dialogs.clear();
    f.dialogs.answers << false;  // "Kaydetmeden kapatıyorsunuz. Emin misiniz?" - no
    f.window->findChild<QAction*>("actCikis")->trigger();
    EXPECT_TRUE(f.window->isVisible()) << f.dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(config->isVisible());

    // The first answer confirms leaving without saving, the second declines saving the row.
    f.dialogs.answers << true << false;  // leave it, and do not save it
    f.window->findChild<QAction*>("actCikis")->trigger();
    EXPECT_FALSE(f.window->isVisible());
    EXPECT_TRUE(openFormInstance("FCONFIG") == nullptr || !openFormInstance("FCONFIG")->isVisible());
}

TEST(AdministrationStartUp, NoLoginNoProgram)
{
    AdministrationFixture f;
    bool asked = false;
    // !(asked = true) records the call and reports a failed login.
    f.window.reset(StartAdministration(qApp, [&asked] { return !(asked = true); }));
    EXPECT_TRUE(asked);
    EXPECT_EQ(f.window, nullptr);
    EXPECT_EQ(MainWindowLink::current(), nullptr) << "the window that was shown is gone";
}

TEST(AdministrationStartUp, IdleTimerRunsAfterTheLoginWhenAskedAndKeysKeepItWaiting)
{
    AdministrationFixture f;
    f.window.reset(StartAdministration(qApp, [&f] {
        // Written inside the callback, after the session exists and before the login that reads
        // them.
        WriteConfig("Login", "Uzun Sure Kullanilmadiginda LOGIN ekrani gelsin", "1");
        WriteConfig("Login", "Uzun Sure Kullanilmama Dakika", "5");
        return f.logInAsAdmin();
    }));
    ASSERT_NE(f.window, nullptr);
    QTimer* idle = f.window->TimerIdle;
    ASSERT_TRUE(idle->isActive());
    // 5 minutes: 5 × 60 × 1000 = 300000 ms.
    EXPECT_EQ(idle->interval(), 5 * 60 * 1000);
    idle->stop();  // as while the login is up
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(f.window.get(), &key);
    EXPECT_FALSE(idle->isActive()) << "a stopped timer (login up) is not started by a key";
    // Enabling the timer starts it again with its full interval.
    f.window->setIdleTimerEnabled(true);
    // After a 20 ms wait, a key restarts the wait at the full interval, so the remaining time
    // exceeds before − 20.
    const int before = idle->remainingTime();
    QTest::qWait(20);
    QCoreApplication::sendEvent(f.window.get(), &key);
    EXPECT_GT(idle->remainingTime(), before - 20) << "a key starts the wait again";
}

}  // namespace
