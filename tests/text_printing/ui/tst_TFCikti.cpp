// The output window: the report in a fixed-pitch font, the function keys, the raw print with the
// window's lines and headers, the settings dialog writing the workstation keys.

#include "session/ConfigStore.h"
#include "session/SessionSettings.h"
#include "session/TFSDM.h"
#include "support/QtPrinters.h"
#include "SmtpTestServer.h"
#include "session/mail/MailService.h"
#include "support/ModalScript.h"
#include "support/SessionFixture.h"
#include "support/WidgetApp.h"
#include "text_printing/RecordingPrinter.h"
#include "text_printing/ReportMail.h"
#include "text_printing/TextOutputHooks.h"
#include "text_printing/ui/TFCikti.h"
#include "text_printing/ui/TFPrnSetup.h"
#include "users/LoginState.h"
#include "users/Rights.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

TEST(TFCikti, ShowsTheReportInAFixedPitchFontWithItsSettings)
{
    ensureWidgetApplication();
    SessionFixture s;
    // The read-only setting is read when the window is built, so it is set before the window is
    // created.
    sessionSettings().TextOutputReadOnly = true;
    TFCikti window;
    window.setLines({QStringLiteral(" KODU   TUTAR"), QStringLiteral(" ------ ------"), QStringLiteral(" 100    1.250,50")});
    EXPECT_TRUE(QFontInfo(window.M->font()).fixedPitch());
    EXPECT_TRUE(window.M->isReadOnly());
    EXPECT_EQ(window.M->lineWrapMode(), QPlainTextEdit::NoWrap);
    // ESS and EFB start at 75 and 9 here.
    EXPECT_EQ(window.ESS->text(), "75");
    EXPECT_EQ(window.EFB->text(), "9");
    // The status bar uses the same estimate: 3 lines over 75 - 2 rounds to 0 pages.
    EXPECT_EQ(window.StatusBar->currentMessage(), "Satir Sayisi:3  Yaklaşık Sayfa Sayısı:0");
    EXPECT_EQ(window.lines().size(), 3);
    // Restored because the session settings are shared with later tests.
    sessionSettings().TextOutputReadOnly = false;
}

TEST(TFCikti, F5PrintsTheLinesRawAndF6Informs)
{
    ensureWidgetApplication();
    SessionFixture s;
    ScopedRecordingPrinter sink;
    textOutputHooks().choosePrinter = [](const QStringList&, int) -> std::optional<QString> {
        return QStringLiteral("EPSON-LX");
    };
    TFCikti window;
    window.Header1 = QStringLiteral("H1");
    window.Header2 = QStringLiteral("H2");
    window.setLines({QStringLiteral("Rapor")});
    // F5 sends the lines raw to the printer the hook picks. The data is the line, the control byte
    // and CR LF, then a form feed and CR LF; H1 and H2 do not appear in it.
    QTest::keyClick(&window, Qt::Key_F5);
    ASSERT_EQ(sink.printer.jobs.size(), 1);
    EXPECT_EQ(sink.printer.jobs[0].data, QByteArray("Rapor\x0f\r\n\x0c\r\n"));
    QTest::keyClick(&window, Qt::Key_F5, Qt::AltModifier);  // ignored while Alt is held
    EXPECT_EQ(sink.printer.jobs.size(), 1);
    QTest::keyClick(&window, Qt::Key_F6);
    // F6 does not export; it only shows a message.
    EXPECT_EQ(s.dialogs.texts(), QStringList{"Filitreleme Ekranindayken Cikti Turu Olarak Excel Seciniz"});
}

