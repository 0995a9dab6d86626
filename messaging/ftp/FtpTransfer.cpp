/*
 * Runs one session with the FTP site for the transfer window: it reads the site from the settings,
 * checks that the host can be reached, connects, and then downloads, uploads or walks a folder
 * through the client, reporting each step to the FtpProgress it was given. Downloads land in a
 * temporary file and replace the local file only once complete, keeping the old one under a
 * time-stamped name; uploads first move the remote file aside under a "SIL_" name. downloadFolder
 * refuses to run without a connection, while downloadFile and uploadFile call the client directly.
 */
#include "messaging/ftp/FtpTransfer.h"

#include "messaging/ftp/FtpConfig.h"
#include "messaging/ftp/FtpPaths.h"
#include "messaging/ftp/FtpProgress.h"
#include "platform/Environment.h"
#include "platform/LogCategories.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "session/SettingRead.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QThread>
#include <QTimer>

namespace {

// Waits ms milliseconds. With an application object a local event loop runs, so the window keeps
// repainting while user input is held back; without one the thread just sleeps.
void ftpPauseWithEvents(int ms)
{
    if (!QCoreApplication::instance()) {
        QThread::msleep(ulong(ms));
        return;
    }
    QEventLoop wait;
    QTimer::singleShot(ms, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}

const QString kSilPrefix = QStringLiteral("SIL_");

}  // namespace

bool ftpHostReachable(const QString& host)
{
    // A loopback host never needs a network interface, so it counts as reachable at once.
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback())
        return true;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    if (interfaces.isEmpty())
        return true;  // nothing to tell by: let the connect say
    // The first interface that is up, running and not a loopback counts as a way out; with none
    // the host is reported unreachable.
    for (const QNetworkInterface& i : interfaces) {
        const auto flags = i.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning) &&
            !flags.testFlag(QNetworkInterface::IsLoopBack))
            return true;
    }
    return false;
}

FtpHooks& ftpHooks()
{
    static FtpHooks hooks{ftpHostReachable, ftpPauseWithEvents};
    return hooks;
}

std::optional<FtpSite> configuredFtpSite(QString* problem)
{
    const QString host = config(FtpSetting::Host).trimmed();
    if (host.isEmpty()) {
        *problem = QStringLiteral("FTP sunucusu tanımlanmamış: CONFIG tablosunun \"ftp params\" bölümünde \"host II\" "
                                  "anahtarını doldurun.");
        return std::nullopt;
    }
    FtpSite site;
    // A host that splits into host and port but still yields no URL is refused too, so a later
    // connect never starts from a broken address.
    if (!FtpClient::splitHost(host, &site.host, &site.port) || FtpClient::urlOf(site, QString()).isEmpty()) {
        *problem = QStringLiteral("Geçersiz FTP sunucusu: ") + host;
        return std::nullopt;
    }
    site.user = config(FtpSetting::User);
    site.password = config(FtpSetting::Password);
    site.plainAllowed = configOn(FtpSetting::PlainAllowed);
    return site;
}

FtpTransfer::FtpTransfer(FtpProgress& progress, const FtpHooks& hooks) : m_progress(progress), m_hooks(hooks)
{
    // The client's progress callback repaints the window, so a long download or upload still shows
    // its changes.
    m_client.onProgress = [this] { m_progress.repaint(); };
}

void FtpTransfer::pause(int ms)
{
    if (m_hooks.pause)
        m_hooks.pause(ms);
}

bool FtpTransfer::connect(const QString& remoteBase)
{
    QString problem;
    const std::optional<FtpSite> site = configuredFtpSite(&problem);
    if (!site) {
        m_progress.addFailed(Translate(QStringLiteral("FTP ye bağlanılamadı....Nedeni: ")) + problem + QLatin1Char(' ') +
                             remoteBase);
        return false;
    }
    return connect(*site, remoteBase);
}

