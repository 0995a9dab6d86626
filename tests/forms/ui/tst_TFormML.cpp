// The multi-language base form: the exact Ctrl+Alt shortcuts, the close rule on every way of
// closing, opener notifications, translation once per window and the translators' caption editor.
#include "data/SqlLiterals.h"
#include "forms/FormRules.h"
#include "forms/ui/TFSimple.h"
#include "forms/ui/TFormML.h"
#include "forms/ui/stdform/TFStdDev.h"
#include "localisation/LangDict.h"
#include "localisation/Language.h"
#include "platform/Translate.h"
#include "session/ConfigStore.h"
#include "session/TFSDM.h"
#include "data/TNovartaDB.h"
#include "support/QtPrinters.h"
#include "support/SessionFixture.h"
#include "support/WidgetApp.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QWindow>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

// A descendant of the standard form, one level down, lets the close rule be checked on a class
// whose ancestry merely includes TFStdDev. Q_OBJECT gives it its own class name, and the moc
// include at the end of the file is needed for that.
class TFStokList : public TFStdDev {
    Q_OBJECT
};

namespace {

struct ShortcutCase {
    const char* name;
    int key;
    bool ctrl, alt, shift, meta;
    FormShortcut expected;
};

class ShortcutTable : public ::testing::TestWithParam<ShortcutCase> {};

TEST_P(ShortcutTable, NeedsExactlyCtrlAndAlt)
{
    const ShortcutCase& c = GetParam();
    EXPECT_EQ(shortcutFor(c.key, c.ctrl, c.alt, c.shift, c.meta), c.expected);
}

// Only Ctrl+Alt with neither Shift nor Meta opens an editor. An added Shift or Meta, a missing
// Ctrl or Alt, or any other key all give None.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortcutTable,
    ::testing::Values(ShortcutCase{"ctrlAltL", Qt::Key_L, true, true, false, false, FormShortcut::DictionaryEditor},
                      ShortcutCase{"ctrlAltY", Qt::Key_Y, true, true, false, false, FormShortcut::RightsEditor},
                      ShortcutCase{"ctrlShiftAltL", Qt::Key_L, true, true, true, false, FormShortcut::None},
                      ShortcutCase{"ctrlAltMetaY", Qt::Key_Y, true, true, false, true, FormShortcut::None},
                      ShortcutCase{"ctrlL", Qt::Key_L, true, false, false, false, FormShortcut::None},
                      ShortcutCase{"altY", Qt::Key_Y, false, true, false, false, FormShortcut::None},
                      ShortcutCase{"ctrlAltK", Qt::Key_K, true, true, false, false, FormShortcut::None}),
    [](const auto& info) { return std::string(info.param.name); });

// Each test gets an open database, an installed but empty dictionary and fresh form services, so
// hooks set by one test cannot fire in another.
class BaseForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureWidgetApplication();
        s.db().open();
        installDictionary();
        CaptionDict().clear();
        formServices() = FormServices();
    }
    void TearDown() override
    {
        setSessionLanguage("TR");
        installTranslator(nullptr);
        CaptionDict().clear();
        formServices() = FormServices();
    }
    SessionFixture s;
};

