// The bodies sent to the providers: escaping keeps a hostile message one message to the numbers
// given, and the SOAP envelope stays what the service expects.

#include "messaging/sms/SmsRequests.h"

#include <QFile>
#include <QUrlQuery>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// The & and < in the password must come out escaped in XML and percent-encoded in forms.
const SmsAccount kHostileAccount{"otel", "s3cr&t<", "NOVARTA"};

// The texts of every element of that name, in order; a body that is no well-formed XML fails.
QStringList elementTexts(const QString& xml, const QString& name)
{
    // readElementText decodes entities, so comparing against the raw value proves that escaping
    // round-trips. A parse error is an EXPECT, not an ASSERT, so the body is printed and the texts
    // gathered so far are still returned.
    QStringList texts;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == name)
            texts << reader.readElementText();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString() << "\n" << xml.toStdString();
    return texts;
}

struct HostileCase {
    const char* name;
    const char* text;
    const char* phone;
};

// If the values were not escaped, the closing-tag rows would create a second Numbers element. The
// placeholder row checks that values are not filled in a second time.
const HostileCase kHostile[] = {
    {"ampersand", "Tom & Jerry", "05321112233"},
    {"less than", "1 < 2 > 0", "05321112233"},
    {"closing tags add a recipient", "Merhaba</Mesgbody><Numbers>05559998877", "05321112233"},
    {"recipient field closes itself", "Selam", "05321112233</Numbers><Numbers>05559998877"},
    {"quotes and Turkish letters", "\"Çağrı\" 'İĞÜŞÖ'", "0532"},
    {"placeholder in the text", "[PWD] [UNAME]", "[TELNO]"},
};

class Hostile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(Hostile, GatewayBodyKeepsOneMessageAndTheNumberGiven)
{
    const SmsMessage m{QString::fromUtf8(GetParam().phone), QString::fromUtf8(GetParam().text), {}};
    const QString body = gatewaySendBody(kHostileAccount, m);
    // There must be exactly one message element, holding the text as given.
    EXPECT_EQ(elementTexts(body, "Mesgbody"), QStringList{m.text});
    EXPECT_EQ(elementTexts(body, "Numbers"), QStringList{m.phone});
    EXPECT_EQ(elementTexts(body, "PassWord"), QStringList{kHostileAccount.password});
}

TEST_P(Hostile, XmlPostTemplateTakesValuesAsText)
{
    const SmsMessage m{QString::fromUtf8(GetParam().phone), QString::fromUtf8(GetParam().text), {}};
    // [KONU] is filled with the account's company, as the baslik check shows.
    const QString tmpl = "<SMS><oturum><kullanici>[UNAME]</kullanici><sifre>[PWD]</sifre></oturum><mesaj><baslik>[KONU]"
                         "</baslik><metin>[MESAJ]</metin><alicilar>[TELNO]</alicilar></mesaj></SMS>";
    const QString body = xmlPostSendBody(tmpl, kHostileAccount, m);
    EXPECT_EQ(elementTexts(body, "metin"), QStringList{m.text});
    EXPECT_EQ(elementTexts(body, "alicilar"), QStringList{m.phone});
    EXPECT_EQ(elementTexts(body, "sifre"), QStringList{kHostileAccount.password});
    EXPECT_EQ(elementTexts(body, "baslik"), QStringList{kHostileAccount.company});
}

TEST_P(Hostile, SoapEnvelopeKeepsOneMessage)
{
    const SmsMessage m{QString::fromUtf8(GetParam().phone), QString::fromUtf8(GetParam().text), {}};
    const QString body = soapSendEnvelope(kHostileAccount, m);
    EXPECT_EQ(elementTexts(body, "message_"), QStringList{m.text});
    EXPECT_EQ(elementTexts(body, "numbers"), QStringList{m.phone});
}

