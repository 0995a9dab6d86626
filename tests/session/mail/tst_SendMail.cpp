// Mails through a real SMTP server on loopback: STARTTLS or implicit TLS with a certificate made
// for the run, a login, and the mail as the server's own MIME parser reads it.

#include "SmtpTestServer.h"
#include "platform/SilentAbort.h"
#include "session/ConfigStore.h"
#include "session/mail/MailService.h"
#include "session/mail/SmtpClient.h"
#include "support/SessionFixture.h"

#include <QFile>
#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

// Members are built in the order server, s, wait and destroyed in reverse, so wait restores
// s.dialogs before s goes and the server stops last. An ASSERT failure in SetUp skips the test
// body when the server did not start.
class SendMailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.running()) << server.error().toStdString();
        configureMailFor(server);
    }

    // Writes the bytes under the fixture's env path and returns the full path for SendMail.
    QString writeAttachment(const QString& name, const QByteArray& content)
    {
        const QString path = s.env.path(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }
    void setMail(const QString& key, const QString& value) { WriteConfig(QStringLiteral("MailServer"), key, value); }

    SmtpTestServer server;
    SessionFixture s;
    WaitWindowWatch wait{s.dialogs};
};

// 7 and 256 share no factor, so i * 7 % 256 runs through all 256 byte values in each block of 256
// (i = 37 gives 259 % 256 = 3), and the 5000 bytes test every byte value through base64.
QByteArray binarySample()
{
    QByteArray bytes;
    for (int i = 0; i < 5000; ++i)
        bytes += char(i * 7 % 256);
    return bytes;
}

}  // namespace

// Recipients split on ';' go to the envelope and are joined with ", " in the To header. The line
// list becomes the body joined with CRLF, so the body argument "ignored" is not sent. The
// non-ASCII subject and file name arrive as given, and the wait window is shown once with five
// texts and hidden once, with no other dialog.
TEST_F(SendMailTest, MailWithAttachmentArrivesOverStartTls)
{
    const QByteArray content = binarySample();
    const QString attachment = writeAttachment(QStringLiteral("Günlük Rapor.xlsx"), content);
    ASSERT_TRUE(SendMail("sef@otel.example; mudur@otel.example", QStringLiteral("Günün siparişleri: çay, şiş"), "ignored",
                         {QStringLiteral("Merhaba,"), QStringLiteral("İyi çalışmalar.")}, true, 1, attachment, 0));

    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1);
    const QJsonObject m = mails[0];
    EXPECT_TRUE(m["tls"].toBool());
    EXPECT_EQ(m["login"].toString(), "board");
    EXPECT_EQ(m["mail_from"].toString(), "mutfak@otel.example");
    EXPECT_EQ(m["rcpt_tos"].toArray(), (QJsonArray{"sef@otel.example", "mudur@otel.example"}));
    EXPECT_EQ(m["from"].toString(), QStringLiteral("Mutfak Ekranı <mutfak@otel.example>"));
    EXPECT_EQ(m["to"].toString(), "sef@otel.example, mudur@otel.example");
    EXPECT_TRUE(m["cc"].isNull());
    EXPECT_EQ(m["subject"].toString(), QStringLiteral("Günün siparişleri: çay, şiş"));
    EXPECT_EQ(m["content_type"].toString(), "multipart/mixed");
    EXPECT_EQ(m["body_type"].toString(), "text/plain");
    EXPECT_EQ(m["body"].toString(), QStringLiteral("Merhaba,\r\nİyi çalışmalar."));
    const QJsonArray files = m["attachments"].toArray();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0]["filename"].toString(), QStringLiteral("Günlük Rapor.xlsx"));
    EXPECT_EQ(QByteArray::fromBase64(files[0]["content"].toString().toLatin1()), content);

    EXPECT_EQ(s.dialogs.pleaseWaitTexts,
              (QStringList{"Mail Gönderimi Başlıyor.", "Sunucuya bağlanılıyor.", "Sunucuya bağlandı.", "Mesaj Gönderiliyor.",
                           "Mesaj Gönderildi."}));
    EXPECT_EQ(wait.shown, 1);
    EXPECT_EQ(wait.hidden, 1);
    EXPECT_TRUE(s.dialogs.transcript.isEmpty());
}

