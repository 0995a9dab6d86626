// One transfer session against a real FTP server on loopback: downloads that keep the old file,
// uploads that keep the old version on the site, folders, TLS and a site that does not answer.

#include "FtpTestServer.h"

#include "messaging/ftp/FtpProgress.h"
#include "messaging/ftp/FtpTransfer.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {


// Per-test hooks and a progress recorder handed straight to one FtpTransfer, with no session
// database or global hooks.
struct TransferBench {
    explicit TransferBench(const FtpServerOptions& options = {}) : server(options)
    {
        // Every host counts as online; pauses are only recorded so the tests can check them.
        hooks.online = [](const QString&) { return true; };
        hooks.pause = [this](int ms) { pauses << ms; };
        EXPECT_TRUE(server.started()) << server.failure().toStdString();
    }
    // Every text the session showed: the password must be in none of them.
    QString everything() const { return (progress.statuses + progress.done + progress.failed).join('\n'); }

    TestEnvironment env;
    LocalFolder disk{env.path()};
    FtpTestServer server;
    FtpHooks hooks;
    QList<int> pauses;
    RecordedFtpProgress progress;
};

// A design with a NUL byte, a two-byte letter and a Windows line end: it must arrive byte for byte.
constexpr char kBinaryDesign[] = "yeni\0tasarım\r\n";

TEST(FtpDownload, ReplacesTheLocalFileAndKeepsTheOldOneTimeStamped)
{
    TransferBench b;
    // sizeof minus one drops the literal's closing NUL but keeps the inner one; a QByteArray from
    // a plain char pointer would stop at the first NUL.
    b.server.put("NovartaV4/FR3/Fatura.fr3", QByteArray(kBinaryDesign, sizeof kBinaryDesign - 1));
    b.disk.write("FR3/Fatura.fr3", "eski");
    // After the download the folder holds only the new file and the stamped backup, so this
    // leftover must be gone as well.
    b.disk.write("FR3/temp_Fatura.fr3", "yarım kalmış");  // left by a download that was cut
    FtpTransfer transfer(b.progress, b.hooks);
    ASSERT_TRUE(transfer.connect(b.server.site(), "NovartaV4/"));
    // The status after connecting names the host.
    EXPECT_EQ(b.progress.status, "127.0.0.1 FTP Server\"ına Bağlanıldı. ");

    const QString local = b.disk.path("FR3/Fatura.fr3");
    ASSERT_TRUE(transfer.downloadFile("NovartaV4/FR3/Fatura.fr3", local));
    EXPECT_EQ(b.disk.read("FR3/Fatura.fr3"), QByteArray(kBinaryDesign, sizeof kBinaryDesign - 1)) << "binary, byte for byte";
    EXPECT_EQ(b.disk.read("FR3/Fatura.fr3_" + kFtpTestStamp), "eski");
    EXPECT_EQ(b.disk.files("FR3"), (QStringList{"Fatura.fr3", "Fatura.fr3_" + kFtpTestStamp})) << "no temporary file is left";
    EXPECT_EQ(b.progress.done, QStringList{local + " dosyasi indirildi."});
    EXPECT_EQ(b.progress.statuses.last(), "Fatura.fr3 ftp sitesinden indiriliyor.");
    // One download asks for three pauses of 100 ms.
    EXPECT_EQ(b.pauses, (QList<int>{100, 100, 100}));
    EXPECT_TRUE(b.progress.failed.isEmpty()) << b.progress.failed.join('\n').toStdString();
}

TEST(FtpDownload, IntoAFolderThatIsNotThereYet)
{
    TransferBench b;
    b.server.put("NovartaV4/YENI/Alt/r.fr3", "r");
    FtpTransfer transfer(b.progress, b.hooks);
    ASSERT_TRUE(transfer.connect(b.server.site(), "NovartaV4/"));
    EXPECT_TRUE(transfer.downloadFile("NovartaV4/YENI/Alt/r.fr3", b.disk.path("YENI/Alt/r.fr3")));
    EXPECT_EQ(b.disk.read("YENI/Alt/r.fr3"), "r");
}

