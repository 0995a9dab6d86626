#pragma once
// The HTTP side the senders share: the configured address of a provider, and an exchange whose
// failure is told as the page that could not be opened.

#include "messaging/sms/SmsConfig.h"
#include "platform/HttpExchange.h"

#include <QString>

struct ProviderEndpoint {
    QString address;
    QString settingName;  // "section / key", named when the address is not set

    static ProviderEndpoint configured(SmsSetting setting);
};

// The exchange with the endpoint's address; nothing when the address is not set. No body or
// address goes into the developers' log: a body holds the password.
HttpAnswer exchangeWith(const ProviderEndpoint& endpoint, HttpCall call);
// As exchangeWith, but a failure (the address not set, no answer, an error status) is shown as
// providerPageFailure and ends the action.
HttpAnswer exchangeOrStop(const ProviderEndpoint& endpoint, HttpCall call);
// "SMS servis adresi ayarlanmamış: " + the setting.
QString missingAddressText(const ProviderEndpoint& endpoint);
