/*
 * Fetches files or a whole remote folder from the transfer site, and publishes files to it. Each
 * of the three transfer functions asks for a password first, then for the user's confirmation, and
 * only then opens a transfer window with an FtpTransfer bound to it. Lists are split by
 * parseTransferList into accepted items and refused entries. Remote paths sit under ftpRemoteBase
 * and local ones under the program folder. A declined confirmation returns true, a failed
 * connection returns false, and otherwise the result says whether every entry went through.
 */
#include "messaging/ftp/FileTransfer.h"

#include "messaging/ftp/FtpConfig.h"
#include "messaging/ftp/FtpPaths.h"
#include "messaging/ftp/FtpProgress.h"
#include "messaging/ftp/FtpTransfer.h"
#include "platform/DialogService.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "platform/SecretCompare.h"
#include "platform/Translate.h"
#include "session/SettingRead.h"
#include "users/PasswordGuards.h"
#include "users/UsersConfig.h"

#include <QDir>
#include <QScopeGuard>

namespace {

const QString kDownloadPassword = QStringLiteral("İnternetten Güncelleme Şifreniz");
const QString kUploadPassword = QStringLiteral("İnternete Yükleme Şifreniz");

// The caller passes its own refusal text, so a file download and a folder download each report the
// right they lack.
void requireDownloadRight(const QString& refusal)
{
    if (!AskOperationPassword(kDownloadPassword))
        ShowErrorStop(refusal);
}

// Publishing changes what every installation fetches: with no password of its own it takes the
// system password rather than passing unasked.
void requireUploadRight()
{
    // The password setting is read under the upload caption; while it is empty, the system
    // password is asked instead.
    const bool given = config(UsersSetting::OperationPassword, kUploadPassword).isEmpty()
                           ? AskSystemPassword()
                           : AskOperationPassword(kUploadPassword);
    if (!given)
        ShowErrorStop(QStringLiteral("Tasarım Degistirme Yetkiniz Sistemde Bulunamadı."));
}

QString programFolder()
{
    return Environment::current().programFolder;
}

}  // namespace

bool DownloadFiles(const QString& list, const QString& defaultFolder)
{
    requireDownloadRight(QStringLiteral("Tasarım Degistirme Yetkiniz Sistemde Bulunamadı."));
    // Saying no is not a failure: nothing is transferred and true is returned.
    if (!ConfirmMsg(QStringLiteral("ftp sitesinden dosyalar indirilecek. Emin misiniz?\r\n") + list))
        return true;
    FtpProgress& window = *ftpWindows().show(false);
    window.startAnimation();
    FtpTransfer transfer(window);
    // The pause hook is optional and is only called when set, with 2000 ms.
    if (ftpHooks().pause)
        ftpHooks().pause(2000);
    window.clear();
    const TransferList items = parseTransferList(list, defaultFolder);
    // Refused entries go into the window before the connection is tried, so they are listed even
    // when the site cannot be reached.
    for (const QString& refused : items.refused)
        window.addFailed(refused);
    const QString remoteBase = ftpRemoteBase();
    if (!transfer.connect(remoteBase)) {
        window.setStatus(QStringLiteral("FTP ye bağlanılamadı"));
        window.finish();
        return false;
    }
    // A refused entry alone makes the result false. The download call stands before && so every
    // item is still tried after an earlier failure.
    bool allDone = items.refused.isEmpty();
    for (const TransferItem& item : items.items) {
        // Names containing "SIL_" are skipped without counting as failures.
        if (item.name.contains(QLatin1String("SIL_")))
            continue;
        allDone = transfer.downloadFile(remotePathOf(remoteBase, item), localPathOf(programFolder(), item)) && allDone;
    }
    window.setStatus(QStringLiteral("Aktarım Bitti"));
    window.finish();
    return allDone;
}