TEST(FtpDownload, AMissingRemoteFileIsReportedAndLeavesTheLocalFileAndNoTempFile)
{
    TransferBench b;
    b.disk.write("FR3/Yok.fr3", "yerel");
    FtpTransfer transfer(b.progress, b.hooks);
    ASSERT_TRUE(transfer.connect(b.server.site(), "NovartaV4/"));
    const QString local = b.disk.path("FR3/Yok.fr3");
    EXPECT_FALSE(transfer.downloadFile("NovartaV4/FR3/Yok.fr3", local));
    // The local file stays as it was and no temporary file is left beside it.
    EXPECT_EQ(b.progress.failed, QStringList{local + " alınamadı..Nedeni: FTP sitesinde bu dosya yok "});
    EXPECT_EQ(b.disk.files("FR3"), QStringList{"Yok.fr3"});
    EXPECT_EQ(b.disk.read("FR3/Yok.fr3"), "yerel");
    // A failed download asks for a 3000 ms pause.
    EXPECT_EQ(b.pauses.last(), 3000) << "the pause after a failed download";
    // The same for a file whose folder is missing on the site.
    EXPECT_FALSE(transfer.downloadFile("NovartaV4/YOKKLASOR/x.fr3", b.disk.path("YOKKLASOR/x.fr3")));
    EXPECT_EQ(b.progress.failed.size(), 2);
    EXPECT_TRUE(b.progress.failed[1].contains(" alınamadı..Nedeni: ")) << b.progress.failed[1].toStdString();
    // A failure for a folder missing on the site creates no local folder.
    EXPECT_TRUE(b.disk.files("YOKKLASOR").isEmpty());
}

TEST(FtpUpload, KeepsThePreviousVersionBesideTheFileOnTheSite)
{
    TransferBench b;
    b.server.put("NovartaV4/FR3/Fatura.fr3", "v1");
    b.disk.write("FR3/Fatura.fr3", "v2");
    b.disk.write("FR3/Yeni.fr3", "ilk");
    FtpTransfer transfer(b.progress, b.hooks);
    ASSERT_TRUE(transfer.connect(b.server.site(), "NovartaV4/"));

    const QString local = b.disk.path("FR3/Fatura.fr3");
    ASSERT_TRUE(transfer.uploadFile(local, "NovartaV4/FR3/Fatura.fr3")) << b.progress.failed.join('\n').toStdString();
    EXPECT_EQ(b.server.read("NovartaV4/FR3/Fatura.fr3"), "v2");
    // The previous site version is renamed to SIL_ plus name, "_" and the stamp before the new one
    // is written.
    EXPECT_EQ(b.server.read("NovartaV4/FR3/SIL_Fatura.fr3_" + kFtpTestStamp), "v1");
    EXPECT_EQ(b.progress.statuses.last(), local + " internete gönderiliyor.");
    EXPECT_EQ(b.progress.done, QStringList{local + " dosyasi yüklendi."});

    // A first upload, into folders the site does not have yet: nothing to keep.
    ASSERT_TRUE(transfer.uploadFile(b.disk.path("FR3/Yeni.fr3"), "NovartaV4/YENI/FR3/Yeni.fr3"));
    EXPECT_EQ(b.server.files("NovartaV4"),
              (QStringList{"FR3/Fatura.fr3", "FR3/SIL_Fatura.fr3_" + kFtpTestStamp, "YENI/FR3/Yeni.fr3"}));
}

TEST(FtpUpload, ABackupThatFailsStopsTheUpload)
{
    // Without "f" in the server's rights the rename that keeps the previous version fails, and the
    // upload stops before writing, so the site still holds v1.
    TransferBench b({.rights = "elradmwMT"});  // no rename on this site
    b.server.put("NovartaV4/FR3/Fatura.fr3", "v1");
    b.disk.write("FR3/Fatura.fr3", "v2");
    FtpTransfer transfer(b.progress, b.hooks);
    ASSERT_TRUE(transfer.connect(b.server.site(), "NovartaV4/"));
    const QString local = b.disk.path("FR3/Fatura.fr3");
    EXPECT_FALSE(transfer.uploadFile(local, "NovartaV4/FR3/Fatura.fr3"));
    EXPECT_EQ(b.server.read("NovartaV4/FR3/Fatura.fr3"), "v1") << "the previous version is not overwritten";
    EXPECT_EQ(b.server.files("NovartaV4"), QStringList{"FR3/Fatura.fr3"});
    ASSERT_EQ(b.progress.failed.size(), 1);
    EXPECT_TRUE(b.progress.failed[0].startsWith(local + " gönderilemedi.Nedeni: ")) << b.progress.failed[0].toStdString();
    EXPECT_TRUE(b.progress.done.isEmpty());
}

TEST(FtpUpload, ALocalFileThatIsNotThereTouchesNothingOnTheSite)
{
    TransferBench b;
    b.server.put("NovartaV4/FR3/Fatura.fr3", "v1");
    FtpTransfer transfer(b.progress, b.hooks);
    ASSERT_TRUE(transfer.connect(b.server.site(), "NovartaV4/"));
    const QString local = b.disk.path("FR3/Fatura.fr3");
    EXPECT_FALSE(transfer.uploadFile(local, "NovartaV4/FR3/Fatura.fr3"));
    EXPECT_EQ(b.server.files("NovartaV4"), QStringList{"FR3/Fatura.fr3"});
    // The reason repeats the local path; nothing on the site is renamed or written.
    EXPECT_EQ(b.progress.failed, QStringList{local + " gönderilemedi.Nedeni: " + local + " bulunamadı."});
}