bool FtpTransfer::connect(const FtpSite& given, const QString& remoteBase)
{
    FtpSite site = given;
    // A trust certificate given with the site wins over the hooks' one; the read timeout always
    // comes from the hooks.
    if (site.extraTrust.isEmpty())
        site.extraTrust = m_hooks.extraTrust;
    site.readTimeoutMs = m_hooks.readTimeoutMs;
    // An unreachable host stops here with a message box, before the status line changes or the
    // failed list gets an entry.
    if (m_hooks.online && !m_hooks.online(site.host)) {
        ShowMsg(QStringLiteral("Internet bağlantısı yok."));
        return false;
    }
    m_progress.setStatus(QStringLiteral("Ftp Server a bağlanılıyor..."));
    m_progress.repaint();
    try {
        // A thrown FtpError goes into the failed list, but the outcome is judged by connected()
        // afterwards, so the status line is set in both cases.
        m_client.connectTo(site);
    } catch (const FtpError& e) {
        m_progress.addFailed(Translate(QStringLiteral("FTP ye bağlanılamadı....Nedeni: ")) + e.message() +
                             QLatin1Char(' ') + remoteBase);
    }
    const QString outcome = m_client.connected() ? QStringLiteral("ına Bağlanıldı. ") : QStringLiteral("ına Bağlanılamadı. ");
    m_progress.setStatus(site.host + QStringLiteral(" FTP Server") + QLatin1Char('"') + outcome);
    return m_client.connected();
}

std::optional<FtpError> FtpTransfer::fetchReplacing(const QString& remotePath, const QString& localPath)
{
    const QFileInfo local(localPath);
    // The temporary file sits beside the target, e.g. "C:/data/a.xml" is fetched into
    // "C:/data/temp_a.xml", so the final rename stays within one folder; a leftover from an
    // earlier run is removed first.
    const QString temp = local.absolutePath() + QStringLiteral("/temp_") + local.fileName();
    QFile::remove(temp);
    QDir().mkpath(local.absolutePath());
    pause(100);
    try {
        // A failed download deletes the partial temp file and leaves the local file untouched.
        m_client.download(remotePath, temp);
    } catch (const FtpError& e) {
        QFile::remove(temp);
        return e;
    }
    QString backup;
    if (QFileInfo::exists(localPath)) {
        // The old file becomes e.g. "a.xml_dd_mm_yyyy__hh_mm_ss" beside itself; when the rename
        // fails it is copied and then removed, and either failure returns before the temp file
        // replaces anything.
        backup = localPath + QLatin1Char('_') + ftpTimeStamp(Environment::current().now());
        if (!QFile::rename(localPath, backup)) {
            if (!QFile::copy(localPath, backup)) {
                QFile::remove(temp);
                return FtpError(FtpFailure::Other, backup + QStringLiteral(" yazılamadı."));
            }
            if (!QFile::remove(localPath)) {
                QFile::remove(temp);
                return FtpError(FtpFailure::Other, Translate(QStringLiteral("Eski tasarım silinemedi !")));
            }
        }
    }
    pause(100);
    if (!QFile::rename(temp, localPath)) {
        // The old version goes back under its name: the user is never left without the file.
        if (!backup.isEmpty())
            QFile::rename(backup, localPath);
        QFile::remove(temp);
        return FtpError(FtpFailure::Other, localPath + QStringLiteral(" yazılamadı."));
    }
    pause(100);
    return std::nullopt;
}

bool FtpTransfer::downloadFile(const QString& remotePath, const QString& localPath)
{
    m_progress.setStatus(QFileInfo(localPath).fileName() + QStringLiteral(" ftp sitesinden indiriliyor."));
    const std::optional<FtpError> failure = fetchReplacing(remotePath, localPath);
    if (!failure) {
        m_progress.addDone(localPath + Translate(QStringLiteral(" dosyasi indirildi.")));
        return true;
    }
    if (failure->kind() == FtpFailure::Missing)
        m_progress.addFailed(localPath + Translate(QStringLiteral(" alınamadı..Nedeni: FTP sitesinde bu dosya yok ")));
    else
        m_progress.addFailed(localPath + Translate(QStringLiteral(" alınamadı..Nedeni: ")) + failure->message());
    // After a failure the session pauses 3000 ms through the hooks before the caller goes on.
    pause(3000);
    return false;
}

