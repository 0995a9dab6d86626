// The transfers as the report windows start them: passwords, confirmations, the transfer window's
// texts and the files that arrive, with the settings in a real session database and the site a
// real FTP server on loopback under TLS.

#include "FtpTestServer.h"

#include "messaging/ftp/FileTransfer.h"
#include "messaging/ftp/FtpConfig.h"
#include "messaging/ftp/FtpProgress.h"
#include "messaging/ftp/FtpTransfer.h"
#include "platform/SilentAbort.h"
#include "session/SettingRead.h"
#include "support/SessionFixture.h"
#include "users/UsersConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Settings keys under which the download and the upload operation passwords are stored; the guard
// cases write each password under its own key, so a transfer compares only the one for its
// operation.
const QString kDownloadKey = QStringLiteral("İnternetten Güncelleme Şifreniz");
const QString kUploadKey = QStringLiteral("İnternete Yükleme Şifreniz");
// Last text shown when a download or upload password is refused, after the no-right message; a
// refused folder download shows its own text instead.
const QString kRefused = QStringLiteral("Tasarım Degistirme Yetkiniz Sistemde Bulunamadı.");

// The windows the transfers show, kept for the test to read.
struct ShownWindows {
    // One recorder per window the transfer asked for; owning them here keeps each pointer handed
    // to the transfer valid until the bench ends, so tests can read the windows afterwards.
    std::vector<std::unique_ptr<RecordedFtpProgress>> windows;
    // Counts calls to the release hook: an upload frees its window (1), while a folder download
    // leaves its window open (0).
    int released = 0;
    // Null when no window was ever asked for, e.g. when the confirmation was answered no.
    RecordedFtpProgress* last() const { return windows.empty() ? nullptr : windows.back().get(); }
};

// Wires the top-level transfer functions to a loopback server through the global ftpHooks, the
// window factory and the session's FTP settings. Members are built in declaration order: the
// session first, then the folder from its path, then the server.
struct FileTransferBench {
    // TLS is offered and required, so every transfer here must negotiate TLS and trust this run's
    // certificate through extraTrust.
    FileTransferBench() : server({.tls = true, .tlsRequired = true})
    {
        EXPECT_TRUE(server.started()) << server.failure().toStdString();
        // Copied before any change so the destructor can restore the global hooks; otherwise a
        // later test would keep lambdas that capture this ended bench.
        savedHooks = ftpHooks();
        // Every host counts as online, so no reachability check stands in front of loopback.
        ftpHooks().online = [](const QString&) { return true; };
        // Pauses are only recorded, so tests do not wait and can check the requested milliseconds,
        // e.g. 2000 before a batch.
        ftpHooks().pause = [this](int ms) { pauses << ms; };
        ftpHooks().extraTrust = FtpTestServer::certificate();
        // A fresh request always adds a window; a reuse request returns the last one, but still
        // creates a window when there is none, so last() is never null once a transfer has asked
        // for one.
        installFtpWindows({[this](bool fresh) -> FtpProgress* {
                               if (fresh || shown.windows.empty())
                                   shown.windows.push_back(std::make_unique<RecordedFtpProgress>());
                               return shown.last();
                           },
                           [this](FtpProgress*) { ++shown.released; }});
        // Host and port in the "address:port" form that splitHost accepts.
        storeConfig(FtpSetting::Host, QStringLiteral("127.0.0.1:%1").arg(server.port()));
        storeConfig(FtpSetting::User, FtpTestServer::user());
        storeConfig(FtpSetting::Password, FtpTestServer::password());
    }
    ~FileTransferBench()
    {
        // Hooks are restored and the window factory is emptied in the body, before the members
        // (server included) are destroyed, because both hold lambdas capturing this.
        ftpHooks() = savedHooks;
        installFtpWindows({});
    }

    SessionFixture f;
    LocalFolder disk{f.env.path()};
    FtpTestServer server;
    FtpHooks savedHooks;
    QList<int> pauses;
    ShownWindows shown;
};

