#pragma once
// A stand-in for the login web service on loopback: it takes the SOAP "Login" POST, checks the
// account against the ones it was given, and answers with the service's JSON result inside
// <LoginResult>. It keeps every request (tests check body and content type); what it prints for
// people never shows the password.

#include "tools/http/LoopbackHttpServer.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QVector>

struct LoginServiceRequest {
    QString method;
    QString path;
    QByteArray contentType;
    QByteArray body;
    QString user;      // <kullaniciadi>
    QString password;  // <sifre>
    QString appId;     // <uygulamaid>
    int status = 0;
    bool accepted = false;

    // One line for people watching, without the password.
    QString describe() const;
};

class LoginStandIn : public LoopbackHttpServer {
    Q_OBJECT
public:
    explicit LoginStandIn(QObject* parent = nullptr);
    // The service address the "Login SOAP URL" setting takes.
    QString url() const;

    // Accounts the service knows; an unknown user or another password is refused.
    void addAccount(const QString& user, const QString& password) { m_accounts.insert(user, password); }
    // When on, every request is answered with 500.
    void setFailing(bool on) { m_failing = on; }

    const QVector<LoginServiceRequest>& requests() const { return m_requests; }

signals:
    void requestReceived(const LoginServiceRequest& request);

protected:
    void answer(QTcpSocket* socket, const QList<QByteArray>& headLines, const QByteArray& body) override;

private:
    QHash<QString, QString> m_accounts;
    bool m_failing = false;
    QVector<LoginServiceRequest> m_requests;
};

// The resource path the stand-in answers.
inline const char* loginStandInPath()
{
    return "/LoginService.asmx";
}
