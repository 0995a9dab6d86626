// The decisions taken from the mail settings: TLS use, protocol and role, the batch's connections,
// and what settings that cannot be used tell the user.

#include "platform/SilentAbort.h"
#include "session/ConfigStore.h"
#include "session/mail/MailService.h"
#include "session/mail/MailSettings.h"
#include "session/mail/SmtpClient.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

// One row of the DecideTlsUse table; in the rows below -1 for sslType leaves the choice to the
// port.
struct TlsCase {
    const char* name;
    bool sslActive;
    bool tlsOn;
    int sslType;
    int port;
    TlsUse expected;
};

class TlsDecision : public ::testing::TestWithParam<TlsCase> {};

TEST_P(TlsDecision, Table)
{
    const TlsCase& c = GetParam();
    EXPECT_EQ(DecideTlsUse(c.sslActive, c.tlsOn, c.sslType, c.port), c.expected);
}

// The rows show that TLS is used only when both sslActive and tlsOn are set; then type 0 gives
// None, 1 Implicit, 2 Required, 3 Explicit and other types (e.g. 7) Required, whatever the port,
// while -1 falls back to the port: 465 Implicit, 587 Explicit, any other (e.g. 25) Required. The
// name lambda makes each row's name the test name, so names must be unique and contain only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Mail, TlsDecision,
                         ::testing::Values(TlsCase{"DefaultsUseNoTls", false, false, -1, 587, TlsUse::None},
                                           TlsCase{"LayerOffWinsOverTlsOn", false, true, 3, 587, TlsUse::None},
                                           TlsCase{"LayerWithoutTlsUseIsNone", true, false, 3, 587, TlsUse::None},
                                           TlsCase{"Port465IsImplicit", true, true, -1, 465, TlsUse::Implicit},
                                           TlsCase{"Port587IsExplicit", true, true, -1, 587, TlsUse::Explicit},
                                           TlsCase{"Port25RequiresTls", true, true, -1, 25, TlsUse::Required},
                                           TlsCase{"TypeZeroIsNone", true, true, 0, 465, TlsUse::None},
                                           TlsCase{"TypeOneIsImplicitOnAnyPort", true, true, 1, 2525, TlsUse::Implicit},
                                           TlsCase{"TypeTwoRequires", true, true, 2, 465, TlsUse::Required},
                                           TlsCase{"TypeThreeIsExplicit", true, true, 3, 25, TlsUse::Explicit},
                                           TlsCase{"UnknownTypeRequires", true, true, 7, 587, TlsUse::Required}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MethodCase {
    const char* name;
    // Flags in the order PickTlsVersion reads them.
    bool keys[6];  // SSLv23, SSLv3, TLSv1, TLSv1_1, TLSv1_2, SSLv2
    TlsVersion expected;
};

class MethodPick : public ::testing::TestWithParam<MethodCase> {};

TEST_P(MethodPick, Table)
{
    EXPECT_EQ(PickTlsVersion(GetParam().keys), GetParam().expected);
}

// The rows show that the first set flag in array order decides: SSLv23 and SSLv3 negotiate, TLSv1,
// TLSv1_1 and TLSv1_2 pin their version, and SSLv2 alone or no flag at all negotiates. For example
// {false, false, true, true, true, true} gives TLSv1_0 because TLSv1 comes before the others.
INSTANTIATE_TEST_SUITE_P(
    Mail, MethodPick,
    ::testing::Values(MethodCase{"DefaultsNegotiate", {false, false, false, false, false, true}, TlsVersion::Negotiate},
                      MethodCase{"NoneSetNegotiates", {false, false, false, false, false, false}, TlsVersion::Negotiate},
                      MethodCase{"SSLv23Negotiates", {true, false, false, false, true, false}, TlsVersion::Negotiate},
                      MethodCase{"SSLv3Negotiates", {false, true, true, false, false, false}, TlsVersion::Negotiate},
                      MethodCase{"TLSv1Pins", {false, false, true, true, true, true}, TlsVersion::TLSv1_0},
                      MethodCase{"TLSv1_1Pins", {false, false, false, true, true, false}, TlsVersion::TLSv1_1},
                      MethodCase{"TLSv1_2PinsBeforeSSLv2", {false, false, false, false, true, true}, TlsVersion::TLSv1_2}),
    [](const auto& info) { return std::string(info.param.name); });

// One row of the PickTlsRole table; keys holds four flags in the order given beside it.
struct RoleCase {
    const char* name;
    bool keys[4];  // client, both, server, unassigned
    TlsRole expected;
};

class RolePick : public ::testing::TestWithParam<RoleCase> {};

TEST_P(RolePick, Table)
{
    EXPECT_EQ(PickTlsRole(GetParam().keys), GetParam().expected);
}

// The first set flag in the order client, both, server decides, so {false, true, true, false}
// gives Both; with none of these three set the role is Unassigned, whether or not the unassigned
// flag is set.
INSTANTIATE_TEST_SUITE_P(Mail, RolePick,
                         ::testing::Values(RoleCase{"DefaultsUnassigned", {false, false, false, true}, TlsRole::Unassigned},
                                           RoleCase{"ClientFirst", {true, true, true, true}, TlsRole::Client},
                                           RoleCase{"BothBeforeServer", {false, true, true, false}, TlsRole::Both},
                                           RoleCase{"Server", {false, false, true, true}, TlsRole::Server},
                                           RoleCase{"NoneSet", {false, false, false, false}, TlsRole::Unassigned}),
                         [](const auto& info) { return std::string(info.param.name); });

// One row of NeedsNewConnection: the mail's position in the batch, the configured mails per
// connection, and whether a connection is open.
struct BatchCase {
    const char* name;
    int sequence;
    int perConnection;
    bool connected;
    bool expected;
};

class BatchConnection : public ::testing::TestWithParam<BatchCase> {};

TEST_P(BatchConnection, Table)
{
    const BatchCase& c = GetParam();
    EXPECT_EQ(NeedsNewConnection(c.sequence, c.perConnection, c.connected), c.expected);
}

// With 25 per connection mail 1 and mail 26 connect while mail 2 reuses; without an open
// connection any mail connects; a count of 0 or below behaves like 1, so every mail connects.
INSTANTIATE_TEST_SUITE_P(Mail, BatchConnection,
                         ::testing::Values(BatchCase{"FirstOfBatch", 1, 25, true, true},
                                           BatchCase{"LaterMailReuses", 2, 25, true, false},
                                           BatchCase{"FirstOfSecondGroup", 26, 25, true, true},
                                           BatchCase{"LaterMailWithoutConnectionConnects", 7, 25, false, true},
                                           BatchCase{"OnePerConnection", 2, 1, true, true},
                                           BatchCase{"ZeroMeansOnePerConnection", 5, 0, true, true},
                                           BatchCase{"NegativeMeansOnePerConnection", 5, -3, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// All the tests' settings go to the MailServer section.
void setMail(const QString& key, const QString& value)
{
    WriteConfig(QStringLiteral("MailServer"), key, value);
}

}  // namespace

// A fresh session has no host, account or sender, port 587, 25 mails per connection and no TLS.
// SetupSMTP(false) returns false with an information message, while SetupSMTP(true) shows the same
// text as an error and throws SilentAbort.
TEST(MailSettings, DefaultsShipNoAccountAndAskForSettings)
{
    SessionFixture s;
    const SmtpSettings settings = ReadMailSettings();
    EXPECT_TRUE(settings.host.isEmpty());
    EXPECT_TRUE(settings.user.isEmpty());
    EXPECT_TRUE(settings.password.isEmpty());
    EXPECT_TRUE(settings.fromAddress.isEmpty());
    EXPECT_EQ(settings.port, 587);
    EXPECT_EQ(settings.maxMailsPerConnection, 25);
    EXPECT_EQ(settings.tlsUse(), TlsUse::None);

    EXPECT_FALSE(SetupSMTP(false));
    EXPECT_EQ(s.dialogs.textsOf(MessageKind::Information), QStringList{"Mail Ayarlarınızı Yapınız"});
    EXPECT_THROW(SetupSMTP(true), SilentAbort);
    EXPECT_EQ(s.dialogs.textsOf(MessageKind::Error), QStringList{"Mail Ayarlarınızı Yapınız"});
}

// A key set only in Rapor Mail is read as the default of the MailServer key, and a value in
// MailServer then wins: 0 there overrides the 1 from Rapor Mail.
TEST(MailSettings, ReportMailSectionGivesTheDefaultOfTheServerKey)
{
    SessionFixture s;
    WriteConfig(QStringLiteral("Rapor Mail"), QStringLiteral("TLS Kullan"), QStringLiteral("1"));
    WriteConfig(QStringLiteral("Rapor Mail"), QStringLiteral("Mail Server SSL Aktif"), QStringLiteral("1"));
    EXPECT_TRUE(ReadMailSettings().tlsOn);
    EXPECT_TRUE(ReadMailSettings().sslActive);
    setMail(QStringLiteral("TLS Kullan"), QStringLiteral("0"));
    EXPECT_FALSE(ReadMailSettings().tlsOn);
}

// A setting key and the bad value written to it.
struct BadSetting {
    const char* key;
    const char* value;
};

class UnusableSetting : public ::testing::TestWithParam<BadSetting> {};

// A host is set first so the run reaches the bad value instead of stopping at the missing-settings
// message. The failure comes back as false with exactly one information message that starts with
// the usual prefix and quotes the bad value.
TEST_P(UnusableSetting, GivesAClearMessageAndNoException)
{
    SessionFixture s;
    setMail(QStringLiteral("Mail Server Host"), QStringLiteral("mail.otel.example"));
    setMail(QString::fromUtf8(GetParam().key), QString::fromUtf8(GetParam().value));
    bool sent = true;
    EXPECT_NO_THROW(sent = SendMail("a@otel.example", "x", "y", {}, false, 1, {}, 0));
    EXPECT_FALSE(sent);
    const QStringList shown = s.dialogs.textsOf(MessageKind::Information);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Mail Gönderilemedi. Nedeni:")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(QString::fromUtf8(GetParam().value))) << shown[0].toStdString();
}

// The path and query characters make this value unusable as a host name.
INSTANTIATE_TEST_SUITE_P(Mail, UnusableSetting, ::testing::Values(BadSetting{"Mail Server Host", "mail.example/../x?"}));

// A port or mail count that is no number is a setting to mend, not a mail that failed: the
// conversion error naming the setting goes to the caller.
class NotANumberSetting : public ::testing::TestWithParam<BadSetting> {};

// raised proves the catch ran exactly once; another exception type passes through and fails the
// test. SetupSMTP(false) throws the same error instead of returning false, and no information
// message is shown.
TEST_P(NotANumberSetting, RaisesTheConversionErrorNamingTheSetting)
{
    SessionFixture s;
    setMail(QStringLiteral("Mail Server Host"), QStringLiteral("mail.otel.example"));
    setMail(QString::fromUtf8(GetParam().key), QString::fromUtf8(GetParam().value));
    int raised = 0;
    try {
        SendMail("a@otel.example", "x", "y", {}, false, 1, {}, 0);
        ADD_FAILURE() << "no error";
    } catch (const SettingConversionError& error) {
        EXPECT_TRUE(error.message().contains(QString::fromUtf8(GetParam().key))) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QString::fromUtf8(GetParam().value))) << error.message().toStdString();
        ++raised;
    }
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(s.dialogs.textsOf(MessageKind::Information).isEmpty()) << s.dialogs.texts().join('|').toStdString();
    EXPECT_THROW(SetupSMTP(false), SettingConversionError);
}

INSTANTIATE_TEST_SUITE_P(Mail, NotANumberSetting,
                         ::testing::Values(BadSetting{"Mail Server Port", "587a"},
                                           BadSetting{"Mail Server Max Mail Sayısı", "yirmi"}));

// User and password with TLS left off: SetupSMTP refuses before any connection, giving the prefix
// followed by PlainLoginRefusal's text, which names the TLS Kullan setting and never includes the
// password.
TEST(MailSettings, PasswordIsNeverSentWithoutTls)
{
    SessionFixture s;
    setMail(QStringLiteral("Mail Server Host"), QStringLiteral("127.0.0.1"));
    setMail(QStringLiteral("Mail Server Port"), QStringLiteral("1"));  // nothing listens: a connect would fail differently
    setMail(QStringLiteral("Mail Server UserName"), QStringLiteral("board"));
    setMail(QStringLiteral("Mail Server Password"), QStringLiteral("secret"));
    EXPECT_FALSE(SetupSMTP(false));
    const QStringList shown = s.dialogs.textsOf(MessageKind::Information);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], "Mail Gönderilemedi. Nedeni:" + SmtpClient::PlainLoginRefusal(ReadMailSettings()));
    EXPECT_TRUE(shown[0].contains("TLS Kullan"));
    EXPECT_FALSE(shown[0].contains("secret"));
}