TEST(FtpFolderDownload, TakesSubFoldersAndLeavesTheBackupsOnTheSite)
{
    TransferBench b;
    b.server.put("Lurvan/Lurvan/KURULUM/a.txt", "a");
    b.server.put("Lurvan/Lurvan/KURULUM/SIL_a.txt_01_01_2026__00_00_00", "eski a");
    b.server.put("Lurvan/Lurvan/KURULUM/Alt Klasör/b.fr3", "b");
    // Four bytes including a NUL and a CR LF, to check binary transfer inside sub-folders.
    b.server.put("Lurvan/Lurvan/KURULUM/Alt Klasör/Derin/c.bin", QByteArray("\x00\xff\r\n", 4));
    b.disk.write("KURULUM/a.txt", "yerel a");
    FtpTransfer transfer(b.progress, b.hooks);
    ASSERT_TRUE(transfer.connect(b.server.site(), "Lurvan/Lurvan/"));
    EXPECT_TRUE(transfer.downloadFolder("Lurvan/Lurvan/KURULUM", b.disk.path("KURULUM")));

    QStringList got;
    for (const QString& f : QStringList{"a.txt", "a.txt_" + kFtpTestStamp, "Alt Klasör/b.fr3", "Alt Klasör/Derin/c.bin"})
        got << f + "=" + QString::fromLatin1(b.disk.read("KURULUM/" + f).toHex());
    // Contents compared as hex so that binary bytes compare readably; the stamped file holds the
    // local a.txt that was replaced.
    EXPECT_EQ(got, (QStringList{"a.txt=61", "a.txt_" + kFtpTestStamp + "=796572656c2061", "Alt Klasör/b.fr3=62",
                                "Alt Klasör/Derin/c.bin=00ff0d0a"}));
    // Only the files directly in KURULUM: the site's SIL_ backup did not come.
    EXPECT_EQ(b.disk.files("KURULUM"), (QStringList{"a.txt", "a.txt_" + kFtpTestStamp})) << "no backup of the site came";
    EXPECT_TRUE(b.progress.statuses.contains("KURULUM dizini indiriliyor."));
    EXPECT_TRUE(b.progress.statuses.contains("Derin dizini indiriliyor."));
    // Three files came: a.txt, b.fr3 and c.bin.
    EXPECT_EQ(b.progress.done.size(), 3);
    EXPECT_TRUE(b.progress.failed.isEmpty()) << b.progress.failed.join('\n').toStdString();
}

TEST(FtpFolderDownload, AFolderMissingOnTheSiteIsReported)
{
    TransferBench b;
    FtpTransfer transfer(b.progress, b.hooks);
    EXPECT_FALSE(transfer.downloadFolder("NovartaV4/YOK", b.disk.path("YOK")));
    // Before connect the call fails with this single failure text, without touching the disk.
    EXPECT_EQ(b.progress.failed, QStringList{"Bağlı Değil"});
    ASSERT_TRUE(transfer.connect(b.server.site(), "NovartaV4/"));
    // After connecting, a folder missing on the site is reported under its last name.
    EXPECT_FALSE(transfer.downloadFolder("NovartaV4/YOK", b.disk.path("YOK")));
    ASSERT_EQ(b.progress.failed.size(), 2);
    EXPECT_TRUE(b.progress.failed[1].startsWith("YOK alınamadı...Nedeni: ")) << b.progress.failed[1].toStdString();
}

// One TLS setup: the server's options, whether this run's certificate is trusted, whether a plain
// site may be used, and the expected connect result.
struct TlsCase {
    const char* name;
    FtpServerOptions server;
    bool trusted;       // the client trusts this run's certificate
    bool plainAllowed;  // the setting that lets a plain site be used
    bool connects;
};

class FtpTls : public ::testing::TestWithParam<TlsCase> {};

