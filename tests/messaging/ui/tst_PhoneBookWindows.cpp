// The phone book and the send window used as a user does: F2 over the selected contacts sends
// through the configured provider (the loopback stand-in), from the last contact to the first.

#include "../SmsFixture.h"

#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "forms/FormRules.h"
#include "forms/stdform/StdFormRules.h"
#include "forms/ui/grid/GridWidget.h"
#include "messaging/sms/SmsRequests.h"
#include "messaging/ui/TFRehber.h"
#include "messaging/ui/TFSendSMS.h"
#include "platform/ProgramIdentity.h"
#include "session/TFSDM.h"
#include "session/export/DesktopOpen.h"
#include "support/ModalScript.h"
#include "support/WidgetApp.h"
#include "users/LoginState.h"
#include "users/Rights.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The environment for the phone book windows. It resets process-wide login, rights and
// form-service state, opens a session, adds four contacts and stores the SMS account. Desktop
// opens are captured in opened instead of launching anything.
struct PhoneBookScreen {
    PhoneBookScreen()
    {
        // These are process-wide caches. Clearing them keeps one test's login and rights from
        // leaking into the next.
        clearLoginState();
        ClearRightsCache();
        formServices() = {};
        stdFormServices() = {};
        f.s.session->DataModuleCreate();
        // The previous opener is kept so the destructor can put it back for later tests.
        previousOpener = SetDesktopOpener([this](const QString& path) { opened << path; });
        // Mehmet has no mobile and the last row has no name. Between them they test both the skip
        // and the name ordering.
        for (const char* row : {"('Ayşe Yılmaz', '05321112233')", "('Can Şahin', '05559998877')", "('Mehmet Öztürk', '')",
                                "(NULL, '05440001122')"})
            f.s.db().execute(QStringLiteral("INSERT INTO REHBER (ADISOYADI, CEPTEL) VALUES ") + QString::fromUtf8(row));
        f.set(SmsSetting::User, "otel");
        f.set(SmsSetting::Company, "NOVARTA");
        f.set(SmsSetting::Password, "Gizli<1>");
    }
    ~PhoneBookScreen() { SetDesktopOpener(previousOpener); }

    // Members are built in declaration order, so this makes sure the widget application exists
    // before the fixture and any window.
    bool app = (ensureWidgetApplication(), true);
    SmsFixture f{true};
    QStringList opened;
    DesktopOpener previousOpener;
};

TEST(PhoneBookWindows, F2SendsToTheSelectedContactsFromTheLastToTheFirst)
{
    PhoneBookScreen screen;
    TFRehber book;
    book.show();
    ASSERT_EQ(book.listDataSet().recordCount(), 4);
    book.listGrid()->selectAll();  // ordered by name: the nameless one, Ayşe, Can, Mehmet

    // The text carries &, <, > and a forged closing tag with its own Numbers element. The requests
    // must escape it, and the number taken from each body must still be a real contact's.
    const QString text = "Yeni yıl & <tatlı> </Mesgbody><Numbers>05009999999";
    screen.f.s.dialogs.answers << true << true;  // the number of contacts, then the whole selection
    ModalScript script;
    // Runs once the send window opens modally from the menu action below.
    script.then<TFSendSMS>([&](TFSendSMS* window) {
        EXPECT_TRUE(window->txtUser->text().isEmpty()) << "the fields start empty";
        EXPECT_EQ(window->txtPw->echoMode(), QLineEdit::Password);
        window->memMsg->setPlainText(text);
        click(window, "btnGonder");
    });
    script.start();
    book.findChild<QAction*>("mnuSMS")->trigger();
    EXPECT_TRUE(script.finished());

    const auto& requests = screen.f.providers.requests();
    // The report request comes first, then one send per contact with a mobile: three of four,
    // since Mehmet is skipped.
    ASSERT_EQ(requests.size(), 4);
    const SmsAccount account{"otel", "Gizli<1>", "NOVARTA"};
    EXPECT_EQ(QString::fromUtf8(requests[0].body), gatewayReportBody(account));
    QStringList numbers;
    for (const auto& r : requests.mid(1)) {
        EXPECT_EQ(r.method, "GET");
        const QString body = QString::fromUtf8(r.body);
        // Takes the text between the first <Numbers> and the following </Numbers> of the body.
        numbers << body.section("<Numbers>", 1, 1).section("</Numbers>", 0, 0);
        EXPECT_TRUE(body.contains("<Mesgbody>Yeni yıl &amp; &lt;tatlı&gt; &lt;/Mesgbody&gt;")) << body.toStdString();
    }
    // Walking from the last selected row: Mehmet is skipped, then come Can, Ayşe and the nameless
    // contact.
    EXPECT_EQ(numbers, (QStringList{"05559998877", "05321112233", "05440001122"}));
    ASSERT_EQ(screen.opened.size(), 1) << "the send log is opened";
    // The log keeps the message unescaped, as typed.
    EXPECT_EQ(screen.f.logLines(screen.opened[0]), (QStringList{text, "05559998877", "05321112233", "05440001122"}));
    EXPECT_EQ(book.listDataSet().recNo(), 1) << "the walk ends on the first selected contact";
}

// The info button fills credit and originators from the provider's answer. A single send then goes
// to the typed number.
TEST(PhoneBookWindows, InfoFillsCreditAndOriginatorsOfTheSendWindow)
{
    PhoneBookScreen screen;
    TFSendSMS window;
    window.show();
    window.txtUser->setText("otel");
    window.txtPw->setText("pw");
    window.txtCompany->setText("NOVARTA");
    window.btnBilgi->click();
    EXPECT_EQ(window.txtCredit->text(), "1500");
    EXPECT_EQ(window.cmbOriginator->count(), 2);
    EXPECT_EQ(window.cmbOriginator->currentText(), "OTEL");

    // A single send to the typed number, with the chosen originator's credit check passed.
    window.txtGSMNu->setText("0532");
    window.memMsg->setPlainText("Selam");
    window.btnGonder->click();
    // Request 0 is the info call and request 1 the single send.
    ASSERT_EQ(screen.f.providers.requests().size(), 2);
    EXPECT_TRUE(screen.f.providers.requests()[1].body.contains("<Numbers>0532</Numbers>"));
    // No dialog means every check of the single send passed.
    EXPECT_TRUE(screen.f.s.dialogs.texts().isEmpty()) << screen.f.s.dialogs.texts().join('|').toStdString();
}

TEST(PhoneBookWindows, ImportIsHiddenForTheHotelModule)
{
    PhoneBookScreen screen;
    // ModuleNo is process-wide and is restored after the loop for the tests that follow.
    const int before = programIdentity().ModuleNo;
    for (const int module : {1, 8}) {
        programIdentity().ModuleNo = module;
        TFRehber book;
        book.show();
        EXPECT_EQ(book.findChild<QAction*>("mnuCariEkle")->isVisible(), module != 1) << module;
    }
    programIdentity().ModuleNo = before;
}

}  // namespace
