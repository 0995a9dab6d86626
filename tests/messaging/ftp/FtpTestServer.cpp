/*
 * Runs a Python FTP server script as a child process over a temporary root folder, optionally with
 * TLS using a self-signed certificate made once per run by openssl. The server prints its port as
 * its first line; any start failure is kept in m_failure instead of thrown. Tests place and
 * inspect files directly under the root, while site() gives clients the matching connection
 * settings. SilentServer listens on loopback without accepting, and LocalFolder reads and writes
 * files relative to a base path.
 */
#include "FtpTestServer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString kFtpPython = QStringLiteral("/usr/bin/python3");

QString serverScript()
{
    return QStringLiteral(NOVARTA_TESTS_SOURCE_DIR) + QStringLiteral("/messaging/ftp/ftp_server.py");
}

struct RunCertificate {
    QTemporaryDir dir;
    QString cert;
    QString key;
    QString failure;

    RunCertificate()
    {
        cert = dir.filePath(QStringLiteral("site.pem"));
        key = dir.filePath(QStringLiteral("site.key"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj",
                       "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
            failure = QString::fromUtf8(openssl.readAllStandardError()) + openssl.errorString();
    }
};

RunCertificate& runCertificate()
{
    // Made on first use and shared by every TLS server in the process; its temporary folder lasts
    // until the process exits.
    static RunCertificate made;
    return made;
}

}  // namespace

QString FtpTestServer::certificate()
{
    return runCertificate().cert;
}

FtpTestServer::FtpTestServer(const FtpServerOptions& options) : m_tls(options.tls)
{
    QStringList args{serverScript(),         "--root", m_root.path(), "--user", user(), "--password", password(),
                     "--perm",               options.rights};
    if (options.tls) {
        // Without a certificate the server is not started at all.
        if (!runCertificate().failure.isEmpty()) {
            m_failure = runCertificate().failure;
            return;
        }
        args << "--cert" << runCertificate().cert << "--key" << runCertificate().key;
        if (options.tlsRequired)
            args << "--tls-required";
    }
    // Its log goes to the test's error output, seen when a test fails; a pipe nobody reads would
    // fill and stop the server.
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.start(kFtpPython, args);
    // The first line is the port.
    while (m_server.waitForReadyRead(30000)) {
        if (m_server.canReadLine()) {
            // A line that is not a number gives 0, which the check below reports as a start
            // failure.
            m_port = m_server.readLine().trimmed().toInt();
            break;
        }
    }
    if (m_port <= 0)
        m_failure = QStringLiteral("the FTP server did not start (%1, exit %2)").arg(m_server.errorString()).arg(m_server.exitCode());
}

FtpTestServer::~FtpTestServer()
{
    // terminate asks the server to stop; if it is still running after 5 s it is killed.
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }
}

FtpSite FtpTestServer::site() const
{
    FtpSite site;
    site.host = QStringLiteral("127.0.0.1");
    site.port = m_port;
    site.user = user();
    site.password = password();
    // Plain FTP is allowed only without TLS; with TLS the client is given the self-signed
    // certificate to trust.
    site.plainAllowed = !m_tls;
    if (m_tls)
        site.extraTrust = certificate();
    return site;
}

void FtpTestServer::put(const QString& path, const QByteArray& content) const
{
    const QString full = m_root.filePath(path);
    // Parent folders under the root are created first so that nested paths can be written.
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << full.toStdString();
    file.write(content);
}

QByteArray FtpTestServer::read(const QString& path) const
{
    QFile file(m_root.filePath(path));
    // A missing file reads as an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool FtpTestServer::exists(const QString& path) const
{
    return QFileInfo::exists(m_root.filePath(path));
}

QStringList FtpTestServer::files(const QString& folder) const
{
    const QDir base(m_root.filePath(folder));
    QStringList found;
    // Walks subfolders too and returns paths relative to the folder, sorted.
    QDirIterator it(base.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << base.relativeFilePath(it.next());
    found.sort();
    return found;
}

SilentServer::SilentServer()
{
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves port 0, so the kernel picks one; getsockname reads it back, and
    // m_port is set only when bind, listen and getsockname all succeed.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(m_socket, 4) == 0 &&
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        m_port = ntohs(address.sin_port);
}

SilentServer::~SilentServer()
{
    // The socket is closed only when socket() returned a valid descriptor.
    if (m_socket >= 0)
        ::close(m_socket);
}

QString LocalFolder::path(const QString& relative) const
{
    return QDir(base).filePath(relative);
}

void LocalFolder::write(const QString& relative, const QByteArray& content) const
{
    QDir().mkpath(QFileInfo(path(relative)).absolutePath());
    QFile file(path(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << relative.toStdString();
    file.write(content);
}

QByteArray LocalFolder::read(const QString& relative) const
{
    QFile file(path(relative));
    // A missing file reads as "<missing>" so that it differs from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList LocalFolder::files(const QString& folder) const
{
    // Lists only the folder's own files, without subfolders, sorted by name.
    return QDir(path(folder)).entryList(QDir::Files, QDir::Name);
}
