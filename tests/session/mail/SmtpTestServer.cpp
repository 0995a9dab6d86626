/*
 * Runs a Python SMTP server script as a child process on a loopback port, with a fresh self-signed
 * certificate and key in a temporary directory, and reads back the files the script writes into
 * that directory. The constructor makes the certificate, picks a port, starts /usr/bin/python3 and
 * waits for the script to print READY; running() and error() report the outcome, and the
 * destructor stops the process. mails() and logins() read the mail and login records from the
 * directory. configureMailFor points the session's mail settings and SMTP client at one server.
 * WaitWindowWatch sits in front of the scripted dialogs, forwarding every call and counting shows
 * and hides of the wait window.
 */
#include "SmtpTestServer.h"

#include "session/ConfigStore.h"
#include "session/mail/MailService.h"
#include "session/mail/SmtpClient.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTcpServer>

namespace {

// Listening on port 0 lets the system pick a free port; the probe closes when it goes out of
// scope, leaving the port free for the script to bind. If listen fails, serverPort() gives 0.
int smtpFreeLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

QString serverScript()
{
    // The macro is joined to the literal by string-literal concatenation, so the script is run
    // from the source tree, not the build tree.
    return QStringLiteral(NOVARTA_TESTS_SOURCE_DIR "/session/mail/smtp_test_server.py");
}

}  // namespace

SmtpTestServer::SmtpTestServer(Tls tls)
{
    // On failure nothing is started: m_ready stays false so running() is false, m_port stays 0,
    // and error() gives the openssl message.
    if (!makeCertificate())
        return;
    m_port = smtpFreeLoopbackPort();
    QStringList args{serverScript(),
                     QStringLiteral("--port"),
                     QString::number(m_port),
                     QStringLiteral("--cert"),
                     certificateFile(),
                     QStringLiteral("--key"),
                     m_dir.filePath(QStringLiteral("key.pem")),
                     QStringLiteral("--out"),
                     m_dir.path(),
                     QStringLiteral("--user"),
                     QString::fromLatin1(user()),
                     QStringLiteral("--password"),
                     QString::fromLatin1(password())};
    if (tls == Tls::Implicit)
        args << QStringLiteral("--implicit");
    // Debian's interpreter: the python3 first on PATH may lack Debian's modules.
    m_process.start(QStringLiteral("/usr/bin/python3"), args);
    // Each round waits at most 200 ms for output and checks the chunk just read for READY; the
    // loop ends on READY, when the process exits, or after 15 s.
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning && !m_ready) {
        m_process.waitForReadyRead(200);
        m_ready = m_process.readAllStandardOutput().contains("READY");
    }
    if (!m_ready)
        m_error = QStringLiteral("SMTP test server did not start: ") + QString::fromUtf8(m_process.readAllStandardError());
}

SmtpTestServer::~SmtpTestServer()
{
    // Only a running process is stopped: closing its standard input first, then up to 5 s for it
    // to exit, then a kill with 2 s more.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
}

bool SmtpTestServer::makeCertificate()
{
    QProcess openssl;
    openssl.start(
        QStringLiteral("openssl"),
        {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
         QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
         QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost"),
         QStringLiteral("-keyout"), m_dir.filePath(QStringLiteral("key.pem")), QStringLiteral("-out"), certificateFile()});
    // A timeout after 30 s and a nonzero exit both count as failure, with openssl's standard error
    // kept for error().
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
        m_error = QStringLiteral("openssl failed: ") + QString::fromUtf8(openssl.readAllStandardError());
        return false;
    }
    return true;
}

QVector<QJsonObject> SmtpTestServer::mails() const
{
    QVector<QJsonObject> out;
    const QDir dir(m_dir.path());
    // Only files matching mail-*.json are read, sorted by name; a file that cannot be opened or
    // parsed adds an empty object, so the count still matches the files present.
    for (const QString& name : dir.entryList({QStringLiteral("mail-*.json")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::ReadOnly);
        out << QJsonDocument::fromJson(file.readAll()).object();
    }
    return out;
}

int SmtpTestServer::logins() const
{
    QFile file(m_dir.filePath(QStringLiteral("logins")));
    // The file holds the login count as text; a missing file or a value that is no number gives 0.
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt() : 0;
}

void configureMailFor(const SmtpTestServer& server)
{
    const QString section = QStringLiteral("MailServer");
    // These writes use the MailServer section, which wins over the same keys in the Rapor Mail
    // section.
    WriteConfig(section, QStringLiteral("Mail Server Host"), QStringLiteral("127.0.0.1"));
    WriteConfig(section, QStringLiteral("Mail Server Port"), QString::number(server.port()));
    WriteConfig(section, QStringLiteral("Mail Server UserName"), QString::fromLatin1(SmtpTestServer::user()));
    WriteConfig(section, QStringLiteral("Mail Server Password"), QString::fromLatin1(SmtpTestServer::password()));
    WriteConfig(section, QStringLiteral("Standart GÖnderen Email Adresi"), QStringLiteral("mutfak@otel.example"));
    WriteConfig(section, QStringLiteral("Standart GÖnderen Adı"), QStringLiteral("Mutfak Ekranı"));
    WriteConfig(section, QStringLiteral("Mail Server SSL Aktif"), QStringLiteral("1"));
    WriteConfig(section, QStringLiteral("TLS Kullan"), QStringLiteral("1"));
    // Any port other than 465 and 587 means STARTTLS is required.
    SessionSmtpClient().Disconnect();
    // The Disconnect call before this drops any connection left from an earlier server so the next
    // mail connects with these settings; the run's certificate is then trusted in addition to the
    // system's roots so verification can pass.
    SessionSmtpClient().setExtraTrust(server.certificateFile());
}

WaitWindowWatch::WaitWindowWatch(ScriptedDialogs& inner) : m_inner(inner)
{
    // Installing replaces whatever service was active, and the destructor puts back m_inner, not
    // the previous service, so a watch must be destroyed before m_inner.
    DialogService::install(this);
}

WaitWindowWatch::~WaitWindowWatch()
{
    DialogService::install(&m_inner);
}

void WaitWindowWatch::message(MessageKind kind, const QString& text)
{
    m_inner.message(kind, text);
}
bool WaitWindowWatch::confirm(const QString& text)
{
    return m_inner.confirm(text);
}
YesNoCancel WaitWindowWatch::askYesNoCancel(const QString& text)
{
    return m_inner.askYesNoCancel(text);
}
std::optional<QString> WaitWindowWatch::inputText(const QString& caption, const QString& prompt, const QString& initial,
                                                  bool password)
{
    return m_inner.inputText(caption, prompt, initial, password);
}
void WaitWindowWatch::showPleaseWait(const QString& text)
{
    // Counted before forwarding, so the count includes calls that the inner service rejects or
    // throws on.
    ++shown;
    m_inner.showPleaseWait(text);
}
void WaitWindowWatch::setPleaseWaitText(const QString& text)
{
    // Text changes are not counted; they reach the inner service, which keeps them in its
    // pleaseWaitTexts.
    m_inner.setPleaseWaitText(text);
}
void WaitWindowWatch::hidePleaseWait()
{
    ++hidden;
    m_inner.hidePleaseWait();
}
void WaitWindowWatch::pushWaitCursor()
{
    m_inner.pushWaitCursor();
}
void WaitWindowWatch::popWaitCursor()
{
    m_inner.popWaitCursor();
}
void WaitWindowWatch::showStatus(const QString& text)
{
    m_inner.showStatus(text);
}
void WaitWindowWatch::showException(const QString& text)
{
    m_inner.showException(text);
}
