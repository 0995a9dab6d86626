#pragma once
// A stand-in for the four SMS providers on loopback, one path each: it keeps every request
// (method, path, content type, SOAPAction and body) and answers as the provider would, or as a
// test asks: a reply of its own, an error status, or no answer at all. What it prints for people
// never shows a password.

#include "tools/http/LoopbackHttpServer.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVector>

struct SmsProviderRequest {
    QString method;
    QString path;
    QByteArray contentType;
    QByteArray soapAction;
    QByteArray body;
    int status = 0;  // 0 when it was left unanswered

    // One line for people watching, passwords masked.
    QString describe() const;
};

class SmsStandIn : public LoopbackHttpServer {
    Q_OBJECT
public:
    explicit SmsStandIn(QObject* parent = nullptr);

    // The address of each provider's path.
    QString url(const QString& path) const;
    static QString soapPath() { return QStringLiteral("/sms/soap"); }
    static QString formPath() { return QStringLiteral("/sms/form"); }
    static QString xmlPath() { return QStringLiteral("/sms/xml"); }
    static QString xmlCreditPath() { return QStringLiteral("/sms/xml/kredi"); }
    static QString gatewayPath() { return QStringLiteral("/sms/gateway"); }

    // Every later request of the path gets this body (200) instead of the provider's usual answer.
    void setReply(const QString& path, const QByteArray& body) { m_replies.insert(path, body); }
    // Every later request of the path gets this status (with an empty body).
    void setStatus(const QString& path, int status) { m_statuses.insert(path, status); }
    // Requests of the path are read and kept, never answered.
    void setSilent(const QString& path) { m_statuses.insert(path, 0); }

    const QVector<SmsProviderRequest>& requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

signals:
    void requestReceived(const SmsProviderRequest& request);

protected:
    void answer(QTcpSocket* socket, const QList<QByteArray>& headLines, const QByteArray& body) override;

private:
    QByteArray usualReply(const SmsProviderRequest& request) const;

    QHash<QString, QByteArray> m_replies;
    QHash<QString, int> m_statuses;
    QVector<SmsProviderRequest> m_requests;
};
