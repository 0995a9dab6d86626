/*
 * Sends SMS and credit requests to the form-post provider as URL-encoded POSTs through
 * exchangeOrStop, so any failure ends the action there.
 */
#include "messaging/sms/FormPostSender.h"

HttpAnswer FormPostSender::post(const FormFields& fields) const
{
    HttpCall call;
    call.method = "POST";
    call.contentType = "application/x-www-form-urlencoded; charset=utf-8";
    call.body = formEncoded(fields);
    call.timeoutMs = timeoutMs;
    return exchangeOrStop(m_endpoint, call);
}

std::optional<QString> FormPostSender::send(const SmsAccount& account, const SmsMessage& message)
{
    // The answer is dropped: a failed post has already ended the action in exchangeOrStop.
    post(formPostSendFields(account, message));
    return std::nullopt;
}

ProviderInfo FormPostSender::requestInfo(const SmsAccount& account)
{
    return {QString::fromUtf8(post(formPostCreditFields(account)).body), {}};
}
