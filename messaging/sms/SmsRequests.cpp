/*
 * Builds each provider's request body from an account and a message: form fields for the form
 * post, a SOAP envelope, filled templates for the XML post and fixed XML for the gateway.
 * xmlEscaped is the escaping step under every XML body and under fillTemplate, and maskSecret
 * hides the password in any of these encodings before a body is logged.
 */
#include "messaging/sms/SmsRequests.h"

#include <QUrl>

QString xmlEscaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&apos;"); break;
        default: out += c;
        }
    }
    return out;
}

QByteArray formEncoded(const FormFields& fields)
{
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        // Names are encoded as well as values; QUrl::toPercentEncoding leaves only letters, digits
        // and "-._~" as they are, so a space becomes "%20" and an "&" in a message "%26", and an
        // empty field list gives an empty body.
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

FormFields formPostSendFields(const SmsAccount& account, const SmsMessage& message)
{
    // Only the form post sends the originator chosen in the form, as "baslik"; the other bodies do
    // not use it.
    return {{QStringLiteral("apiNo"), QStringLiteral("1")}, {QStringLiteral("user"), account.user},
            {QStringLiteral("pass"), account.password},     {QStringLiteral("mesaj"), message.text},
            {QStringLiteral("numaralar"), message.phone},   {QStringLiteral("baslik"), message.originator}};
}

FormFields formPostCreditFields(const SmsAccount& account)
{
    return {{QStringLiteral("apiNo"), QStringLiteral("2")},
            {QStringLiteral("user"), account.user},
            {QStringLiteral("pass"), account.password}};
}

QString soapNamespace()
{
    // The envelope's xmlns and the SOAP sender's SOAPAction header both take this value, so the
    // two always agree.
    return QStringLiteral("http://tempuri.org/");
}

QString soapSendEnvelope(const SmsAccount& account, const SmsMessage& message)
{
    // Each value is escaped before it goes between its tags, so a message "a<b" is sent as
    // "a&lt;b".
    const auto element = [](const char* name, const QString& value) {
        const QString tag = QString::fromLatin1(name);
        return QLatin1Char('<') + tag + QLatin1Char('>') + xmlEscaped(value) + QStringLiteral("</") + tag + QLatin1Char('>');
    };
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                          "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                          "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                          "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
                          "<soap:Body>\n<sendSingleSMS xmlns=\"")
        + soapNamespace() + QStringLiteral("\">") + element("username", account.user) + element("password", account.password)
        + element("numbers", message.phone) + element("message_", message.text) + element("origin", account.company)
        + element("sd", QStringLiteral("0")) + element("vd", QStringLiteral("0"))
        + QStringLiteral("</sendSingleSMS>\n</soap:Body>\n</soap:Envelope>\n");
}

QString fillTemplate(const QString& templateText, const QList<QPair<QString, QString>>& values)
{
    QString out;
    qsizetype at = 0;
    // One left-to-right pass: a value is appended to the output and never scanned again, so a
    // password containing "[TELNO]" stays that text instead of becoming the number. With
    // "<a>[UNAME]</a>" and user "x&y" the result is "<a>x&amp;y</a>"; the template's own text is
    // copied without escaping.
    while (at < templateText.size()) {
        bool replaced = false;
        if (templateText[at] == QLatin1Char('['))
            for (const auto& [name, value] : values) {
                const QString token = QLatin1Char('[') + name + QLatin1Char(']');
                if (QStringView(templateText).mid(at).startsWith(token)) {
                    out += xmlEscaped(value);
                    at += token.size();
                    replaced = true;
                    break;
                }
            }
        if (!replaced)
            out += templateText[at++];
    }
    return out;
}

QString xmlPostSendBody(const QString& templateText, const SmsAccount& account, const SmsMessage& message)
{
    return fillTemplate(templateText, {{QStringLiteral("UNAME"), account.user},
                                       {QStringLiteral("PWD"), account.password},
                                       {QStringLiteral("KONU"), account.company},
                                       {QStringLiteral("MESAJ"), message.text},
                                       {QStringLiteral("TELNO"), message.phone}});
}

QString xmlPostCreditBody(const QString& templateText, const SmsAccount& account)
{
    return fillTemplate(templateText, {{QStringLiteral("UNAME"), account.user}, {QStringLiteral("PWD"), account.password}});
}

namespace {
QString gatewayLogin(const SmsAccount& account)
{
    // The gateway's user name is the user and the company joined by "-", so "ali" and "42" give
    // "ali-42", escaped as one value.
    return QStringLiteral("<UserName>") + xmlEscaped(account.user + QLatin1Char('-') + account.company)
        + QStringLiteral("</UserName><PassWord>") + xmlEscaped(account.password) + QStringLiteral("</PassWord>");
}
}  // namespace

QString gatewaySendBody(const SmsAccount& account, const SmsMessage& message)
{
    // Originator and SDate are sent empty; the message's originator is not used here.
    return QStringLiteral("<MainmsgBody>") + gatewayLogin(account) + QStringLiteral("<Action>0</Action><Mesgbody>")
        + xmlEscaped(message.text) + QStringLiteral("</Mesgbody><Numbers>") + xmlEscaped(message.phone)
        + QStringLiteral("</Numbers><Originator></Originator><SDate></SDate></MainmsgBody>");
}

QString gatewayReportBody(const SmsAccount& account)
{
    return QStringLiteral("<MainReportRoot>") + gatewayLogin(account) + QStringLiteral("<Action>4</Action></MainReportRoot>");
}

QString maskSecret(const QString& text, const QString& secret)
{
    if (secret.isEmpty())
        return text;
    QString out = text;
    // Every form becomes the same eight asterisks, so the log shows neither the secret nor its
    // length.
    const QString stars(8, QLatin1Char('*'));
    // The longer forms first: the plain secret may be a part of its escaped form.
    for (const QString& form : {QString::fromLatin1(QUrl::toPercentEncoding(secret)), xmlEscaped(secret), secret})
        out.replace(form, stars);
    return out;
}
