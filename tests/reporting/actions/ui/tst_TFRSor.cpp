// The report action dialog: each button's modal result (Esc and the title bar give "&Vazgeç"),
// the design button's hint and first focus, and its transfers of the report's file behind their
// passwords. With NOVARTA_FTP_SHOTS set to a folder and a display, the dialog is photographed there.

#include "messaging/ftp/FtpConfig.h"
#include "messaging/ftp/FtpProgress.h"
#include "reporting/ui/TFRSor.h"
#include "session/SettingRead.h"
#include "support/SessionFixture.h"
#include "support/WidgetApp.h"
#include "users/UsersConfig.h"

#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct ResultCase {
    const char* name;
    const char* button;  // empty: a key or the title bar instead
    int key;
    int result;
};

class ReportActionResult : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ReportActionResult, IsTheChoiceTheCallerActsOn)
{
    ensureWidgetApplication();
    SessionFixture f;
    TFRSor dialog;
    dialog.setReportFile("C:\\Novarta\\FR3\\Fatura.fr3");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const ResultCase& c = GetParam();
    if (*c.button)
        QTest::mouseClick(dialog.findChild<QPushButton*>(c.button), Qt::LeftButton);
    else if (c.key)
        QTest::keyClick(&dialog, Qt::Key(c.key));
    else
        dialog.close();
    EXPECT_EQ(dialog.result(), c.result);
    EXPECT_FALSE(dialog.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Buttons, ReportActionResult,
                         ::testing::Values(ResultCase{"Screen", "btnEkran", 0, 11}, ResultCase{"Cancel", "btnVazgec", 0, 12},
                                           ResultCase{"Design", "btnDizayn", 0, 13}, ResultCase{"Print", "btnYazdir", 0, 14},
                                           ResultCase{"Mail", "btnMail", 0, 15},
                                           ResultCase{"EnterIsScreen", "", Qt::Key_Return, 11},
                                           ResultCase{"EscapeIsCancel", "", Qt::Key_Escape, 12},
                                           ResultCase{"TitleBarCloseIsCancel", "", 0, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReportActionDialog, ShowsTheReportFileOnDesignAndStartsOnScreen)
{
    ensureWidgetApplication();
    SessionFixture f;
    TFRSor dialog;
    dialog.setReportFile("FR3\\Fatura.fr3");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.btnDizayn->toolTip(), "Fatura.fr3");
    EXPECT_EQ(dialog.btnGuncelle->toolTip(), "FTP den Güncelle");
    EXPECT_EQ(dialog.focusWidget(), dialog.btnEkran);
    const QString folder = qEnvironmentVariable("NOVARTA_FTP_SHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        QTest::qWait(qEnvironmentVariableIntValue("NOVARTA_FTP_HOLD_MS") + 300);
        QGuiApplication::primaryScreen()->grabWindow(0).save(folder + "/2-report-actions.png");
    }
}

TEST(ReportActionDialog, TransfersTheReportFileBehindTheirPasswords)
{
    ensureWidgetApplication();
    SessionFixture f;
    storeConfig(UsersSetting::SystemPassword, "sistem-1");
    storeConfig(FtpSetting::UploadCode, "4821");
    TFRSor dialog;
    dialog.setReportFile("Fatura.fr3");
    dialog.show();

    // Update: the system password, then the download's question with the report's file.
    f.dialogs.answers << QString("sistem-1") << false;
    dialog.btnGuncelle->click();
    EXPECT_EQ(f.dialogs.texts(), (QStringList{"Sistem Şifrenizi Giriniz.",
                                              "ftp sitesinden dosyalar indirilecek. Emin misiniz?\r\nFR3\\Fatura.fr3"}));

    // A wrong system password stops there.
    f.dialogs.clear();
    f.dialogs.answers << QString("yanlis");
    dialog.btnGuncelle->click();
    EXPECT_EQ(f.dialogs.texts(), (QStringList{"Sistem Şifrenizi Giriniz.", "Bu İşlemi Yapmak İçin Yetkiniz Yok !"}));

    // Upload: the upload code, then the upload's own password (the system one while it is empty).
    f.dialogs.clear();
    f.dialogs.answers << QString("4821") << QString("sistem-1") << false;
    dialog.btnUpload->click();
    EXPECT_EQ(f.dialogs.texts(), (QStringList{"ftp upload şifresi", "Sistem Şifrenizi Giriniz.",
                                              "ftp sitesine dosyalar yüklecek. Emin misiniz?\r\nFR3\\Fatura.fr3"}));

    f.dialogs.clear();
    f.dialogs.answers << QString("1234");
    dialog.btnUpload->click();
    EXPECT_EQ(f.dialogs.texts(), (QStringList{"ftp upload şifresi", "Bu İşlemi Yapmak İçin Yetkiniz Yok !"}));
    EXPECT_TRUE(dialog.isVisible()) << "the transfers leave the dialog open";
}

}  // namespace
