#pragma once
// The loopback SMTP server of the mail tests (tests/session/mail/smtp_test_server.py under Debian's
// python3 with aiosmtpd), with a certificate made for the run, and a dialog service that also
// counts how often the wait window was hidden.

#include "platform/DialogService.h"

#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QVector>

class ScriptedDialogs;

class SmtpTestServer {
public:
    enum class Tls { StartTls, Implicit };
    explicit SmtpTestServer(Tls tls = Tls::StartTls);
    ~SmtpTestServer();

    bool running() const { return m_ready; }
    QString error() const { return m_error; }
    int port() const { return m_port; }
    QString certificateFile() const { return m_dir.filePath(QStringLiteral("cert.pem")); }
    QString folder() const { return m_dir.path(); }

    // Mails accepted so far, oldest first, as the server's MIME parser read them.
    QVector<QJsonObject> mails() const;
    int logins() const;

    static const char* user() { return "board"; }
    static const char* password() { return "secret"; }

private:
    bool makeCertificate();

    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
    bool m_ready = false;
    QString m_error;
};

// Forwards to the scripted dialogs and counts the wait window's shows and hides.
class WaitWindowWatch final : public DialogService {
public:
    explicit WaitWindowWatch(ScriptedDialogs& inner);
    ~WaitWindowWatch() override;
    int shown = 0;
    int hidden = 0;

    void message(MessageKind kind, const QString& text) override;
    bool confirm(const QString& text) override;
    YesNoCancel askYesNoCancel(const QString& text) override;
    std::optional<QString> inputText(const QString& caption, const QString& prompt, const QString& initial,
                                     bool password) override;
    void showPleaseWait(const QString& text) override;
    void setPleaseWaitText(const QString& text) override;
    void hidePleaseWait() override;
    void pushWaitCursor() override;
    void popWaitCursor() override;
    void showStatus(const QString& text) override;
    void showException(const QString& text) override;

private:
    ScriptedDialogs& m_inner;
};

// Points the session's mail settings at the server (STARTTLS on its port, login over TLS).
void configureMailFor(const SmtpTestServer& server);
