// An https provider: its certificate is checked, so a server the system does not trust is refused
// with the reason, and one it trusts answers.

#include "messaging/sms/GatewaySender.h"
#include "platform/HttpExchange.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A loopback https server with a certificate made for the run; every request gets "1500".
class TlsProvider {
public:
    TlsProvider()
    {
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
                                  "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", m_dir.filePath("key.pem"), "-out",
                                  certificateFile()});
        // Waits up to 30 s. If openssl cannot be started, or exits with a nonzero code, the server
        // is never set up.
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            return;
        QFile key(m_dir.filePath("key.pem"));
        QFile cert(certificateFile());
        if (!key.open(QIODevice::ReadOnly) || !cert.open(QIODevice::ReadOnly))
            return;
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
        tls.setLocalCertificate(QSslCertificate(cert.readAll()));
        // The server does not ask the client for a certificate.
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_server.setSslConfiguration(tls);
        // Each accepted socket appends its bytes to the "seen" property, because a request can
        // arrive in several reads. The socket answers only once the blank line ending the headers
        // has arrived.
        QObject::connect(&m_server, &QSslServer::pendingConnectionAvailable, [this] {
            while (auto* socket = qobject_cast<QSslSocket*>(m_server.nextPendingConnection()))
                QObject::connect(socket, &QSslSocket::readyRead, socket, [socket] {
                    socket->setProperty("seen", socket->property("seen").toByteArray() + socket->readAll());
                    if (!socket->property("seen").toByteArray().contains("\r\n\r\n"))
                        return;
                    // A fixed reply: Content-Length 4 matches the body "1500". Connection: close
                    // together with the disconnect ends the exchange after one answer.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\n1500");
                    socket->disconnectFromHost();
                });
        });
        // No port is passed, so the system picks a free one. url() reads it back through
        // serverPort().
        m_ready = m_server.listen(QHostAddress::LocalHost);
    }
    bool ready() const { return m_ready; }
    QString certificateFile() const { return m_dir.filePath("cert.pem"); }
    QUrl url() const { return QUrl(QStringLiteral("https://127.0.0.1:%1/sms/gateway").arg(m_server.serverPort())); }

private:
    // Holds key.pem and cert.pem for the life of the provider. The folder is removed when the
    // provider is destroyed.
    QTemporaryDir m_dir;
    QSslServer m_server;
    bool m_ready = false;
};

TEST(ProviderTls, AnUntrustedCertificateIsRefusedAndATrustedOneAnswers)
{
    ensureCoreApplication();
    // Without a TLS backend in Qt there is nothing to check.
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    TlsProvider provider;
    ASSERT_TRUE(provider.ready()) << "openssl could not make a certificate";
    HttpCall call;
    call.url = provider.url();
    call.body = "<MainReportRoot/>";

    // The default configuration does not know the self-signed certificate, so the handshake fails.
    // The answer reports the failure at the Send stage with an empty body.
    const HttpAnswer refused = ExchangeHttp(call);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.failedAt, HttpStage::Send) << "nothing was sent to a server that is not trusted";
    EXPECT_TRUE(refused.body.isEmpty());

    // The certificate is added as a CA to the process-wide default configuration for one call
    // only. The default is restored right after, so later tests see the configuration unchanged.
    const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = before;
    trusting.addCaCertificates(provider.certificateFile());
    QSslConfiguration::setDefaultConfiguration(trusting);
    const HttpAnswer answered = ExchangeHttp(call);
    QSslConfiguration::setDefaultConfiguration(before);
    EXPECT_TRUE(answered.ok()) << answered.error.toStdString();
    // The trusted exchange returns the server's fixed body.
    EXPECT_EQ(answered.body, "1500");
}

}  // namespace
