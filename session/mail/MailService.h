#pragma once
// The session's mail service: one SMTP client and one message reused for every mail, the mail form
// that asks for what a caller left out, and the send with its wait texts and its one failure
// message.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class SmtpClient;

struct MailFormData {
    QString to;
    QString cc;
    QString subject;
    QString body;
};

// Shows the mail form filled with the values; empty when it is cancelled. The widgets library
// installs the real form; without one the form counts as cancelled.
using MailFormRunner = std::function<std::optional<MailFormData>(const MailFormData& initial)>;
MailFormRunner SetMailFormRunner(MailFormRunner runner);  // returns the previous one

std::optional<MailFormData> AskMailData(const MailFormData& initial = {});

// Configures and connects the session's client. An empty host shows "Mail Ayarlarınızı Yapınız";
// settings that cannot be used and connection errors show "Mail Gönderilemedi. Nedeni:" + cause.
// With stopOnError these end the caller's action after the message; otherwise the result is false.
// A port or mail count that is no number throws SettingConversionError to the caller.
bool SetupSMTP(bool stopOnError);

// Sends one mail; sequenceNumber counts the mails of a batch from 1. Returns whether it went out.
// Recipients may carry a display name ("Ali Kaya <ali@otel.example>").
bool SendMail(const QString& recipients, const QString& subject, const QString& body, const QStringList& bodyLines,
              bool stopOnError, int sequenceNumber, const QString& attachment, int html);

// The session's client (tests give it their server's certificate).
SmtpClient& SessionSmtpClient();
