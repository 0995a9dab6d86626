#pragma once
// A stand-in for the mobile point-of-sale message hub on loopback: it answers the board's
// send-to-one-client GET and keeps every request it received, so people can watch the board's
// notifications and tests can check them (raw query text included, to see the parameter order).

#include "tools/http/LoopbackHttpServer.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>

struct HubRequest {
    QString method;
    QString path;                                 // decoded path, without the query
    QByteArray rawQuery;                          // the query as it came on the wire, without "?"
    QVector<QPair<QString, QString>> parameters;  // decoded, in wire order
    QByteArray accept;                            // the Accept header, empty when absent
    int status = 0;                               // what the stand-in answered

    // The value of the first parameter of that name; empty when absent.
    QString parameter(const QString& name) const;
    // One line for people watching: method, path and the parameters in order.
    QString describe() const;
};

class HubStandIn : public LoopbackHttpServer {
    Q_OBJECT
public:
    explicit HubStandIn(QObject* parent = nullptr);
    // "http://127.0.0.1:<port>", the form the board's "MobilPOS Mesaj URL" setting takes.
    QString baseUrl() const;

    // The resource that is answered with 200; any other path gets 404.
    void setResource(const QString& path) { m_resource = path; }
    QString resource() const { return m_resource; }
    // When on, the resource is answered with 500, to try the board's failure path.
    void setFailing(bool on) { m_failing = on; }

    const QVector<HubRequest>& requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

signals:
    void requestReceived(const HubRequest& request);

protected:
    void answer(QTcpSocket* socket, const QList<QByteArray>& headLines, const QByteArray& body) override;

private:
    int statusFor(const HubRequest& request) const;

    QString m_resource = QStringLiteral("/api/SendToClientById");
    bool m_failing = false;
    QVector<HubRequest> m_requests;
};

// Splits a raw query ("a=1&b=x%20y") into decoded name/value pairs in order. "+" stays a plus, as
// the board encodes a blank as "%20".
QVector<QPair<QString, QString>> decodeQuery(const QByteArray& rawQuery);
