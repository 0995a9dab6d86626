/*
 * Reads the three kinds of provider reply as plain text: a two-digit gateway code becomes its
 * message, a gateway info reply is split at line feeds into credit and originators, and a SOAP
 * reply is cut down to its send result. None of these functions calls the network; the senders
 * pass in the reply body they received.
 */
#include "messaging/sms/SmsReplies.h"

#include <QXmlStreamReader>

std::optional<QString> gatewayReplyMessage(const QString& reply)
{
    static const char* const kTexts[] = {
        "Hatalı Kullanıcı Adı/Parola",
        "Yetersiz kredi",
        "Tanımsız Action değeri",
        "Gelen XML Yok",
        "XML Düğümü eksik ve ya hatalı",
        "Tanımsız Originator",
        "MsgId yok",
        "Verilen tarihlerde gönderilmiş rapor yok",
        "Tarih alanları boş hatalı",
        "SMS gönderilemedi",
        "Tanımlanamayan hata!!!",
        "Admin yetkisiyle ulaşılan bir alana Adminden başkası ulaşmaya çalıştı",
        "Rapor istenen User yok",
        "Eksik bilgi girişi.Yeni User oluşturulamadı",
        "Eklenmeye çalışılan User mevcut",
        "User başarıyla eklendi",
    };
    // A code may come with the line break a server puts after every answer.
    const QString code = reply.trimmed();
    // Only exactly two digits count as a code, so "5", "123" or a credit such as "250" fall
    // through as results.
    if (code.size() != 2 || !code[0].isDigit() || !code[1].isDigit())
        return std::nullopt;
    const int n = code.toInt();
    // "00" and any number above the table's size also give nothing; "05" gives the fifth text,
    // kTexts[4].
    if (n < 1 || n > int(std::size(kTexts)))
        return std::nullopt;
    return QString::fromUtf8(kTexts[n - 1]);
}

ProviderInfo parseGatewayInfo(const QString& reply)
{
    ProviderInfo info;
    // For "250\nA\nB\n" the credit is "250" and the originators are "A" and "B"; a reply with no
    // line feed is all credit and has no originators.
    const qsizetype firstBreak = reply.indexOf(QLatin1Char('\n'));
    info.credit = firstBreak < 0 ? reply : reply.left(firstBreak);
    if (firstBreak < 0)
        return info;
    qsizetype start = firstBreak + 1;
    for (qsizetype end = reply.indexOf(QLatin1Char('\n'), start); end >= 0; end = reply.indexOf(QLatin1Char('\n'), start)) {
        info.originators << reply.mid(start, end - start);
        start = end + 1;
    }
    return info;
}

QString soapSendResult(const QString& soapReply)
{
    QString result = soapReply;
    QXmlStreamReader xml(soapReply);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("sendSingleSMSResult")) {
            result = xml.readElementText();
            break;
        }
    // A result "*OK*123" comes back as "123"; the removal takes every "*OK*" in the text, not only
    // a leading one.
    if (result.startsWith(QLatin1String("WP:")))
        return QString();
    return result.remove(QStringLiteral("*OK*"));
}
