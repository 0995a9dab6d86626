/*
 * Sends one message as a SOAP POST and leaves "Bilgileri İste" to the sender it was given and
 * owns.
 */
#include "messaging/sms/SoapSender.h"

SoapSender::SoapSender(ProviderEndpoint endpoint, std::unique_ptr<SmsSender> infoSender)
    : m_endpoint(std::move(endpoint)), m_infoSender(std::move(infoSender))
{
}

std::optional<QString> SoapSender::send(const SmsAccount& account, const SmsMessage& message)
{
    HttpCall call;
    call.method = "POST";
    call.contentType = "text/xml; charset=utf-8";
    // SOAP 1.1 wants the action in double quotes: the namespace followed by the operation name.
    call.headers = {{"SOAPAction", '"' + soapNamespace().toUtf8() + "sendSingleSMS\""}};
    call.body = soapSendEnvelope(account, message).toUtf8();
    call.timeoutMs = timeoutMs;
    const HttpAnswer answer = exchangeOrStop(m_endpoint, call);
    // A result that began "WP:" leaves only the number and a space in the log line.
    return message.phone + QLatin1Char(' ') + soapSendResult(QString::fromUtf8(answer.body));
}

ProviderInfo SoapSender::requestInfo(const SmsAccount& account)
{
    return m_infoSender->requestInfo(account);
}
