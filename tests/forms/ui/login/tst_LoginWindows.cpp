// The login windows' own behaviour: focus, the closing rules, the password prompt, name checks.
#include "support/ModalScript.h"
#include "support/SessionFixture.h"
#include "support/WidgetApp.h"

#include "data/TNovartaDB.h"
#include "forms/ui/login/TFDYSec.h"
#include "forms/ui/login/TFLogin2.h"
#include "forms/ui/login/TFSifreD.h"
#include "forms/ui/login/TFSifreGir.h"
#include "platform/IniFile.h"
#include "platform/ProgramIdentity.h"
#include "session/ConfigStore.h"
#include "session/TFSDM.h"
#include "users/LoginState.h"
#include "users/LoginSupport.h"
#include "users/PasswordGuards.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Each test starts from an open session database holding one user, ALI with password 1234, and
// from a login state with no user remembered. The destructor clears that state again, so a login
// done in one test is not seen by the next.
struct LoginWindowFixture {
    LoginWindowFixture()
    {
        ensureWidgetApplication();
        SystemLanguageName() = [] { return QStringLiteral("Turkish"); };
        clearLoginState();
        loginState().LastLoginUser.clear();
        s.db().open();
        s.db().execute("INSERT INTO [USER] (KODU,ADI,SIFRESI,YETKISI,YGRUBU,POS) VALUES ('ALI','Ali','1234',3,0,1)");
    }
    ~LoginWindowFixture()
    {
        clearLoginState();
        loginState().LastLoginUser.clear();
    }
    // As a member, s is built before the constructor body runs, so s.db() can already be opened
    // and filled there.
    SessionFixture s{{}, true};
};

TEST(LoginWindows, OkInTheCodeFieldMovesToThePasswordAndAWrongPasswordIsSelected)
{
    LoginWindowFixture f;
    TFLogin2 login;
    login.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&login));
    login.activateWindow();
    login.EKodu->setText("ALI");
    login.EKodu->setFocus();
    // With the focus still in the code field, OK is expected to act only as "next": no login, the
    // focus moves to the password, and no message is recorded.
    login.BtnTamamClick();
    EXPECT_FALSE(loginState().LoginDone);
    EXPECT_TRUE(login.ESifre->hasFocus());
    EXPECT_TRUE(f.s.dialogs.transcript.isEmpty());

    login.ESifre->setText("9999");
    login.BtnTamamClick();
    // value(0) gives an empty string when no error was recorded, so a missing message fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(f.s.dialogs.textsOf(MessageKind::Error).value(0), "Kullanıcı Şifresi Hatalı !");
    EXPECT_TRUE(login.ESifre->hasFocus());
    // The wrong password is left selected, so the next thing typed replaces it rather than being
    // added to it.
    EXPECT_EQ(login.ESifre->selectedText(), "9999");
    EXPECT_TRUE(login.isVisible()) << "the dialog stays for another try";

    login.ESifre->setText("1234");
    login.BtnTamamClick();
    EXPECT_TRUE(loginState().LoginDone);
    EXPECT_FALSE(login.isVisible());
}

// name becomes the suffix of the test's name through the lambda of the instantiation below.
struct FirstFocusCase {
    const char* name;
    const char* lastUser;  // the code the window is pre-filled with
};

class LoginFirstFocus : public ::testing::TestWithParam<FirstFocusCase> {};

// The window opens on the code whether or not it is pre-filled: Enter takes a pre-filled code on
// to the password, and one typed over it is not mixed into the password.
TEST_P(LoginFirstFocus, StartsOnTheCodeAndEnterLeadsToThePassword)
{
    LoginWindowFixture f;
    // Set before the window is built, because the window fills EKodu from LastLoginUser when it is
    // made.
    loginState().LastLoginUser = QString::fromUtf8(GetParam().lastUser);
    TFLogin2 login;
    login.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&login));
    login.activateWindow();
    EXPECT_EQ(login.EKodu->text(), loginState().LastLoginUser);
    EXPECT_EQ(QApplication::focusWidget(), login.EKodu);

    // Only the empty case types a code. In the pre-filled case Enter has to accept the code
    // already shown.
    if (login.EKodu->text().isEmpty())
        QTest::keyClicks(QApplication::focusWidget(), "ALI");
    // Keys go to whatever widget holds the focus, so a code typed while the password field had the
    // focus would end up in the password and the login would fail.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), login.ESifre);
    QTest::keyClicks(QApplication::focusWidget(), "1234");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(loginState().LoginDone) << f.s.dialogs.texts().join(" | ").toStdString();
    // FSDM is the global session; a successful login leaves the user's code in it.
    EXPECT_EQ(FSDM->User, "ALI");
}

