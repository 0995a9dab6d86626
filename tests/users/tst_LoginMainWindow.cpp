// What the login tells the program's main window: the idle timer off while the dialog is up and on
// again by the setting, the unread-messages notice, the status line and the login labels.
#include "UsersFixture.h"

#include "session/MainWindowLink.h"
#include "session/TFSDM.h"
#include "users/LoginService.h"
#include "users/LoginState.h"
#include "users/LoginSupport.h"

#include <gtest/gtest.h>

namespace {

// Each call is recorded as one line of text, so a test can compare the whole sequence in order.
struct RecordedWindow : MainWindowLink {
    QStringList calls;
    void showStatus(const QString& text, int panel) override { calls << QStringLiteral("status %1: %2").arg(panel).arg(text); }
    void setIdleTimerEnabled(bool enabled) override { calls << (enabled ? "idle on" : "idle off"); }
    void setLoginLabels(const QString& user, const QString& time) override { calls << "labels " + user + " / " + time; }
    void showNotice(const QString& title, const QString& text, int seconds) override
    {
        calls << QStringLiteral("notice %1: %2 (%3 s)").arg(title, text).arg(seconds);
    }
};

// The window is installed for the fixture's lifetime and removed in its destructor. ALI has two
// unread rows and one read row, VELI has one, and O'NEIL has one whose apostrophe is doubled in
// the SQL.
struct MainWindowFixture : UsersFixture {
    RecordedWindow window;
    LoginService service{*FSDM};

    MainWindowFixture()
    {
        MainWindowLink::install(&window);
        addUser("ALI", "1234");
        addUser("O'NEIL", "1");
        for (const char* row : {"'ALI',0", "'ALI',0", "'ALI',1", "'VELI',0", "'O''NEIL',0"})
            run(QStringLiteral("INSERT INTO MESAJ (ALAN,OKUNDU) VALUES (%1)").arg(QLatin1String(row)));
    }
    ~MainWindowFixture() { MainWindowLink::install(nullptr); }

    void logIn(const QString& code, const QString& password)
    {
        // Calls made by prepare are cleared, so only the login's calls remain.
        service.prepare();
        window.calls.clear();
        service.login({code, password, {}, false});
    }
    // The time comes from the environment's clock, in the same HH:mm:ss form the labels use.
    QString time() const { return s.env.env.now().time().toString("HH:mm:ss"); }
};

TEST(LoginMainWindow, ShowingTheDialogStopsTheIdleTimerAndRefreshesTheStatusLine)
{
    MainWindowFixture f;
    f.service.prepare();
    // prepare turns the idle timer off and then writes panel 1.
    EXPECT_EQ(f.window.calls, QStringList({"idle off", "status 1: Not Logged In"}));
}

struct NoticeCase {
    const char* name;
    const char* setting;
    const char* code;
    const char* password;
    const char* notice;  // empty: none
};

class UnreadNotice : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(UnreadNotice, LoginEndsWithNoticeStatusAndLabels)
{
    const NoticeCase& c = GetParam();
    MainWindowFixture f;
    f.setConfig("Mesaj", "Login Yaptığında Mesajları Kontrol Et", c.setting);
    f.logIn(c.code, c.password);
    QStringList expected;
    if (*c.notice)
        expected << QString::fromUtf8(c.notice);
    // The user's name comes from addUser as the code followed by " Adı", and the database shown is
    // the fixture's company.sqlite.
    expected << "status 1: Logged In : " + QString::fromUtf8(c.code) + " - " + QString::fromUtf8(c.code) + " Adı   DB : company.sqlite"
             << "labels Kullanıcı : " + QString::fromUtf8(c.code) + " / Login Saati : " + f.time();
    EXPECT_EQ(f.window.calls.join('\n').toStdString(), expected.join('\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    LoginMainWindow, UnreadNotice,
    ::testing::Values(
        NoticeCase{"countsOnlyTheUsersUnreadRows", "1", "ALI", "1234", "notice Mesaj Sistemi: 2 Adet Okunmamış Mesajınız Var (10 s)"},
        NoticeCase{"quotesTheUserCode", "1", "O'NEIL", "1", "notice Mesaj Sistemi: 1 Adet Okunmamış Mesajınız Var (10 s)"},
        NoticeCase{"switchedOff", "0", "ALI", "1234", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoginMainWindow, NoUnreadMessagesIsToldToo)
{
    MainWindowFixture f;
    f.setConfig("Mesaj", "Login Yaptığında Mesajları Kontrol Et", "1");
    f.run("UPDATE MESAJ SET OKUNDU=1");
    f.logIn("ALI", "1234");
    // A zero count is still announced.
    EXPECT_EQ(f.window.calls.value(0), "notice Mesaj Sistemi: 0 Adet Okunmamış Mesajınız Var (10 s)");
}

TEST(LoginMainWindow, AMessageTableThatCannotBeReadKeepsNobodyOut)
{
    MainWindowFixture f;
    f.setConfig("Mesaj", "Login Yaptığında Mesajları Kontrol Et", "1");
    // With MESAJ dropped, the count query fails, yet the login completes and no notice is sent.
    f.run("DROP TABLE MESAJ");
    EXPECT_NO_THROW(f.logIn("ALI", "1234"));
    EXPECT_TRUE(loginState().LoginDone);
    EXPECT_TRUE(f.window.calls.filter("notice").isEmpty());
}

TEST(LoginMainWindow, ClosingAfterTheLoginRestartsTheIdleTimerOnlyWhenAsked)
{
    // Each setting gets a fresh fixture. closed() turns the timer on for "1" and explicitly off
    // for "0".
    for (const char* setting : {"1", "0"}) {
        MainWindowFixture f;
        f.setConfig("Login", "Uzun Sure Kullanilmadiginda LOGIN ekrani gelsin", setting);
        f.logIn("ALI", "1234");
        f.window.calls.clear();
        f.service.closed();
        EXPECT_EQ(f.window.calls, QStringList(QString(*setting == '1' ? "idle on" : "idle off"))) << setting;
    }
}

// The plain UsersFixture installs no window, so every call below must run without one.
TEST(LoginMainWindow, NothingIsToldWithoutAWindow)
{
    UsersFixture f;
    f.addUser("ALI", "1234");
    f.setConfig("Mesaj", "Login Yaptığında Mesajları Kontrol Et", "1");
    LoginService service{*FSDM};
    service.prepare();
    EXPECT_NO_THROW(service.login({"ALI", "1234", {}, false}));
    EXPECT_NO_THROW(service.closed());
    EXPECT_TRUE(loginState().LoginDone);
}

}  // namespace
