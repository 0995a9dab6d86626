#pragma once
// The provider with a form-post interface ("URL Post SMS Aktif" = "1").

#include "messaging/sms/ProviderHttp.h"
#include "messaging/sms/SmsSender.h"

class FormPostSender final : public SmsSender {
public:
    explicit FormPostSender(ProviderEndpoint endpoint) : m_endpoint(std::move(endpoint)) {}

    SmsProvider provider() const override { return SmsProvider::FormPost; }
    // Nothing is logged for this provider.
    std::optional<QString> send(const SmsAccount& account, const SmsMessage& message) override;
    // The whole reply is the credit; the provider names no originators.
    ProviderInfo requestInfo(const SmsAccount& account) override;

    int timeoutMs = kSmsTimeoutMs;

private:
    HttpAnswer post(const FormFields& fields) const;

    ProviderEndpoint m_endpoint;
};
