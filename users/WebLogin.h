#pragma once
// The login web service: the SOAP request built from the configured template, the POST, and the
// reading of its reply. The request carries a password: it is never logged.

#include <QString>

struct WebLoginRequest {
    QString url;
    QString body;
};

// "Login" / "Login SOAP URL" and "Login Request" with "[USER]", "[PSWD]" and "[APPID]" replaced;
// the values are XML-escaped, so a password with "<" or "&" cannot change the request.
WebLoginRequest webLoginRequest(const QString& user, const QString& password, int moduleNo);
QString defaultLoginUrl();
QString defaultLoginRequest();
// The application id the service knows the module by.
QString webLoginAppId(int moduleNo);

struct WebLoginReply {
    bool success = false;
    QString description;  // the service's message
};
// The JSON text inside <LoginResult>: success only for "Success":true; the description is cut out
// between "Description":" and the "," that stands before "Object".
WebLoginReply parseWebLoginReply(const QString& soapReply);

// POST with content type "text/xml" and a 10 s time-out; a status other than 200 (or no answer)
// shows "İşlem gerçekleştirilemedi. URL:" + url and ends the action.
QString PostLoginRequest(const QString& url, const QString& body);
