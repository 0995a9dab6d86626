// The four providers against the loopback stand-in: which one the settings choose, what goes on
// the wire (method, content type, body), how replies and failures are told, and what is logged.

#include "SmsFixture.h"

#include "messaging/sms/FormPostSender.h"
#include "messaging/sms/GatewaySender.h"
#include "messaging/sms/SoapSender.h"
#include "messaging/sms/XmlPostSender.h"
#include "platform/SilentAbort.h"

#include <gtest/gtest.h>

namespace {

// The password holds &, < and >, and the message holds Turkish letters and &. This lets the tests
// check escaping on the wire and masking in the logs.
const SmsAccount kProviderAccount{"otel", "Gizli&Parola<1>", "NOVARTA"};
const SmsMessage kProviderMessage{"05321112233", "Sayın misafirimiz & hoş geldiniz", "OTEL"};

// Runs a sender's step; true when it ended the action (its message was shown).
template <typename Step>
bool stopped(Step step)
{
    try {
        step();
    } catch (const SilentAbort&) {
        return true;
    }
    return false;
}

TEST(SmsProviders, SettingsChooseTheProviderInItsOrder)
{
    // The rows fix the order of choice. Provider "ttmesaj" gives Soap whatever the flags are.
    // Otherwise FormPostOn "1" gives FormPost, then XmlPostOn "1" gives XmlPost, and anything else
    // gives Gateway. In the last row "evet" and "2" count as off.
    const struct {
        const char* firma;
        const char* formPost;
        const char* xmlPost;
        SmsProvider provider;
        const char* method;
        const char* path;
    } cases[] = {
        {"ttmesaj", "1", "1", SmsProvider::Soap, "POST", "/sms/soap"},
        {"", "1", "1", SmsProvider::FormPost, "POST", "/sms/form"},
        {"baska", "0", "1", SmsProvider::XmlPost, "POST", "/sms/xml"},
        {"", "0", "0", SmsProvider::Gateway, "GET", "/sms/gateway"},
        {"", "evet", "2", SmsProvider::Gateway, "GET", "/sms/gateway"},
    };
    SmsFixture f;
    // The form path is the default post address. Only the XmlPost row changes it.
    f.set(SmsSetting::PostAddress, f.providers.url(SmsStandIn::formPath()));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.firma) + c.formPost + c.xmlPost);
        f.set(SmsSetting::Provider, c.firma);
        f.set(SmsSetting::FormPostOn, c.formPost);
        f.set(SmsSetting::XmlPostOn, c.xmlPost);
        // The XML post shares the send address with the form post; here it has its own path.
        if (c.provider == SmsProvider::XmlPost)
            f.set(SmsSetting::PostAddress, f.providers.url(SmsStandIn::xmlPath()));
        EXPECT_EQ(configuredProvider(), c.provider);
        // Cleared for each row, so each row must send exactly one request.
        f.providers.clearRequests();
        makeConfiguredSender()->send(kProviderAccount, kProviderMessage);
        ASSERT_EQ(f.providers.requests().size(), 1);
        EXPECT_EQ(f.providers.requests()[0].method, c.method);
        EXPECT_EQ(f.providers.requests()[0].path, c.path);
        // Puts the form address back, so the row after an XmlPost row does not post to the XML
        // path.
        f.set(SmsSetting::PostAddress, f.providers.url(SmsStandIn::formPath()));
    }
}

TEST(SmsProviders, EachProviderSendsItsBodyAndLogsWhatItShould)
{
    SmsFixture f;
    // Each endpoint pairs the loopback URL with the name used in messages.
    const ProviderEndpoint soap{f.providers.url(SmsStandIn::soapPath()), "soap"};
    const ProviderEndpoint form{f.providers.url(SmsStandIn::formPath()), "form"};
    const ProviderEndpoint gateway{f.providers.url(SmsStandIn::gatewayPath()), "gateway"};

    // SOAP returns the phone, a space and the id the loopback provider replies with by default.
    // The second argument is passed as nullptr.
    EXPECT_EQ(SoapSender(soap, nullptr).send(kProviderAccount, kProviderMessage), kProviderMessage.phone + " 4711");
    // nullopt means the sender gives nothing to log.
    EXPECT_EQ(FormPostSender(form).send(kProviderAccount, kProviderMessage), std::nullopt) << "the form post logs nothing";
    // The gateway returns only the phone, which counts it as sent.
    EXPECT_EQ(GatewaySender(gateway).send(kProviderAccount, kProviderMessage), kProviderMessage.phone);

    // The requests are recorded in sending order: SOAP, then form, then gateway.
    const auto& r = f.providers.requests();
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].method, "POST");
    EXPECT_TRUE(r[0].contentType.startsWith("text/xml"));
    // The SOAPAction header carries the quotes as part of its value.
    EXPECT_EQ(r[0].soapAction, "\"http://tempuri.org/sendSingleSMS\"");
    // Each body must equal what its builder produces, so these checks cover the senders' wiring.
    // The builders themselves are checked in tst_SmsRequests.
    EXPECT_EQ(QString::fromUtf8(r[0].body), soapSendEnvelope(kProviderAccount, kProviderMessage));
    EXPECT_TRUE(r[1].contentType.startsWith("application/x-www-form-urlencoded"));
    EXPECT_EQ(r[1].body, formEncoded(formPostSendFields(kProviderAccount, kProviderMessage)));
    EXPECT_EQ(r[2].method, "GET") << "the gateway takes a GET that carries the XML";
    EXPECT_EQ(QString::fromUtf8(r[2].body), gatewaySendBody(kProviderAccount, kProviderMessage));
    // None of the three successful sends shows a dialog.
    EXPECT_TRUE(f.s.dialogs.texts().isEmpty()) << f.s.dialogs.texts().join('|').toStdString();
}

