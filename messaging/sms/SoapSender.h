#pragma once
// The SOAP 1.1 service (sendSingleSMS of Service1, port Service1Soap), "SMS Firma" = "ttmesaj".

#include "messaging/sms/ProviderHttp.h"
#include "messaging/sms/SmsSender.h"

class SoapSender final : public SmsSender {
public:
    // infoSender answers "Bilgileri İste", which the service itself does not offer.
    SoapSender(ProviderEndpoint endpoint, std::unique_ptr<SmsSender> infoSender);

    SmsProvider provider() const override { return SmsProvider::Soap; }
    // Logs the number and the service's result.
    std::optional<QString> send(const SmsAccount& account, const SmsMessage& message) override;
    ProviderInfo requestInfo(const SmsAccount& account) override;

    int timeoutMs = kSmsTimeoutMs;

private:
    ProviderEndpoint m_endpoint;
    std::unique_ptr<SmsSender> m_infoSender;
};
