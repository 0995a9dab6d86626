// A new station end to end: no Database.Ini, "Database Operations", a new embedded database, the
// login of the first-run user S, his forced password, and the board.
#include "support/ModalScript.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "support/WidgetApp.h"

#include "forms/ui/login/TFDYSec.h"
#include "forms/ui/login/TFLogin2.h"
#include "forms/ui/login/TFSifreD.h"
#include "order_board/StartUp.h"
#include "order_board/ui/TFMain.h"
#include "data/TNovartaDB.h"
#include "platform/IniFile.h"
#include "session/ConfigCache.h"
#include "session/ConnectionParams.h"
#include "session/ProgramStartUp.h"
#include "session/LocalParams.h"
#include "session/SessionSettings.h"
#include "session/TFSDM.h"
#include "users/LoginState.h"
#include "users/LoginSupport.h"
#include "users/RightsEditing.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(FirstRun, NewStationChoosesDatabaseLogsInAsSAndSeesTheBoard)
{
    ensureWidgetApplication();
    TestEnvironment env;
    ScriptedDialogs dialogs;
    setOrderBoardIdentity();
    ConfigCacheClear();
    clearLoginState();
    SystemLanguageName() = [] { return QStringLiteral("Turkish"); };
    ASSERT_FALSE(QFile::exists(env.path("Database.Ini")));

    ModalScript script;
    script.then<TFDYSec>([](TFDYSec* w) {
        EXPECT_EQ(w->windowTitle(), "Database Operations");
        EXPECT_EQ(w->LFiles->count(), 0);
        w->ENewFile->setText("MUTFAK");
        click(w, "BtnNewFile");
    });
    script.then<TFLogin2>([](TFLogin2* w) {
        EXPECT_EQ(w->windowTitle(), "Login");
        w->EKodu->setText("S");
        w->ESifre->clear();
        w->ESifre->setFocus();  // OK in the code field would only move on to the password
        click(w, "BtnTamam");
    });
    script.then<TFSifreD>([](TFSifreD* w) {
        EXPECT_EQ(w->EKodu->text(), "S");
        w->EYeni->setText("GIZLI");
        w->EYeniTekrar->setText("GIZLI");
        click(w, "BtnDegistir");
    });
    dialogs.answers.enqueue(true);  // the database choice
    dialogs.answers.enqueue(true);  // the new password
    script.start();

    const ProgramStartUp start = StartProgramSession(qApp, TFDYSec::chooseAtStartUp, installUserTableHandlers, false);
    TFSDM* session = start.session;
    const QString failure = start.connectionFailure;
    EXPECT_TRUE(start.databaseChooserShown);
    EXPECT_TRUE(start.databaseChosen);
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_EQ(IniFile(env.path("Database.Ini")).value("POS", "Veri Tabanı Dosyası", ""), "DB\\MUTFAK.sqlite");
    EXPECT_TRUE(QFile::exists(env.path("DB/MUTFAK.sqlite")));

    // A step that went wrong leaves a window open: it is closed, and the test fails with what was said.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&dialogs] {
        ADD_FAILURE() << "a window stayed open; messages: " << dialogs.texts().join(" | ").toStdString();
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->hide();
        QCoreApplication::exit();
    });
    watchdog.start(20000);
    EXPECT_TRUE(TFLogin2::run());
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(dialogs.texts().contains("İlk Kullanıcı Kodu S Olarak Eklenmiştir !"));
    EXPECT_EQ(session->User, "S");
    EXPECT_EQ(loginState().UserLevel, 7);
    // The new table has no SIFRESIFRELI column: the password is kept as the suite's other programs read it.
    EXPECT_EQ(session->DB->query("SELECT SIFRESI FROM [USER] WHERE KODU='S'").rows.value(0).value(0).toString(), "GIZLI");

    auto* board = new TFMain();
    board->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(board));
    delete board;
    delete session;
    resetSessionState();
}

}  // namespace
