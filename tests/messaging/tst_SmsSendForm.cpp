// The send window's work without the window: its checks per provider, "Bilgileri İste", and the
// bulk send over the phone book's selection with its log.

#include "SmsFixture.h"

#include "messaging/sms/RecordingSender.h"
#include "messaging/sms/SmsSendForm.h"
#include "platform/ActionLog.h"
#include "platform/SilentAbort.h"

#include <gtest/gtest.h>

namespace {

// A phone book over a fixed list of mobile numbers, where an empty entry is a contact without a
// mobile. focus() appends every index it is given, in call order, so a test can see the order of
// the bulk send's walk. Skipped contacts are recorded too.
class ListContacts final : public SmsContacts {
public:
    explicit ListContacts(QStringList mobiles) : m_mobiles(std::move(mobiles)) {}
    int count() const override { return int(m_mobiles.size()); }
    QString mobileAt(int index) const override { return m_mobiles[index]; }
    void focus(int index) override { focused << index; }
    QVector<int> focused;

private:
    QStringList m_mobiles;
};

// The account a bulk send reads from the settings.
void storeAccount(SmsFixture& f, const QString& password)
{
    // User and company are fixed. Only the password varies, and an empty one makes sendBulk prompt
    // for it.
    f.set(SmsSetting::User, "otel");
    f.set(SmsSetting::Company, "NOV");
    f.set(SmsSetting::Password, password);
}

// A form with every field a send needs.
void fillForm(SmsSendForm& form)
{
    // These values pass every check, so each case in ChecksStopTheSendWithTheirMessage only has to
    // clear the one field it tests.
    form.account = {"otel", "pw", "NOV"};
    form.phone = "0532";
    form.text = "Merhaba";
    form.credit = "100";
    // Each case starts from a full form, clears one field, sends through the named provider and
    // expects either exactly one sender call and no dialog, or a SilentAbort with just its own
    // message. The XML post cases go through without company, credit or originator, while the same
    // fields stop a send under the other providers they are paired with.
    form.originator = "OTEL";
}

TEST(SmsSendForm, ChecksStopTheSendWithTheirMessage)
{
    // Shared by the user/password/company cases and the credit/originator cases below.
    const QString userText = "Lütfen kullanıcı bilgilerinizi tam olarak giriniz";
    const QString infoText = "Lütfen \"Bilgileri İste\" butonuna basarak\nKredi ve Originator bilgilerinizi ayarlayınız";
    const struct {
        const char* name;
        SmsProvider provider;
        std::function<void(SmsSendForm&)> change;
        QString message;  // empty: the message is sent
    } cases[] = {
        {"complete", SmsProvider::Gateway, [](SmsSendForm&) {}, {}},
        {"no user", SmsProvider::Gateway, [](SmsSendForm& f) { f.account.user.clear(); }, userText},
        {"no password", SmsProvider::Soap, [](SmsSendForm& f) { f.account.password.clear(); }, userText},
        {"no company", SmsProvider::FormPost, [](SmsSendForm& f) { f.account.company.clear(); }, userText},
        {"no company, XML post", SmsProvider::XmlPost, [](SmsSendForm& f) { f.account.company.clear(); }, {}},
        {"no credit", SmsProvider::Gateway, [](SmsSendForm& f) { f.credit.clear(); }, infoText},
        {"no originator", SmsProvider::Soap, [](SmsSendForm& f) { f.originator.clear(); }, infoText},
        {"no credit nor originator, XML post", SmsProvider::XmlPost,
         [](SmsSendForm& f) {
             f.credit.clear();
             f.originator.clear();
         },
         {}},
        {"no message", SmsProvider::Gateway, [](SmsSendForm& f) { f.text.clear(); }, "Lütfen mesajınızı giriniz"},
        {"no number", SmsProvider::XmlPost, [](SmsSendForm& f) { f.phone.clear(); }, "Lütfen telefon numarasını giriniz"},
    };
    // One fixture serves all cases. Its dialog record is cleared per case so texts() holds only
    // this case's message.
    SmsFixture f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.s.dialogs.clear();
        // A fresh sender per case, so calls counts only this case's send.
        RecordingSender sender(c.provider);
        SmsSendForm form(sender);
        fillForm(form);
        c.change(form);
        bool ended = false;
        // A failed check shows its message and leaves sendSingle through SilentAbort. A passing
        // form returns normally after one sender call.
        try {
            form.sendSingle();
        } catch (const SilentAbort&) {
            ended = true;
        }
        EXPECT_EQ(ended, !c.message.isEmpty());
        EXPECT_EQ(sender.calls.size(), c.message.isEmpty() ? 1 : 0);
        EXPECT_EQ(f.s.dialogs.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

TEST(SmsSendForm, NumberAndTextGoAsEntered)
{
    SmsFixture f;
    RecordingSender sender;
    SmsSendForm form(sender);
    fillForm(form);
    // Spaces, brackets and dashes in the number, and 401 characters ending in a newline, must
    // reach the sender unchanged: no trimming, no cleaning and no splitting into several calls.
    form.phone = " +90 (532) 111-22-33 ";
    form.text = QString(400, 'x') + "\n";
    form.sendSingle();
    ASSERT_EQ(sender.calls.size(), 1);
    EXPECT_EQ(sender.calls[0].message.phone, form.phone);
    EXPECT_EQ(sender.calls[0].message.text, form.text);
    EXPECT_EQ(sender.calls[0].message.originator, "OTEL");
}

TEST(SmsSendForm, InfoNeedsTheWholeAccountAndChoosesTheFirstOriginator)
{
    SmsFixture f;
    RecordingSender sender;
    // The canned answer of the info request: credit "750" and two originators.
    sender.info = {"750", {"BIR", "IKI"}};
    SmsSendForm form(sender);
    int shown = 0;
    // Counts refreshes of the form: the failed request below must not fire it, the successful one
    // fires it once.
    form.changed = [&] { ++shown; };
    form.account = {"otel", "pw", ""};
    // An empty company is enough to refuse. The dialog appears and the sender is never called.
    EXPECT_THROW(form.requestInfo(), SilentAbort);
    EXPECT_EQ(f.s.dialogs.texts(), QStringList{"Bağlantı parametreleri eksik.Lütfen bilgilerinizi kontrol ediniz"});
    EXPECT_TRUE(sender.calls.isEmpty());

    form.account.company = "NOV";
    form.requestInfo();
    EXPECT_EQ(form.credit, "750");
    EXPECT_EQ(form.originators, (QStringList{"BIR", "IKI"}));
    // The first originator of the answer becomes the chosen one.
    EXPECT_EQ(form.originator, "BIR");
    EXPECT_EQ(shown, 1);
}

// From the last selected contact to the first, skipping those without a mobile number; the log
// holds the message and then each number sent.
TEST(SmsSendForm, BulkSendRunsFromTheLastSelectedToTheFirst)
{
    SmsFixture f;
    storeAccount(f, "kayitli");
    RecordingSender sender;
    SmsSendForm form(sender);
    form.text = "Yılbaşı menümüz hazır";
    // Worked walk: indexes 3, 2, 1, 0 are focused in turn. Index 1 has no mobile and is skipped,
    // so the sends go to "0544", "0555", "0532".
    ListContacts contacts({"0532", "", "0555", "0544"});
    // The single queued answer is the "yes" to the confirmation shown at the end of the test.
    f.s.dialogs.answers << true;

    const std::optional<QString> log = form.sendBulk(contacts);
    ASSERT_TRUE(log.has_value());
    EXPECT_EQ(contacts.focused, (QVector<int>{3, 2, 1, 0}));
    // The first call is an info request, followed by the three sends.
    ASSERT_EQ(sender.calls.size(), 4);
    EXPECT_TRUE(sender.calls[0].info);
    QStringList sent;
    for (const auto& call : sender.calls.mid(1)) {
        sent << call.message.phone;
        // The form's own account was never filled, so user and password here come from the stored
        // settings.
        EXPECT_EQ(call.account.password, "kayitli");
        EXPECT_EQ(call.account.user, "otel");
        EXPECT_EQ(call.message.originator, "OTEL");
    }
    EXPECT_EQ(sent, (QStringList{"0544", "0555", "0532"}));
    // The log's first line is the message text, then one line per number actually sent.
    EXPECT_EQ(f.logLines(*log), (QStringList{"Yılbaşı menümüz hazır", "0544", "0555", "0532"}));
    EXPECT_TRUE(QFileInfo(*log).fileName().startsWith("SMS"));
    EXPECT_TRUE(log->endsWith(".Txt"));
    EXPECT_EQ(f.s.dialogs.texts(), QStringList{"Mesaj Seçili Tüm Kişilere Gönderilecektir"});
}

TEST(SmsSendForm, BulkSendAsksForAMissingPasswordOnce)
{
    SmsFixture f;
    storeAccount(f, "");
    RecordingSender sender;
    SmsSendForm form(sender);
    form.text = "Selam";
    ListContacts contacts({"0532", "0533"});
    // A "yes" for the confirmation, then the typed password. Both are consumed for two contacts,
    // so the prompt appears only once.
    f.s.dialogs.answers << true << QString("yazilan");
    ASSERT_TRUE(form.sendBulk(contacts).has_value());
    EXPECT_EQ(f.s.dialogs.answers.size(), 0);
    // The info call and both sends all carry the typed password.
    ASSERT_EQ(sender.calls.size(), 3);
    for (const auto& call : sender.calls)
        EXPECT_EQ(call.account.password, "yazilan");

    // Cancelling the password sends nothing and opens no log.
    sender.calls.clear();
    // Counted before, so the check below proves no new log file was created.
    const int logsBefore = int(f.logFiles("SMS*.Txt").size());
    // A null answer stands for cancelling the password prompt. Even the info request is not sent,
    // and no log is created.
    f.s.dialogs.answers << true << QVariant();
    EXPECT_FALSE(form.sendBulk(contacts).has_value());
    EXPECT_TRUE(sender.calls.isEmpty());
    EXPECT_EQ(f.logFiles("SMS*.Txt").size(), logsBefore);
}

TEST(SmsSendForm, BulkSendNeedsAMessageAndAYes)
{
    SmsFixture f;
    RecordingSender sender;
    SmsSendForm form(sender);
    ListContacts contacts({"0532"});
    // With no text, the message check comes first. Only its dialog is shown and the confirmation
    // is never asked.
    EXPECT_FALSE(form.sendBulk(contacts).has_value());
    EXPECT_EQ(f.s.dialogs.texts(), QStringList{"Lütfen mesajınızı giriniz"});
    form.text = "Selam";
    // A "no" to the confirmation returns no log and sends nothing.
    f.s.dialogs.answers << false;
    EXPECT_FALSE(form.sendBulk(contacts).has_value());
    EXPECT_TRUE(sender.calls.isEmpty());
}

// Sends started in the same millisecond get logs of their own, and lines written in the same second
// keep each their own key.
TEST(SmsSendForm, LogsAndTheirLinesNeverOverwriteOneAnother)
{
    SmsFixture f;  // the test clock stands still: every log and line has the same time
    const ActionLog first = ActionLog::createNew("SMS", ".Txt");
    // Same prefix, same extension and the same stopped clock, yet a path of its own.
    const ActionLog second = ActionLog::createNew("SMS", ".Txt");
    ASSERT_TRUE(first.valid() && second.valid());
    EXPECT_NE(first.path(), second.path());
    // Three writes within the same second must each keep their line, in order.
    for (const char* line : {"bir", "iki", "üç"})
        EXPECT_TRUE(first.write(QString::fromUtf8(line)));
    EXPECT_EQ(f.logLines(first.path()), (QStringList{"bir", "iki", "üç"}));
    // The writes to the first log leave the second one untouched.
    EXPECT_TRUE(f.logLines(second.path()).isEmpty());
}

}  // namespace
