/*
 * Builds the call to the login web service from two CONFIG settings, posts it, and reads the
 * answer. webLoginRequest takes the URL and the SOAP template from settings. It then fills in the
 * user, the application id chosen by webLoginAppId, and the password. The caller sends the result
 * through PostLoginRequest and passes the text that comes back to parseWebLoginReply. Only that
 * function's status check writes to the log.
 */
#include "users/WebLogin.h"

#include "users/UsersConfig.h"
#include "session/SettingRead.h"

#include "platform/Messages.h"
#include "session/ConfigStore.h"
#include "users/UsersLog.h"

#include "platform/HttpExchange.h"

#include <QXmlStreamReader>

namespace {
// Milliseconds, so 10 s before ExchangeHttp gives up.
constexpr int kTimeoutMs = 10000;
}  // namespace

QString defaultLoginUrl()
{
    return QStringLiteral("http://127.0.0.1:5081/LoginService.asmx");
}

QString defaultLoginRequest()
{
    return QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
        "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<soap:Body><Login xmlns=\"http://novarta.local/login/\">"
        "<kullaniciadi>[USER]</kullaniciadi><sifre>[PSWD]</sifre><uygulamaid>[APPID]</uygulamaid>"
        "</Login></soap:Body></soap:Envelope>");
}

QString webLoginAppId(int moduleNo)
{
    // Module numbers 16 and 1024 share the VORSA id. Any other number gives an empty string, which
    // leaves "[APPID]" empty in the request.
    switch (moduleNo) {
    case 1: return config(UsersSetting::WebAppIdHotel);
    case 8: return config(UsersSetting::WebAppIdPos);
    case 16:
    case 1024: return config(UsersSetting::WebAppIdVorsa);
    default: return QString();
    }
}

WebLoginRequest webLoginRequest(const QString& user, const QString& password, int moduleNo)
{
    WebLoginRequest request;
    request.url = config(UsersSetting::LoginServiceUrl);
    request.body = config(UsersSetting::LoginServiceRequest);
    // Each value is escaped before it goes into the template. For example, a user "a&b" lands as
    // "a&amp;b" between the kullaniciadi tags.
    request.body.replace(QStringLiteral("[USER]"), user.toHtmlEscaped())
        .replace(QStringLiteral("[APPID]"), webLoginAppId(moduleNo).toHtmlEscaped())
        .replace(QStringLiteral("[PSWD]"), password.toHtmlEscaped());
    return request;
}

WebLoginReply parseWebLoginReply(const QString& soapReply)
{
    QString result;
    QXmlStreamReader xml(soapReply);
    // Only the first LoginResult element counts; readElementText gives its text content, the JSON.
    // Without such an element the result stays empty, so success is false and the description is
    // empty.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("LoginResult")) {
            result = xml.readElementText();
            break;
        }
    WebLoginReply reply;
    // This is a substring test, not a JSON parse: "Success": true with a space after the colon
    // counts as failure.
    reply.success = result.contains(QStringLiteral("\"Success\":true"));
    static const QString kDescription = QStringLiteral("\"Description\":\"");
    const int start = result.indexOf(kDescription);
    if (start >= 0) {
        const int from = start + kDescription.size();
        // Example: {"Success":false,"Description":"Bad user","Object":null} gives "Bad user".
        // Without an "Object" key the rest of the text is taken, closing quote and brace included.
        const int end = result.indexOf(QStringLiteral("\",\"Object\""), from);
        reply.description = end >= 0 ? result.mid(from, end - from) : result.mid(from);
    }
    return reply;
}

QString PostLoginRequest(const QString& url, const QString& body)
{
    HttpCall http;
    http.method = "POST";
    http.url = QUrl(url);
    http.body = body.toUtf8();
    http.contentType = "text/xml";
    http.timeoutMs = kTimeoutMs;
    const HttpAnswer reply = ExchangeHttp(http);
    const int status = reply.status;
    const QString answer = QString::fromUtf8(reply.body);
    // The log line carries only the status and the transport error, never a body.
    if (status != 200) {
        qCWarning(lcUsers).noquote() << "login service answered" << status << reply.error;
        ShowError(QStringLiteral("İşlem gerçekleştirilemedi. URL:") + url);
    }
    return answer;
}