INSTANTIATE_TEST_SUITE_P(LoginWindows, LoginFirstFocus,
                         ::testing::Values(FirstFocusCase{"PreFilled", "ALI"}, FirstFocusCase{"Empty", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoginWindows, LoginClosesOnlyThroughItsButtons)
{
    LoginWindowFixture f;
    TFLogin2 login;
    login.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&login));
    // A close request from outside is expected to be ignored, and so is Escape below, so the
    // window only goes away through its buttons.
    login.close();  // as Alt+F4 or the window manager would
    EXPECT_TRUE(login.isVisible());
    QTest::keyClick(&login, Qt::Key_Escape);
    EXPECT_TRUE(login.isVisible());

    login.BtnVazgecClick();  // "no" to the question
    // value(0) is the first recorded text: the confirmation question, which was answered no, so
    // the window stays.
    EXPECT_EQ(f.s.dialogs.texts().value(0), "Program Kapanacaktır ; Emin misiniz ?");
    EXPECT_TRUE(login.isVisible());
    // A queued yes answers the same question the second time, and the window then closes as
    // Rejected.
    f.s.dialogs.answers.enqueue(true);
    login.BtnVazgecClick();
    EXPECT_FALSE(login.isVisible());
    EXPECT_EQ(login.result(), QDialog::Rejected);
}

TEST(LoginWindows, PasswordEditsUpperCaseWhatIsTyped)
{
    LoginWindowFixture f;
    TFLogin2 login;
    login.show();
    // Lower-case keys are expected to come out upper-case, and the typed text is hidden.
    QTest::keyClicks(login.ESifre, "gizli");
    EXPECT_EQ(login.ESifre->text(), "GIZLI");
    EXPECT_EQ(login.ESifre->echoMode(), QLineEdit::Password);
}

TEST(LoginWindows, SystemPasswordIsAskedInItsWindow)
{
    LoginWindowFixture f;
    // This makes AskSystemPassword open the real TFSifreGir window, so the timer below can find it
    // as the active modal widget while AskSystemPassword waits.
    installPasswordWindow();
    WriteConfig("Sistem", "Sistem Şifresi", "ANAHTAR");
    QTimer::singleShot(50, [] {
        auto* prompt = qobject_cast<TFSifreGir*>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->windowTitle(), "Please Enter System Password");
        // The lower-case "anahtar" is expected to match the stored ANAHTAR.
        QTest::keyClicks(prompt->ESifre, "anahtar");
        prompt->BtnTamam->click();
    });
    EXPECT_TRUE(AskSystemPassword());
    // Cancel in the prompt makes AskSystemPassword return false and show the no-rights message.
    QTimer::singleShot(50, [] { qobject_cast<TFSifreGir*>(QApplication::activeModalWidget())->BtnVazgec->click(); });
    EXPECT_FALSE(AskSystemPassword());
    EXPECT_TRUE(f.s.dialogs.texts().contains("Bu İşlemi Yapmak İçin Yetkiniz Yok !"));
    // Passing nullptr clears the prompt installed above, so later tests do not meet the real
    // window.
    installPasswordPrompt(nullptr);
}

TEST(LoginWindows, DecodingACaptionNeedsTheSystemPassword)
{
    LoginWindowFixture f;
    WriteConfig("Sistem", "Sistem Şifresi", "ANAHTAR");
    TFDYSec dialog(false);
    // A wrong answer to the system password question is expected to stop LNewNameClick before it
    // asks for anything to decode.
    f.s.dialogs.answers.enqueue(QString("YANLIS"));  // the system password asked
    dialog.LNewNameClick();
    EXPECT_EQ(f.s.dialogs.texts().last(), "Bu İşlemi Yapmak İçin Yetkiniz Yok !");
    EXPECT_FALSE(f.s.dialogs.texts().contains("Sifre")) << "nothing asked to decode";
}

TEST(LoginWindows, NewDatabaseNameTakesOnlyAsciiLettersAndDigits)
{
    LoginWindowFixture f;
    TFDYSec dialog(true);
    dialog.show();
    // Worked case: from "Sube 1;x-/" the space, ';', '-' and '/' are dropped, which leaves
    // "Sube1x".
    QTest::keyClicks(dialog.ENewFile, "Sube 1;x-/");
    EXPECT_EQ(dialog.ENewFile->text(), "Sube1x");
    EXPECT_FALSE(dialog.GNewDatabase->isEnabled()) << "no server database is made while the start-up connects";
}

