#pragma once
// The SMS providers behind one small interface: one sender per provider, chosen by the settings,
// and a recording sender for tests. A sender shows its own failures (the dialog service) and ends
// the user's action with the silent abort; what it returns went through.

#include "messaging/sms/SmsReplies.h"
#include "messaging/sms/SmsRequests.h"

#include <memory>
#include <optional>

enum class SmsProvider { Soap, FormPost, XmlPost, Gateway };

// "SMS Firma" = "ttmesaj" first, then the form post, then the XML post, else the gateway.
SmsProvider chooseProvider(const QString& providerName, bool formPostOn, bool xmlPostOn);
SmsProvider configuredProvider();

// What a send of the provider needs besides user, password, message and number: every provider
// but the XML post needs the company and the credit and originator of "Bilgileri İste".
bool needsCompany(SmsProvider provider);
bool needsProviderInfo(SmsProvider provider);

class SmsSender {
public:
    virtual ~SmsSender() = default;
    virtual SmsProvider provider() const = 0;
    // Sends one message. The line the send log receives; nothing when this provider logs nothing.
    virtual std::optional<QString> send(const SmsAccount& account, const SmsMessage& message) = 0;
    // "Bilgileri İste": the credit and the originators.
    virtual ProviderInfo requestInfo(const SmsAccount& account) = 0;
};

// The sender of the configured provider, with the configured addresses and templates.
std::unique_ptr<SmsSender> makeConfiguredSender();

// Milliseconds a provider has to answer. The form post's is the one the suite always gave it; the
// others wait as long, so a provider that does not answer never holds the window for good.
constexpr int kSmsTimeoutMs = 5000;

// "<" + address + "> Sayfa Açılamadı." + the error: a provider page that could not be reached.
QString providerPageFailure(const QString& address, const QString& error);