TEST(TFPrnSetup, SavesTheWorkstationKeysAndTheOutputTypeAndRefreshesTheWindow)
{
    ensureWidgetApplication();
    SessionFixture s;
    TFPrnSetup setup;  // first: its default printer font size differs from the window's
    EXPECT_EQ(setup.WinFontBuyuklugu->text(), "8");
    TFCikti window;
    EXPECT_EQ(setup.DosKoyuKomut->text(), "027014");
    setup.WinSatirSayisi->setCurrentText(QStringLiteral("60"));
    // A non-numeric choice is not saved, so the stored screen font size stays at its default of 9.
    setup.EkranFontBuyuklugu->setCurrentText(QStringLiteral("yok"));  // no number: the default stays
    setup.DosDarKomut->clear();
    setup.CiktiTuru->button(2)->setChecked(true);
    // save() writes the workstation keys and the output type, and also updates an already open
    // window; ESS shows 60 afterwards.
    setup.save();
    EXPECT_EQ(ConfigValuePC("Printer", QStringLiteral("Windows Çıktısında Satır Sayısı"), "?"), "60");
    EXPECT_EQ(ConfigValuePC("Printer", QStringLiteral("Ekran Çıktı Font Büyüklüğü"), "?"), "9");
    // The "?" default tells a missing key apart from an empty one. Here the key exists with an
    // empty value because the field was cleared.
    EXPECT_EQ(ConfigValuePC("Printer", QStringLiteral("DOS Çıktı Dar Yazı Modu"), "?"), "");
    EXPECT_EQ(sessionSettings().ListOutputType, 2);
    EXPECT_EQ(window.ESS->text(), "60");
    // Radio button 2 set the session's output type, which other tests expect to be 0.
    sessionSettings().ListOutputType = 0;
}

// F8 opens the settings through the modal form service: a group without the right is refused
// before the dialog is made.
struct SettingsRightCase {
    const char* name;
    int userLevel;  // 4: every right where USERD has no row; 0: none
    bool opens;
    QStringList messages;
};

class SettingsKey : public ::testing::TestWithParam<SettingsRightCase> {};

TEST_P(SettingsKey, F8OpensTheSettingsOnlyWithTheRight)
{
    ensureWidgetApplication();
    // USERD is created with no rows, so the user level alone decides the right, as the field
    // comment on userLevel says.
    SessionFixture s(
        {QStringLiteral("CREATE TABLE USERD (USERDID INTEGER PRIMARY KEY, KODU NVARCHAR(20), FORM NVARCHAR(200), "
                        "LISTE INT, EKLE INT, YENILE INT, SIL INT, SEC INT, COGALT INT, YAZDIR INT, RAPOR INT, "
                        "DETAY INT, GORUNTULE INT)")});
    // Cached rights from an earlier case would decide the outcome, so the cache is cleared before
    // the check and again at the end.
    ClearRightsCache();
    loginState().UserLevel = GetParam().userLevel;
    // The group code is part of the refusal message the second case expects.
    s.session->UserG = QStringLiteral("G1");
    TFCikti window;
    bool opened = false;
    ModalScript script;
    // The dialog is rejected from the script so the modal run returns and the keyClick can finish.
    script.then<TFPrnSetup>([&](TFPrnSetup* setup) {
        opened = true;
        setup->reject();
    });
    // Started before F8 because the settings dialog runs modally inside the key handler.
    script.start();
    QTest::keyClick(&window, Qt::Key_F8);
    EXPECT_EQ(opened, GetParam().opens);
    // Only information messages are compared, so a refused group yields exactly one text and a
    // granted one none.
    EXPECT_EQ(s.dialogs.textsOf(MessageKind::Information), GetParam().messages);
    clearLoginState();
    ClearRightsCache();
}

