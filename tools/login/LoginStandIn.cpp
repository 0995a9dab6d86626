// The login service's SOAP POST, answered with its JSON result.

#include "tools/login/LoginStandIn.h"

#include <QXmlStreamReader>

namespace {

// Requests here carry an XML body, which is read whole up to this limit.
constexpr qsizetype kMaxRequestBytes = 256 * 1024;

// Every start element in the body is matched by its local name, so namespace prefixes do not
// matter, and a later element of the same name overwrites an earlier one. On malformed XML,
// atEnd() turns true at the error and the fields read so far stay. An empty body leaves all three
// fields empty.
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

// The JSON is HTML-escaped so that it sits as text inside LoginResult: {"Success":true,...} goes
// on the wire as {&quot;Success&quot;:true,...}.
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

LoginStandIn::LoginStandIn(QObject* parent) : LoopbackHttpServer(kMaxRequestBytes, parent) {}

QString LoginStandIn::url() const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(QLatin1String(loginStandInPath()));
}

void LoginStandIn::answer(QTcpSocket* socket, const QList<QByteArray>& lines, const QByteArray& body)
{
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    LoginServiceRequest request;
    request.method = QString::fromLatin1(requestLine.value(0));
    // The path is compared exactly as it came: it is neither decoded nor split at "?", so
    // /LoginService.asmx?wsdl gets 404. A malformed request line leaves the path empty, which also
    // gives 404.
    request.path = QString::fromLatin1(requestLine.value(1));
    request.contentType = headerValue(lines.mid(1), "Content-Type");
    request.body = body;
    // The body is parsed before any status is chosen, so even a 404 or 405 records the user it
    // named.
    readLogin(request);

    QByteArray answerBody;
    if (request.path != QLatin1String(loginStandInPath()))
        request.status = 404;
    else if (request.method != QLatin1String("POST"))
        request.status = 405;
    else if (m_failing)
        request.status = 500;
    else
        request.status = 200;
    // Only a 200 carries a body; every other status goes out with an empty one.
    if (request.status == 200) {
        const auto known = m_accounts.constFind(request.user);
        // The user must be a known account and its password must match exactly; an unknown user is
        // refused the same way as a wrong password.
        request.accepted = known != m_accounts.constEnd() && *known == request.password;
        answerBody = soapReply(
            request.accepted,
            request.accepted ? QStringLiteral("Giriş başarılı") : QStringLiteral("Kullanıcı adı veya şifre hatalı"));
    }
    reply(socket, request.status, "text/xml; charset=utf-8", answerBody);
    m_requests.append(request);
    emit requestReceived(request);
}
