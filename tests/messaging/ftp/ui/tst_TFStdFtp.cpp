// The transfer window as the transfers use it: a download batch against the loopback FTP server
// fills its lists and status, and the window cannot be closed while the batch still writes to it.
// With NOVARTA_FTP_SHOTS set to a folder and a display, the window is photographed there.

#include "../FtpTestServer.h"

#include "messaging/ftp/FileTransfer.h"
#include "messaging/ftp/FtpConfig.h"
#include "messaging/ftp/FtpTransfer.h"
#include "messaging/ui/TFStdFtp.h"
#include "session/SettingRead.h"
#include "support/SessionFixture.h"
#include "support/WidgetApp.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void ftpShot(const QString& name)
{
    const QString folder = qEnvironmentVariable("NOVARTA_FTP_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QTest::qWait(qEnvironmentVariableIntValue("NOVARTA_FTP_HOLD_MS") + 300);
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + "/" + name + ".png");
}

TEST(TFStdFtpWindow, ShowsTheBatchAndOffersCloseOnlyAtItsEnd)
{
    ensureWidgetApplication();
    SessionFixture f;
    FtpTestServer server({.tls = true, .tlsRequired = true});
    ASSERT_TRUE(server.started()) << server.failure().toStdString();
    const FtpHooks saved = ftpHooks();
    ftpHooks().online = [](const QString&) { return true; };
    ftpHooks().extraTrust = FtpTestServer::certificate();
    // Pauses as the program makes them, shortened: the window paints meanwhile.
    ftpHooks().pause = [](int) { QTest::qWait(10); };
    RegisterFileTransferWindow();
    storeConfig(FtpSetting::Host, QStringLiteral("127.0.0.1:%1").arg(server.port()));
    storeConfig(FtpSetting::User, FtpTestServer::user());
    storeConfig(FtpSetting::Password, FtpTestServer::password());
    server.put("Lurvan/Lurvan/FR3/Fatura.fr3", "fatura");
    server.put("Lurvan/Lurvan/FR3/Irsaliye.fr3", "irsaliye");

    f.dialogs.answers << true;
    EXPECT_FALSE(DownloadFiles("FR3\\Fatura.fr3;FR3\\Irsaliye.fr3;FR3\\Yok Böyle Bir Rapor.fr3", QString()));
    TFStdFtp* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<TFStdFtp*>(w); shown && shown->isVisible())
            window = shown;
    ASSERT_NE(window, nullptr);
    QPointer<TFStdFtp> guard(window);
    EXPECT_EQ(window->windowTitle(), "ftp bağlantısı");
    EXPECT_EQ(window->pnlStatus->text(), "Aktarım Bitti");
    EXPECT_EQ(window->mmGeldi->toPlainText(), f.env.path("FR3/Fatura.fr3") + " dosyasi indirildi.\n" +
                                                  f.env.path("FR3/Irsaliye.fr3") + " dosyasi indirildi.");
    EXPECT_EQ(window->mmGelmedi->toPlainText(),
              f.env.path("FR3/Yok Böyle Bir Rapor.fr3") + " alınamadı..Nedeni: FTP sitesinde bu dosya yok ");
    EXPECT_TRUE(window->btnKapat->isVisible());
    ftpShot("1-ftp-window");

    // A second batch reuses the open window; while it runs the window stays.
    window->startAnimation();
    EXPECT_FALSE(window->btnKapat->isVisible());
    window->close();
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible()) << "closed while a batch writes to it";
    window->finish();
    QTest::mouseClick(window->btnKapat, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());

    ftpHooks() = saved;
    installFtpWindows({});
}

}  // namespace
