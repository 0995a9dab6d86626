#pragma once
// The HTTP/1.1 reader the loopback stand-ins share: one request per connection, read up to its
// Content-Length, answered and closed, which is all the program's HTTP clients need and keeps the
// reader small. Qt 6.4 as packaged has no HTTP server module. A stand-in says what to answer.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;

class LoopbackHttpServer : public QObject {
    Q_OBJECT
public:
    // A request larger than maxRequestBytes is no request of ours: the connection is dropped.
    LoopbackHttpServer(qsizetype maxRequestBytes, QObject* parent);
    ~LoopbackHttpServer() override;

    // Listens on the address and port; port 0 takes a free one. False with errorString() set when
    // the port is taken.
    bool listen(quint16 port = 0, const QHostAddress& address = QHostAddress::LocalHost);
    quint16 port() const;
    QString errorString() const;

    // The value of a header among the head's lines; empty when absent.
    static QByteArray headerValue(const QList<QByteArray>& lines, const QByteArray& name);
    static QByteArray reasonOf(int status);

protected:
    // One whole request: the head's lines (the request line first) and the body.
    virtual void answer(QTcpSocket* socket, const QList<QByteArray>& headLines, const QByteArray& body) = 0;
    // Writes the answer and closes the connection.
    static void reply(QTcpSocket* socket, int status, const QByteArray& contentType, const QByteArray& body);

private:
    void accept();
    void readFrom(QTcpSocket* socket);

    QTcpServer* m_server;
    qsizetype m_maxRequestBytes;
};