TEST_F(SendMailTest, HtmlBodyAndAMissingAttachment)
{
    // The last argument 1 sends the body as text/html; an attachment path that does not exist is
    // left out and the mail is still sent.
    ASSERT_TRUE(SendMail("sef@otel.example", "Menü", "<p>Bugün <b>çorba</b></p>", {}, true, 1, s.env.path("yok.pdf"), 1));
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0]["content_type"].toString(), "text/html");
    EXPECT_EQ(mails[0]["body"].toString(), QStringLiteral("<p>Bugün <b>çorba</b></p>"));
    EXPECT_TRUE(mails[0]["attachments"].toArray().isEmpty());
}

TEST_F(SendMailTest, CertificateIsVerified)
{
    SessionSmtpClient().setExtraTrust({});  // only the system's roots, which never signed the test certificate
    // Verification fails, so the message names the certificate, no mail arrives and the wait
    // window is still hidden once.
    EXPECT_FALSE(SendMail("sef@otel.example", "x", "y", {}, false, 1, {}, 0));
    const QStringList shown = s.dialogs.textsOf(MessageKind::Information);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Mail Gönderilemedi. Nedeni:")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("certificate", Qt::CaseInsensitive)) << shown[0].toStdString();
    EXPECT_TRUE(server.mails().isEmpty());
    EXPECT_EQ(wait.hidden, 1);
}

TEST_F(SendMailTest, FailureStopsTheActionWhenAskedAndTheWaitWindowStillCloses)
{
    setMail(QStringLiteral("Mail Server Password"), QStringLiteral("wrong"));
    // With the fifth argument true the failure shows an error message and throws SilentAbort
    // instead of returning false; the wrong password never appears in the text, and the wait texts
    // stop at the connecting step.
    EXPECT_THROW(SendMail("sef@otel.example", "x", "y", {}, true, 1, {}, 0), SilentAbort);
    const QStringList shown = s.dialogs.textsOf(MessageKind::Error);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Mail Gönderilemedi. Nedeni:")) << shown[0].toStdString();
    EXPECT_FALSE(shown[0].contains("wrong"));
    EXPECT_EQ(wait.hidden, 1);
    EXPECT_EQ(s.dialogs.pleaseWaitTexts, (QStringList{"Mail Gönderimi Başlıyor.", "Sunucuya bağlanılıyor."}));
}

TEST_F(SendMailTest, BatchSharesConnectionsByTheMailCount)
{
    struct Case {
        const char* count;
        int logins;
    };
    // Four mails: groups of three log in for mails 1 and 4; 1 and 0 mean a login for every mail.
    for (const Case c : {Case{"3", 2}, Case{"1", 4}, Case{"0", 4}}) {
        // A new server per case makes logins() count from zero, and configureMailFor disconnects
        // the client so no connection to the previous server is reused.
        SmtpTestServer batchServer;
        ASSERT_TRUE(batchServer.running()) << batchServer.error().toStdString();
        configureMailFor(batchServer);
        setMail(QStringLiteral("Mail Server Max Mail Sayısı"), QString::fromLatin1(c.count));
        for (int n = 1; n <= 4; ++n)
            ASSERT_TRUE(SendMail("sef@otel.example", QStringLiteral("Mail %1").arg(n), "y", {}, true, n, {}, 0)) << c.count;
        EXPECT_EQ(batchServer.mails().size(), 4) << c.count;
        EXPECT_EQ(batchServer.logins(), c.logins) << c.count;
    }
}

TEST_F(SendMailTest, ImplicitTlsByTheTlsType)
{
    SmtpTestServer implicitServer(SmtpTestServer::Tls::Implicit);
    ASSERT_TRUE(implicitServer.running()) << implicitServer.error().toStdString();
    configureMailFor(implicitServer);
    // SSL type 1 in Rapor Mail is the default of the MailServer key, and type 1 means implicit TLS
    // on any port; without it the test server's port would choose Required.
    WriteConfig(QStringLiteral("Rapor Mail"),
                QStringLiteral("SSL Turu (0=utNoTLSSupport,1=utUseImplicitTLS,2=utUseRequireTLS,3=utUseExplicitTLS)"),
                QStringLiteral("1"));
    ASSERT_TRUE(SendMail("sef@otel.example", "x", "y", {}, true, 1, {}, 0));
    ASSERT_EQ(implicitServer.mails().size(), 1);
    EXPECT_TRUE(implicitServer.mails()[0]["tls"].toBool());
}

