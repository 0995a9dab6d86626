/*
 * Talks to the XML gateway: each request is a GET whose body is the XML built for the account, and
 * failures become the gateway's numbered messages before the action stops.
 */
#include "messaging/sms/GatewaySender.h"

#include "platform/Messages.h"
#include "platform/SilentAbort.h"

QString GatewaySender::stageFailureText(HttpStage stage)
{
    switch (stage) {
    case HttpStage::Open: return QStringLiteral("HTTP isteği yapılamadı. (283)");
    case HttpStage::Send: return QStringLiteral("Sorgu bilgisi gönderilemedi. (285)");
    // A failed read, and a stage not named, both give the 287 text.
    case HttpStage::Read:
    case HttpStage::None: break;
    }
    return QStringLiteral("Dönüş bilgisi alınamadı. (287)");
}

HttpAnswer GatewaySender::exchange(const QString& body) const
{
    HttpCall call;
    call.method = "GET";
    call.contentType = "text/xml; charset=utf-8";
    call.body = body.toUtf8();
    call.timeoutMs = timeoutMs;
    return exchangeWith(m_endpoint, call);
}

std::optional<QString> GatewaySender::send(const SmsAccount& account, const SmsMessage& message)
{
    const HttpAnswer answer = exchange(gatewaySendBody(account, message));
    if (!answer.ok())
        ShowErrorStop(m_endpoint.address.isEmpty() ? missingAddressText(m_endpoint) : stageFailureText(answer.failedAt));
    if (const std::optional<QString> text = gatewayReplyMessage(QString::fromUtf8(answer.body)))
        ShowMsg(*text);
    return message.phone;
}

ProviderInfo GatewaySender::requestInfo(const SmsAccount& account)
{
    const HttpAnswer answer = exchange(gatewayReportBody(account));
    // Any failed step other than a missing address gives the single 393 text here, unlike send.
    if (!answer.ok())
        ShowErrorStop(m_endpoint.address.isEmpty() ? missingAddressText(m_endpoint)
                                                   : QStringLiteral("Sunucudan bilgi alınamıyor. (393)"));
    const QString reply = QString::fromUtf8(answer.body);
    if (const std::optional<QString> text = gatewayReplyMessage(reply)) {
        // A code is no credit: the message says why, and nothing is filled in.
        ShowMsg(*text);
        abortSilently();
    }
    // An empty reply without a code cannot be parsed into credit, so it stops with the 397
    // message.
    if (reply.isEmpty())
        ShowErrorStop(QStringLiteral("Rapor bilgisi işlenemiyor. (397)"));
    return parseGatewayInfo(reply);
}