bool FtpTransfer::uploadFile(const QString& localPath, const QString& remotePath)
{
    m_progress.setStatus(localPath + QStringLiteral(" internete gönderiliyor."));
    const auto failed = [&](const QString& cause) {
        m_progress.addFailed(localPath + Translate(QStringLiteral(" gönderilemedi.Nedeni: ")) + cause);
        return false;
    };
    if (!QFileInfo(localPath).isFile())
        return failed(localPath + QStringLiteral(" bulunamadı."));
    try {
        if (m_client.fileExists(remotePath)) {
            // The backup keeps the remote folder: "/base/a.xml" is renamed to "/base/SIL_a.xml_"
            // plus the time stamp; with no "/" cut is -1 and the whole path gets the prefix.
            const qsizetype cut = remotePath.lastIndexOf(QLatin1Char('/'));
            const QString backup = remotePath.left(cut + 1) + kSilPrefix + remotePath.mid(cut + 1) + QLatin1Char('_') +
                                   ftpTimeStamp(Environment::current().now());
            m_client.rename(remotePath, backup);
        }
        // The upload sits in the same try as the rename, so an FtpError from the existence check
        // or the rename skips the upload.
        m_client.upload(localPath, remotePath);
    } catch (const FtpError& e) {
        return failed(e.message());
    }
    m_progress.addDone(localPath + Translate(QStringLiteral(" dosyasi yüklendi.")));
    return true;
}

bool FtpTransfer::downloadFolder(const QString& remoteFolder, const QString& localFolder)
{
    if (!m_client.connected()) {
        m_progress.addFailed(QStringLiteral("Bağlı Değil"));
        return false;
    }
    // The last non-empty part names the folder in messages: "/base/DIR/" gives "DIR".
    const QString folderName = remoteFolder.section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty);
    m_progress.setStatus(folderName + QStringLiteral(" dizini indiriliyor."));
    QList<FtpEntry> entries;
    try {
        // A local folder that cannot be made is thrown as an FtpError so it is reported like a
        // listing failure.
        if (!QDir().mkpath(localFolder))
            throw FtpError(FtpFailure::Other, localFolder + QStringLiteral(" oluşturulamadı."));
        entries = m_client.list(remoteFolder);
    } catch (const FtpError& e) {
        m_progress.addFailed(folderName + Translate(QStringLiteral(" alınamadı...Nedeni: ")) + e.message());
        return false;
    }
    bool allDone = true;
    for (const FtpEntry& entry : entries) {
        // The backups uploads leave beside each file stay on the site.
        if (entry.name.contains(kSilPrefix))
            continue;
        const QString remote = remoteFolder + QLatin1Char('/') + entry.name;
        const QString local = localFolder + QLatin1Char('/') + entry.name;
        // Names from the listing that are not plain file names are reported and never joined into
        // a local path, whether folder or file.
        if (!isPlainFileName(entry.name)) {
            m_progress.addFailed(entry.name + Translate(QStringLiteral(" indirilemedi")));
            allDone = false;
        } else if (entry.folder) {
            // The recursive call comes first so every sub-folder is fetched even after an earlier
            // failure; the result stays false once any item failed.
            allDone = downloadFolder(remote, local) && allDone;
        } else if (const std::optional<FtpError> failure = fetchReplacing(remote, local)) {
            // The cause goes to the log with the remote path; the window shows only the entry's
            // name.
            qCInfo(lcMessaging).noquote() << remote << "not downloaded:" << failure->message();
            m_progress.addFailed(entry.name + Translate(QStringLiteral(" indirilemedi")));
            allDone = false;
        } else {
            m_progress.addDone(local + Translate(QStringLiteral(" dosyasi indirildi.")));
        }
    }
    return allDone;
}