TEST_F(BaseForm, KeyUpOpensEditorsOnlyWithExactlyCtrlAlt)
{
    QStringList opened;
    formServices().openDictionaryEditor = [&](QObject*) { opened << "dictionary"; };
    formServices().askSystemPassword = [] { return true; };
    formServices().openRightsEditor = [&](const QString& filter) { opened << filter; };
    TFormML form;
    form.setWindowTitle("Kasa'lar");
    // This release comes while the fixture's own connection string is still in place, which the
    // existing comment calls the desktop database.
    QTest::keyRelease(&form, Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(opened.isEmpty());  // not on the desktop database
    const QString desktop = s.db().connectionString();
    // With an OLE DB SQL Server connection the editors become reachable. The Shift variant still
    // opens nothing, so exactly two entries are expected.
    s.db().setConnectionString("Provider=SQLOLEDB.1;User ID=sa;Initial Catalog=OTEL;Data Source=SRV");
    QTest::keyRelease(&form, Qt::Key_L, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    QTest::keyRelease(&form, Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyRelease(&form, Qt::Key_Y, Qt::ControlModifier | Qt::AltModifier);
    // The rights filter matches the form's title and its "Menu" entry, with the apostrophe doubled
    // for SQL: Kasa'lar becomes 'Kasa''lar'.
    EXPECT_EQ(opened, QStringList({"dictionary", "(FORM='Kasa''lar' OR FORM='Kasa''lar Menu')"}));
    EXPECT_EQ(formServices().currentFormCaption, "Kasa'lar");
    // When the system password is refused, Ctrl+Alt+Y opens nothing and the count stays at 2.
    formServices().askSystemPassword = [] { return false; };
    QTest::keyRelease(&form, Qt::Key_Y, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(opened.size(), 2);
    // The desktop connection string is restored for the tests that follow.
    s.db().setConnectionString(desktop);
}

TEST_F(BaseForm, CloseFreesEveryFormButTheStandardListFamily)
{
    // freedOnClose takes the class chain, innermost first. A chain that passes through TFStdDev
    // keeps the form alive after closing; one without it is freed.
    EXPECT_TRUE(freedOnClose({"TFConfirmMsgForm", "TFormML"}));
    EXPECT_FALSE(freedOnClose({"TFStokList", "TFStdDev", "TFormML"}));
    QPointer<TFormML> dialog = new TFormML;
    QPointer<TFormML> stdForm = new TFStdDev;
    QPointer<TFormML> descendant = new TFStokList;
    for (TFormML* f : {dialog.data(), stdForm.data(), descendant.data()}) {
        f->show();
        f->close();
    }
    // Deferred deletes are delivered here, so only the form the close rule frees becomes null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_FALSE(stdForm.isNull());
    EXPECT_FALSE(descendant.isNull());
    EXPECT_EQ(descendant->classAncestry(), QStringList({"TFStokList", "TFStdDev", "TFormML"}));
    // Both survivors are deleted by hand, since closing left them alive.
    delete stdForm;
    delete descendant;
}

TEST_F(BaseForm, OpenerHearsOfShowAndDestroy)
{
    TFormML opener;
    QStringList heard;
    opener.StdFormOnShow = [&](TFormML* f) { heard << "show " + f->objectName(); };
    opener.StdFormOnDestroy = [&](TFormML* f) { heard << "destroy " + f->objectName(); };
    auto* opened = new TFormML;
    opened->setObjectName("FOpened");
    // FCSRSender names the opener, whose show and destroy callbacks receive the opened form
    // itself.
    opened->FCSRSender = &opener;
    opened->show();
    delete opened;
    // An opener that is a control of a form: that form hears.
    auto* button = new QLabel(&opener);
    auto* second = new TFormML;
    second->setObjectName("FSecond");
    second->FCSRSender = button;
    second->show();
    delete second;
    EXPECT_EQ(heard, QStringList({"show FOpened", "destroy FOpened", "show FSecond", "destroy FSecond"}));
}

TEST_F(BaseForm, CaptionEditorStoresANewTranslation)
{
    setSessionLanguage("EN");
    CaptionDict().set("KAYDET", "Save");
    TFormML form;
    auto* label = new QLabel("Kaydet", &form);
    form.show();
    ASSERT_EQ(label->text(), "Save");
    // An answer equal to the key stores nothing, and the label keeps its translation.
    s.dialogs.answers << "KAYDET";  // the source sentence (the key form) itself: nothing stored
    // Ctrl+Shift+click on a label opens the caption editor, which takes its answer from the
    // fixture's queued dialog answers.
    QTest::mouseClick(label, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(label->text(), "Save");
    s.dialogs.answers << "Store";
    QTest::mouseClick(label, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(label->text(), "Store");
    // The new text reaches both the in-memory dictionary and the LANGDICT row for the key, in the
    // EN column with TYPE 0.
    EXPECT_EQ(CaptionDict().value("KAYDET"), "Store");
    EXPECT_EQ(s.session->DBSetup->query("SELECT EN FROM LANGDICT WHERE TR = 'KAYDET' AND TYPE = 0").rows.value(0).value(0),
              "Store");
    // After the edit, every node frame the editor shows around controls is hidden again.
    for (QFrame* node : form.FNodes)
        EXPECT_TRUE(node->isHidden());
}

TEST_F(BaseForm, TurkishSessionCaptionEditorAndDoubleClickChangeNothing)
{
    TFormML form;
    auto* label = new QLabel("Kaydet", &form);
    // The double-click handler is wired explicitly, so the test covers both gestures.
    form.connectLabelDoubleClick(label);
    form.show();
    s.dialogs.answers << "Store"
                      << "Store";
    QTest::mouseClick(label, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::mouseDClick(label, Qt::LeftButton);
    EXPECT_EQ(label->text(), "Kaydet");
    // In a Turkish session neither gesture consumes an answer, so both queued answers remain.
    EXPECT_EQ(s.dialogs.answers.size(), 2);
}

// Each way a user closes a dialog, as the window system or the keyboard delivers it.
struct CloseWay {
    const char* name;
    std::function<void(TFSimple*)> close;
};

class ClosingWays : public ::testing::TestWithParam<CloseWay> {
protected:
    void SetUp() override
    {
        ensureWidgetApplication();
        s.db().open();
        formServices() = FormServices();
        formServices().removeFormTab = [this](QObject* form) { tabsRemoved << form; };
        // Automatic size saving is switched on so that each way of closing must write one FORMLAR
        // row.
        WriteConfig("StdForm", "Form Boyutlarını Otomatik Kaydet", "1");
    }
    void TearDown() override { formServices() = FormServices(); }
    // The fixture is given the FORMLAR table that the size saving writes to.
    SessionFixture s{
        {"CREATE TABLE FORMLAR (ID INTEGER PRIMARY KEY AUTOINCREMENT, FORMADI TEXT, CLASSNAME TEXT, "
         "WSTATE INTEGER, WIDTH INTEGER, HEIGHT INTEGER, FLEFT INTEGER, FTOP INTEGER)"}};
    QList<QObject*> tabsRemoved;
};

TEST_P(ClosingWays, RunTheCloseRule)
{
    QPointer<TFSimple> dialog = new TFSimple;
    dialog->resize(333, 222);
    dialog->show();
    // The window is waited on until it is exposed, so that the title-bar close has a native window
    // to go to and the saved size is the real one.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    GetParam().close(dialog);
    EXPECT_FALSE(dialog->isVisible());
    // Each way of closing must remove the form's tab exactly once.
    EXPECT_EQ(tabsRemoved.count(dialog.data()), 1);
    const auto rows = s.db().query("SELECT FORMADI, WIDTH, HEIGHT FROM FORMLAR").rows;
    ASSERT_EQ(rows.size(), 1);
    // The saved row holds the class name and the size set before showing: 333 by 222.
    EXPECT_EQ(rows[0], (QVector<QVariant>{"TFSimple", 333, 222}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosingWays,
                         ::testing::Values(CloseWay{"saveButton", [](TFSimple* d) { d->BtnPost->click(); }},
                                           CloseWay{"cancelButton", [](TFSimple* d) { d->BtnVazgec->click(); }},
                                           CloseWay{"escape", [](TFSimple* d) { QTest::keyClick(d, Qt::Key_Escape); }},
                                           CloseWay{"titleBar",
                                                    [](TFSimple* d) {
                                                        // The close event goes to the QWindow, not the
                                                        // widget, the way a window manager's close arrives.
                                                        QCloseEvent fromWindowManager;
                                                        QCoreApplication::sendEvent(d->windowHandle(), &fromWindowManager);
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BaseForm, ShownAgainItIsNotTranslatedAgain)
{
    setSessionLanguage("EN");
    CaptionDict().set("KAYDET", "Save");
    auto* form = new TFormML;
    // Deleting on close is turned off so that hiding does not free the form before it is shown
    // again.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* label = new QLabel("Kaydet", form);
    form->show();
    form->hide();
    form->show();
    EXPECT_EQ(label->text(), "Save");
    // A second translation would look up the already translated "Save". The empty LANGDICT shows
    // that lookup never happened.
    EXPECT_TRUE(s.session->DBSetup->query("SELECT TR FROM LANGDICT").rows.isEmpty());  // no "SAVE" row
    delete form;
}

}  // namespace

#include "tst_TFormML.moc"