bool UploadFiles(const QString& list, const QString& defaultFolder)
{
    requireUploadRight();
    if (!ConfirmMsg(QStringLiteral("ftp sitesine dosyalar yüklecek. Emin misiniz?\r\n") + list))
        return true;
    FtpProgress* window = ftpWindows().show(true);
    // The guard hands the window back on every return below, including the failed connection and
    // both final messages.
    const auto release = qScopeGuard([window] { ftpWindows().release(window); });
    FtpTransfer transfer(*window);
    const QString remoteBase = ftpRemoteBase();
    if (!transfer.connect(remoteBase)) {
        ShowMsg(QStringLiteral("ftp sitesine bağlanılamadı."));
        return false;
    }
    // Here the list is parsed only after connecting, and refused entries appear only in the final
    // warning, where they join the local paths that failed to upload.
    const TransferList items = parseTransferList(list, defaultFolder);
    QStringList failures = items.refused;
    for (const TransferItem& item : items.items) {
        const QString local = localPathOf(programFolder(), item);
        if (!transfer.uploadFile(local, remotePathOf(remoteBase, item)))
            failures << local;
    }
    if (failures.isEmpty()) {
        ShowMsg(QStringLiteral("Dosyalar başarı ile yüklendi."));
        return true;
    }
    // The window goes with this message: the failures are told here, never as a success.
    ShowWarning(Translate(QStringLiteral("Bazı dosyalar yüklenemedi:")) + QStringLiteral("\r\n") + failures.join(QStringLiteral("\r\n")));
    return false;
}

bool DownloadFolder(const QString& remoteFolder, const QString& localFolder)
{
    requireDownloadRight(QStringLiteral("Dizin Indirme Yetkiniz Sistemde Bulunamadı."));
    if (!ConfirmMsg(QStringLiteral("ftp sitesinden ") + remoteFolder + QStringLiteral(" dizini indirilecek. Emin misiniz?")))
        return true;
    // relativeFolder turns "a/b" into "a\b\" and refuses absolute, drive or unsafe paths. An empty
    // remote folder is refused too, since it would name the whole remote base. The message names
    // the remote folder when that one failed, else the local one.
    bool remoteOk = true;
    bool localOk = true;
    const QString remote = relativeFolder(remoteFolder, &remoteOk);
    const QString local = relativeFolder(localFolder, &localOk);
    if (!remoteOk || !localOk || remote.isEmpty()) {
        ShowMsg(QStringLiteral("Geçersiz dizin: ") + (remoteOk ? localFolder : remoteFolder));
        return false;
    }
    FtpProgress* window = ftpWindows().show(true);
    window->startAnimation();
    FtpTransfer transfer(*window);
    const QString remoteBase = ftpRemoteBase();
    if (!transfer.connect(remoteBase)) {
        // On this path the window is handed back at once; after a transfer it stays open.
        ftpWindows().release(window);
        ShowMsg(QStringLiteral("ftp sitesine bağlanılamadı."));
        return false;
    }
    // With remoteBase "NovartaV4/", remote "a\b\" becomes "NovartaV4/a/b" (chopped drops the
    // trailing slash). Local "x\y\" becomes programFolder/x/y; an empty local folder means the
    // program folder itself.
    const auto slashed = [](QString folder) { return folder.replace(QLatin1Char('\\'), QLatin1Char('/')); };
    const bool allDone =
        transfer.downloadFolder(remoteBase + slashed(remote).chopped(1), QDir::cleanPath(programFolder() + QLatin1Char('/') + slashed(local)));
    // The control connection is closed before the window is marked finished.
    transfer.client().disconnect();
    // The window stays with its lists until the user closes it: a failure is never lost unseen.
    window->setStatus(QStringLiteral("İşlem Tamamlandı."));
    window->finish();
    return allDone;
}

bool AskUploadCode()
{
    const QString code = config(FtpSetting::UploadCode);
    // With no code configured, no dialog opens: the user is told which setting to fill and false
    // is returned.
    if (code.isEmpty()) {
        ShowWarning(QStringLiteral("FTP yükleme şifresi tanımlanmamış: CONFIG tablosunun \"ftp params\" bölümünde "
                                   "\"ftp upload şifresi\" anahtarını doldurun."));
        return false;
    }
    const std::optional<QString> typed =
        DialogService::current().inputText(QStringLiteral("Korda"), Translate(QStringLiteral("ftp upload şifresi")), QString(), true);
    // A cancelled input box returns false without a message.
    if (!typed)
        return false;
    if (secretMatches(*typed, code))
        return true;
    ShowMsg(Translate(QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !")));
    return false;
}