INSTANTIATE_TEST_SUITE_P(
    Rights, SettingsKey,
    ::testing::Values(SettingsRightCase{"Granted", 4, true, {}},
                      SettingsRightCase{"Refused",
                                        0,
                                        false,
                                        {QStringLiteral("G1 Kodlu Grup veya Kullanicinin Ekran ve Yazici Ayarlari Formunu Acma "
                                                        "Yetkisi Yok")}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// A report far longer than a "mailto:" link can carry.
QStringList longReport()
{
    QStringList lines;
    for (int i = 0; i < 4000; ++i)
        lines << QStringLiteral(" %1 Çay ve şiş kebap siparişi satırı                     %2").arg(i, 5).arg(i * 3, 8);
    return lines;
}

// Builds the expected attachment: each line UTF-8 encoded and followed by CR LF, the last line
// included.
QByteArray fileBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += (line + QStringLiteral("\r\n")).toUtf8();
    return bytes;
}

}  // namespace

TEST(TFCiktiMail, F7SendsTheWholeReportAsAnAttachmentThroughTheMailForm)
{
    ensureWidgetApplication();
    SmtpTestServer server;
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    SessionFixture s;
    configureMailFor(server);
    MailFormData asked;
    // The form runner stands in for the mail form. It records what the form was given and returns
    // it with a recipient filled in, as the user would.
    SetMailFormRunner([&](const MailFormData& initial) -> std::optional<MailFormData> {
        asked = initial;
        MailFormData typed = initial;
        typed.to = QStringLiteral("sef@otel.example");
        return typed;
    });
    TFCikti window;
    window.setWindowTitle(QStringLiteral("Günlük Satış"));
    const QStringList report = longReport();
    window.setLines(report);
    QTest::keyClick(&window, Qt::Key_F7);

    // The form's subject starts as the window title.
    EXPECT_EQ(asked.subject, QStringLiteral("Günlük Satış"));
    const auto mails = server.mails();
    // On failure the dialog texts are printed, since a mail error shows up there.
    ASSERT_EQ(mails.size(), 1) << s.dialogs.texts().join('|').toStdString();
    EXPECT_EQ(mails[0]["subject"].toString(), QStringLiteral("Günlük Satış"));
    const QJsonArray files = mails[0]["attachments"].toArray();
    ASSERT_EQ(files.size(), 1);
    // The attachment is named after the window title with ".txt" added.
    EXPECT_EQ(files[0]["filename"].toString(), QStringLiteral("Günlük Satış.txt"));
    // The server reports the content in base64; decoded, it must match the window's lines byte for
    // byte.
    EXPECT_EQ(QByteArray::fromBase64(files[0]["content"].toString().toLatin1()), fileBytes(report));
}

// Without a mail server the desktop's mail program gets the file; when it cannot be started
// either, the user is told where the report was written.
struct DesktopMailCase {
    const char* name;
    bool mailerStarts;
    bool told;
};

class DesktopMail : public ::testing::TestWithParam<DesktopMailCase> {};

TEST_P(DesktopMail, F7AttachesTheReportFile)
{
    ensureWidgetApplication();
    SessionFixture s;
    QString subject, attached;
    SetDesktopMailer([&](const QString& sub, const QString& file) {
        subject = sub;
        attached = file;
        // The case decides whether the desktop mail program starts.
        return GetParam().mailerStarts;
    });
    TFCikti window;
    window.setWindowTitle(QStringLiteral("Kasa Raporu"));
    const QStringList report = longReport();
    window.setLines(report);
    // Shown so the toolbar's widget for the action can take the mouse click. This case goes
    // through the toolbar action rather than the F7 key.
    window.show();
    for (QAction* action : window.ToolBar->actions())
        if (action->text() == QStringLiteral("F7 EMail..."))
            QTest::mouseClick(window.ToolBar->widgetForAction(action), Qt::LeftButton);

    EXPECT_EQ(subject, QStringLiteral("Kasa Raporu"));
    // The report file is written under Temp with the window title as its name, before the mailer
    // is asked.
    EXPECT_EQ(attached, s.env.path(QStringLiteral("Temp/Kasa Raporu.txt")));
    QFile file(attached);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), fileBytes(report));
    const QStringList told = s.dialogs.texts();
    EXPECT_EQ(told.size(), GetParam().told ? 1 : 0) << told.join('|').toStdString();
    if (GetParam().told) {
        // When the mailer cannot start, the single message ends with the file's path.
        EXPECT_TRUE(told.value(0).endsWith(attached)) << told.value(0).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Desktop, DesktopMail,
                         ::testing::Values(DesktopMailCase{"MailProgramOpens", true, false},
                                           DesktopMailCase{"NoMailProgram", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });
