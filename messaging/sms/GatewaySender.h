#pragma once
// The XML gateway, the provider used when no other is chosen: a GET that carries the XML body,
// answered with a reply code or a result.

#include "messaging/sms/ProviderHttp.h"
#include "messaging/sms/SmsSender.h"

class GatewaySender final : public SmsSender {
public:
    explicit GatewaySender(ProviderEndpoint endpoint) : m_endpoint(std::move(endpoint)) {}

    SmsProvider provider() const override { return SmsProvider::Gateway; }
    // A reply code is shown as information and the number still counts as sent (it is logged).
    std::optional<QString> send(const SmsAccount& account, const SmsMessage& message) override;
    ProviderInfo requestInfo(const SmsAccount& account) override;

    int timeoutMs = kSmsTimeoutMs;

    // The text of the step at which an exchange failed: "HTTP isteği yapılamadı. (283)",
    // "Sorgu bilgisi gönderilemedi. (285)" or "Dönüş bilgisi alınamadı. (287)".
    static QString stageFailureText(HttpStage stage);

private:
    HttpAnswer exchange(const QString& body) const;

    ProviderEndpoint m_endpoint;
};
