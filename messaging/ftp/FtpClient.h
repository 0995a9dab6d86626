#pragma once
// The client of the file transfer site over libcurl: passive mode, binary transfers, one control
// connection kept from the login to disconnect. TLS (explicit, "AUTH TLS") is used whenever the
// site offers it, and required unless the site is allowed to be plain; the site's certificate is
// always checked against the trusted roots and the host name. Remote paths are relative to the
// folder the login lands in, "/" between their parts.

#include "platform/AppError.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

typedef void CURL;

struct FtpSite {
    QString host;  // a host name or address
    int port = 21;
    QString user;
    QString password;
    bool plainAllowed = false;
    QString extraTrust;        // a certificate file trusted besides the system's roots (a test server's)
    int readTimeoutMs = 15000;  // a site silent this long fails the step
};

enum class FtpFailure {
    Connect,  // the site could not be reached or refused the login or TLS
    Missing,  // the remote file is not there
    Other,
};

class FtpError : public AppError {
public:
    FtpError(FtpFailure kind, const QString& cause) : AppError(cause), m_kind(kind) {}
    FtpFailure kind() const { return m_kind; }

private:
    FtpFailure m_kind;
};

struct FtpEntry {
    QString name;
    bool folder = false;
};

class FtpClient {
public:
    FtpClient() = default;
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    // Called now and then while a step runs, so a window can repaint.
    std::function<void()> onProgress;

    // Logs in. Throws FtpError (Connect).
    void connectTo(const FtpSite& site);
    void disconnect();
    bool connected() const { return m_curl != nullptr; }

    // Each step throws FtpError.
    void download(const QString& remotePath, const QString& localFile);
    // Makes the remote folders that are missing.
    void upload(const QString& localFile, const QString& remotePath);
    bool fileExists(const QString& remotePath);
    void rename(const QString& fromPath, const QString& toPath);
    // The entries of a remote folder, "." and ".." left out.
    QList<FtpEntry> list(const QString& remoteFolder);

    // The site's address as libcurl takes it, with the path percent-encoded; empty for a host that
    // is no host name or address.
    static QByteArray urlOf(const FtpSite& site, const QString& remotePath);
    // "host" or "host:port" (an IPv6 address in brackets) of the settings.
    static bool splitHost(const QString& text, QString* host, int* port);
    // The entries of an MLSD or a LIST answer.
    static QList<FtpEntry> parseListing(const QByteArray& answer, bool machineListing);

private:
    void prepare(const QString& remotePath);
    void perform(FtpFailure kindOnFailure);
    QString absolutePath(const QString& remotePath) const;

    CURL* m_curl = nullptr;
    FtpSite m_site;
    QString m_entryPath;
    char m_error[256] = {};
};
