/*
 * Posts template bodies to the send or the credit endpoint and writes each body and its reply to
 * the day's log with the password masked.
 */
#include "messaging/sms/XmlPostSender.h"

#include "platform/ActionLog.h"
#include "platform/Environment.h"

QString XmlPostSender::dayLogName(const QDate& day)
{
    // Two-digit day, month and year joined by dots, so each day's traffic goes to one file.
    return QStringLiteral("Sms_") + day.toString(QStringLiteral("dd.MM.yy")) + QStringLiteral(".log");
}

QString XmlPostSender::post(const ProviderEndpoint& endpoint, const QString& body, const QString& password) const
{
    // The log is opened per post by the date at that moment; the body is written before the
    // exchange, so a failed post still leaves its request in the log.
    const ActionLog log(dayLogName(Environment::current().now().date()));
    log.write(QStringLiteral("Gönderilen :") + maskSecret(body, password));
    HttpCall call;
    call.method = "POST";
    call.contentType = "text/xml; charset=utf-8";
    call.body = body.toUtf8();
    call.timeoutMs = timeoutMs;
    const QString response = QString::fromUtf8(exchangeOrStop(endpoint, call).body);
    // A provider may echo the request: its reply is masked too.
    log.write(QStringLiteral("Sms Sonuç:") + maskSecret(response, password));
    return response;
}

std::optional<QString> XmlPostSender::send(const SmsAccount& account, const SmsMessage& message)
{
    post(m_settings.send, xmlPostSendBody(m_settings.sendTemplate, account, message), account.password);
    return message.phone;
}

ProviderInfo XmlPostSender::requestInfo(const SmsAccount& account)
{
    // No originators: the XML post needs none for a send.
    return {post(m_settings.credit, xmlPostCreditBody(m_settings.creditTemplate, account), account.password), {}};
}