// The listed SIL_ entry, which matches the backup name the site keeps, yields no file, no done
// line and no failure, while the entry without a folder lands in the default folder "DOC".
TEST(DownloadFiles, FetchesTheListedFilesAndNeverABackup)
{
    FileTransferBench b;
    b.server.put("Lurvan/Lurvan/FR3/Fatura.fr3", "yeni fatura");
    b.server.put("Lurvan/Lurvan/FR3/SIL_Fatura.fr3_01_01_2026__00_00_00", "eski sürüm");
    b.server.put("Lurvan/Lurvan/DOC/Not.txt", "not");
    b.disk.write("FR3/Fatura.fr3", "eski fatura");
    const QString list = "FR3\\Fatura.fr3;FR3\\SIL_Fatura.fr3_01_01_2026__00_00_00;Not.txt";
    // One answer for the confirmation only: no download password is stored, so no password window
    // is shown.
    b.f.dialogs.answers << true;

    EXPECT_TRUE(DownloadFiles(list, "DOC"));
    EXPECT_EQ(b.f.dialogs.texts(), QStringList{"ftp sitesinden dosyalar indirilecek. Emin misiniz?\r\n" + list})
        << "the download password is empty: nothing asked";
    EXPECT_EQ(b.disk.read("FR3/Fatura.fr3"), "yeni fatura");
    // The replaced local file is kept under its name plus "_" and the stamp of the test clock.
    EXPECT_EQ(b.disk.read("FR3/Fatura.fr3_" + kFtpTestStamp), "eski fatura");
    EXPECT_EQ(b.disk.read("DOC/Not.txt"), "not");
    // Exactly two files in FR3: the new design and the backup of the old one; the site's SIL_ file
    // did not come.
    EXPECT_EQ(b.disk.files("FR3"), (QStringList{"Fatura.fr3", "Fatura.fr3_" + kFtpTestStamp}));

    const RecordedFtpProgress* window = b.shown.last();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->animated);
    EXPECT_TRUE(window->finished);
    EXPECT_EQ(window->status, "Aktarım Bitti");
    EXPECT_EQ(window->done, (QStringList{b.disk.path("FR3/Fatura.fr3") + " dosyasi indirildi.", b.disk.path("DOC/Not.txt") + " dosyasi indirildi."}));
    EXPECT_TRUE(window->failed.isEmpty()) << window->failed.join('\n').toStdString();
    // value(0) gives 0 when nothing was recorded, so this also fails when no pause was asked for
    // at all.
    EXPECT_EQ(b.pauses.value(0), 2000) << "the pause before the batch";
}

TEST(DownloadFiles, AListOfMoreThanTwentyEntriesTransfersTheFirstTwenty)
{
    FileTransferBench b;
    QStringList entries;
    for (int i = 1; i <= 22; ++i) {
        // Padded to two digits ("R01" to "R22") so that the sorted local listing matches the entry
        // order.
        entries << QStringLiteral("R%1.fr3").arg(i, 2, 10, QLatin1Char('0'));
        b.server.put("Lurvan/Lurvan/FR3/" + entries.last(), entries.last().toUtf8());
    }
    b.f.dialogs.answers << true;
    // False because entries 21 and 22 are reported as not transferred, although the first 20
    // arrive; the default folder already ends with a backslash.
    EXPECT_FALSE(DownloadFiles(entries.join(';'), "FR3\\")) << "two entries did not come";
    QStringList expected = entries.mid(0, 20);
    EXPECT_EQ(b.disk.files("FR3"), expected);
    ASSERT_EQ(b.shown.last()->failed.size(), 2);
    // A refusal starts with the entry as given; here it has no folder because the folder came from
    // the default.
    EXPECT_TRUE(b.shown.last()->failed[0].startsWith("R21.fr3 aktarılmadı")) << b.shown.last()->failed[0].toStdString();
}

TEST(DownloadFiles, ASiteThatCannotBeUsedEndsTheBatch)
{
    FileTransferBench b;
    // An empty host makes the site unusable before any connection; the failure names the reason
    // and ends with the remote base folder.
    storeConfig(FtpSetting::Host, QString());
    b.f.dialogs.answers << true;
    EXPECT_FALSE(DownloadFiles("FR3\\a.fr3", QString()));
    const RecordedFtpProgress* window = b.shown.last();
    EXPECT_EQ(window->status, "FTP ye bağlanılamadı");
    ASSERT_EQ(window->failed.size(), 1);
    EXPECT_TRUE(window->failed[0].startsWith("FTP ye bağlanılamadı....Nedeni: FTP sunucusu tanımlanmamış"));
    EXPECT_TRUE(window->failed[0].endsWith(" Lurvan/Lurvan/"));
}

TEST(DownloadFiles, NoToTheQuestionDoesNothing)
{
    FileTransferBench b;
    b.server.put("Lurvan/Lurvan/FR3/a.fr3", "a");
    b.f.dialogs.answers << false;
    // A no to the confirmation counts as success: true, no window and no file.
    EXPECT_TRUE(DownloadFiles("FR3\\a.fr3", QString()));
    EXPECT_TRUE(b.shown.windows.empty());
    EXPECT_FALSE(QFileInfo::exists(b.disk.path("FR3/a.fr3")));
}

// One password check: the stored passwords, the typed answer, every dialog text in order and
// whether the call is refused.
struct GuardCase {
    const char* name;
    const char* operation;  // "download", "folder" or "upload"
    QString downloadPassword;
    QString uploadPassword;
    QString systemPassword;
    QString typed;
    QStringList texts;  // every text shown, in order
    bool refused;
};

