// The login windows' own behaviour: focus, the closing rules, the password prompt, name checks.
#include "support/SessionFixture.h"
#include "support/WidgetApp.h"

#include "data/TNovartaDB.h"
#include "forms/ui/login/TFDYSec.h"
#include "forms/ui/login/TFLogin2.h"
#include "forms/ui/login/TFSifreGir.h"
#include "session/ConfigStore.h"
#include "session/TFSDM.h"
#include "users/LoginState.h"
#include "users/LoginSupport.h"
#include "users/PasswordGuards.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

struct LoginWindowFixture {
    LoginWindowFixture()
    {
        ensureWidgetApplication();
        SystemLanguageName = [] { return QStringLiteral("Turkish"); };
        clearLoginState();
        s.db().open();
        s.db().execute("INSERT INTO [USER] (KODU,ADI,SIFRESI,YETKISI,YGRUBU,POS) VALUES ('ALI','Ali','1234',3,0,1)");
    }
    ~LoginWindowFixture() { clearLoginState(); }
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
    login.BtnTamamClick();
    EXPECT_FALSE(LoginDone);
    EXPECT_TRUE(login.ESifre->hasFocus());
    EXPECT_TRUE(f.s.dialogs.transcript.isEmpty());

    login.ESifre->setText("9999");
    login.BtnTamamClick();
    EXPECT_EQ(f.s.dialogs.textsOf(MessageKind::Error).value(0), "Kullanıcı Şifresi Hatalı !");
    EXPECT_TRUE(login.ESifre->hasFocus());
    EXPECT_EQ(login.ESifre->selectedText(), "9999");
    EXPECT_TRUE(login.isVisible()) << "the dialog stays for another try";

    login.ESifre->setText("1234");
    login.BtnTamamClick();
    EXPECT_TRUE(LoginDone);
    EXPECT_FALSE(login.isVisible());
}

TEST(LoginWindows, LoginClosesOnlyThroughItsButtons)
{
    LoginWindowFixture f;
    TFLogin2 login;
    login.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&login));
    login.close();  // as Alt+F4 or the window manager would
    EXPECT_TRUE(login.isVisible());
    QTest::keyClick(&login, Qt::Key_Escape);
    EXPECT_TRUE(login.isVisible());

    login.BtnVazgecClick();  // "no" to the question
    EXPECT_EQ(f.s.dialogs.texts().value(0), "Program Kapanacaktır ; Emin misiniz ?");
    EXPECT_TRUE(login.isVisible());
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
    QTest::keyClicks(login.ESifre, "gizli");
    EXPECT_EQ(login.ESifre->text(), "GIZLI");
    EXPECT_EQ(login.ESifre->echoMode(), QLineEdit::Password);
}

TEST(LoginWindows, SystemPasswordIsAskedInItsWindow)
{
    LoginWindowFixture f;
    installPasswordWindow();
    WriteConfig("Sistem", "Sistem Şifresi", "ANAHTAR");
    QTimer::singleShot(50, [] {
        auto* prompt = qobject_cast<TFSifreGir*>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->windowTitle(), "Please Enter System Password");
        QTest::keyClicks(prompt->ESifre, "anahtar");
        prompt->BtnTamam->click();
    });
    EXPECT_TRUE(AskSystemPassword());
    QTimer::singleShot(50, [] { qobject_cast<TFSifreGir*>(QApplication::activeModalWidget())->BtnVazgec->click(); });
    EXPECT_FALSE(AskSystemPassword());
    EXPECT_TRUE(f.s.dialogs.texts().contains("Bu İşlemi Yapmak İçin Yetkiniz Yok !"));
    installPasswordPrompt(nullptr);
}

TEST(LoginWindows, DecodingACaptionNeedsTheSystemPassword)
{
    LoginWindowFixture f;
    WriteConfig("Sistem", "Sistem Şifresi", "ANAHTAR");
    TFDYSec dialog(false);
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
    QTest::keyClicks(dialog.ENewFile, "Sube 1;x-/");
    EXPECT_EQ(dialog.ENewFile->text(), "Sube1x");
    EXPECT_FALSE(dialog.GNewDatabase->isEnabled()) << "no server database is made while the start-up connects";
}

}  // namespace
