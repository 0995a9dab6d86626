#pragma once
// The session's SMTP client over libcurl. One client keeps its connection between mails, so the
// mails of a batch share it; Disconnect drops it. The server's certificate is always checked
// against the trusted roots and the host name, and no password ever goes over a plain connection.

#include "session/mail/MailSettings.h"

#include <QByteArray>
#include <QStringList>

typedef void CURL;

class SmtpClient {
public:
    SmtpClient() = default;
    ~SmtpClient();
    SmtpClient(const SmtpClient&) = delete;
    SmtpClient& operator=(const SmtpClient&) = delete;

    // A certificate file trusted besides the system's roots (a test server's own certificate).
    void setExtraTrust(const QString& certificateFile) { m_extraTrust = certificateFile; }

    bool connected() const { return m_connected; }
    // Opens the connection, says hello, starts TLS and logs in as the settings say. Throws MailError.
    void Connect(const SmtpSettings& settings);
    void Disconnect();
    // Sends over the open connection (reopened by itself when the server dropped it). Throws MailError.
    void Send(const QString& from, const QStringList& recipients, const QByteArray& message);

    // Why settings would put a password on a plain connection, or empty when they do not.
    static QString PlainLoginRefusal(const SmtpSettings& settings);
    // The URL of the server: "smtps://" for implicit TLS, else "smtp://". Throws MailError for a host
    // that is no host name or address.
    static QByteArray ServerUrl(const SmtpSettings& settings);

private:
    void configure(const SmtpSettings& settings);
    void perform(const char* step);

    CURL* m_curl = nullptr;
    bool m_connected = false;
    QString m_extraTrust;
    QByteArray m_upload;
    qsizetype m_uploaded = 0;
    QByteArray m_reply;
    char m_error[256] = {};
};
