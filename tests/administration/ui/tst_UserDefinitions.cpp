// "Kullanıcı Tanımları" in the administrators' program: a group and a user made with the keyboard,
// the user's password set in the password window, and that user logging in with his group's rights.
#include "../AdministrationFixture.h"

#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "forms/ui/login/TFSifreD.h"
#include "forms/ui/opening/FormOpening.h"
#include "forms/ui/stdform/TFStdDev.h"
#include "session/ConfigStore.h"
#include "session/PasswordEncoding.h"
#include "session/TFSDM.h"
#include "users/LoginState.h"
#include "users/Rights.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {


// Opens the "Kullanıcı Tanımları" form through its menu action and returns the open FKULLANICITDEV
// instance; qobject_cast gives null when the object found is not a TFStdDev, which the callers
// check before using it.
TFStdDev* openUserDefinitions(AdministrationFixture& f)
{
    // Queued before the trigger, so the answer is already waiting when the action raises its
    // system-password prompt.
    f.dialogs.answers << QString();  // the system password, empty as configured
    f.window->findChild<QAction*>("actTFKullaniciTDev")->trigger();
    return qobject_cast<TFStdDev*>(openFormInstance("FKULLANICITDEV"));
}

// Presses the toolbar button that shows the named action, so the click goes the way a user's does
// instead of calling trigger() directly.
void click(TFStdDev& form, const char* command)
{
    // widgetForAction gives null when the action has no button on BMBarSmlStd; the assertion then
    // reports the command's name. An ASSERT inside a void helper only returns from the helper, so
    // the test goes on.
    QWidget* button = form.findChild<QToolBar*>("BMBarSmlStd")->widgetForAction(form.action(command));
    ASSERT_NE(button, nullptr) << command;
    QTest::mouseClick(button, Qt::LeftButton);
}

