#pragma once
// One transfer session with the site: the connect, and the download, upload and folder download
// of the transfer window, each telling the window what it does. What the machine and the clock
// give (the connectivity check, the pauses, the time stamps) comes through FtpHooks and the
// environment, so tests run them on loopback without waiting.

#include "messaging/ftp/FtpClient.h"

#include <QString>
#include <functional>
#include <optional>

class FtpProgress;

struct FtpHooks {
    // Whether the machine can reach the site's host; a loopback or LAN site always can. The check
    // only informs: it never holds back a site that answers.
    std::function<bool(const QString& host)> online;
    // The pauses around renames and after a failure; the window keeps painting meanwhile.
    std::function<void(int ms)> pause;
    QString extraTrust;  // a certificate trusted besides the system's (a test site's)
    int readTimeoutMs = 15000;
};
// The hooks in force; tests replace fields and put them back.
FtpHooks& ftpHooks();
// The default check: a loopback host, or any network interface up other than the loopback.
bool ftpHostReachable(const QString& host);

// The site of the settings, or the reason it cannot be used (a setting left empty, a bad host).
std::optional<FtpSite> configuredFtpSite(QString* problem);

class FtpTransfer {
public:
    explicit FtpTransfer(FtpProgress& progress, const FtpHooks& hooks = ftpHooks());

    // Connects to the site of the settings. Without a connection the failure is in the failed
    // list and the status; false.
    bool connect(const QString& remoteBase);
    bool connect(const FtpSite& site, const QString& remoteBase);
    FtpClient& client() { return m_client; }

    // Into a temporary file beside the local one; the local file is kept with a time stamp and the
    // new one takes its name. False, with the failure in the failed list, when anything failed;
    // the local file is then as it was.
    bool downloadFile(const QString& remotePath, const QString& localPath);
    // The remote file is first renamed to "SIL_" + name + "_" + time stamp in its folder; when
    // that fails the upload stops there, so the previous version is never overwritten.
    bool uploadFile(const QString& localPath, const QString& remotePath);
    // Every file of the remote folder and of its sub-folders, "SIL_" backups left out.
    bool downloadFolder(const QString& remoteFolder, const QString& localFolder);

private:
    // The fetch and replace of one file; the failure's cause, if any.
    std::optional<FtpError> fetchReplacing(const QString& remotePath, const QString& localPath);
    void pause(int ms);

    FtpProgress& m_progress;
    FtpHooks m_hooks;
    FtpClient m_client;
};
