// What the program reads from the replies: the gateway's codes, the credit and originators, and
// the SOAP service's result.

#include "messaging/sms/SmsReplies.h"

#include <gtest/gtest.h>

namespace {

// Codes 01 to 16 each have a text. The last row shows that a trailing CRLF is ignored before
// matching.
TEST(SmsReplies, EveryGatewayCodeHasItsText)
{
    const struct {
        const char* reply;
        const char* text;
    } cases[] = {
        {"01", "Hatalı Kullanıcı Adı/Parola"},
        {"02", "Yetersiz kredi"},
        {"03", "Tanımsız Action değeri"},
        {"04", "Gelen XML Yok"},
        {"05", "XML Düğümü eksik ve ya hatalı"},
        {"06", "Tanımsız Originator"},
        {"07", "MsgId yok"},
        {"08", "Verilen tarihlerde gönderilmiş rapor yok"},
        {"09", "Tarih alanları boş hatalı"},
        {"10", "SMS gönderilemedi"},
        {"11", "Tanımlanamayan hata!!!"},
        {"12", "Admin yetkisiyle ulaşılan bir alana Adminden başkası ulaşmaya çalıştı"},
        {"13", "Rapor istenen User yok"},
        {"14", "Eksik bilgi girişi.Yeni User oluşturulamadı"},
        {"15", "Eklenmeye çalışılan User mevcut"},
        {"16", "User başarıyla eklendi"},
        {"02\r\n", "Yetersiz kredi"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gatewayReplyMessage(QString::fromUtf8(c.reply)), QString::fromUtf8(c.text)) << c.reply;
}

TEST(SmsReplies, OtherRepliesAreResults)
{
    // Empty text, "00", "17" past the last code, one or three digits, a prefixed code, multi-line
    // text and "0x" are not codes. They give nullopt and are taken as the result.
    for (const char* reply : {"", "00", "17", "1", "123", "ID:02", "1500\nOTEL\n", "0x"})
        EXPECT_FALSE(gatewayReplyMessage(QString::fromLatin1(reply)).has_value()) << reply;
}

TEST(SmsReplies, CreditComesBeforeTheFirstLineFeedAndOriginatorsEndWithOne)
{
    // The credit is the text before the first '\n'. Each later line ended by '\n' is an
    // originator, and an unended tail such as "YARIM" is dropped. An empty line is kept. For
    // example "1500\n\nOTEL\n" gives credit 1500 and the originators "" and "OTEL".
    const struct {
        const char* reply;
        const char* credit;
        QStringList originators;
    } cases[] = {
        {"1500\nOTEL\nNOVARTA\n", "1500", {"OTEL", "NOVARTA"}},
        {"1500\nOTEL\nYARIM", "1500", {"OTEL"}},
        {"1500", "1500", {}},
        {"1500\n", "1500", {}},
        {"\nOTEL\n", "", {"OTEL"}},
        {"1500\n\nOTEL\n", "1500", {"", "OTEL"}},
    };
    for (const auto& c : cases) {
        const ProviderInfo info = parseGatewayInfo(QString::fromUtf8(c.reply));
        EXPECT_EQ(info.credit, QString::fromUtf8(c.credit)) << c.reply;
        EXPECT_EQ(info.originators, c.originators) << c.reply;
    }
}

TEST(SmsReplies, SoapResultDropsOkMarkAndEmptiesWarnings)
{
    const auto wrapped = [](const char* result) {
        return QStringLiteral("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                              "<sendSingleSMSResponse xmlns=\"http://tempuri.org/\"><sendSingleSMSResult>")
            + QString::fromUtf8(result) + QStringLiteral("</sendSingleSMSResult></sendSingleSMSResponse></soap:Body></soap:Envelope>");
    };
    // The "*OK*" mark is removed from the front of the result.
    EXPECT_EQ(soapSendResult(wrapped("*OK*4711")), "4711");
    // A "WP:" warning gives an empty result.
    EXPECT_EQ(soapSendResult(wrapped("WP:kredi yok")), "");
    // Entities in the result are decoded.
    EXPECT_EQ(soapSendResult(wrapped("HATA &amp; 5")), "HATA & 5");
    EXPECT_EQ(soapSendResult("*OK*99"), "99") << "a reply without the envelope is the result itself";
}

}  // namespace
