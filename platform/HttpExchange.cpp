/*
 * Runs one HTTP request to completion. It checks the address, builds the request from the
 * HttpCall, sends it with a manager local to the call and waits on a local event loop until the
 * reply finishes. The answer keeps the status and body and, on error, the stage where the request
 * failed. The sent flag separates a request that never went out from one whose answer went wrong.
 */
#include "platform/HttpExchange.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

HttpAnswer failedBeforeSending(const QString& error)
{
    HttpAnswer answer;
    answer.error = error;
    answer.failedAt = HttpStage::Open;
    return answer;
}

QNetworkRequest requestFor(const HttpCall& call)
{
    QNetworkRequest request(call.url);
    if (!call.contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, call.contentType);
    for (const auto& [name, value] : call.headers)
        request.setRawHeader(name, value);
    request.setTransferTimeout(call.timeoutMs);
    return request;
}

}  // namespace

HttpAnswer ExchangeHttp(const HttpCall& call)
{
    // An address with no host, or with a scheme other than http or https, fails at Open before any
    // network work is done.
    if (!call.url.isValid() || call.url.host().isEmpty())
        return failedBeforeSending(QStringLiteral("Geçersiz adres: ") + call.url.toString());
    const QString scheme = call.url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return failedBeforeSending(QStringLiteral("Desteklenmeyen adres türü: ") + call.url.scheme());

    QNetworkAccessManager manager;
    // Only a GET with no body uses get(). Any other method, or a GET with a body, goes through
    // sendCustomRequest, so the body is always sent.
    QNetworkReply* reply = call.body.isEmpty() && call.method == "GET"
                               ? manager.get(requestFor(call))
                               : manager.sendCustomRequest(requestFor(call), call.method, call.body);
    bool sent = false;
    QObject::connect(reply, &QNetworkReply::requestSent, reply, [&sent] { sent = true; });
    QEventLoop wait;
    QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
    // A reply that has already finished has already emitted finished, so entering the loop then
    // would never be quit.
    if (!reply->isFinished())
        wait.exec(QEventLoop::ExcludeUserInputEvents);

    HttpAnswer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    if (reply->error() != QNetworkReply::NoError) {
        answer.error = reply->errorString();
        // An answer with a status means the request arrived, whatever went wrong after.
        answer.failedAt = sent || answer.status != 0 ? HttpStage::Read : HttpStage::Send;
    }
    // The reply is freed later, when control next returns to an event loop.
    reply->deleteLater();
    return answer;
}