// The mail form asks for what the caller left out.
TEST_F(SendMailTest, MailFormGivesRecipientsCcSubjectAndBody)
{
    // Preset to non-empty values so the later check proves the runner was called and given empty
    // fields.
    MailFormData asked{"x", "x", "x", "x"};
    SetMailFormRunner([&](const MailFormData& initial) -> std::optional<MailFormData> {
        asked = initial;
        return MailFormData{"sef@otel.example", "mudur@otel.example, muhasebe@otel.example", QStringLiteral("Sipariş özeti"),
                            QStringLiteral("Ekte.")};
    });
    ASSERT_TRUE(SendMail("", "", "", {}, true, 1, {}, 0));
    EXPECT_TRUE(asked.to.isEmpty() && asked.subject.isEmpty());
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1);
    // The envelope holds the To address and both Cc addresses, while the To header keeps only the
    // form's To field.
    EXPECT_EQ(mails[0]["rcpt_tos"].toArray(), (QJsonArray{"sef@otel.example", "mudur@otel.example", "muhasebe@otel.example"}));
    EXPECT_EQ(mails[0]["to"].toString(), "sef@otel.example");
    EXPECT_EQ(mails[0]["cc"].toString(), "mudur@otel.example, muhasebe@otel.example");
    EXPECT_EQ(mails[0]["subject"].toString(), QStringLiteral("Sipariş özeti"));
    EXPECT_EQ(mails[0]["body"].toString(), QStringLiteral("Ekte."));
}

TEST_F(SendMailTest, MailFormConfirmedWithoutRecipientStops)
{
    // A recipient of only spaces counts as none, so this throws SilentAbort with an error message
    // even with the fifth argument false, and the wait window still closes.
    SetMailFormRunner([](const MailFormData&) -> std::optional<MailFormData> { return MailFormData{"  ", "", "Konu", ""}; });
    EXPECT_THROW(SendMail("", "", "", {}, false, 1, {}, 0), SilentAbort);
    EXPECT_EQ(s.dialogs.textsOf(MessageKind::Error), QStringList{"Gönderilecek Kişi Bilgisi Mevcut Değil!"});
    EXPECT_TRUE(server.mails().isEmpty());
    EXPECT_EQ(wait.hidden, 1);
}

TEST_F(SendMailTest, MailFormCancelledFailsForWantOfARecipient)
{
    // Cancelling leaves no recipient, so SendMail returns false with the prefixed message instead
    // of throwing.
    SetMailFormRunner([](const MailFormData&) -> std::optional<MailFormData> { return std::nullopt; });
    EXPECT_FALSE(SendMail("", "Konu", "", {}, false, 1, {}, 0));
    EXPECT_EQ(s.dialogs.textsOf(MessageKind::Information),
              QStringList{"Mail Gönderilemedi. Nedeni:Gönderilecek Kişi Bilgisi Mevcut Değil!"});
    EXPECT_TRUE(server.mails().isEmpty());
}

TEST_F(SendMailTest, AddressThatWouldInjectHeadersIsRefused)
{
    // A CR LF inside an address is refused before sending, so no extra Bcc header or recipient can
    // reach the server.
    EXPECT_FALSE(SendMail("sef@otel.example\r\nBcc: x@evil.example", "x", "y", {}, false, 1, {}, 0));
    EXPECT_TRUE(s.dialogs.textsOf(MessageKind::Information).value(0).startsWith("Mail Gönderilemedi. Nedeni:Geçersiz"));
    EXPECT_TRUE(server.mails().isEmpty());
}

// Long address lists and subjects are folded so no header line passes what servers take; display
// names and international local parts are sent; line breaks never reach a header.
struct DeliveryCase {
    std::string name;
    QString recipients;
    QString subject;
    QString senderName;  // empty: the configured one
    // The expected envelope recipients, To header and subject as the server's parser reads them.
    QJsonArray envelope;
    QString toHeader;
    QString subjectSeen;
};

class Delivery : public SendMailTest, public ::testing::WithParamInterface<DeliveryCase> {};

