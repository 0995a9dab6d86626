/*
 * Runs the session's mail sending. The SMTP client, the settings of the last successful set-up and
 * the installed mail form are each kept as one session part. SendMail first decides from the batch
 * sequence whether to reconnect through setUp. It then builds the message from the stored sender
 * and the caller's arguments, and asks the form for recipients when none were given. Addresses are
 * checked before sending. Every MailError ends up as one failure message through report, either
 * stopping the caller's action or returning false.
 */
#include "session/mail/MailService.h"

#include "session/SessionState.h"

#include "platform/Environment.h"
#include "platform/Messages.h"
#include "session/mail/MailMessage.h"
#include "session/mail/MailSettings.h"
#include "session/mail/SmtpClient.h"

#include <QFileInfo>

namespace {

struct InstalledFormRunner {
    MailFormRunner runner;
};

// This stays empty until SetMailFormRunner installs a form.
MailFormRunner& formRunner()
{
    return sessionPart<InstalledFormRunner>().runner;
}

// The wait window goes when the call ends, also when a message ends the caller's action.
struct PleaseWaitScope {
    explicit PleaseWaitScope(const QString& text) { ShowPleaseWait(text); }
    ~PleaseWaitScope() { HidePleaseWait(); }
};

// With stopOnError, ShowErrorStop shows the text and ends the caller's action, as stated for
// SetupSMTP. ShowMsg serves the case where the caller goes on with a false result.
void report(const QString& text, bool stopOnError)
{
    if (stopOnError)
        ShowErrorStop(text);
    ShowMsg(text);
}

void reportFailure(const MailError& error, bool stopOnError)
{
    report(QStringLiteral("Mail Gönderilemedi. Nedeni:") + error.cause(), stopOnError);
}

struct SenderState {
    // Holds the settings of the last set-up that succeeded. SendMail takes the sender's address
    // and name from here.
    SmtpSettings settings;  // as read by the last set-up
};

SenderState& state()
{
    return sessionPart<SenderState>();
}

// Returns false for an empty host (after its message); throws MailError for the rest.
bool setUp(bool stopOnError)
{
    // A port or count that is not a number throws SettingConversionError. That error is not a
    // MailError, so it passes through SetupSMTP and SendMail to their callers.
    SmtpSettings settings = ReadMailSettings();
    if (settings.host.isEmpty()) {
        report(QStringLiteral("Mail Ayarlarınızı Yapınız"), stopOnError);
        return false;
    }
    // Reconnects only when the client is not connected or when the host, port or user has changed.
    // A change of only the password, TLS keys or sender keeps the open connection.
    if (!SessionSmtpClient().connected() || settings.host != state().settings.host || settings.port != state().settings.port
        || settings.user != state().settings.user)
        SessionSmtpClient().Connect(settings);
    // The settings are stored only after Connect succeeds. If Connect throws, the previous
    // settings remain.
    state().settings = std::move(settings);
    return true;
}

void takeFromForm(MailMessage& mail)
{
    // The form starts from what the caller gave, so a subject or body it set is not lost.
    const std::optional<MailFormData> data = AskMailData(
        {QString(), mail.cc.join(QStringLiteral(", ")), mail.subject, mail.body});
    // When the form is cancelled, mail.to stays empty, so checkAddresses then fails with the
    // no-recipient error.
    if (!data)
        return;
    if (data->to.trimmed().isEmpty())
        ShowErrorStop(QStringLiteral("Gönderilecek Kişi Bilgisi Mevcut Değil!"));
    mail.to = SplitAddresses(data->to);
    mail.subject = data->subject;
    mail.body = data->body;
    mail.cc = SplitAddresses(data->cc);
}

void checkAddresses(const MailMessage& mail)
{
    if (mail.to.isEmpty())
        throw MailError(QStringLiteral("Gönderilecek Kişi Bilgisi Mevcut Değil!"));
    // The sender is checked as well as every To and Cc address, all before anything is sent.
    CheckAddress(mail.fromAddress);
    for (const QString& address : mail.envelopeRecipients())
        CheckAddress(address);
}

}  // namespace

SmtpClient& SessionSmtpClient()
{
    return sessionPart<SmtpClient>();
}

MailFormRunner SetMailFormRunner(MailFormRunner runner)
{
    return std::exchange(formRunner(), std::move(runner));
}

std::optional<MailFormData> AskMailData(const MailFormData& initial)
{
    if (!formRunner())
        return std::nullopt;
    return formRunner()(initial);
}

// Only MailError is caught here. SettingConversionError from reading the settings reaches the
// caller.
bool SetupSMTP(bool stopOnError)
{
    try {
        return setUp(stopOnError);
    } catch (const MailError& error) {
        reportFailure(error, stopOnError);
        return false;
    }
}

bool SendMail(const QString& recipients, const QString& subject, const QString& body, const QStringList& bodyLines,
              bool stopOnError, int sequenceNumber, const QString& attachment, int html)
{
    PleaseWaitScope wait(QStringLiteral("Mail Gönderimi Başlıyor."));
    try {
        const SmtpSettings settings = ReadMailSettings();
        // With 25 mails per connection, mails 1, 26 and 51 reconnect, and mails 2 to 25 reuse the
        // connection. Because Disconnect runs first, setUp always connects again.
        if (NeedsNewConnection(sequenceNumber, settings.maxMailsPerConnection, SessionSmtpClient().connected())) {
            SessionSmtpClient().Disconnect();
            SetPleaseWaitText(QStringLiteral("Sunucuya bağlanılıyor."));
            if (!setUp(stopOnError))
                return false;
            SetPleaseWaitText(QStringLiteral("Sunucuya bağlandı."));
        }
    } catch (const MailError& error) {
        reportFailure(error, stopOnError);
        return false;
    }

    MailMessage mail;
    mail.fromAddress = state().settings.fromAddress;
    mail.fromName = state().settings.fromName;
    mail.to = SplitAddresses(recipients);
    mail.subject = subject;
    // Body lines, when given, take the place of body and are joined with CRLF.
    mail.body = bodyLines.isEmpty() ? body : bodyLines.join(QStringLiteral("\r\n"));
    if (mail.to.isEmpty())
        takeFromForm(mail);
    // Only the value 1 selects HTML. Any other value gives plain text.
    mail.html = html == 1;
    // An attachment that is not an existing file is left off, and the mail goes out without it.
    if (!attachment.isEmpty() && QFileInfo(attachment).isFile())
        mail.attachmentPath = attachment;

    try {
        checkAddresses(mail);
        SetPleaseWaitText(QStringLiteral("Mesaj Gönderiliyor."));
        SessionSmtpClient().Send(mail.fromAddress, mail.envelopeRecipients(),
                                 BuildMimeMessage(mail, Environment::current().now()));
        SetPleaseWaitText(QStringLiteral("Mesaj Gönderildi."));
    } catch (const MailError& error) {
        reportFailure(error, stopOnError);
        return false;
    }
    return true;
}