void type(TFStdDev& form, const char* field, const char* text)
{
    auto* edit = form.findChild<QLineEdit*>(field);
    ASSERT_NE(edit, nullptr) << field;
    // Selecting all first makes the keystrokes replace the field's text instead of adding to
    // whatever the new record or an earlier edit left there.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// A group of the given level, made in the window as an administrator makes it.
void addGroup(TFStdDev& form, const char* code, const char* level)
{
    click(form, "AEkle");
    type(form, "KODU", code);
    // The name is given the same text as the code.
    type(form, "ADI", code);
    auto* group = form.findChild<QCheckBox*>("YGRUBU");
    ASSERT_NE(group, nullptr);
    // The click is made 5 pixels in from the left edge at half height, which puts it on the
    // indicator; a click at the centre of a wide box can land in empty space and leave it
    // unchecked.
    QTest::mouseClick(group, Qt::LeftButton, {}, QPoint(5, group->height() / 2));
    // The level is typed as text; the test later reads it back from the database as the integer 2.
    type(form, "YETKISI", level);
    click(form, "AKaydet");
}

void addUser(TFStdDev& form, const char* code, const char* group)
{
    click(form, "AEkle");
    type(form, "KODU", code);
    type(form, "ADI", code);
    // The user is tied to the group by typing the group's code; the YGRUBU box is left as the new
    // record has it.
    type(form, "GRUBU", group);
    click(form, "AKaydet");
}

bool locate(TFStdDev& form, const QString& code)
{
    // Moves the list's current row to the row whose KODU matches. When nothing matches it returns
    // false, and the row does not move.
    return form.listDataSet().locate(QStringLiteral("KODU"), {code});
}

// The password window, answered with the keyboard.
void answerPasswordWindow(AdministrationFixture& f, bool& shown, const char* password)
{
    // The handler runs when a TFSifreD window appears, so shown is captured by reference and must
    // outlive the call until then; both tests keep it in the test body.
    f.then<TFSifreD>([&shown, password](TFSifreD* w) {
        shown = true;
        QTest::keyClicks(w->EYeni, password);
        QTest::keyClicks(w->EYeniTekrar, password);
        // The button is clicked from the event loop after the handler returns, not inside it; the
        // pointer is captured by value for that later call.
        QTimer::singleShot(0, w->BtnDegistir, [button = w->BtnDegistir] { QTest::mouseClick(button, Qt::LeftButton); });
    });
}

TEST(UserDefinitions, ANewUserLogsInWithThePasswordSetAndTheRightsOfHisGroup)
{
    AdministrationFixture f;
    ASSERT_TRUE(f.startAsAdmin());
    TFStdDev* form = openUserDefinitions(f);
    // On failure this prints every dialog text shown so far, joined with " | ", to show why the
    // form did not open.
    ASSERT_NE(form, nullptr) << f.dialogs.texts().join(" | ").toStdString();
    ASSERT_TRUE(form->isVisible());
    // The grid has no SIFRESI edit, so the password cannot be typed into the row; it is set only
    // through btnSifreBelirle.
    EXPECT_EQ(form->findChild<QLineEdit*>("SIFRESI"), nullptr) << "no password column";

    addGroup(*form, "MUTFAK", "2");
    addUser(*form, "AYSE", "MUTFAK");
    // YGRUBU 1 comes from the checkbox click and YETKISI 2 from the typed level. When the row is
    // missing, rows.value(0) gives an empty vector, so the comparison fails without an
    // out-of-range read.
    EXPECT_EQ(FSDM->DB->query("SELECT YGRUBU, YETKISI FROM [USER] WHERE KODU='MUTFAK'").rows.value(0),
              QVector<QVariant>({1, 2}));
    // The password command acts on the current row, so AYSE must be current before it runs.
    ASSERT_TRUE(locate(*form, "AYSE"));

    bool shown = false;
    answerPasswordWindow(f, shown, "gizli5");
    f.dialogs.answers << QString();  // the system password
    f.dialogs.answers << true;       // "Şifreniz yeni şifre ile değiştirilecektir. Onaylıyor musunuz?"
    // The window handler, the system-password answer and the confirmation are all queued before
    // the trigger, in the order the command asks for them.
    form->findChild<QAction*>("btnSifreBelirle")->trigger();
    ASSERT_TRUE(shown);
    const QVector<QVariant> stored = FSDM->DB->query("SELECT SIFRESI, SIFRESIFRELI FROM [USER] WHERE KODU='AYSE'").rows.value(0);
    // "gizli5" was typed, but the stored value is expected to be the encoding of "GIZLI5", the
    // upper-case form; the login below uses that form too.
    EXPECT_EQ(stored.value(0).toString(), EncodePassword("GIZLI5")) << "stored encoded, as the login reads it";
    EXPECT_EQ(stored.value(1).toInt(), 1);
    EXPECT_FALSE(f.dialogs.texts().join("\n").contains("GIZLI5")) << "the password is shown nowhere";

    // The group's rights on a form, and its level where a form has no row.
    FSDM->DB->execute("INSERT INTO USERD (KODU,FORM,LISTE,EKLE,YENILE) VALUES ('MUTFAK','Kasa',1,0,0)");

    // The board's login, then the administrators' own login after an idle pause.
    ASSERT_TRUE(f.logInAs("AYSE", "GIZLI5")) << f.dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(FSDM->User, "AYSE");
    EXPECT_EQ(FSDM->UserG, "MUTFAK");
    // The user's own row was given no level, so level 2 is expected to come from MUTFAK's YETKISI.
    EXPECT_EQ(loginState().UserLevel, 2);
    EXPECT_TRUE(CanList("MUTFAK", "Kasa"));
    // The USERD row for Kasa has LISTE 1 and YENILE 0, so listing is allowed and updating refused,
    // even at level 2.
    EXPECT_FALSE(CanUpdate("MUTFAK", "Kasa")) << "the group's row decides";
    // Stok has no USERD row, so the answer falls back to the level: right "2" is granted at level
    // 2, and right "3" below is refused.
    EXPECT_TRUE(HasRight("MUTFAK", "Stok", "2")) << "level 2 adds where no row is";
    EXPECT_FALSE(HasRight("MUTFAK", "Stok", "3"));

    // Queues the answers for the login window that the idle timer raises.
    f.answerLoginAs("AYSE", "GIZLI5");
    // Calls the idle handler directly instead of waiting for the timer.
    f.window->TimerIdleTimer();
    EXPECT_TRUE(f.loginShown);
    EXPECT_EQ(FSDM->User, "AYSE");
    EXPECT_EQ(loginState().UserLevel, 2);
}

// One refusal scenario: the level PATRON starts with, the system password typed, the row the
// command is given on, and the message the test expects among the dialog texts.
struct PasswordRefusalCase {
    const char* name;
    int level;               // of the user at the window
    const char* typed;       // the system password typed
    const char* row;         // the row the command is given on
    const char* message;
};

// A parameterised suite with no members; each case builds its own AdministrationFixture.
class PasswordRefused : public ::testing::TestWithParam<PasswordRefusalCase> {};

TEST_P(PasswordRefused, NoPasswordWindowAndNothingStored)
{
    const PasswordRefusalCase& c = GetParam();
    AdministrationFixture f;
    ASSERT_TRUE(f.startAs("PATRON", c.level, "1"));
    FSDM->DB->execute("INSERT INTO [USER] (KODU,ADI,YETKISI,YGRUBU) VALUES ('MUTFAK','Mutfak',2,1)");
    // AYSE is inserted without SIFRESI, so the check at the end expects the column still null.
    FSDM->DB->execute("INSERT INTO [USER] (KODU,ADI,GRUBU,YETKISI,YGRUBU) VALUES ('AYSE','Ayşe','MUTFAK',7,0)");
    TFStdDev* form = openUserDefinitions(f);
    ASSERT_NE(form, nullptr) << f.dialogs.texts().join(" | ").toStdString();
    ASSERT_TRUE(locate(*form, c.row));
    // The system password is set only after the form is open, so opening succeeds with the empty
    // answer that openUserDefinitions queues, while the command then asks for "ANAHTAR".
    WriteConfig("Sistem", "Sistem Şifresi", "ANAHTAR");

    bool shown = false;
    answerPasswordWindow(f, shown, "X1");
    // Clearing here means the message check sees only what the command shows, not what opening the
    // form showed.
    f.dialogs.clear();
    // The typed system password comes first, then true for a confirmation in case one is asked.
    f.dialogs.answers << QString::fromUtf8(c.typed) << true;
    form->findChild<QAction*>("btnSifreBelirle")->trigger();
    EXPECT_FALSE(shown);
    EXPECT_TRUE(f.dialogs.texts().contains(QString::fromUtf8(c.message))) << f.dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(FSDM->DB->query("SELECT SIFRESI FROM [USER] WHERE KODU='AYSE'").rows.value(0).value(0).isNull());
    // Hides a modal window a refusal may have left open, so it does not stay active after the
    // case.
    if (QWidget* open = QApplication::activeModalWidget())
        open->hide();
}

// The first two cases expect the same message, at level 7 with a wrong password and at level 6
// with the right one; only the group-row case has its own text. Each case's name becomes the test
// name's suffix.
INSTANTIATE_TEST_SUITE_P(
    UserDefinitions, PasswordRefused,
    ::testing::Values(PasswordRefusalCase{"WrongSystemPassword", 7, "YANLIS", "AYSE", "Bu İşlemi Yapmak İçin Yetkiniz Yok !"},
                      PasswordRefusalCase{"LevelBelowSeven", 6, "ANAHTAR", "AYSE", "Bu İşlemi Yapmak İçin Yetkiniz Yok !"},
                      PasswordRefusalCase{"GroupRow", 7, "ANAHTAR", "MUTFAK",
                                          "Gruplar sisteme giriş yapmaz; şifre yalnız kullanıcılara verilir."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UserDefinitions, TheWindowNeedsTheSystemPassword)
{
    AdministrationFixture f;
    ASSERT_TRUE(f.startAsAdmin());
    WriteConfig("Sistem", "Sistem Şifresi", "ANAHTAR");
    f.dialogs.answers << QStringLiteral("YANLIS");
    f.window->findChild<QAction*>("actTFKullaniciTDev")->trigger();
    QWidget* form = openFormInstance("FKULLANICITDEV");
    // Either outcome passes: no form instance at all, or one that is not shown.
    EXPECT_TRUE(form == nullptr || !form->isVisible());
    EXPECT_TRUE(f.dialogs.texts().contains(kNoRightMessage));
}

}  // namespace