TEST(SmsProviders, SoapWarningIsLoggedAsAnEmptyResult)
{
    SmsFixture f;
    // A result starting with "WP:" is emptied, so the logged text is the phone followed by a lone
    // space.
    f.providers.setReply(SmsStandIn::soapPath(), "<sendSingleSMSResult>WP:yetersiz</sendSingleSMSResult>");
    EXPECT_EQ(SoapSender({f.providers.url(SmsStandIn::soapPath()), "soap"}, nullptr).send(kProviderAccount, kProviderMessage),
              kProviderMessage.phone + " ");
}

TEST(SmsProviders, GatewayReplyCodeIsShownAndTheNumberStillCounts)
{
    SmsFixture f;
    // "02" is a gateway code. It is shown as a dialog, but send still returns the phone, so the
    // number counts as sent.
    f.providers.setReply(SmsStandIn::gatewayPath(), "02");
    GatewaySender gateway({f.providers.url(SmsStandIn::gatewayPath()), "gateway"});
    EXPECT_EQ(gateway.send(kProviderAccount, kProviderMessage), kProviderMessage.phone);
    EXPECT_EQ(f.s.dialogs.texts(), QStringList{"Yetersiz kredi"});
}

TEST(SmsProviders, GatewayInfoGivesCreditAndOriginators)
{
    SmsFixture f;
    GatewaySender gateway({f.providers.url(SmsStandIn::gatewayPath()), "gateway"});
    // With the default reply, info gives credit "1500" and two originators, split as
    // parseGatewayInfo does.
    const ProviderInfo info = gateway.requestInfo(kProviderAccount);
    EXPECT_EQ(info.credit, "1500");
    EXPECT_EQ(info.originators, (QStringList{"OTEL", "NOVARTA"}));
    // The info request sends the report body (Action 4), not a send body.
    EXPECT_EQ(QString::fromUtf8(f.providers.requests().value(0).body), gatewayReportBody(kProviderAccount));
}

