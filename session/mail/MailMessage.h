#pragma once
// One mail as it goes over the wire: MIME headers in UTF-8, a plain or HTML body and an optional
// attachment, all in base64 so that no line is too long and no byte is changed on the way.

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

struct MailMessage {
    QString fromAddress;
    QString fromName;
    QStringList to;
    QStringList cc;
    QString subject;
    QString body;
    bool html = false;
    QString attachmentPath;  // empty, or a file that exists

    QStringList envelopeRecipients() const { return to + cc; }
};

// "a@x.com, b@y.com; c@z.com" -> three addresses, blanks and empty entries dropped.
QStringList SplitAddresses(const QString& list);
// Throws MailError for an address that would break the mail's headers or the SMTP dialogue.
void CheckAddress(const QString& address);
// A header value in UTF-8 encoded words when it holds anything but printable ASCII.
QByteArray EncodeHeaderText(const QString& text);
// The whole message, ready for the DATA command (lines end in CRLF).
QByteArray BuildMimeMessage(const MailMessage& mail, const QDateTime& date);
