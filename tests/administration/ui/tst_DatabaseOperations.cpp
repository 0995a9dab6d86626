// "Veritabanı İşlemleri" in the running administrators' program: the database window after the
// start-up, with its server group open, and what a choice does to the user already logged in.
#include "../AdministrationFixture.h"

#include "data/TNovartaDB.h"
#include "forms/ui/login/TFDYSec.h"
#include "forms/ui/login/TFLogin2.h"
#include "forms/ui/login/TFSifreD.h"
#include "session/ConfigStore.h"
#include "session/TFSDM.h"
#include "users/LoginState.h"
#include "users/Rights.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

struct ChoiceCase {
    const char* name;
    bool userStillThere;  // the logged-in user's row in the database chosen
};

class DatabaseOperationsFromTheMenu : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DatabaseOperationsFromTheMenu, TheUserGoesOnWithHisRightsThereOrLogsInAgain)
{
    AdministrationFixture f;
    ASSERT_TRUE(f.startAsAdmin());
    ASSERT_TRUE(CanList("ADMIN", "Kasa")) << "level 7 without rows";
    // What the database holds when it is chosen again: other rights, another level, or no ADMIN.
    FSDM->DB->execute("INSERT INTO USERD (KODU,FORM,LISTE) VALUES ('ADMIN','Kasa',0)");
    if (GetParam().userStillThere) {
        FSDM->DB->execute("UPDATE [USER] SET YETKISI=4 WHERE KODU='ADMIN'");
    } else {
        FSDM->DB->execute("DELETE FROM [USER] WHERE KODU='ADMIN'");
        AdministrationFixture::addUser("KASA", 2, "1");
    }

    f.loginShown = false;  // the start's own login was shown
    bool serverGroupOpen = false;
    f.then<TFDYSec>([&serverGroupOpen](TFDYSec* w) {
        serverGroupOpen = w->GNewDatabase->isEnabled();
        ASSERT_NE(w->LFiles->currentItem(), nullptr);
        QTimer::singleShot(0, w->BtnSec, [button = w->BtnSec] { QTest::mouseClick(button, Qt::LeftButton); });
    });
    if (!GetParam().userStillThere)
        f.answerLoginAs("KASA", "1");
    f.dialogs.answers << QString();  // the system password, empty as configured
    f.dialogs.answers << true;       // "Açılıştaki Varsayılan Olarak Seçilen Şirket : ..."
    f.window->findChild<QAction*>("actTFDYSec")->trigger();

    EXPECT_TRUE(serverGroupOpen) << "a server database can be made once the session is open";
    EXPECT_TRUE(FSDM->DB->isConnected());
    EXPECT_EQ(f.loginShown, !GetParam().userStillThere) << f.dialogs.texts().join(" | ").toStdString();
    if (GetParam().userStillThere) {
        EXPECT_EQ(FSDM->User, "ADMIN");
        EXPECT_EQ(loginState().UserLevel, 4);
        EXPECT_FALSE(CanList("ADMIN", "Kasa")) << "the rights are read from the database chosen";
    } else {
        EXPECT_EQ(FSDM->User, "KASA");
        EXPECT_EQ(loginState().UserLevel, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Choice, DatabaseOperationsFromTheMenu,
                         ::testing::Values(ChoiceCase{"UserStillThere", true}, ChoiceCase{"UserGone", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A new embedded database made from the running program: the session works in it at once, and
// its first user logs in there.
TEST(DatabaseOperationsFromTheMenu, ANewEmbeddedDatabaseIsMadeAndWorkedIn)
{
    AdministrationFixture f;
    ASSERT_TRUE(f.startAsAdmin());
    f.then<TFDYSec>([](TFDYSec* w) {
        QTest::keyClicks(w->ENewFile, "IKINCI");
        QTimer::singleShot(0, w->ENewFile, [field = w->ENewFile] { QTest::keyClick(field, Qt::Key_Return); });
    });
    f.then<TFLogin2>([](TFLogin2* w) {
        QTest::keyClicks(w->EKodu, "S");
        w->ESifre->setFocus();
        QTimer::singleShot(0, w->BtnTamam, [button = w->BtnTamam] { QTest::mouseClick(button, Qt::LeftButton); });
    });
    f.then<TFSifreD>([](TFSifreD* w) {
        QTest::keyClicks(w->EYeni, "ILK1");
        QTest::keyClicks(w->EYeniTekrar, "ILK1");
        QTimer::singleShot(0, w->BtnDegistir, [button = w->BtnDegistir] { QTest::mouseClick(button, Qt::LeftButton); });
    });
    f.dialogs.answers << QString();  // the system password, empty as configured
    f.dialogs.answers << true;       // the choice
    f.dialogs.answers << true;       // the first user's new password
    f.window->findChild<QAction*>("actTFDYSec")->trigger();

    const QStringList errors = f.dialogs.textsOf(MessageKind::Error);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
    ASSERT_TRUE(FSDM->DB->isConnected());
    EXPECT_TRUE(FSDM->DB->dialect().databaseFile(FSDM->DB->connectionString()).endsWith("IKINCI.sqlite"));
    EXPECT_EQ(FSDM->User, "S");
    EXPECT_EQ(FSDM->DB->query("SELECT COUNT(*) FROM [USER] WHERE KODU='ADMIN'").rows.value(0).value(0).toInt(), 0);
}

TEST(DatabaseOperationsFromTheMenu, AWrongSystemPasswordOpensNothing)
{
    AdministrationFixture f;
    ASSERT_TRUE(f.startAsAdmin());
    WriteConfig("Sistem", "Sistem Şifresi", "ANAHTAR");
    bool opened = false;
    f.then<TFDYSec>([&opened](TFDYSec* w) {
        opened = true;
        w->reject();
    });
    f.dialogs.answers << QStringLiteral("YANLIS");
    f.window->findChild<QAction*>("actTFDYSec")->trigger();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(f.dialogs.texts().contains("Bu İşlemi Yapmak İçin Yetkiniz Yok !"));
    EXPECT_EQ(FSDM->User, "ADMIN");
}

}  // namespace