TEST_P(Delivery, ArrivesAsGiven)
{
    const DeliveryCase& c = GetParam();
    if (!c.senderName.isEmpty())
        setMail(QStringLiteral("Standart GÖnderen Adı"), c.senderName);
    ASSERT_TRUE(SendMail(c.recipients, c.subject, QStringLiteral("Ekte."), {}, false, 1, {}, 0))
        << s.dialogs.texts().join('|').toStdString();
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0]["rcpt_tos"].toArray(), c.envelope);
    EXPECT_EQ(mails[0]["to"].toString(), c.toHeader);
    EXPECT_EQ(mails[0]["subject"].toString(), c.subjectSeen);
    EXPECT_FALSE(mails[0]["from"].toString().contains('\n'));
    // Even a sender name with an injected line stays in one From header ending in the configured
    // address.
    EXPECT_TRUE(mails[0]["from"].toString().endsWith("<mutfak@otel.example>")) << mails[0]["from"].toString().toStdString();
}

std::vector<DeliveryCase> deliveryCases()
{
    QStringList many;
    QJsonArray manyEnvelope;
    // 60 numbered addresses garson00 to garson59 make a To header far past one line, which must be
    // folded and read back joined with ", ".
    for (int i = 0; i < 60; ++i) {
        many << QStringLiteral("garson%1@otel.example").arg(i, 2, 10, QLatin1Char('0'));
        manyEnvelope << many.last();
    }
    // 21 characters times 55, less the trailing space, gives a 1154-character subject that must be
    // folded and still arrive whole.
    const QString longSubject = QStringLiteral("Gunluk siparis ozeti ").repeated(55).trimmed();
    // In the display-name row the quoted name arrives without quotes, and in the last row the CR
    // LF is removed from the subject, giving RaporBcc..., with no extra recipient in the envelope.
    return {
        {"LongToList",
         many.join(QStringLiteral("; ")),
         QStringLiteral("Liste"),
         {},
         manyEnvelope,
         many.join(QStringLiteral(", ")),
         QStringLiteral("Liste")},
        {"LongPlainSubject",
         QStringLiteral("sef@otel.example"),
         longSubject,
         {},
         QJsonArray{"sef@otel.example"},
         QStringLiteral("sef@otel.example"),
         longSubject},
        {"DisplayNames",
         QStringLiteral("Ali Kaya <ali@otel.example>; \"Şef Ayşe\" <ayse@otel.example>"),
         QStringLiteral("x"),
         {},
         QJsonArray{"ali@otel.example", "ayse@otel.example"},
         QStringLiteral("Ali Kaya <ali@otel.example>, Şef Ayşe <ayse@otel.example>"),
         QStringLiteral("x")},
        {"InternationalLocalPart",
         QStringLiteral("şef@otel.example"),
         QStringLiteral("x"),
         {},
         QJsonArray{QStringLiteral("şef@otel.example")},
         QStringLiteral("şef@otel.example"),
         QStringLiteral("x")},
        {"LineBreaksInSubjectAndSender", QStringLiteral("sef@otel.example"), QStringLiteral("Rapor\r\nBcc: kotu@evil.example"),
         QStringLiteral("Mutfak\r\nBcc: kotu@evil.example"), QJsonArray{"sef@otel.example"}, QStringLiteral("sef@otel.example"),
         QStringLiteral("RaporBcc: kotu@evil.example")},
    };
}

// The lambda uses each case's name field as the test name.
INSTANTIATE_TEST_SUITE_P(Headers, Delivery, ::testing::ValuesIn(deliveryCases()),
                         [](const auto& info) { return info.param.name; });

// What cannot be sent is refused before the server is asked, naming the entry.
class RefusedAddress : public SendMailTest, public ::testing::WithParamInterface<const char*> {};

// Each entry is refused with exactly the prefix, "Geçersiz e-posta adresi: " and the entry as
// typed, and nothing reaches the server.
TEST_P(RefusedAddress, IsNamedInTheFailure)
{
    const QString entry = QString::fromUtf8(GetParam());
    EXPECT_FALSE(SendMail(entry, "x", "y", {}, false, 1, {}, 0));
    EXPECT_EQ(s.dialogs.textsOf(MessageKind::Information),
              QStringList{QStringLiteral("Mail Gönderilemedi. Nedeni:Geçersiz e-posta adresi: ") + entry});
    EXPECT_TRUE(server.mails().isEmpty());
}

// An unclosed bracket, an empty domain, a space in the local part, an address without a domain,
// and a tab in the display name.
INSTANTIATE_TEST_SUITE_P(Entries, RefusedAddress,
                         ::testing::Values("Ali <ali@otel.example", "ali@", "ali kaya@otel.example", "Ali <ali>",
                                           "Ali\tKaya <ali@otel.example>"));
