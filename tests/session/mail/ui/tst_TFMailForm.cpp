// The mail form as a window: its fields and button, what AskMailData takes from it, and a mail
// that goes out with the recipient typed into it.

#include "session/mail/SmtpTestServer.h"
#include "session/mail/MailService.h"
#include "forms/ui/TFMailForm.h"
#include "support/SessionFixture.h"
#include "support/WidgetApp.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Acts on the mail form once it is shown modally.
void whenFormShown(std::function<void(TFMailForm*)> act)
{
    // singleShot with zero delay queues the action on the event loop, so it runs only once the
    // blocking modal call made after whenFormShown is spinning its own loop. The action must be
    // scheduled before that call, because the call does not return until the form closes.
    QTimer::singleShot(0, [act] {
        // activeModalWidget is the form only while it is shown modally. A failed ASSERT_NE returns
        // from this lambda alone, not from the test.
        auto* form = qobject_cast<TFMailForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        act(form);
    });
}

class MailFormTest : public ::testing::Test {
protected:
    // The member s is built before the constructor body runs, so installMailForm is called with
    // the session fixture already in place.
    MailFormTest() { installMailForm(); }
    SessionFixture s;
};

}  // namespace

TEST_F(MailFormTest, ShowsItsFieldsAndGivesWhatWasTyped)
{
    ensureWidgetApplication();
    // The labels are compared in the order findChildren returns them from Panel3. Pressing BtnPost
    // ends the modal call that AskMailData starts below.
    whenFormShown([](TFMailForm* form) {
        EXPECT_EQ(form->windowTitle(), "Mail Form");
        EXPECT_EQ(form->BtnPost->text(), QStringLiteral("&Gönder"));
        QStringList labels;
        for (QLabel* label : form->Panel3->findChildren<QLabel*>())
            labels << label->text();
        EXPECT_EQ(labels, (QStringList{"Kime", "CC", "Konu", QStringLiteral("İçerik")}));
        EXPECT_EQ(form->eKonu->text(), "Rapor");
        form->eKime->setText("sef@otel.example");
        form->eCC->setText("mudur@otel.example");
        form->eIcerik->setPlainText(QStringLiteral("Satır 1\nSatır 2"));
        form->BtnPost->click();
    });
    // The third entry prefills the subject, which the form shows in eKonu. The result is empty
    // when the form is cancelled and holds the typed fields when it is posted.
    const auto data = AskMailData({"", "", "Rapor", ""});
    ASSERT_TRUE(data);
    EXPECT_EQ(data->to, "sef@otel.example");
    EXPECT_EQ(data->cc, "mudur@otel.example");
    EXPECT_EQ(data->subject, "Rapor");
    EXPECT_EQ(data->body, QStringLiteral("Satır 1\nSatır 2"));
}

TEST_F(MailFormTest, CancelGivesNothing)
{
    whenFormShown([](TFMailForm* form) {
        form->eKime->setText("sef@otel.example");
        form->BtnVazgec->click();
    });
    // Typing into eKime has no effect once BtnVazgec is pressed: the result is empty.
    EXPECT_FALSE(AskMailData());
}

TEST_F(MailFormTest, MailWithoutRecipientGoesToWhomTheFormNames)
{
    SmtpTestServer server;
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    configureMailFor(server);
    whenFormShown([](TFMailForm* form) {
        form->eKime->setText("sef@otel.example");
        form->eKonu->setText(QStringLiteral("Günlük rapor"));
        form->BtnPost->click();
    });
    // With an empty recipient and subject, SendMail asks through the form. The test server then
    // holds one mail, addressed and titled as the form was filled.
    ASSERT_TRUE(SendMail("", "", "", {}, true, 1, {}, 0));
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0]["rcpt_tos"].toArray(), QJsonArray{"sef@otel.example"});
    EXPECT_EQ(mails[0]["subject"].toString(), QStringLiteral("Günlük rapor"));
}
