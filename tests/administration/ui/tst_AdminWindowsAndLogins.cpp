// The administrators' program with its windows open: which windows the system password guards,
// and what a login that comes back after the program stood idle does to the windows left open.
#include "../AdministrationFixture.h"

#include "data/SqlLiterals.h"
#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "data/dataset/Field.h"
#include "forms/ui/editors/TFReportUserRights.h"
#include "forms/ui/login/TFLogin2.h"
#include "forms/ui/login/TFSifreGir.h"
#include "forms/ui/opening/FormOpening.h"
#include "forms/ui/stdform/TFStdDev.h"
#include "session/ConfigStore.h"
#include "session/TFSDM.h"
#include "users/PasswordGuards.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {


// One run of the parameterised test below; name also becomes the test instance's name.
struct GuardedWindowCase {
    const char* name;
    const char* action;    // the menu item
    const char* formName;  // the instance the form services keep
    const char* typed;     // nullptr: the password window is left with "Vazgeç"
    // Whether the form is expected visible afterwards; when false, kNoRightMessage is expected
    // among the dialog texts instead.
    bool opens;
};

class GuardedWindows : public ::testing::TestWithParam<GuardedWindowCase> {};

TEST_P(GuardedWindows, TheSystemPasswordComesBeforeTheWindowWhicheverUserOpensIt)
{
    const GuardedWindowCase& c = GetParam();
    AdministrationFixture f;
    // The password is asked in the real TFSifreGir window, driven by the step below; the prompt is
    // cleared with installPasswordPrompt(nullptr) once the menu item has run.
    installPasswordWindow();
    ASSERT_TRUE(f.startAs("KASA", 3, "1"));
    // Set after the start, so only the guarded window asks for it, and it is asked of a level-3
    // user. The "anahtar" cases expect lower-case input to match "ANAHTAR".
    WriteConfig("Sistem", "Sistem Şifresi", "ANAHTAR");
    bool asked = false;
    f.then<TFSifreGir>([&](TFSifreGir* w) {
        asked = true;
        if (!c.typed) {
            QTest::mouseClick(w->BtnVazgec, Qt::LeftButton);
            return;
        }
        QTest::keyClicks(w->ESifre, c.typed);
        QTest::mouseClick(w->BtnTamam, Qt::LeftButton);
    });
    // The checks that follow rely on the password window having come and gone within this trigger.
    f.window->findChild<QAction*>(c.action)->trigger();
    installPasswordPrompt(nullptr);

    EXPECT_TRUE(asked) << "the password window came up";
    // Looked up by the instance name the form services keep; null when the form was never made.
    QWidget* form = openFormInstance(c.formName);
    EXPECT_EQ(form != nullptr && form->isVisible(), c.opens);
    // Exactly one outcome is expected: the form shown, or the no-right message.
    EXPECT_EQ(f.dialogs.texts().contains(kNoRightMessage), !c.opens) << f.dialogs.texts().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Menu, GuardedWindows,
    ::testing::Values(GuardedWindowCase{"RightsWrongPassword", "actTFYetkiTDev", "FYETKITDEV", "YANLIS", false},
                      GuardedWindowCase{"RightsCancelled", "actTFYetkiTDev", "FYETKITDEV", nullptr, false},
                      GuardedWindowCase{"RightsRightPassword", "actTFYetkiTDev", "FYETKITDEV", "anahtar", true},
                      GuardedWindowCase{"ConfigWrongPassword", "actTFConfig", "FCONFIG", "YANLIS", false},
                      GuardedWindowCase{"ConfigCancelled", "actTFConfig", "FCONFIG", nullptr, false},
                      GuardedWindowCase{"ConfigRightPassword", "actTFConfig", "FCONFIG", "anahtar", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// guarded: the window asks for the system password, empty as configured.
TFStdDev* openFromMenu(AdministrationFixture& f, const char* action, const char* formName, bool guarded = true)
{
    // The empty answer queued for the prompt matches the empty system password. Unguarded forms
    // queue nothing, since an unused answer would be taken by the next question.
    if (guarded)
        f.dialogs.answers << QString();
    f.window->findChild<QAction*>(action)->trigger();
    // Null when the form is not open or is no TFStdDev.
    return qobject_cast<TFStdDev*>(openFormInstance(formName));
}

void clickCommand(TFStdDev& form, const char* name)
{
    // The click goes to the form's button on its BMBarSmlStd toolbar, as a user's would, rather
    // than to the action; null when that toolbar shows no button for the action.
    QWidget* button = form.findChild<QToolBar*>("BMBarSmlStd")->widgetForAction(form.action(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

// An item of the window's "İş&lemler" menu, chosen as the user chooses it.
void triggerMenuItem(QWidget& form, const char* name)
{
    auto* item = form.findChild<QAction*>(QLatin1String(name));
    ASSERT_NE(item, nullptr) << name;
    item->trigger();
}

bool editing(const TFStdDev& form)
{
    // listDataSet is reached through const_cast; the form is only read. Only Edit and Insert count
    // as editing.
    const db::DataSetState state = const_cast<TFStdDev&>(form).listDataSet().state();
    return state == db::DataSetState::Edit || state == db::DataSetState::Insert;
}

// Closed, the configuration editor stays in memory, hidden: opened again from the menu it asks again.
TEST(GuardedWindowsAgain, AClosedGuardedWindowAsksAgainBeforeItComesBack)
{
    AdministrationFixture f;
    ASSERT_TRUE(f.startAs("KASA", 3, "1"));
    // Opened once with the empty password, closed, and only then is the system password set.
    TFStdDev* form = openFromMenu(f, "actTFConfig", "FCONFIG");
    ASSERT_TRUE(form && form->isVisible());
    clickCommand(*form, "Kapat");
    ASSERT_FALSE(form->isVisible());
    WriteConfig("Sistem", "Sistem Şifresi", "ANAHTAR");
    f.dialogs.answers << QStringLiteral("YANLIS");
    f.window->findChild<QAction*>("actTFConfig")->trigger();
    // A wrong answer leaves the hidden instance hidden and shows the no-right message.
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(f.dialogs.texts().contains(kNoRightMessage));
    f.dialogs.answers << QStringLiteral("ANAHTAR");
    f.window->findChild<QAction*>("actTFConfig")->trigger();
    // The same pointer turns visible: the hidden instance comes back rather than a new one.
    EXPECT_TRUE(form->isVisible());
}

TEST(IdleLogin, AnotherUserWorksInTheOpenWindowsWithHisOwnRights)
{
    AdministrationFixture f;
    ASSERT_TRUE(f.startAsAdmin());
    // KASA's USERD row lists only the Kasa form; as level 1, he gets no right to change rights.
    FSDM->DB->execute("INSERT INTO USERD (KODU,FORM,LISTE) VALUES ('KASA','Kasa',1)");
    AdministrationFixture::addUser("KASA", 1, "1");
    TFStdDev* rights = openFromMenu(f, "actTFYetkiTDev", "FYETKITDEV");
    ASSERT_NE(rights, nullptr) << f.dialogs.texts().join(" | ").toStdString();
    ASSERT_TRUE(rights->action("AYenile")->isEnabled()) << "the administrator may change rights";

    f.answerLoginAs("KASA", "1");
    // Called directly, as the idle timer's timeout would call it; the scripted login then answers
    // as KASA.
    f.window->TimerIdleTimer();
    ASSERT_EQ(FSDM->User, "KASA");

    // The open rights editor now carries KASA's rights, not the administrator's.
    EXPECT_FALSE(rights->rights().YetkiYenile) << "level 1 without rows only lists";
    EXPECT_FALSE(rights->action("AYenile")->isEnabled());
    // Clicking the disabled command must not put the list into Edit or Insert.
    clickCommand(*rights, "AYenile");
    EXPECT_FALSE(editing(*rights)) << "the rights of his own group stay as they are";
}

struct RefusedLoginCase {
    const char* name;
    bool save;  // the answer to "Yaptığınız değişiklik kaydedilecektir emin misiniz?"
};

class RefusedIdleLogin : public ::testing::TestWithParam<RefusedLoginCase> {};

TEST_P(RefusedIdleLogin, EndsTheProgramAfterTheOpenRowIsSavedOrDropped)
{
    AdministrationFixture f;
    ASSERT_TRUE(f.startAsAdmin());
    QPointer<TFStdDev> config = openFromMenu(f, "actTFConfig", "FCONFIG");
    ASSERT_NE(config, nullptr);
    // The current row's key and old value, used afterwards to find that row in CONFIG.
    const QString section = config->listDataSet().fieldByName("SECTIONSTR")->asString();
    const QString key = config->listDataSet().fieldByName("KEYNAME")->asString();
    const QString before = config->listDataSet().fieldByName("VALUESTR")->asString();
    // AYenile opens the current row for change; VALUESTR is then overwritten with "DEGISTI".
    clickCommand(*config, "AYenile");
    auto* value = config->findChild<QLineEdit*>("VALUESTR");
    ASSERT_NE(value, nullptr);
    value->selectAll();
    QTest::keyClicks(value, "DEGISTI");

    // The idle login is cancelled, which leads to the question whether the program is to close.
    f.then<TFLogin2>([](TFLogin2* w) { QTest::mouseClick(w->BtnVazgec, Qt::LeftButton); });
    f.dialogs.answers << true;               // "Program Kapanacaktır ; Emin misiniz ?"
    f.dialogs.answers << GetParam().save;    // the open row
    f.dialogs.answers << false << false;     // any later question: no
    // If the program has not ended after 8 seconds, the event loop is left with 1, so exec returns
    // 0 only when the program ended by itself.
    QTimer stillRunning;
    stillRunning.setSingleShot(true);
    QObject::connect(&stillRunning, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    stillRunning.start(8000);
    // Queued with a zero delay, so the idle login runs inside qApp->exec, whose loop the program's
    // own exit can end.
    QTimer::singleShot(0, f.window.get(), [&f] { f.window->TimerIdleTimer(); });
    EXPECT_EQ(qApp->exec(), 0) << "the program ended; messages: " << f.dialogs.texts().join(" | ").toStdString();

    // config is a QPointer and reads as null if the window was deleted; otherwise it must be
    // hidden and not editing.
    EXPECT_TRUE(!config || (!config->isVisible() && !editing(*config))) << "nothing is left editable";
    const QString stored =
        FSDM->DB->query("SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR=" + QuotedSQL(section) + " AND KEYNAME=" + QuotedSQL(key)).rows.value(0).value(0).toString();
    EXPECT_EQ(stored, GetParam().save ? QString("DEGISTI") : before);
}

INSTANTIATE_TEST_SUITE_P(Answers, RefusedIdleLogin,
                         ::testing::Values(RefusedLoginCase{"Saved", true}, RefusedLoginCase{"Dropped", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

int count(db::Connection& connection, const QString& sql)
{
    // First column of the first row as an int; 0 when the query returns no row.
    return connection.query(sql).rows.value(0).value(0).toInt();
}

// The rights editor opened from the menu, fresh or already open for a form's rights.
class RightsEditorFromTheMenu : public ::testing::TestWithParam<bool> {};

TEST_P(RightsEditorFromTheMenu, ListsEveryFormAndWritesNoRowForNoForm)
{
    const bool openForAFormFirst = GetParam();
    AdministrationFixture f;
    ASSERT_TRUE(f.startAsAdmin());
    // Two USERD rows for ADMIN on two forms, so the editor without a form lists 2 rows.
    FSDM->DB->execute("INSERT INTO USERD (KODU,FORM,LISTE) VALUES ('ADMIN','Kasa',1)");
    FSDM->DB->execute("INSERT INTO USERD (KODU,FORM,LISTE) VALUES ('ADMIN','Stok',1)");
    AdministrationFixture::addUser("KASA", 1, "1");
    if (openForAFormFirst) {
        // The constants window is not guarded, so no password answer is queued for it.
        TFStdDev* constants = openFromMenu(f, "actTFSabitler", "FSABITLER", false);
        ASSERT_NE(constants, nullptr) << f.dialogs.texts().join(" | ").toStdString();
        f.dialogs.answers << QString();  // the system password of the form's shortcut
        // Ctrl+Alt+Y opens the rights editor for this form, whose caption becomes the form's title
        // followed by " Yetkileri".
        QTest::keyClick(constants, Qt::Key_Y, Qt::ControlModifier | Qt::AltModifier);
        auto* editor = qobject_cast<TFStdDev*>(openFormInstance("FYETKITDEV"));
        ASSERT_NE(editor, nullptr) << f.dialogs.texts().join(" | ").toStdString();
        ASSERT_EQ(editor->findChild<QLabel*>("mnuFormCaption")->text(), constants->windowTitle() + " Yetkileri");
        // The editor is already open, so no password answer is queued for this trigger.
        f.window->findChild<QAction*>("actTFYetkiTDev")->trigger();  // already open: no new password
    } else {
        ASSERT_NE(openFromMenu(f, "actTFYetkiTDev", "FYETKITDEV"), nullptr);
    }
    auto* editor = qobject_cast<TFStdDev*>(openFormInstance("FYETKITDEV"));
    ASSERT_NE(editor, nullptr);
    // Opened from the menu, the editor drops the form it was opened for.
    EXPECT_FALSE(editor->findChild<QLabel*>("mnuFormCaption")->text().endsWith("Yetkileri"));
    EXPECT_EQ(editor->listDataSet().recordCount(), 2) << "every form's rows";

    f.dialogs.clear();
    f.dialogs.answers << true << true;
    triggerMenuItem(*editor, "btnKullanicilariEkle");
    triggerMenuItem(*editor, "btnGruplariEkle");
    // With no form chosen, each of the two items only shows the same message and writes no USERD
    // row.
    EXPECT_EQ(f.dialogs.texts(), QStringList({"Önce bir form seçiniz.", "Önce bir form seçiniz."}));
    EXPECT_EQ(count(*FSDM->DB, "SELECT COUNT(*) FROM USERD"), 2);

    // A new row saved without its form still leaves the table at 2 rows.
    clickCommand(*editor, "AEkle");
    clickCommand(*editor, "AKaydet");
    EXPECT_EQ(count(*FSDM->DB, "SELECT COUNT(*) FROM USERD"), 2) << "a new row needs its form";
}

INSTANTIATE_TEST_SUITE_P(Menu, RightsEditorFromTheMenu, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "AfterAForm" : "Fresh"); });

TEST(ReportRightsFromTheMenu, ForgetsTheReportOfTheFirstOpeningAndWritesNoRowForNoReport)
{
    AdministrationFixture f;
    ASSERT_TRUE(f.startAsAdmin());
    FSDM->DB->execute("INSERT INTO [USER] (KODU,ADI,YETKISI,YGRUBU) VALUES ('MUTFAK','Mutfak',3,1)");
    QPointer<QWidget> reference;
    // Opened with the parameter "REPORTID=12", so the editor starts for report 12.
    OpenForm("TFReportUserRights", reference, 0, "REPORTID=12");  // as the reporting tool opens it
    auto* editor = qobject_cast<TFReportUserRights*>(openFormInstance("FREPORTUSERRIGHTS"));
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->reportId(), 12);

    // The menu reaches the same instance and resets its report to 0.
    f.window->findChild<QAction*>("actTFReportUserRights")->trigger();
    EXPECT_EQ(editor->reportId(), 0);
    f.dialogs.clear();
    triggerMenuItem(*editor, "btnGruplariEkle");
    EXPECT_EQ(f.dialogs.texts(), QStringList("Önce bir form seçiniz."));
    // The report rights table is counted on FSDM->DBSetup, not on FSDM->DB.
    EXPECT_EQ(count(*FSDM->DBSetup, "SELECT COUNT(*) FROM RT_USERRIGHTS"), 0);
}

}  // namespace
