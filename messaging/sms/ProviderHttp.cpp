/*
 * Builds each SMS provider's endpoint from its setting and runs the HTTP exchange, either handing
 * the failure back to the sender or showing it and ending the action.
 */
#include "messaging/sms/ProviderHttp.h"

#include "messaging/sms/SmsSender.h"
#include "platform/LogCategories.h"
#include "platform/Messages.h"
#include "session/SettingRead.h"

ProviderEndpoint ProviderEndpoint::configured(SmsSetting setting)
{
    const SettingEntry& entry = settingEntry(setting);
    // The address is trimmed; the name reads "section / key" so a missing setting can be found.
    return {config(setting).trimmed(), entry.sectionText() + QStringLiteral(" / ") + entry.keyText()};
}

QString missingAddressText(const ProviderEndpoint& endpoint)
{
    return QStringLiteral("SMS servis adresi ayarlanmamış: ") + endpoint.settingName;
}

HttpAnswer exchangeWith(const ProviderEndpoint& endpoint, HttpCall call)
{
    // With no address the answer fails at the Open stage without any network call.
    if (endpoint.address.isEmpty()) {
        HttpAnswer none;
        none.error = missingAddressText(endpoint);
        none.failedAt = HttpStage::Open;
        return none;
    }
    call.url = QUrl(endpoint.address);
    // A zero or negative timeout falls back to kSmsTimeoutMs.
    if (call.timeoutMs <= 0)
        call.timeoutMs = kSmsTimeoutMs;
    HttpAnswer answer = ExchangeHttp(call);
    if (!answer.ok())
        qCWarning(lcMessaging).noquote() << "SMS provider" << endpoint.settingName << "failed:" << answer.error;
    return answer;
}

HttpAnswer exchangeOrStop(const ProviderEndpoint& endpoint, HttpCall call)
{
    HttpAnswer answer = exchangeWith(endpoint, std::move(call));
    // A missing address is told by its setting name rather than as an unreachable page.
    if (endpoint.address.isEmpty())
        ShowErrorStop(missingAddressText(endpoint));
    if (!answer.ok())
        ShowErrorStop(providerPageFailure(endpoint.address, answer.error));
    return answer;
}
