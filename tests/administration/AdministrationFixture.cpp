/*
 * Sets up and tears down one administrators' program session per test on the temporary folder's
 * database. The constructor clears what an earlier test may have left (configuration cache, login
 * state), points Database.Ini at the embedded database and arms a watchdog. The login helpers
 * script the real login window through the modal script and hand that login to
 * StartAdministration, which keeps the main window in the fixture. The destructor removes every
 * top-level window, then FSDM, then the session state, so the next fixture starts bare.
 */
#include "AdministrationFixture.h"

#include "administration/ui/AdminProgram.h"
#include "data/TNovartaDB.h"
#include "forms/ui/login/TFLogin2.h"
#include "platform/ProgramIdentity.h"
#include "session/ConfigCache.h"
#include "session/ConfigStore.h"
#include "session/LocalParams.h"
#include "session/SessionSettings.h"
#include "session/TFSDM.h"
#include "users/LoginState.h"
#include "users/LoginSupport.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest/QTest>

AdministrationFixture::AdministrationFixture()
{
    ensureWidgetApplication();
    setPosModuleIdentity();
    // Each test starts with no cached configuration and no logged-in user carried over from an
    // earlier test in the same process.
    ConfigCacheClear();
    clearLoginState();
    SystemLanguageName() = [] { return QStringLiteral("Turkish"); };
    // The folder of a station that already works on its embedded database.
    WriteDatabaseIni("Database", "SQL Server 2000", "0");
    WriteDatabaseIni("POS", "Veri Tabanı Dosyası", "DB\\NOVARTA.sqlite");
    // The watchdog fires once, after 20 seconds: a modal window no step answers would otherwise
    // hold the test, so it records a failure with the messages so far and hides the active modal
    // widget so the test can go on.
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [this] {
        ADD_FAILURE() << "a window stayed open; messages: " << dialogs.texts().join(" | ").toStdString();
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->hide();
    });
    watchdog.start(20000);
}

AdministrationFixture::~AdministrationFixture()
{
    // The windows the test opened go with its session: the next test opens its own.
    QVector<QPointer<QWidget>> others;
    // The windows are collected first, because deleting while walking topLevelWidgets would change
    // the list. Only parentless windows other than the main window are taken; the main window goes
    // through window.reset.
    for (QWidget* other : QApplication::topLevelWidgets())
        if (!other->parent() && other != window.get())
            others << other;
    for (const QPointer<QWidget>& other : others)
        delete other.data();  // one may take another with it
    // The main window is destroyed while FSDM still exists, and the session state is reset only
    // after both are gone.
    window.reset();
    delete FSDM;
    resetSessionState();
}

void AdministrationFixture::addUser(const QString& code, int level, const QString& password)
{
    // The code fills both KODU and ADI, so addUser("KASA", 3, "1") writes VALUES
    // ('KASA','KASA','1',3,0,1).
    FSDM->DB->execute(QStringLiteral("INSERT INTO [USER] (KODU,ADI,SIFRESI,YETKISI,YGRUBU,POS) VALUES ('%1','%1','%2',%3,0,1)")
                          .arg(code, password)
                          .arg(level));
}

void AdministrationFixture::answerLoginAs(const QString& code, const QString& password)
{
    // Reset so a test can tell whether this scripted login window actually came up.
    loginShown = false;
    then<TFLogin2>([this, code, password](TFLogin2* w) {
        loginShown = true;
        // Cleared first, so the typed code replaces any text the field starts with.
        w->EKodu->clear();
        QTest::keyClicks(w->EKodu, code);
        w->ESifre->setFocus();
        QTest::keyClicks(w->ESifre, password);
        // After the step has returned: the login may bring up windows of its own.
        QTimer::singleShot(0, w->BtnTamam, [button = w->BtnTamam] { QTest::mouseClick(button, Qt::LeftButton); });
    });
}

bool AdministrationFixture::logInAs(const QString& code, const QString& password)
{
    // The answer is queued before run, since the script drives the next modal window that comes
    // up; run's result is the outcome of the login.
    answerLoginAs(code, password);
    return TFLogin2::run();
}

bool AdministrationFixture::logInAsAdmin()
{
    // Level 7 with password 1234; ADI is then changed to a real name, because addUser writes the
    // code there.
    addUser(QStringLiteral("ADMIN"), 7, QStringLiteral("1234"));
    FSDM->DB->execute("UPDATE [USER] SET ADI='Yönetici' WHERE KODU='ADMIN'");
    // The message check at login plus one unread MESAJ row for ADMIN give the start-up its "1 Adet
    // Okunmamış Mesajınız Var" notice.
    WriteConfig("Mesaj", "Login Yaptığında Mesajları Kontrol Et", "1");
    FSDM->DB->execute("INSERT INTO MESAJ (ALAN,OKUNDU) VALUES ('ADMIN',0)");
    return logInAs(QStringLiteral("ADMIN"), QStringLiteral("1234"));
}

bool AdministrationFixture::startAsAdmin()
{
    // addUser goes through FSDM->DB, so the login and its seeding run inside the callback
    // StartAdministration calls, not before the start.
    window.reset(StartAdministration(qApp, [this] { return logInAsAdmin(); }));
    return window != nullptr;
}

bool AdministrationFixture::startAs(const QString& code, int level, const QString& password)
{
    // [=, this] copies code, level and password into the callback, which outlives this call's
    // arguments.
    window.reset(StartAdministration(qApp, [=, this] {
        addUser(code, level, password);
        return logInAs(code, password);
    }));
    return window != nullptr;
}
