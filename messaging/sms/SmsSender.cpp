/*
 * Turns the SMS settings into a provider and builds its sender with the configured endpoints and
 * templates; needsCompany and needsProviderInfo tell the send form which fields that provider
 * requires.
 */
#include "messaging/sms/SmsSender.h"

#include "messaging/sms/FormPostSender.h"
#include "messaging/sms/GatewaySender.h"
#include "messaging/sms/SmsConfig.h"
#include "messaging/sms/SoapSender.h"
#include "messaging/sms/XmlPostSender.h"
#include "session/SettingRead.h"

SmsProvider chooseProvider(const QString& providerName, bool formPostOn, bool xmlPostOn)
{
    // The name must match exactly and wins over both flags; with both flags on the form post is
    // chosen, so ("", true, true) gives FormPost.
    if (providerName == QLatin1String("ttmesaj"))
        return SmsProvider::Soap;
    if (formPostOn)
        return SmsProvider::FormPost;
    if (xmlPostOn)
        return SmsProvider::XmlPost;
    return SmsProvider::Gateway;
}

SmsProvider configuredProvider()
{
    return chooseProvider(config(SmsSetting::Provider), configOn(SmsSetting::FormPostOn), configOn(SmsSetting::XmlPostOn));
}

bool needsCompany(SmsProvider provider)
{
    return provider != SmsProvider::XmlPost;
}

bool needsProviderInfo(SmsProvider provider)
{
    return provider != SmsProvider::XmlPost;
}

QString providerPageFailure(const QString& address, const QString& error)
{
    // For address "h" and error "e" the text is "<h> Sayfa Açılamadı.e", with no space before the
    // error.
    return QLatin1Char('<') + address + QStringLiteral("> Sayfa Açılamadı.") + error;
}

std::unique_ptr<SmsSender> makeConfiguredSender()
{
    // Each call makes a new gateway sender, so the SOAP sender owns one of its own.
    const auto gateway = [] { return std::make_unique<GatewaySender>(ProviderEndpoint::configured(SmsSetting::GatewayAddress)); };
    switch (configuredProvider()) {
    case SmsProvider::Soap:
        // The service has no credit query of its own: "Bilgileri İste" asks the gateway, as for
        // every provider that is neither of the two posts.
        return std::make_unique<SoapSender>(ProviderEndpoint::configured(SmsSetting::SoapAddress), gateway());
    case SmsProvider::FormPost:
        return std::make_unique<FormPostSender>(ProviderEndpoint::configured(SmsSetting::PostAddress));
    case SmsProvider::XmlPost:
        // The credit endpoint reads the credit address setting, which falls back to the send
        // address when none is set.
        return std::make_unique<XmlPostSender>(
            XmlPostSender::Settings{ProviderEndpoint::configured(SmsSetting::PostAddress),
                                    ProviderEndpoint::configured(SmsSetting::CreditAddress),
                                    config(SmsSetting::XmlSendTemplate), config(SmsSetting::XmlCreditTemplate)});
    case SmsProvider::Gateway:
        break;
    }
    return gateway();
}