class FileTransferGuard : public ::testing::TestWithParam<GuardCase> {};

TEST_P(FileTransferGuard, AsksThePasswordOfTheOperation)
{
    const GuardCase& c = GetParam();
    FileTransferBench b;
    storeConfig(UsersSetting::OperationPassword, c.downloadPassword, kDownloadKey);
    storeConfig(UsersSetting::OperationPassword, c.uploadPassword, kUploadKey);
    storeConfig(UsersSetting::SystemPassword, c.systemPassword);
    // A false after the password declines the confirmation, so a passed check still runs no
    // transfer, which is why no case shows a window.
    b.f.dialogs.answers << c.typed << false;  // the password, then no to the question
    const std::string op = c.operation;
    const auto run = [&] {
        // Each branch returns the transfer function's bool; "folder" downloads KURULUM into
        // KURULUM.
        if (op == "download")
            return DownloadFiles("FR3\\a.fr3", QString());
        if (op == "folder")
            return DownloadFolder("KURULUM", "KURULUM");
        return UploadFiles("FR3\\a.fr3", QString());
    };
    // A refused password ends the call by throwing SilentAbort, not by returning false.
    if (c.refused)
        EXPECT_THROW(run(), SilentAbort);
    else
        EXPECT_TRUE(run());
    EXPECT_EQ(b.f.dialogs.texts(), c.texts);
    EXPECT_TRUE(b.shown.windows.empty());
}

const QString kNoRight = QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !");
// The password window's prompt, for the system and the operation passwords alike (its caption
// names the operation); the password the case gives tells which one was compared.
const QString kPasswordPrompt = QStringLiteral("Sistem Şifrenizi Giriniz.");

