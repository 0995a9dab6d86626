#pragma once
// One mail as it goes over the wire: MIME headers in UTF-8, a plain or HTML body and an optional
// attachment, all in base64 so that no line is too long and no byte is changed on the way.

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

struct MailMessage {
    QString fromAddress;
    QString fromName;
    QStringList to;  // entries as given: "ali@otel.example" or "Ali Kaya <ali@otel.example>"
    QStringList cc;
    QString subject;
    QString body;
    bool html = false;
    QString attachmentPath;  // empty, or a file that exists

    // The bare address of every recipient, for the SMTP envelope.
    QStringList envelopeRecipients() const;
};

struct MailAddress {
    QString displayName;  // empty when none was given
    QString address;
};

// "a@x.com, b@y.com; c@z.com" -> three addresses, blanks and empty entries dropped.
QStringList SplitAddresses(const QString& list);
// "ali@otel.example", "Ali Kaya <ali@otel.example>" or "\"Kaya, Ali\" <ali@otel.example>"; the local
// part may be international ("şef@otel.example"). Throws MailError naming an entry that would
// break the mail's headers or the SMTP dialogue.
MailAddress ParseAddress(const QString& entry);
void CheckAddress(const QString& entry);
// The whole message, ready for the DATA command (lines end in CRLF; header lines folded to stay
// within 78 characters where they can).
QByteArray BuildMimeMessage(const MailMessage& mail, const QDateTime& date);
