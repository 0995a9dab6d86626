/*
 * Serves HTTP on a QTcpServer, one request per connection. accept() wires each new socket.
 * readFrom() gathers bytes on a socket property until the headers and the Content-Length body are
 * complete, then hands the header lines and body to answer(). reply() writes one response and
 * closes the connection.
 */
#include "tools/http/LoopbackHttpServer.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace {
// What a connection has read so far, kept on the socket until the request is whole.
const char kBufferProperty[] = "httpBuffer";
}  // namespace

LoopbackHttpServer::LoopbackHttpServer(qsizetype maxRequestBytes, QObject* parent)
    : QObject(parent), m_server(new QTcpServer(this)), m_maxRequestBytes(maxRequestBytes)
{
    connect(m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::accept);
}

LoopbackHttpServer::~LoopbackHttpServer() = default;

bool LoopbackHttpServer::listen(quint16 port, const QHostAddress& address)
{
    return m_server->listen(address, port);
}

quint16 LoopbackHttpServer::port() const
{
    return m_server->serverPort();
}

QString LoopbackHttpServer::errorString() const
{
    return m_server->errorString();
}

// The name matches without regard to case, the first matching line wins, and the value is trimmed,
// so "content-length: 12\r" gives "12". A missing header gives an empty array.
QByteArray LoopbackHttpServer::headerValue(const QList<QByteArray>& lines, const QByteArray& name)
{
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

// Any other status, such as 201, is sent with "Internal Server Error".
QByteArray LoopbackHttpServer::reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    default: return "Internal Server Error";
    }
}

void LoopbackHttpServer::reply(QTcpSocket* socket, int status, const QByteArray& contentType, const QByteArray& body)
{
    // "Connection: close" together with disconnectFromHost() ends the connection after this single
    // response.
    socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonOf(status) + "\r\nContent-Type: " + contentType
                  + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}

void LoopbackHttpServer::accept()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LoopbackHttpServer::readFrom(QTcpSocket* socket)
{
    const QByteArray buffer = socket->property(kBufferProperty).toByteArray() + socket->readAll();
    // The limit applies to everything gathered so far, so a request that arrives in small pieces
    // is also cut off.
    if (buffer.size() > m_maxRequestBytes) {
        socket->abort();
        return;
    }
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    // Splitting on '\n' leaves a trailing '\r' on each line, which headerValue trims. The first
    // line is the request line, so the headers start at lines.mid(1).
    const QList<QByteArray> lines = end < 0 ? QList<QByteArray>() : buffer.left(end).split('\n');
    const qsizetype length = headerValue(lines.mid(1), "Content-Length").toLongLong();
    // With end = 100 and Content-Length 20, the buffer needs at least 124 bytes. Until then it is
    // saved for the next read. Any bytes beyond the body are dropped.
    if (end < 0 || buffer.size() - (end + 4) < length) {
        socket->setProperty(kBufferProperty, buffer);
        return;
    }
    // The saved buffer is cleared before answer() runs.
    socket->setProperty(kBufferProperty, QByteArray());
    answer(socket, lines, buffer.mid(end + 4, length));
}