TEST_P(Hostile, FormFieldsDecodeToWhatWasGiven)
{
    // " a=b&numaralar=1" is appended to the text, so an unencoded & would add fields. Six fields
    // are expected: apiNo, user, pass, mesaj, numaralar and baslik.
    const SmsMessage m{QString::fromUtf8(GetParam().phone), QString::fromUtf8(GetParam().text) + " a=b&numaralar=1", "BASLIK"};
    const QUrlQuery decoded(QString::fromLatin1(formEncoded(formPostSendFields(kHostileAccount, m))));
    const auto items = decoded.queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(decoded.allQueryItemValues("mesaj", QUrl::FullyDecoded), QStringList{m.text});
    EXPECT_EQ(decoded.allQueryItemValues("numaralar", QUrl::FullyDecoded), QStringList{m.phone});
    EXPECT_EQ(decoded.allQueryItemValues("pass", QUrl::FullyDecoded), QStringList{kHostileAccount.password});
}

INSTANTIATE_TEST_SUITE_P(SmsRequests, Hostile, ::testing::ValuesIn(kHostile), [](const auto& info) {
    std::string name;
    // Test names may contain only letters, digits and '_', so every other character becomes '_'.
    // For example "less than" becomes "less_than".
    for (const char c : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST(SmsRequests, SoapEnvelopeMatchesTheGoldenFile)
{
    // The golden file is found through the source-folder macro and must match byte for byte.
    QFile golden(QStringLiteral(NOVARTA_TESTS_SOURCE_DIR "/messaging/golden/soap_send.xml"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const SmsMessage m{"05321112233", "Rezervasyonunuz onaylandı & teşekkürler", "IGNORED"};
    EXPECT_EQ(soapSendEnvelope({"otel", "gizli", "NOVARTA"}, m), QString::fromUtf8(golden.readAll()));
}

TEST(SmsRequests, FormFieldsAreInTheProvidersOrder)
{
    const SmsMessage m{"0532", "Selam", "OTEL"};
    // The field order is fixed. In the password, & becomes %26 and < becomes %3C.
    EXPECT_EQ(formEncoded(formPostSendFields(kHostileAccount, m)),
              "apiNo=1&user=otel&pass=s3cr%26t%3C&mesaj=Selam&numaralar=0532&baslik=OTEL");
    EXPECT_EQ(formEncoded(formPostCreditFields(kHostileAccount)), "apiNo=2&user=otel&pass=s3cr%26t%3C");
}

TEST(SmsRequests, GatewayBodiesJoinUserAndCompany)
{
    const SmsAccount a{"otel", "pw", "NOV"};
    // The user name is the user and company joined by '-': "otel-NOV". A report request uses
    // Action 4 and a send uses Action 0. The message's "X" does not appear, because the Originator
    // element stays empty.
    EXPECT_EQ(gatewayReportBody(a),
              "<MainReportRoot><UserName>otel-NOV</UserName><PassWord>pw</PassWord><Action>4</Action></MainReportRoot>");
    EXPECT_EQ(gatewaySendBody(a, {"0532", "Selam", "X"}),
              "<MainmsgBody><UserName>otel-NOV</UserName><PassWord>pw</PassWord><Action>0</Action><Mesgbody>Selam"
              "</Mesgbody><Numbers>0532</Numbers><Originator></Originator><SDate></SDate></MainmsgBody>");
}

TEST(SmsRequests, TemplateLeavesUnknownBracketsAndFillsRepeatedPlaceholders)
{
    // Traced: each [A] becomes 1, [B] becomes "<", escaped to &lt;, while the unknown [C] and the
    // lone "[" are left as they are.
    EXPECT_EQ(fillTemplate("[A][B][A] [C] [", {{"A", "1"}, {"B", "<"}}), "1&lt;1 [C] [");
    EXPECT_EQ(xmlPostCreditBody("<R>[UNAME]/[PWD]</R>", kHostileAccount), "<R>otel/s3cr&amp;t&lt;</R>");
}

TEST(SmsRequests, MaskHidesEveryFormOfThePassword)
{
    const QString secret = "s3cr&t<";
    // The password appears three times: plain, XML-escaped and percent-encoded. Every one of them
    // must be masked.
    const QString text = "plain " + secret + " xml " + xmlEscaped(secret) + " form "
        + QString::fromLatin1(QUrl::toPercentEncoding(secret));
    const QString masked = maskSecret(text, secret);
    EXPECT_FALSE(masked.contains("s3cr")) << masked.toStdString();
    // An empty secret leaves the text unchanged.
    EXPECT_EQ(maskSecret("unchanged", QString()), "unchanged");
}

}  // namespace