// Enter in a field does what that field is for, and only that: a new name and Enter makes the
// database, server fields and Enter list the server's databases without a second complaint.
TEST(LoginWindows, EnterDoesTheActionOfTheFieldItIsTypedIn)
{
    LoginWindowFixture f;
    TFDYSec dialog(true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClicks(dialog.ENewFile, "MUTFAK");
    // A queued yes confirms the database choice that Enter in ENewFile brings up.
    f.s.dialogs.answers << true;  // the choice is confirmed
    QTest::keyClick(dialog.ENewFile, Qt::Key_Return);
    EXPECT_TRUE(dialog.chosen()) << f.s.dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(f.s.dialogs.textsOf(MessageKind::Error).isEmpty()) << f.s.dialogs.texts().join(" | ").toStdString();
    // value returns an optional, so value_or("") makes a missing key fail the endsWith check.
    EXPECT_EQ(IniFile(f.s.env.path("Database.Ini"))
                  .value(programIdentity().ProgramIniSection, "Veri Tabanı Dosyası")
                  .value_or("")
                  .endsWith("MUTFAK.sqlite"),
              true);

    TFDYSec server(true);
    server.show();
    // Page 1 is the server page. The user field is cleared so that listing has to stop at the user
    // and password check.
    server.Pages->setCurrentIndex(1);
    server.EServer->setText("SRV");
    server.EUser->clear();
    // Only the messages caused by the Enter below are counted, so a second complaint would make
    // the list longer than one.
    f.s.dialogs.transcript.clear();
    // Key_Enter is the keypad key. It is expected to act like Return in the server field.
    QTest::keyClick(server.EServer, Qt::Key_Enter);
    EXPECT_EQ(f.s.dialogs.textsOf(MessageKind::Error),
              QStringList({"Lütfen SQL Server Kullanıcı Kodunu ve Şifresini Giriniz."}));
    EXPECT_FALSE(server.chosen());
}

}  // namespace

