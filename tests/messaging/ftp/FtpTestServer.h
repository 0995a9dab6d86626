#pragma once
// A real FTP server on loopback for the transfer tests: the Python FTP server of tools/setup.sh,
// started on a free port over a temporary folder, with an optional TLS certificate made for this
// run (openssl). The server is ended with the fixture.

#include "messaging/ftp/FtpClient.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <ostream>

// Texts read as texts in the tests' failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// The time stamp of backups made at the test environment's clock.
inline const QString kFtpTestStamp = QStringLiteral("14_12_2026__19_30_15");

struct FtpServerOptions {
    bool tls = false;          // offers AUTH TLS with this run's certificate
    bool tlsRequired = false;  // refuses a client that does not ask for TLS
    QString rights = QStringLiteral("elradfmwMT");  // the server's letters; without "f" no rename
};

class FtpTestServer {
public:
    explicit FtpTestServer(const FtpServerOptions& options = {});
    ~FtpTestServer();
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    bool started() const { return m_port > 0; }
    QString failure() const { return m_failure; }
    int port() const { return m_port; }

    // The site as the client takes it: this server, its account, TLS required and this run's
    // certificate trusted (when the server has TLS).
    FtpSite site() const;
    static QString user() { return QStringLiteral("novarta"); }
    static QString password() { return QStringLiteral("Gizli;Sifre-7"); }
    // The certificate of this run: trusted by nobody else.
    static QString certificate();

    // Files under the served folder, by path relative to it.
    void put(const QString& path, const QByteArray& content) const;
    QByteArray read(const QString& path) const;
    bool exists(const QString& path) const;
    // Every file under a folder, relative to it, sorted.
    QStringList files(const QString& folder = QString()) const;

private:
    QTemporaryDir m_root;
    QProcess m_server;
    int m_port = 0;
    bool m_tls = false;
    QString m_failure;
};

// Files of the test's program folder, by path relative to it.
struct LocalFolder {
    QString base;
    QString path(const QString& relative) const;
    void write(const QString& relative, const QByteArray& content) const;
    QByteArray read(const QString& relative) const;  // "<missing>" when there is no such file
    QStringList files(const QString& folder) const;  // the files directly in it, by name
};

// A loopback port that accepts connections and never says a word.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    int port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};
