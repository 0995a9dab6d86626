// One request per connection, read up to its Content-Length, answered and closed.

#include "tools/login/LoginStandIn.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QXmlStreamReader>

namespace {

constexpr qsizetype kMaxRequestBytes = 256 * 1024;
const char kBufferProperty[] = "loginBuffer";

QByteArray headerValue(const QList<QByteArray>& lines, const QByteArray& name)
{
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

void readLogin(LoginServiceRequest& request)
{
    QXmlStreamReader xml(request.body);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("kullaniciadi"))
            request.user = xml.readElementText();
        else if (xml.name() == QLatin1String("sifre"))
            request.password = xml.readElementText();
        else if (xml.name() == QLatin1String("uygulamaid"))
            request.appId = xml.readElementText();
    }
}

QByteArray soapReply(bool success, const QString& description)
{
    const QString json = QStringLiteral("{\"Success\":%1,\"Description\":\"%2\",\"Object\":null}")
                             .arg(success ? QStringLiteral("true") : QStringLiteral("false"), description);
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
               "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
               "<LoginResponse xmlns=\"http://novarta.local/login/\"><LoginResult>%1</LoginResult></LoginResponse>"
               "</soap:Body></soap:Envelope>")
        .arg(json.toHtmlEscaped())
        .toUtf8();
}

}  // namespace

QString LoginServiceRequest::describe() const
{
    return method + QLatin1Char(' ') + path + QStringLiteral(" user=\"") + user + QStringLiteral("\" appid=\"") + appId
        + QStringLiteral("\" content-type=\"") + QString::fromLatin1(contentType) + QStringLiteral("\" -> ")
        + QString::number(status)
        + (status == 200 ? (accepted ? QStringLiteral(" accepted") : QStringLiteral(" refused")) : QString());
}

LoginStandIn::LoginStandIn(QObject* parent) : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &LoginStandIn::accept);
}

LoginStandIn::~LoginStandIn() = default;

bool LoginStandIn::listen(quint16 port, const QHostAddress& address)
{
    return m_server->listen(address, port);
}

quint16 LoginStandIn::port() const
{
    return m_server->serverPort();
}

QString LoginStandIn::errorString() const
{
    return m_server->errorString();
}

QString LoginStandIn::url() const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(QLatin1String(loginStandInPath()));
}

void LoginStandIn::accept()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LoginStandIn::readFrom(QTcpSocket* socket)
{
    const QByteArray buffer = socket->property(kBufferProperty).toByteArray() + socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (buffer.size() > kMaxRequestBytes) {
        socket->abort();
        return;
    }
    const QByteArray head = end < 0 ? QByteArray() : buffer.left(end);
    const qsizetype length = headerValue(head.split('\n'), "Content-Length").toLongLong();
    if (end < 0 || buffer.size() - (end + 4) < length) {
        socket->setProperty(kBufferProperty, buffer);
        return;
    }
    socket->setProperty(kBufferProperty, QByteArray());
    answer(socket, head, buffer.mid(end + 4, length));
}

void LoginStandIn::answer(QTcpSocket* socket, const QByteArray& head, const QByteArray& body)
{
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    LoginServiceRequest request;
    request.method = QString::fromLatin1(requestLine.value(0));
    request.path = QString::fromLatin1(requestLine.value(1));
    request.contentType = headerValue(lines, "Content-Type");
    request.body = body;
    readLogin(request);

    QByteArray reply;
    if (request.path != QLatin1String(loginStandInPath()))
        request.status = 404;
    else if (request.method != QLatin1String("POST"))
        request.status = 405;
    else if (m_failing)
        request.status = 500;
    else
        request.status = 200;
    if (request.status == 200) {
        const auto known = m_accounts.constFind(request.user);
        request.accepted = known != m_accounts.constEnd() && *known == request.password;
        reply = soapReply(
            request.accepted,
            request.accepted ? QStringLiteral("Giriş başarılı") : QStringLiteral("Kullanıcı adı veya şifre hatalı"));
    }
    const QByteArray reason = request.status == 200 ? "OK"
        : request.status == 404                     ? "Not Found"
        : request.status == 405                     ? "Method Not Allowed"
                                                    : "Internal Server Error";
    socket->write("HTTP/1.1 " + QByteArray::number(request.status) + ' ' + reason
                  + "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " + QByteArray::number(reply.size())
                  + "\r\nConnection: close\r\n\r\n" + reply);
    socket->disconnectFromHost();
    m_requests.append(request);
    emit requestReceived(request);
}
