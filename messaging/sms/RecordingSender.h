#pragma once
// A sender for tests: it keeps every call and answers from what the test set.

#include "messaging/sms/SmsSender.h"

#include <QVector>

class RecordingSender final : public SmsSender {
public:
    struct Call {
        bool info = false;  // "Bilgileri İste" rather than a send
        SmsAccount account;
        SmsMessage message;
    };

    explicit RecordingSender(SmsProvider provider = SmsProvider::Gateway) : m_provider(provider) {}

    SmsProvider provider() const override { return m_provider; }
    std::optional<QString> send(const SmsAccount& account, const SmsMessage& message) override
    {
        calls.append({false, account, message});
        return message.phone;
    }
    ProviderInfo requestInfo(const SmsAccount& account) override
    {
        calls.append({true, account, {}});
        return info;
    }

    ProviderInfo info{QStringLiteral("100"), {QStringLiteral("OTEL")}};
    QVector<Call> calls;

private:
    SmsProvider m_provider;
};
