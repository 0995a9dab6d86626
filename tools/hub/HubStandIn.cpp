// The message-hub stand-in: one request per connection, answered and closed, which is all the
// board's HTTP client needs and keeps the reader small.

#include "tools/hub/HubStandIn.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace {

// A request head larger than this is no request of the board: the connection is dropped.
constexpr qsizetype kMaxHeadBytes = 64 * 1024;
const char kBufferProperty[] = "hubBuffer";

QByteArray reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    default: return "Internal Server Error";
    }
}

QByteArray bodyFor(const HubRequest& request)
{
    QJsonObject body{{QStringLiteral("success"), request.status == 200}};
    if (request.status == 200)
        body.insert(QStringLiteral("garsonMsgId"), request.parameter(QStringLiteral("garsonMsgId")));
    else
        body.insert(QStringLiteral("error"), QString::fromLatin1(reasonOf(request.status)));
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

QByteArray headerValue(const QList<QByteArray>& lines, const QByteArray& name)
{
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

// Blanks and quotes are escaped so that one request stays on one line of the output.
QString quoted(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    text.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

}  // namespace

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

QString HubRequest::describe() const
{
    QString line = method + QLatin1Char(' ') + path;
    for (const auto& p : parameters)
        line += QLatin1Char(' ') + p.first + QLatin1Char('=') + quoted(p.second);
    return line + QStringLiteral(" -> ") + QString::number(status);
}

HubStandIn::HubStandIn(QObject* parent) : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &HubStandIn::accept);
}

HubStandIn::~HubStandIn() = default;

bool HubStandIn::listen(quint16 port, const QHostAddress& address)
{
    return m_server->listen(address, port);
}

quint16 HubStandIn::port() const
{
    return m_server->serverPort();
}

QString HubStandIn::errorString() const
{
    return m_server->errorString();
}

QString HubStandIn::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void HubStandIn::accept()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void HubStandIn::readFrom(QTcpSocket* socket)
{
    QByteArray buffer = socket->property(kBufferProperty).toByteArray() + socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        if (buffer.size() > kMaxHeadBytes)
            socket->abort();
        else
            socket->setProperty(kBufferProperty, buffer);
        return;
    }
    // The board sends GETs without a body; anything after the head is ignored.
    socket->setProperty(kBufferProperty, QByteArray());
    answer(socket, buffer.left(end));
}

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

void HubStandIn::answer(QTcpSocket* socket, const QByteArray& head)
{
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    const QByteArray target = requestLine.value(1);
    const qsizetype question = target.indexOf('?');

    HubRequest request;
    if (requestLine.size() == 3 && requestLine[2].startsWith("HTTP/")) {
        request.method = QString::fromLatin1(requestLine[0]);
        request.path = QUrl::fromPercentEncoding(question < 0 ? target : target.left(question));
        request.rawQuery = question < 0 ? QByteArray() : target.mid(question + 1);
        request.parameters = decodeQuery(request.rawQuery);
        request.accept = headerValue(lines.mid(1), "Accept");
    }
    request.status = statusFor(request);

    const QByteArray body = bodyFor(request);
    socket->write("HTTP/1.1 " + QByteArray::number(request.status) + ' ' + reasonOf(request.status)
                  + "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size())
                  + "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();

    m_requests.append(request);
    emit requestReceived(request);
}
