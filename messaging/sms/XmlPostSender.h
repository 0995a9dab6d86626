#pragma once
// The provider with an XML-post interface built from templates ("XML Post SMS Aktif" = "1"). Every
// body and reply goes to the day's log "Actions/Sms_dd.mm.yy.log" with the password masked.

#include "messaging/sms/ProviderHttp.h"
#include "messaging/sms/SmsSender.h"

class XmlPostSender final : public SmsSender {
public:
    struct Settings {
        ProviderEndpoint send;
        ProviderEndpoint credit;
        QString sendTemplate;
        QString creditTemplate;
    };
    explicit XmlPostSender(Settings settings) : m_settings(std::move(settings)) {}

    SmsProvider provider() const override { return SmsProvider::XmlPost; }
    // Logs the number.
    std::optional<QString> send(const SmsAccount& account, const SmsMessage& message) override;
    // The whole reply is the credit.
    ProviderInfo requestInfo(const SmsAccount& account) override;

    int timeoutMs = kSmsTimeoutMs;

    // "Sms_" + dd.mm.yy + ".log"
    static QString dayLogName(const QDate& day);

private:
    QString post(const ProviderEndpoint& endpoint, const QString& body, const QString& password) const;

    Settings m_settings;
};
