// The message-hub stand-in: the board's GET, answered with the hub's JSON.

#include "tools/hub/HubStandIn.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

// A request larger than this is no request of the board: the connection is dropped.
constexpr qsizetype kMaxRequestBytes = 64 * 1024;

// Builds the compact JSON reply from the status already chosen. A 200 gives
// {"success":true,"garsonMsgId":...}, echoing the request's garsonMsgId parameter (an empty string
// when it is absent). Any other status gives success false, with that status's reason phrase under
// "error".
QByteArray bodyFor(const HubRequest& request)
{
    QJsonObject body{{QStringLiteral("success"), request.status == 200}};
    if (request.status == 200)
        body.insert(QStringLiteral("garsonMsgId"), request.parameter(QStringLiteral("garsonMsgId")));
    else
        body.insert(QStringLiteral("error"), QString::fromLatin1(LoopbackHttpServer::reasonOf(request.status)));
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// Blanks and quotes are escaped so that one request stays on one line of the output.
QString quoted(QString text)
{
    // Backslashes are doubled before quotes are escaped, so the backslash added for a quote is not
    // doubled again: a"b becomes "a\"b".
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    text.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

}  // namespace

// Empty parts are skipped and a part without "=" gets an empty value, so "a=1&&b" yields ("a","1")
// and ("b",""). Repeated names are all kept, in wire order.
QVector<QPair<QString, QString>> decodeQuery(const QByteArray& rawQuery)
{
    QVector<QPair<QString, QString>> pairs;
    for (const QByteArray& part : rawQuery.split('&')) {
        if (part.isEmpty())
            continue;
        const qsizetype equals = part.indexOf('=');
        const QByteArray name = equals < 0 ? part : part.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : part.mid(equals + 1);
        pairs.append({QUrl::fromPercentEncoding(name), QUrl::fromPercentEncoding(value)});
    }
    return pairs;
}

QString HubRequest::parameter(const QString& name) const
{
    for (const auto& p : parameters)
        if (p.first == name)
            return p.second;
    return {};
}

// A request with garsonMsgId 42 answered with 200 prints as: GET /api/SendToClientById
// garsonMsgId="42" -> 200.
QString HubRequest::describe() const
{
    QString line = method + QLatin1Char(' ') + path;
    for (const auto& p : parameters)
        line += QLatin1Char(' ') + p.first + QLatin1Char('=') + quoted(p.second);
    return line + QStringLiteral(" -> ") + QString::number(status);
}

HubStandIn::HubStandIn(QObject* parent) : LoopbackHttpServer(kMaxRequestBytes, parent) {}

QString HubStandIn::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

// The checks run in this order, so a malformed request line gives 400 first and a POST to another
// path gives 404 rather than 405. Failing mode only turns a GET of the resource into 500.
int HubStandIn::statusFor(const HubRequest& request) const
{
    if (request.method.isEmpty() || request.path.isEmpty())
        return 400;
    if (request.path != m_resource)
        return 404;
    if (request.method != QLatin1String("GET"))
        return 405;
    return m_failing ? 500 : 200;
}

// The board sends GETs without a body.
void HubStandIn::answer(QTcpSocket* socket, const QList<QByteArray>& lines, const QByteArray&)
{
    // trimmed drops surrounding whitespace such as a trailing CR. A request line that is not
    // exactly three space-separated parts ending in an HTTP version leaves method and path empty,
    // which statusFor answers with 400.
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    const QByteArray target = requestLine.value(1);
    const qsizetype question = target.indexOf('?');

    HubRequest request;
    if (requestLine.size() == 3 && requestLine[2].startsWith("HTTP/")) {
        request.method = QString::fromLatin1(requestLine[0]);
        // Only the path is percent-decoded here; the query is kept raw next to its decoded pairs,
        // so the wire's encoding and parameter order stay visible.
        request.path = QUrl::fromPercentEncoding(question < 0 ? target : target.left(question));
        request.rawQuery = question < 0 ? QByteArray() : target.mid(question + 1);
        request.parameters = decodeQuery(request.rawQuery);
        request.accept = headerValue(lines.mid(1), "Accept");
    }
    request.status = statusFor(request);

    // Every request, malformed ones included, is answered first, then recorded and signalled with
    // the status it was sent.
    reply(socket, request.status, "application/json; charset=utf-8", bodyFor(request));

    m_requests.append(request);
    emit requestReceived(request);
}