namespace {

// typed goes into both new-password fields, and character is the text the refusal message has to
// name.
struct UnencodableCase {
    const char* name;
    const char* typed;
    const char* character;
};

class PasswordChangeWindow : public ::testing::TestWithParam<UnencodableCase> {};

// Key by key, as a keyboard with the currency signs types them (keyClicks takes ASCII only).
void typeText(QWidget* field, const QString& text)
{
    // Each QChar is sent as a key event carrying that text, so the euro and lira signs reach the
    // edit as typed.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

TEST_P(PasswordChangeWindow, RefusesACharacterTheEncodingCannotHoldAndNamesIt)
{
    LoginWindowFixture f;
    // The change window works on the session user, so ALI's row and old password 1234 are the ones
    // in play.
    f.s.session->User = "ALI";
    TFSifreD form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::keyClicks(form.EEski, "1234");
    typeText(form.EYeni, QString::fromUtf8(GetParam().typed));
    typeText(form.EYeniTekrar, QString::fromUtf8(GetParam().typed));
    // The edit keeps the sign as typed, so the refusal has to come from the change step and not
    // from an input filter.
    ASSERT_EQ(form.EYeni->text(), QString::fromUtf8(GetParam().typed));
    f.s.dialogs.answers << true;  // "Şifreniz yeni şifre ile değiştirilecektir. Onaylıyor musunuz?"
    QTest::mouseClick(form.BtnDegistir, Qt::LeftButton);

    EXPECT_FALSE(form.changed());
    const QStringList texts = f.s.dialogs.texts();
    EXPECT_FALSE(texts.contains("Şifreniz başarı ile değiştirildi.")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.join("\n").contains(QString::fromUtf8(GetParam().character))) << texts.join(" | ").toStdString();
    // The stored password is still the old one, so nothing was written.
    EXPECT_EQ(f.s.db().query("SELECT SIFRESI FROM [USER] WHERE KODU='ALI'").rows.value(0).value(0).toString(), "1234");
}

INSTANTIATE_TEST_SUITE_P(LoginWindows, PasswordChangeWindow,
                         ::testing::Values(UnencodableCase{"Euro", "KAPI€7", "€"}, UnencodableCase{"Lira", "₺100", "₺"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A click that may open another modal window is made after the script's step has returned.
void clickLater(QWidget* button)
{
    // With the button as the context object, the queued click is dropped if the button is gone
    // first. It runs from the event loop, so a modal window it opens does not block the script
    // step.
    QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
}

// The first login of a new database, answered in the real windows: user S, no password yet.
void answerFirstUserLogin(ModalScript& script, int& changeWindows, const char* newPassword)
{
    // Code S with an empty password and the focus in the password field, so that OK submits the
    // login instead of moving on.
    script.then<TFLogin2>([](TFLogin2* w) {
        w->EKodu->clear();
        QTest::keyClicks(w->EKodu, "S");
        w->ESifre->setFocus();
        clickLater(w->BtnTamam);
    });
    // changeWindows counts how often the password-change window appears across logins. A null
    // newPassword abandons the change.
    script.then<TFSifreD>([&changeWindows, newPassword](TFSifreD* w) {
        ++changeWindows;
        if (!newPassword) {
            QTest::keyClick(w, Qt::Key_Escape);  // left without a new password
            return;
        }
        QTest::keyClicks(w->EYeni, newPassword);
        QTest::keyClicks(w->EYeniTekrar, newPassword);
        clickLater(w->BtnDegistir);
    });
}

TEST(LoginWindows, TheFirstUserChoosesAPasswordAtEveryLoginUntilOneIsStored)
{
    LoginWindowFixture f;
    // With an empty user table, the login of S is expected to go through the first-user path of a
    // new database.
    f.s.db().execute("DELETE FROM [USER]");
    QTimer watchdog;  // a step that went wrong leaves a window open: it goes, and the test fails
    watchdog.setSingleShot(true);
    // Unlike the first-run test, the timeout here only hides the stuck window and records the
    // failure.
    QObject::connect(&watchdog, &QTimer::timeout, [&f] {
        ADD_FAILURE() << "a window stayed open; messages: " << f.s.dialogs.texts().join(" | ").toStdString();
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->hide();
    });
    watchdog.start(20000);
    ModalScript script;
    int changeWindows = 0;
    answerFirstUserLogin(script, changeWindows, nullptr);
    // After the change is abandoned the login window is back, and Cancel, with the queued yes,
    // ends the run.
    script.then<TFLogin2>([](TFLogin2* w) { clickLater(w->BtnVazgec); });
    f.s.dialogs.answers << true;  // "Program Kapanacaktır ; Emin misiniz ?"
    script.start();
    EXPECT_FALSE(TFLogin2::run()) << "no login with the password change abandoned";
    ASSERT_EQ(changeWindows, 1);

    // The next program that logs in: another login window, the same user row.
    ModalScript again;
    // The same counter goes on from 1, so 2 means the change was asked for again in a new login
    // window.
    answerFirstUserLogin(again, changeWindows, "YENI1");
    f.s.dialogs.answers << true;  // "Şifreniz yeni şifre ile değiştirilecektir. Onaylıyor musunuz?"
    again.start();
    EXPECT_TRUE(TFLogin2::run()) << f.s.dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(changeWindows, 2) << "asked again although this login window is a new one";

    ModalScript third;
    third.then<TFLogin2>([](TFLogin2* w) {
        w->EKodu->clear();
        QTest::keyClicks(w->EKodu, "S");
        w->ESifre->setFocus();
        QTest::keyClicks(w->ESifre, "YENI1");
        clickLater(w->BtnTamam);
    });
    third.start();
    EXPECT_TRUE(TFLogin2::run());
    EXPECT_EQ(changeWindows, 2) << "a stored password is not asked for again";
}

TEST(LoginWindows, TheMarkOfTheFirstUserIsAddedToAUserTableWithoutLosingItsRows)
{
    LoginWindowFixture f;
    ModalScript script;
    script.then<TFLogin2>([](TFLogin2* w) {
        w->EKodu->clear();
        QTest::keyClicks(w->EKodu, "ALI");
        w->ESifre->setFocus();
        QTest::keyClicks(w->ESifre, "1234");
        clickLater(w->BtnTamam);
    });
    script.start();
    EXPECT_TRUE(TFLogin2::run());
    // SIFREBELIRLENMELI must exist after the login even though the fixture's table was made
    // without it. ALI's name and password keep their values, and his mark stays null.
    const db::ResultSet row = f.s.db().query("SELECT ADI, SIFRESI, SIFREBELIRLENMELI FROM [USER] WHERE KODU='ALI'");
    ASSERT_EQ(row.rows.size(), 1);
    EXPECT_EQ(row.rows[0][0].toString(), "Ali");
    EXPECT_EQ(row.rows[0][1].toString(), "1234");
    EXPECT_TRUE(row.rows[0][2].isNull()) << "only the bootstrap marks a user";
}

}  // namespace