// Each failing step of the gateway exchange has its own text; a failed info request has its own.
TEST(SmsProviders, GatewayFailuresAreToldByTheirStep)
{
    // Each row's address lambda runs inside the loop and may change the loopback provider, and
    // those changes carry on to later rows. For example, "no answer" leaves the path silent, which
    // is why "info without answer" gets no reply. Row order matters.
    SmsFixture f;
    // The port returned by SmsFixture::closedPort(), used for the row named "nobody listening".
    const QString closed = QStringLiteral("http://127.0.0.1:%1/sms/gateway").arg(SmsFixture::closedPort());
    const struct {
        const char* name;
        std::function<QString()> address;  // after setting up the stand-in
        bool info;
        const char* text;
    } cases[] = {
        {"address not usable", [] { return QStringLiteral("http://"); }, false, "HTTP isteği yapılamadı. (283)"},
        {"nobody listening", [&] { return closed; }, false, "Sorgu bilgisi gönderilemedi. (285)"},
        {"error status",
         [&] {
             // A 500 status counts as a failed reply and shows code 287.
             f.providers.setStatus(SmsStandIn::gatewayPath(), 500);
             return f.providers.url(SmsStandIn::gatewayPath());
         },
         false, "Dönüş bilgisi alınamadı. (287)"},
        {"no answer",
         [&] {
             f.providers.setSilent(SmsStandIn::gatewayPath());
             return f.providers.url(SmsStandIn::gatewayPath());
         },
         false, "Dönüş bilgisi alınamadı. (287)"},
        {"info without answer", [&] { return f.providers.url(SmsStandIn::gatewayPath()); }, true,
         "Sunucudan bilgi alınamıyor. (393)"},
        {"info with an empty reply",
         [&] {
             // Status 200 is set back after the 500 row, and an empty body is given. The row after
             // this one replaces the reply with "01".
             f.providers.setStatus(SmsStandIn::gatewayPath(), 200);
             f.providers.setReply(SmsStandIn::gatewayPath(), "");
             return f.providers.url(SmsStandIn::gatewayPath());
         },
         true, "Rapor bilgisi işlenemiyor. (397)"},
        {"info with a code",
         [&] {
             f.providers.setReply(SmsStandIn::gatewayPath(), "01");
             return f.providers.url(SmsStandIn::gatewayPath());
         },
         true, "Hatalı Kullanıcı Adı/Parola"},
        {"address not set", [] { return QString(); }, false, "SMS servis adresi ayarlanmamış: gateway"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.s.dialogs.clear();
        GatewaySender gateway({c.address(), "gateway"});
        // A short timeout keeps the silent rows from waiting long.
        gateway.timeoutMs = 300;
        // Every row must end the action, and exactly that row's text must be the only dialog. An
        // empty address names the endpoint "gateway" in its message.
        EXPECT_TRUE(stopped([&] {
            if (c.info)
                gateway.requestInfo(kProviderAccount);
            else
                gateway.send(kProviderAccount, kProviderMessage);
        }));
        EXPECT_EQ(f.s.dialogs.texts(), QStringList{QString::fromUtf8(c.text)});
    }
}

// The form post waits its five seconds for a provider that does not answer, then says which page
// could not be opened; nothing hangs.
TEST(SmsProviders, SilentFormPostEndsWithItsAddress)
{
    SmsFixture f;
    f.providers.setSilent(SmsStandIn::formPath());
    const QString address = f.providers.url(SmsStandIn::formPath());
    FormPostSender form({address, "form"});
    // The form post's default timeout is 5000 ms, the five seconds the test waits out.
    EXPECT_EQ(form.timeoutMs, 5000);
    EXPECT_TRUE(stopped([&] { form.send(kProviderAccount, kProviderMessage); }));
    ASSERT_EQ(f.s.dialogs.texts().size(), 1);
    // The message starts with the address in angle brackets.
    EXPECT_TRUE(f.s.dialogs.texts()[0].startsWith("<" + address + "> Sayfa Açılamadı."));
    // The message must not contain the password.
    EXPECT_FALSE(f.s.dialogs.texts()[0].contains(kProviderAccount.password));
}

TEST(SmsProviders, FormPostCreditIsTheWholeReply)
{
    SmsFixture f;
    // The whole reply is the credit, and no originators are read.
    const ProviderInfo info = FormPostSender({f.providers.url(SmsStandIn::formPath()), "form"}).requestInfo(kProviderAccount);
    EXPECT_EQ(info.credit, "1500");
    EXPECT_TRUE(info.originators.isEmpty());
    EXPECT_EQ(f.providers.requests().value(0).body, formEncoded(formPostCreditFields(kProviderAccount)));
}

// The day's log holds every body and reply, and never the password, not even when the provider
// echoes the request back.
TEST(SmsProviders, XmlPostLogsBodiesWithThePasswordMasked)
{
    SmsFixture f;
    // The sender gets the send endpoint, the credit endpoint, and the default send and credit
    // templates from the settings.
    XmlPostSender xml({{f.providers.url(SmsStandIn::xmlPath()), "xml"},
                       {f.providers.url(SmsStandIn::xmlCreditPath()), "credit"},
                       settingEntry(SmsSetting::XmlSendTemplate).defaultValue(),
                       settingEntry(SmsSetting::XmlCreditTemplate).defaultValue()});
    EXPECT_EQ(xml.send(kProviderAccount, kProviderMessage), kProviderMessage.phone);
    // The credit reply echoes the XML-escaped password, so masking has to cover replies as well as
    // requests.
    f.providers.setReply(SmsStandIn::xmlCreditPath(), "echo: " + xmlEscaped(kProviderAccount.password).toUtf8() + " 750");
    // The credit that is returned keeps the echo as received; only the log is masked.
    EXPECT_EQ(xml.requestInfo(kProviderAccount).credit, "echo: " + xmlEscaped(kProviderAccount.password) + " 750");

    const auto& r = f.providers.requests();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(QString::fromUtf8(r[0].body),
              xmlPostSendBody(settingEntry(SmsSetting::XmlSendTemplate).defaultValue(), kProviderAccount, kProviderMessage));
    EXPECT_EQ(r[1].path, SmsStandIn::xmlCreditPath());

    // One log file, named for the fixture's current date.
    const QStringList logs = f.logFiles("Sms_*.log");
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs[0].endsWith(XmlPostSender::dayLogName(f.s.env.env.now().date())));
    const QStringList lines = f.logLines(logs[0]);
    // Four lines: the send request and its reply, then the credit request and its reply.
    ASSERT_EQ(lines.size(), 4) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith("Gönderilen :<SMS>"));
    EXPECT_TRUE(lines[1].startsWith("Sms Sonuç:<SONUC>"));
    EXPECT_TRUE(lines[2].startsWith("Gönderilen :<RAPOR>"));
    EXPECT_TRUE(lines[3].startsWith("Sms Sonuç:echo: "));
    // Neither part of "Gizli&Parola<1>" may appear in any line, in any encoding.
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains("Gizli")) << line.toStdString();
        EXPECT_FALSE(line.contains("Parola")) << line.toStdString();
    }
}

}  // namespace