// The upload cases show that an upload's own password is compared when it is set ("yukle-1" passes
// although a system password exists), and the system password only when it is not.
INSTANTIATE_TEST_SUITE_P(
    Passwords, FileTransferGuard,
    ::testing::Values(
        GuardCase{"DownloadWrongPassword", "download", "indir-1", "", "", "indir-2",
                  {kPasswordPrompt, kNoRight, kRefused}, true},
        GuardCase{"DownloadRightPassword", "download", "indir-1", "", "", "indir-1",
                  {kPasswordPrompt, "ftp sitesinden dosyalar indirilecek. Emin misiniz?\r\nFR3\\a.fr3"}, false},
        GuardCase{"FolderWrongPassword", "folder", "indir-1", "", "", "x",
                  {kPasswordPrompt, kNoRight, "Dizin Indirme Yetkiniz Sistemde Bulunamadı."}, true},
        // An upload without a password of its own takes the system password, never passes unasked.
        GuardCase{"UploadWithoutItsPasswordAsksTheSystemPassword", "upload", "", "", "sistem-1", "yanlis",
                  {kPasswordPrompt, kNoRight, kRefused}, true},
        GuardCase{"UploadSystemPasswordGiven", "upload", "", "", "sistem-1", "sistem-1",
                  {kPasswordPrompt, "ftp sitesine dosyalar yüklecek. Emin misiniz?\r\nFR3\\a.fr3"}, false},
        GuardCase{"UploadItsOwnPassword", "upload", "", "yukle-1", "sistem-1", "yukle-1",
                  {kPasswordPrompt, "ftp sitesine dosyalar yüklecek. Emin misiniz?\r\nFR3\\a.fr3"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct CodeCase {
    const char* name;
    QString code;
    // An invalid QVariant stands for a cancelled prompt.
    QVariant typed;  // invalid: cancelled
    bool passes;
    QStringList texts;
};

class UploadCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(UploadCode, OpensOnlyForTheCodeOfTheSetting)
{
    const CodeCase& c = GetParam();
    SessionFixture f;
    storeConfig(FtpSetting::UploadCode, c.code);
    f.dialogs.answers << c.typed;
    // The typed text must equal the whole stored code: "48210" fails against "4821" although it
    // starts with it.
    EXPECT_EQ(AskUploadCode(), c.passes);
    EXPECT_EQ(f.dialogs.texts(), c.texts);
}

const QString kCodePrompt = QStringLiteral("ftp upload şifresi");
const QString kCodeMissing = QStringLiteral(
    "FTP yükleme şifresi tanımlanmamış: CONFIG tablosunun \"ftp params\" bölümünde \"ftp upload şifresi\" anahtarını doldurun.");

// Cancelling shows only the prompt, without the no-right message; with no code stored the prompt
// is not shown at all, only the message about the missing setting.
INSTANTIATE_TEST_SUITE_P(
    Codes, UploadCode,
    ::testing::Values(CodeCase{"Right", "4821", QString("4821"), true, {kCodePrompt}},
                      CodeCase{"Wrong", "4821", QString("4822"), false, {kCodePrompt, kNoRight}},
                      CodeCase{"Longer", "4821", QString("48210"), false, {kCodePrompt, kNoRight}},
                      CodeCase{"Cancelled", "4821", QVariant(), false, {kCodePrompt}},
                      // No built-in code: an installation that set none opens nothing, an empty typed code neither.
                      CodeCase{"NotSet", "", QString(""), false, {kCodeMissing}}),
    [](const auto& info) { return std::string(info.param.name); });

// The second entry has no local file: the call returns false and reports it, while the first still
// uploads after its site version is kept.
TEST(UploadFiles, KeepsTheOldVersionAndTellsFailuresNeverAsSuccess)
{
    FileTransferBench b;
    storeConfig(UsersSetting::OperationPassword, "yukle-1", kUploadKey);
    b.server.put("Lurvan/Lurvan/FR3/Fatura.fr3", "v1");
    b.disk.write("FR3/Fatura.fr3", "v2");
    b.f.dialogs.answers << QString("yukle-1") << true;
    // Dialog texts: the password prompt, the confirmation, then the list of local paths that could
    // not be uploaded.
    EXPECT_FALSE(UploadFiles("FR3\\Fatura.fr3;FR3\\Yok.fr3", QString()));
    // Paths relative to the given folder, sorted: the new file and the previous version renamed
    // with SIL_ and the stamp.
    EXPECT_EQ(b.server.files("Lurvan"), (QStringList{"Lurvan/FR3/Fatura.fr3", "Lurvan/FR3/SIL_Fatura.fr3_" + kFtpTestStamp}));
    EXPECT_EQ(b.server.read("Lurvan/Lurvan/FR3/Fatura.fr3"), "v2");
    const QStringList texts = b.f.dialogs.texts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[2], "Bazı dosyalar yüklenemedi:\r\n" + b.disk.path("FR3/Yok.fr3"));
    EXPECT_EQ(b.shown.released, 1) << "the upload's window is freed";

    b.f.dialogs.clear();
    b.disk.write("FR3/Fatura.fr3", "v3");
    b.f.dialogs.answers << QString("yukle-1") << true;
    // Name plus a default folder without a trailing backslash reaches the same remote file as
    // "FR3\\Fatura.fr3".
    EXPECT_TRUE(UploadFiles("Fatura.fr3", "FR3"));
    EXPECT_EQ(b.f.dialogs.texts().last(), "Dosyalar başarı ile yüklendi.");
    EXPECT_EQ(b.server.read("Lurvan/Lurvan/FR3/Fatura.fr3"), "v3");
}

TEST(UploadFiles, ASiteThatCannotBeReachedIsTold)
{
    FileTransferBench b;
    storeConfig(UsersSetting::OperationPassword, "yukle-1", kUploadKey);
    // A wrong FTP password makes the login fail: the upload reports that it could not connect,
    // frees its window and creates nothing on the server.
    storeConfig(FtpSetting::Password, "yanlis");
    b.disk.write("FR3/Fatura.fr3", "v2");
    b.f.dialogs.answers << QString("yukle-1") << true;
    EXPECT_FALSE(UploadFiles("FR3\\Fatura.fr3", QString()));
    EXPECT_EQ(b.f.dialogs.texts().last(), "ftp sitesine bağlanılamadı.");
    EXPECT_EQ(b.shown.released, 1);
    EXPECT_TRUE(b.server.files().isEmpty());
}

TEST(DownloadFolder, FetchesTheFolderAndLeavesTheWindowWithItsLists)
{
    FileTransferBench b;
    b.server.put("Lurvan/Lurvan/KURULUM/a.txt", "a");
    b.server.put("Lurvan/Lurvan/KURULUM/Alt/b.txt", "b");
    b.f.dialogs.answers << true;
    EXPECT_TRUE(DownloadFolder("KURULUM", "KURULUM"));
    // Only the confirmation is shown: no folder password is stored.
    EXPECT_EQ(b.f.dialogs.texts(), QStringList{"ftp sitesinden KURULUM dizini indirilecek. Emin misiniz?"});
    EXPECT_EQ(b.disk.read("KURULUM/a.txt"), "a");
    EXPECT_EQ(b.disk.read("KURULUM/Alt/b.txt"), "b");
    const RecordedFtpProgress* window = b.shown.last();
    EXPECT_EQ(window->status, "İşlem Tamamlandı.");
    EXPECT_TRUE(window->finished);
    // The folder download leaves its window open with its status and lists.
    EXPECT_EQ(b.shown.released, 0);

    b.f.dialogs.clear();
    b.f.dialogs.answers << true;
    // A path climbing out of the base folder is refused with its own text, and the call returns
    // false.
    EXPECT_FALSE(DownloadFolder("..\\..", "KURULUM"));
    EXPECT_EQ(b.f.dialogs.texts().last(), "Geçersiz dizin: ..\\..");
}

}  // namespace
