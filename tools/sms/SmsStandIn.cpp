// The SMS providers' stand-in: one path per provider, each answered as that provider answers.

#include "tools/sms/SmsStandIn.h"

#include <QRegularExpression>
#include <QTcpSocket>
#include <QUrl>

namespace {

// Passed to the base server as its request size limit.
constexpr qsizetype kMaxSmsRequestBytes = 256 * 1024;

QString maskedBody(const QByteArray& body)
{
    QString text = QString::fromUtf8(body);
    // The back-reference makes the closing tag match the opening one, so <sifre>x</sifre> becomes
    // <sifre>***</sifre>; in a form body "user=a&pass=s3&to=1" becomes "user=a&pass=***&to=1".
    static const QRegularExpression elements(QStringLiteral("<(PassWord|password|sifre)>[^<]*</\\1>"));
    static const QRegularExpression field(QStringLiteral("(^|&)pass=[^&]*"));
    text.replace(elements, QStringLiteral("<\\1>***</\\1>"));
    text.replace(field, QStringLiteral("\\1pass=***"));
    // CR and LF are written as \r and \n so each request stays on one printed line.
    return text.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

}  // namespace

QString SmsProviderRequest::describe() const
{
    return method + QLatin1Char(' ') + path + QLatin1Char(' ') + maskedBody(body) + QStringLiteral(" -> ")
        + (status ? QString::number(status) : QStringLiteral("(no answer)"));
}

SmsStandIn::SmsStandIn(QObject* parent) : LoopbackHttpServer(kMaxSmsRequestBytes, parent) {}

QString SmsStandIn::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port()) + path;
}

QByteArray SmsStandIn::usualReply(const SmsProviderRequest& request) const
{
    const QByteArray& body = request.body;
    if (request.path == soapPath())
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
               "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><sendSingleSMSResponse "
               "xmlns=\"http://tempuri.org/\"><sendSingleSMSResult>*OK*4711</sendSingleSMSResult>"
               "</sendSingleSMSResponse></soap:Body></soap:Envelope>";
    if (request.path == formPath())
        return body.startsWith("apiNo=2") ? "1500" : "OK";
    if (request.path == xmlPath())
        return "<SONUC><DURUM>OK</DURUM></SONUC>";
    if (request.path == xmlCreditPath())
        return "1500";
    // A gateway body carrying <Action>4</Action> gets the three-line reply, any other body the
    // single-line one.
    if (request.path == gatewayPath())
        return body.contains("<Action>4</Action>") ? "1500\nOTEL\nNOVARTA\n" : "ID:90210";
    return {};
}

void SmsStandIn::answer(QTcpSocket* socket, const QList<QByteArray>& headLines, const QByteArray& body)
{
    const QList<QByteArray> requestLine = headLines.value(0).trimmed().split(' ');
    SmsProviderRequest request;
    request.method = QString::fromLatin1(requestLine.value(0));
    // A missing part of the request line reads as empty; only the URL path is kept, so a query
    // string does not change which provider matches.
    request.path = QUrl(QString::fromLatin1(requestLine.value(1))).path();
    request.contentType = headerValue(headLines.mid(1), "Content-Type");
    request.soapAction = headerValue(headLines.mid(1), "SOAPAction");
    request.body = body;
    const bool known = QStringList{soapPath(), formPath(), xmlPath(), xmlCreditPath(), gatewayPath()}.contains(request.path);
    // Unknown paths get 404 whatever was set; known ones take the status set for them, 200 by
    // default.
    request.status = !known ? 404 : m_statuses.value(request.path, 200);
    // Every request is kept and signalled before any reply, 404s and silent ones included.
    m_requests.append(request);
    emit requestReceived(request);
    if (request.status == 0)
        return;  // left open: the client's time-out ends it
    // Any status other than 200 is sent with an empty body; a 200 takes the reply set for the
    // path, else the provider's usual one.
    const QByteArray reply = request.status != 200 ? QByteArray() : m_replies.value(request.path, usualReply(request));
    LoopbackHttpServer::reply(socket, request.status, "text/plain; charset=utf-8", reply);
}