// TLS whenever the site offers it, with its certificate checked; plain only where allowed.
TEST_P(FtpTls, ConnectsOnlyOverWhatTheSettingsAllow)
{
    const TlsCase& c = GetParam();
    TransferBench b(c.server);
    b.server.put("NovartaV4/FR3/a.fr3", "tls");
    FtpSite site = b.server.site();
    // With no extra trust only the system's trust is used, which does not include this run's
    // certificate.
    site.extraTrust = c.trusted ? FtpTestServer::certificate() : QString();
    site.plainAllowed = c.plainAllowed;
    FtpTransfer transfer(b.progress, b.hooks);
    EXPECT_EQ(transfer.connect(site, "NovartaV4/"), c.connects) << b.everything().toStdString();
    if (c.connects) {
        // The data connection works the same way.
        EXPECT_TRUE(transfer.downloadFile("NovartaV4/FR3/a.fr3", b.disk.path("FR3/a.fr3"))) << b.everything().toStdString();
        EXPECT_EQ(b.disk.read("FR3/a.fr3"), "tls");
    } else {
        EXPECT_EQ(b.progress.status, "127.0.0.1 FTP Server\"ına Bağlanılamadı. ");
        ASSERT_EQ(b.progress.failed.size(), 1);
        EXPECT_TRUE(b.progress.failed[0].startsWith("FTP ye bağlanılamadı....Nedeni: "));
        EXPECT_TRUE(b.progress.failed[0].endsWith(" NovartaV4/"));
    }
    // Whatever the outcome, the password appears in no status, done or failure text.
    EXPECT_FALSE(b.everything().contains(FtpTestServer::password()));
}

INSTANTIATE_TEST_SUITE_P(
    Sites, FtpTls,
    ::testing::Values(TlsCase{"TrustedCertificate", {.tls = true, .tlsRequired = true}, true, false, true},
                      TlsCase{"TlsOfferedIsUsedEvenWhenPlainIsAllowed", {.tls = true, .tlsRequired = true}, true, true, true},
                      TlsCase{"UntrustedCertificateRefused", {.tls = true}, false, false, false},
                      TlsCase{"UntrustedRefusedAlsoWhenPlainIsAllowed", {.tls = true}, false, true, false},
                      TlsCase{"PlainSiteRefused", {}, false, false, false},
                      TlsCase{"PlainSiteWhereAllowed", {}, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FtpConnect, AWrongPasswordIsReportedWithoutThePassword)
{
    TransferBench b;
    FtpSite site = b.server.site();
    // The wrong password has a ';' like the real one, and must not appear in any text either.
    site.password = "Yanlis;Sifre-9";
    FtpTransfer transfer(b.progress, b.hooks);
    EXPECT_FALSE(transfer.connect(site, "NovartaV4/"));
    ASSERT_EQ(b.progress.failed.size(), 1);
    EXPECT_FALSE(b.everything().contains("Yanlis;Sifre-9"));
}

TEST(FtpConnect, ASiteThatDoesNotAnswerGivesTheConnectFailure)
{
    TestEnvironment env;
    // Accepts the connection but never sends the greeting, so only the read timeout ends the wait.
    SilentServer silent;
    ASSERT_GT(silent.port(), 0);
    RecordedFtpProgress progress;
    FtpHooks hooks;
    hooks.online = [](const QString&) { return true; };
    hooks.pause = [](int) {};
    // One second bounds the wait for the greeting; pauses do nothing, so the test stays short.
    hooks.readTimeoutMs = 1000;
    FtpSite site;
    site.host = "127.0.0.1";
    site.port = silent.port();
    site.user = "u";
    site.password = "p";
    FtpTransfer transfer(progress, hooks);
    EXPECT_FALSE(transfer.connect(site, "Lurvan/Lurvan/"));
    // Exactly two statuses: connecting, then the connect failure naming the host.
    EXPECT_EQ(progress.statuses, (QStringList{"Ftp Server a bağlanılıyor...", "127.0.0.1 FTP Server\"ına Bağlanılamadı. "}));
    ASSERT_EQ(progress.failed.size(), 1);
    EXPECT_TRUE(progress.failed[0].startsWith("FTP ye bağlanılamadı....Nedeni: ")) << progress.failed[0].toStdString();
    EXPECT_TRUE(progress.failed[0].endsWith(" Lurvan/Lurvan/"));
}

TEST(FtpConnect, TheConnectivityCheckPassesLoopbackAndItsNoIsTold)
{
    // Loopback by address, by name and over IPv6 counts as reachable.
    EXPECT_TRUE(ftpHostReachable("127.0.0.1"));
    EXPECT_TRUE(ftpHostReachable("localhost"));
    EXPECT_TRUE(ftpHostReachable("::1"));

    TestEnvironment env;
    ScriptedDialogs dialogs;
    RecordedFtpProgress progress;
    FtpHooks hooks;
    // When the host is not online, connect fails at once and shows a single dialog about the
    // missing internet connection.
    hooks.online = [](const QString&) { return false; };
    FtpTransfer transfer(progress, hooks);
    FtpSite site;
    site.host = "ftp.example.com";
    EXPECT_FALSE(transfer.connect(site, "NovartaV4/"));
    EXPECT_EQ(dialogs.texts(), QStringList{"Internet bağlantısı yok."});
}

}  // namespace
