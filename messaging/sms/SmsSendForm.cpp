/*
 * Runs the send window's commands on its public fields: requestInfo fills credit and originators
 * through the sender, sendSingle checks the fields and sends one message, and sendBulk loads the
 * account from the settings, asks for the info, opens a send log and calls sendSingle per contact.
 * notify tells the window after each change, and m_log is open only while sendBulk runs.
 */
#include "messaging/sms/SmsSendForm.h"

#include "messaging/sms/SmsConfig.h"
#include "platform/DialogService.h"
#include "platform/Messages.h"
#include "platform/SilentAbort.h"
#include "platform/Translate.h"
#include "session/SettingRead.h"

#include <QScopeGuard>

void SmsSendForm::notify() const
{
    // changed may be left empty when no window shows the form.
    if (changed)
        changed();
}

void SmsSendForm::requestInfo()
{
    // This asks for user, password and company whatever the provider, while checkForSend lets the
    // XML post go without a company.
    if (account.user.isEmpty() || account.password.isEmpty() || account.company.isEmpty())
        ShowErrorStop(QStringLiteral("Bağlantı parametreleri eksik.Lütfen bilgilerinizi kontrol ediniz"));
    const ProviderInfo info = m_sender.requestInfo(account);
    credit = info.credit;
    originators = info.originators;
    // With an empty list the originator becomes an empty string, which checkForSend refuses for
    // every provider that needs the info.
    originator = originators.value(0);
    notify();
}

// Each check informs and ends the send.
void SmsSendForm::checkForSend() const
{
    const SmsProvider provider = m_sender.provider();
    const auto stop = [](const QString& text) {
        ShowMsg(text);
        abortSilently();
    };
    if (account.user.isEmpty() || account.password.isEmpty() || (needsCompany(provider) && account.company.isEmpty()))
        stop(QStringLiteral("Lütfen kullanıcı bilgilerinizi tam olarak giriniz"));
    if (needsProviderInfo(provider) && (credit.isEmpty() || originator.isEmpty()))
        stop(QStringLiteral("Lütfen \"Bilgileri İste\" butonuna basarak") + QLatin1Char('\n')
             + QStringLiteral("Kredi ve Originator bilgilerinizi ayarlayınız"));
    if (text.isEmpty())
        stop(QStringLiteral("Lütfen mesajınızı giriniz"));
    if (phone.isEmpty())
        stop(QStringLiteral("Lütfen telefon numarasını giriniz"));
}

void SmsSendForm::sendSingle()
{
    checkForSend();
    const std::optional<QString> line = m_sender.send(account, {phone, text, originator});
    // Only a bulk send has a log open, so a single send from the window leaves no line.
    if (line && m_log)
        m_log->write(*line);
}

std::optional<QString> SmsSendForm::sendBulk(SmsContacts& contacts)
{
    if (text.isEmpty()) {
        ShowMsg(QStringLiteral("Lütfen mesajınızı giriniz"));
        return std::nullopt;
    }
    if (!ConfirmMsg(QStringLiteral("Mesaj Seçili Tüm Kişilere Gönderilecektir")))
        return std::nullopt;
    // The settings replace whatever account the window held before.
    account = {config(SmsSetting::User), config(SmsSetting::Password), config(SmsSetting::Company)};
    if (account.password.isEmpty()) {
        const QString caption = Translate(QStringLiteral("Şifre"), false);
        const std::optional<QString> typed = DialogService::current().inputText(caption, caption, QString(), true);
        if (!typed)
            return std::nullopt;
        account.password = *typed;
    }
    notify();
    requestInfo();

    m_log = ActionLog::createNew(QStringLiteral("SMS"), QStringLiteral(".Txt"));
    // The guard closes the log on every way out; the path returned below is read before the guard
    // runs.
    const auto closeLog = qScopeGuard([this] { m_log.reset(); });
    if (!m_log->valid())
        ShowErrorStop(QStringLiteral("SMS kayıt dosyası açılamadı (Actions klasörü yazılamıyor)."));
    m_log->write(text);
    // The phone book's current row follows each contact, and every send runs the checks of
    // sendSingle again; a contact with no mobile number gets no line in the log.
    for (int i = contacts.count() - 1; i >= 0; --i) {
        contacts.focus(i);
        const QString mobile = contacts.mobileAt(i);
        if (mobile.isEmpty())
            continue;
        phone = mobile;
        notify();
        sendSingle();
    }
    return m_log->path();
}
