// The suite's message box (results, Enter, growth and long texts, plain text, translation once as a
// message, English captions, kept on top), the loading window and the dialog service over them.
#include "forms/FormRules.h"
#include "forms/ui/SuiteDialogs.h"
#include "forms/ui/TFBekle.h"
#include "forms/ui/TFConfirmMsgForm.h"
#include "forms/ui/TFLoadingForm.h"
#include "localisation/LangDict.h"
#include "localisation/Language.h"
#include "platform/Translate.h"
#include "platform/Messages.h"
#include "platform/SilentAbort.h"
#include "platform/ProgramIdentity.h"
#include "session/TFSDM.h"
#include "data/TNovartaDB.h"
#include "support/QtPrinters.h"
#include "support/SessionFixture.h"
#include "support/WidgetApp.h"
#include "users/LoginSupport.h"
#include "users/LoginState.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Acts on the next modal box once it is shown, then closes it with the named button.
void whenShown(const char* button, std::function<void(TFConfirmMsgForm*)> look = {})
{
    // The box is looked at from a zero-delay timer because the caller's next statement opens it
    // modally and blocks in its event loop; the timer fires inside that loop, once the box is the
    // active modal widget, and the button and look function are captured by value because this
    // function has returned by then.
    QTimer::singleShot(0, [button, look] {
        auto* box = qobject_cast<TFConfirmMsgForm*>(QApplication::activeModalWidget());
        // A fatal assertion here leaves only the lambda, so the failure is recorded and no button
        // is clicked.
        ASSERT_NE(box, nullptr);
        if (look)
            look(box);
        // Buttons are found by object name; look runs first so it sees the box as it was shown,
        // before the click closes it.
        box->findChild<QPushButton*>(button)->click();
    });
}

// Each test gets an open session database, the dictionary installed, the message and caption
// dictionaries emptied and the system language reported as Turkish.
class MessageBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureWidgetApplication();
        s.db().open();
        installDictionary();
        // Both dictionaries start empty so that entries one test reads or adds are not seen by the
        // next.
        MessageDict().clear();
        CaptionDict().clear();
        // SystemLanguageName is a replaceable function object; ServiceButtons replaces it again
        // per case.
        SystemLanguageName() = [] { return QStringLiteral("Turkish"); };
    }
    // The login flag, session language, translator and dictionaries are process-wide, so they are
    // put back here or they would carry into later tests.
    void TearDown() override
    {
        loginState().LoginDone = false;
        setSessionLanguage("TR");
        installTranslator(nullptr);
        MessageDict().clear();
        CaptionDict().clear();
    }
    SessionFixture s;
};

// BtnPost gives true and btnNo false; with the second argument true the cancel button shows, and
// cancel throws SilentAbort instead of returning. ShowError also ends in SilentAbort after its
// only button.
TEST_F(MessageBox, ConfirmationResults)
{
    whenShown("BtnPost", [](TFConfirmMsgForm* box) { EXPECT_TRUE(box->btnCancel->isHidden()); });
    EXPECT_TRUE(TFConfirmMsgForm::Confirm("Silinsin mi?"));
    whenShown("btnNo");
    EXPECT_FALSE(TFConfirmMsgForm::Confirm("Silinsin mi?"));
    whenShown("btnNo", [](TFConfirmMsgForm* box) { EXPECT_FALSE(box->btnCancel->isHidden()); });
    EXPECT_FALSE(TFConfirmMsgForm::Confirm("Silinsin mi?", true));
    whenShown("btnCancel");
    EXPECT_THROW(TFConfirmMsgForm::Confirm("Silinsin mi?", true), SilentAbort);
    whenShown("BtnPost");
    EXPECT_THROW(TFConfirmMsgForm::ShowError("Hata"), SilentAbort);
}

// ProgramCode is a global setting that the box reads into its title, followed by " Message".
TEST_F(MessageBox, KindsShowTheirButtonsPictureAndFrame)
{
    programIdentity().ProgramCode = "ROVU";
    whenShown("BtnPost", [](TFConfirmMsgForm* box) {
        EXPECT_EQ(box->BtnPost->text(), "&Tamam");
        EXPECT_TRUE(box->btnNo->isHidden());
        EXPECT_FALSE(box->Image3->isHidden());
        EXPECT_TRUE(box->Image1->isHidden());
        for (QWidget* edge : box->frame)
            EXPECT_FALSE(edge->isHidden());
        EXPECT_EQ(box->windowTitle(), "ROVU Message");
        EXPECT_EQ(box->lblmsg->text(), "Stok 12 bulunamadı");
        // BitBtn1 copies the formatted text; the clipboard is checked after whenShown has closed
        // the box with BtnPost.
        box->BitBtn1->click();
    });
    // The %d is filled from the list before showing, so 12 gives "Stok 12 bulunamadı"; unlike
    // ShowError this call returns without throwing.
    TFConfirmMsgForm::ShowErrorBox("Stok %d bulunamadı", {12});
    EXPECT_EQ(QApplication::clipboard()->text(), "Stok 12 bulunamadı");
    whenShown("BtnPost", [](TFConfirmMsgForm* box) {
        EXPECT_EQ(box->BtnPost->text(), "&Evet");
        EXPECT_EQ(box->btnNo->text(), "&Hayır");
        EXPECT_FALSE(box->Image1->isHidden());
        // The frame edges that the error box shows are hidden on a question.
        EXPECT_TRUE(box->frame[0]->isHidden());
    });
    TFConfirmMsgForm::Confirm("Devam?");
}

TEST_F(MessageBox, ForeignSessionTranslatesTheTextOnceAsAMessageAndUsesEnglishCaptions)
{
    setSessionLanguage("EN");
    // TYPE 1 marks a message entry; its TR key is the format string in upper case, which the
    // lookup matches against the given "Stok %d bulunamadı".
    s.session->DBSetup->execute("INSERT INTO LANGDICT (TYPE, TR, EN) VALUES (1, 'STOK %D BULUNAMADI', 'Item %d not found')");
    whenShown("BtnPost", [](TFConfirmMsgForm* box) {
        EXPECT_EQ(box->BtnPost->text(), "&OK");
        EXPECT_EQ(box->lblmsg->text(), "Item 7 not found");
        // OrgMsg keeps the text as passed, before translation and before the argument is filled.
        EXPECT_EQ(box->OrgMsg, "Stok %d bulunamadı");
    });
    TFConfirmMsgForm::ShowMsg("Stok %d bulunamadı", {7});
    whenShown("BtnPost", [](TFConfirmMsgForm* box) { EXPECT_EQ(box->lblmsg->text(), "Item 8 not found"); });
    // The format is translated before %d is filled, so the one entry also serves 8.
    TFConfirmMsgForm::ShowMsg("Stok %d bulunamadı", {8});
    whenShown("btnNo", [](TFConfirmMsgForm* box) {
        EXPECT_EQ(box->BtnPost->text(), "&Yes");
        EXPECT_EQ(box->btnNo->text(), "&No");
        EXPECT_EQ(box->lblmsg->text(), "Emin misiniz?");  // no translation: the text as given
    });
    TFConfirmMsgForm::Confirm("Emin misiniz?");
    // Only the buttons' captions are interface texts; no message, translated or not, is one.
    QStringList captions;
    // TYPE 0 rows are caption entries; after these boxes exactly the four captions in the expected
    // list are there, so none of the messages, found or not, was added as one.
    for (const auto& r : s.session->DBSetup->query("SELECT TR FROM LANGDICT WHERE TYPE = 0 ORDER BY TR").rows)
        captions << r[0].toString();
    EXPECT_EQ(captions, QStringList({"EVET", "HAYIR", "TAMAM", "VAZGEC"}));
}

// growMessageBox is pure layout arithmetic; its arguments here are the designed layout, one line,
// a 14-pixel line, and a 1280 by 1024 screen.
TEST(MessageBoxGrowth, OneLineKeepsTheDesignedWidth)
{
    MessageBoxLayout box;
    box.labelWidth = 200;
    const MessageBoxLayout grown = growMessageBox(box, 1, 14, 1280, 1024);
    EXPECT_EQ(grown.formWidth, 424);
    // 120 of fixed parts plus one 14-pixel line plus 2 gives 136.
    EXPECT_EQ(grown.formHeight, 120 + 14 + 2);
    EXPECT_EQ(grown.labelTop, 17);
    EXPECT_EQ(grown.innerVerticalRange, 0);
    // 424 / 75 is 5 buttons to a row, so each is 424 / 5 = 84 wide.
    EXPECT_EQ(grown.buttonWidth, 424 / (424 / 75));
}

TEST(MessageBoxGrowth, WideTextWidensTheBoxUpToTheScreen)
{
    MessageBoxLayout box;
    box.labelWidth = 600;
    // A 600-wide label gives 60 + 600 + 8 + 50 = 718, under the cap.
    EXPECT_EQ(growMessageBox(box, 1, 14, 1280, 1024).formWidth, 60 + 600 + 8 + 50);
    box.labelWidth = 1500;
    const MessageBoxLayout capped = growMessageBox(box, 1, 14, 1280, 1024);
    // 1500 would need 1618; the width stops at the screen width less 100, 1180, and the full 1500
    // becomes the horizontal scroll range.
    EXPECT_EQ(capped.formWidth, 1280 - 100);
    EXPECT_EQ(capped.innerHorizontalRange, 1500);
}

TEST(MessageBoxGrowth, ThirtyLinesOnALowScreenScroll)
{
    MessageBoxLayout box;
    box.labelWidth = 300;
    // 30 lines of 14 need 420 for the label plus 122, more than the 300 screen height, so the form
    // is held at 300.
    const MessageBoxLayout grown = growMessageBox(box, 30, 14, 1280, 300);
    EXPECT_EQ(grown.formHeight, 300);
    EXPECT_EQ(grown.labelHeight, 30 * 14);
    // The label keeps its full 420 height and that much becomes the vertical scroll range.
    EXPECT_EQ(grown.innerVerticalRange, 30 * 14);
}

TEST_F(MessageBox, ShortMessageKeepsTheDesignedWidth)
{
    // screenSizeOverride is read in place of the real screen, so the sizes here do not depend on
    // the machine.
    TFConfirmMsgForm::screenSizeOverride() = QSize(1024, 768);
    whenShown("BtnPost", [](TFConfirmMsgForm* box) {
        EXPECT_EQ(box->width(), 424);
        // The same formula as OneLineKeepsTheDesignedWidth, with the label's real line spacing in
        // place of 14.
        EXPECT_EQ(box->height(), 120 + box->lblmsg->fontMetrics().lineSpacing() + 2);
    });
    TFConfirmMsgForm::ShowMsg("Kaydedildi.");
}

QString thirtyLines()
{
    QStringList lines;
    for (int i = 1; i <= 30; ++i)
        lines << QString("Satır %1").arg(i);
    // Joined with CRLF; TextTallerThanTheScreenScrollsDown expects the box to show 30 lines.
    return lines.join("\r\n");
}

// A statement as an error shows it: one line of 2,000 characters.
QString longStatement()
{
    QString sql = "SELECT S.SIRANO, S.MASANO, S.GARSONKODU, S.STOKADI FROM FSSTRARV S WITH(NOLOCK) WHERE ";
    // OR terms are added until the text reaches at least 2000 characters; left(2000) then cuts it
    // to exactly 2000, and the spaces leave places to wrap.
    for (int i = 0; sql.size() < 2000; ++i)
        sql += QString("S.STOKKODU = 'URUN%1' OR ").arg(i);
    return "Query Calismadi : " + sql.left(2000);
}

QString longPath()
{
    QString path = "/srv/novarta";
    // Segments are added until the path is at least 2000 characters; it has slashes but no spaces,
    // and its case still expects no sideways scrolling.
    while (path.size() < 2000)
        path += "/alt_klasor_" + QString::number(path.size());
    return "Dosya bulunamadı: " + path;
}

// A run with no place to break it at all.
QString longToken()
{
    // 400 X characters with nothing to break at: the only case that expects a horizontal scroll
    // bar.
    return "Geçersiz anahtar: " + QString(400, 'X');
}

// Whatever the text, the buttons keep their designed size and stay in view below the text, the
// box stays on the screen, and the one scrolling area holds the whole text.
struct LongMessage {
    const char* name;
    std::function<QString()> text;
    QSize screen;
    // True when the text cannot be wrapped to the box's width and must scroll sideways.
    bool scrollsSideways;
};

class LongMessages : public MessageBox, public ::testing::WithParamInterface<LongMessage> {};

TEST_P(LongMessages, StayReadableWithTheButtonsInView)
{
    const LongMessage& c = GetParam();
    TFConfirmMsgForm::screenSizeOverride() = c.screen;
    // Built directly rather than through Confirm so it is shown without a modal loop and can be
    // measured and deleted here.
    auto* box = new TFConfirmMsgForm(TFConfirmMsgForm::Kind::Question, c.text(), {}, true);
    box->show();
    // The same cap as in WideTextWidensTheBoxUpToTheScreen: the screen width less 100.
    EXPECT_LE(box->width(), c.screen.width() - 100);
    EXPECT_LT(box->height(), c.screen.height());
    EXPECT_EQ(box->findChildren<QScrollArea*>().size(), 1);
    for (QPushButton* button : {box->BtnPost, box->btnNo, box->btnCancel}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_TRUE(box->rect().contains(button->geometry()));
        // Each button's top is at or below the scroll area's bottom, so the buttons stay in view
        // below the text.
        EXPECT_GE(button->geometry().top(), box->cxScrollBox2->geometry().bottom());
        EXPECT_GE(button->width(), 75);
        EXPECT_LE(button->width(), qMax(75, button->sizeHint().width()));
        EXPECT_LE(button->height(), qMax(25, button->sizeHint().height()));
    }
    QLabel* label = box->lblmsg;
    // heightForWidth is the height the wrapped text needs at the label's width; anything less
    // would cut lines off.
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));  // no line cut off
    EXPECT_TRUE(box->cxScrollBox2->widget()->rect().contains(label->geometry()));
    // The horizontal scroll range is above zero exactly for the cases marked to scroll sideways.
    EXPECT_EQ(box->cxScrollBox2->horizontalScrollBar()->maximum() > 0, c.scrollsSideways);
    delete box;
}

INSTANTIATE_TEST_SUITE_P(Texts, LongMessages,
                         ::testing::Values(LongMessage{"statementOfTwoThousandCharacters", longStatement, QSize(1280, 1024),
                                                       false},
                                           LongMessage{"statementOnASmallScreen", longStatement, QSize(800, 400), false},
                                           LongMessage{"pathWithoutSpaces", longPath, QSize(1280, 1024), false},
                                           LongMessage{"unbreakableRun", longToken, QSize(1280, 1024), true},
                                           LongMessage{"thirtyLinesOnALowScreen", thirtyLines, QSize(1024, 300), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageBox, TextTallerThanTheScreenScrollsDown)
{
    TFConfirmMsgForm::screenSizeOverride() = QSize(1024, 300);
    auto* box = new TFConfirmMsgForm(TFConfirmMsgForm::Kind::Information, thirtyLines());
    box->show();
    // At least 30 line spacings tall, so every CRLF-separated line is a line of its own.
    EXPECT_GE(box->lblmsg->height(), 30 * box->lblmsg->fontMetrics().lineSpacing());
    EXPECT_GT(box->cxScrollBox2->verticalScrollBar()->maximum(), 0);
    delete box;
}

// Enter presses the button that has the focus; with the focus elsewhere, the default one.
struct EnterCase {
    const char* name;
    const char* focus;
    // Held as an int so the enum values can be compared directly with Confirm's outcome below.
    int result;  // TFConfirmMsgForm::Result
};

class EnterKey : public MessageBox, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterKey, PressesTheFocusedButtonElseTheDefault)
{
    const EnterCase& c = GetParam();
    // Enter may close the box and delete it, so a QPointer is used: it is null once the box is
    // gone.
    QTimer::singleShot(0, [focus = c.focus] {
        QPointer<TFConfirmMsgForm> box = qobject_cast<TFConfirmMsgForm*>(QApplication::activeModalWidget());
        ASSERT_FALSE(box.isNull());
        // Made active so the focus set next and the key event reach the box.
        QApplication::setActiveWindow(box);
        box->findChild<QWidget*>(focus)->setFocus();
        QTest::keyClick(box->focusWidget(), Qt::Key_Return);
        // If Enter closed nothing, done(No) ends the modal loop so that Confirm returns and the
        // test does not hang.
        if (box && box->isVisible()) {
            ADD_FAILURE() << "Enter closed nothing";
            box->done(TFConfirmMsgForm::No);
        }
    });
    // Cancel makes Confirm throw SilentAbort rather than return.
    if (c.result == TFConfirmMsgForm::Cancel)
        EXPECT_THROW(TFConfirmMsgForm::Confirm("Silinsin mi?", true), SilentAbort);
    else
        EXPECT_EQ(TFConfirmMsgForm::Confirm("Silinsin mi?", true), c.result == TFConfirmMsgForm::Yes);
}

// The copy button is not one of the result buttons, so with focus there Enter presses the default
// button and the result is Yes.
INSTANTIATE_TEST_SUITE_P(Focus, EnterKey,
                         ::testing::Values(EnterCase{"onYes", "BtnPost", TFConfirmMsgForm::Yes},
                                           EnterCase{"onNo", "btnNo", TFConfirmMsgForm::No},
                                           EnterCase{"onCancel", "btnCancel", TFConfirmMsgForm::Cancel},
                                           EnterCase{"onCopyButton", "BitBtn1", TFConfirmMsgForm::Yes}),
                         [](const auto& info) { return std::string(info.param.name); });

// Qt's own rule for a label: rich text when told so, or when told nothing and the text looks like it.
bool readsAsRichText(const QLabel* label)
{
    // Under AutoText Qt decides with Qt::mightBeRichText, which the "<b>" in the test text can
    // trigger, so only an explicit plain format keeps tags as text.
    return label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// Finds a top-level window by object name, then its label by name; null when either is missing.
QLabel* topLevelChild(const char* window, const char* label)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(window))
            return w->findChild<QLabel*>(label);
    return nullptr;
}

// Every window that shows a message shows it as it is: a tag is text, line breaks stay.
struct MessageWindow {
    const char* name;
    std::function<QLabel*(const QString&)> show;
    std::function<void()> close;
};

class PlainMessages : public MessageBox, public ::testing::WithParamInterface<MessageWindow> {};

TEST_P(PlainMessages, ShowTagsAsText)
{
    const QString text = "Alan <b> bulunamadı";
    QLabel* label = GetParam().show(text);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), text);
    EXPECT_FALSE(readsAsRichText(label));
    GetParam().close();
}

INSTANTIATE_TEST_SUITE_P(Windows, PlainMessages,
                         ::testing::Values(MessageWindow{"messageBox",
                                                         [](const QString& text) {
                                                             auto* box = new TFConfirmMsgForm(TFConfirmMsgForm::Kind::Information,
                                                                                              text);
                                                             // The name lets the close function find this window
                                                             // with topLevelChild and delete it through the
                                                             // label's window.
                                                             box->setObjectName("plainBox");
                                                             box->show();
                                                             return box->lblmsg;
                                                         },
                                                         [] { delete topLevelChild("plainBox", "lblmsg")->window(); }},
                                           MessageWindow{"pleaseWait",
                                                         [](const QString& text) {
                                                             ShowPleaseWaitWindow(text);
                                                             // The please-wait and loading windows are looked up
                                                             // by their object names, FBekle and FLoadingForm,
                                                             // since these calls return nothing.
                                                             return topLevelChild("FBekle", "Lmsg");
                                                         },
                                                         [] { HidePleaseWaitWindow(); }},
                                           MessageWindow{"loadingWindow",
                                                         [](const QString& text) {
                                                             TFLoadingForm::ShowWait(text, false);
                                                             return topLevelChild("FLoadingForm", "lblMessage");
                                                         },
                                                         [] { TFLoadingForm::CloseWait(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageBox, LineBreaksOfAMessageWithATagStay)
{
    // The text holds a tag and a newline; shown as plain text the newline must still start a
    // second line.
    auto* box = new TFConfirmMsgForm(TFConfirmMsgForm::Kind::Warning, "Kayıt silinsin mi? <b>dikkat</b>\nİkinci satır");
    box->show();
    QLabel* label = box->lblmsg;
    EXPECT_GE(label->height(), 2 * label->fontMetrics().lineSpacing());
    // Lines that fit the box are not wrapped again inside it.
    EXPECT_EQ(label->heightForWidth(label->width()), label->heightForWidth(100000));
    delete box;
}

// Every box the suite shows, and the please-wait window, stays above the frameless always-on-top
// board and belongs to it, so that the window manager never puts it underneath.
struct OnTopCase {
    const char* name;
    std::function<QWidget*()> open;
};

class AboveTheBoard : public MessageBox, public ::testing::WithParamInterface<OnTopCase> {};

TEST_P(AboveTheBoard, StaysAboveTheBoard)
{
    QWidget board(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    board.setObjectName("FMain");
    board.show();
    QApplication::setActiveWindow(&board);
    QWidget* window = GetParam().open();
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_NE(window->windowHandle(), nullptr);
    // The native window's transient parent being the board's handle is what ties the box to the
    // board for the window manager.
    EXPECT_EQ(window->windowHandle()->transientParent(), board.windowHandle());
    // The please-wait window is closed through its own function; the boxes are deleted.
    if (window->objectName() == "FBekle")
        HidePleaseWaitWindow();
    else
        delete window;
}

TFConfirmMsgForm* shownBox(TFConfirmMsgForm::Kind kind)
{
    auto* box = new TFConfirmMsgForm(kind, "Dikkat");
    box->show();
    return box;
}

INSTANTIATE_TEST_SUITE_P(Boxes, AboveTheBoard,
                         ::testing::Values(OnTopCase{"information", [] { return shownBox(TFConfirmMsgForm::Kind::Information); }},
                                           OnTopCase{"warning", [] { return shownBox(TFConfirmMsgForm::Kind::Warning); }},
                                           OnTopCase{"error", [] { return shownBox(TFConfirmMsgForm::Kind::Error); }},
                                           OnTopCase{"question", [] { return shownBox(TFConfirmMsgForm::Kind::Question); }},
                                           OnTopCase{"pleaseWait",
                                                     [] {
                                                         ShowPleaseWaitWindow("Bekleyiniz");
                                                         // The cast gives this lambda the same QWidget*
                                                         // return type as the others.
                                                         return static_cast<QWidget*>(currentPleaseWait());
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormatMsg, FillsArgumentsInOrder)
{
    // Arguments fill %s and %d in order and %% becomes a single %.
    EXPECT_EQ(FormatMsg("%s Alanı %d %%", {"Adı", 3}), "Adı Alanı 3 %");
    // A placeholder with no argument left stays in the text as it was.
    EXPECT_EQ(FormatMsg("%s ve %s", {"tek"}), "tek ve %s");
}

TEST(LoadingWindow, NestingCount)
{
    ensureWidgetApplication();
    // ShowWait with true counts a nesting level, so two calls give 2 and the first CloseWait
    // leaves the window up.
    TFLoadingForm::ShowWait("Yükleniyor", true);
    TFLoadingForm::ShowWait("Yükleniyor", true);
    EXPECT_EQ(TFLoadingForm::nestingCount(), 2);
    TFLoadingForm::CloseWait();
    EXPECT_TRUE(TFLoadingForm::isShowing());
    TFLoadingForm::CloseWait();
    EXPECT_FALSE(TFLoadingForm::isShowing());

    TFLoadingForm::ShowWait("Yükleniyor", false);
    // With false nothing is counted; the count stays 0 while the window is shown.
    EXPECT_EQ(TFLoadingForm::nestingCount(), 0);
    TFLoadingForm::CloseWait();
    EXPECT_FALSE(TFLoadingForm::isShowing());
    TFLoadingForm::CloseWait();  // nothing to close
    // The extra CloseWait still takes one from the count, leaving -1.
    EXPECT_EQ(TFLoadingForm::nestingCount(), -1);
}

QWidget* loadingWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "FLoadingForm")
            return w;
    return nullptr;
}

TEST(LoadingWindow, ShowsTheWholePictureAndElidesALongMessage)
{
    ensureWidgetApplication();
    const QString longMessage = "Rapor verileri hazırlanıyor, lütfen bekleyiniz; bu işlem büyük dönemlerde uzun sürebilir";
    TFLoadingForm::ShowWait(longMessage, false);
    auto* window = qobject_cast<TFLoadingForm*>(loadingWindow());
    ASSERT_NE(window, nullptr);
    // Image1's origin is mapped into GroupBox coordinates so its rectangle can be compared with
    // the group box's contents rectangle.
    const QRect picture(window->Image1->mapTo(window->GroupBox, QPoint(0, 0)), window->Image1->size());
    EXPECT_EQ(window->Image1->size(), QSize(50, 50));
    EXPECT_TRUE(window->GroupBox->contentsRect().contains(picture));
    EXPECT_TRUE(window->rect().contains(window->GroupBox->geometry()));
    ElidingLabel* label = window->lblMessage;
    EXPECT_EQ(label->text(), longMessage);
    // The label keeps the full message in text() and its tooltip, and shows a version ending in
    // the ellipsis character that fits the contents width.
    EXPECT_TRUE(label->shownText().endsWith(QChar(0x2026)));
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->shownText()), label->contentsRect().width());
    EXPECT_EQ(label->toolTip(), longMessage);
    TFLoadingForm::CloseWait();

    TFLoadingForm::ShowWait("Yükleniyor", false);
    // A message that fits is shown whole, with no ellipsis.
    EXPECT_EQ(qobject_cast<TFLoadingForm*>(loadingWindow())->lblMessage->shownText(), "Yükleniyor");
    TFLoadingForm::CloseWait();
}

TEST_F(MessageBox, DialogServiceShowsTheSuiteBoxes)
{
    // After this the dialog service's calls open suite message boxes instead of the fixture's
    // recorder.
    installSuiteDialogs();
    // Image4 is the warning picture; Image3, shown for errors, is checked again below.
    whenShown("BtnPost", [](TFConfirmMsgForm* box) { EXPECT_FALSE(box->Image4->isHidden()); });
    ShowWarning("Dikkat");
    whenShown("btnNo");
    EXPECT_FALSE(ConfirmMsg("Emin misiniz?"));
    whenShown("BtnPost", [](TFConfirmMsgForm* box) { EXPECT_FALSE(box->Image3->isHidden()); });
    // ShowErrorStop throws SilentAbort even with an empty text.
    EXPECT_THROW(ShowErrorStop(""), SilentAbort);
    // The fixture's recorder is put back so later tests of the fixture see its dialogs again.
    DialogService::install(&s.dialogs);
}

// Every question and prompt of a session shows its buttons in the session's language, the same
// words in every box: no box of the toolkit with its own English buttons among them.
struct ButtonsCase {
    const char* name;
    const char* language;
    const char* systemLanguage;
    bool loggedIn;
    QStringList question;  // yes, no, cancel
    QStringList prompt;    // ok, cancel
};

class ServiceButtons : public MessageBox, public ::testing::WithParamInterface<ButtonsCase> {};

// Only buttons that show along with the box count, and the texts are sorted so their order on the
// box does not matter.
QStringList buttonTexts(QWidget* box)
{
    QStringList texts;
    for (QPushButton* button : box->findChildren<QPushButton*>())
        if (button->isVisibleTo(box))
            texts << button->text();
    texts.sort();
    return texts;
}

TEST_P(ServiceButtons, FollowTheSessionLanguage)
{
    setSessionLanguage(GetParam().language);
    SystemLanguageName() = [] { return QString::fromUtf8(GetParam().systemLanguage); };
    loginState().LoginDone = GetParam().loggedIn;
    installSuiteDialogs();
    QStringList question, prompt;
    // The lambda captures by reference; it runs inside askYesNoCancel's modal loop, while question
    // is still alive.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<TFConfirmMsgForm*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        question = buttonTexts(box);
        box->btnNo->click();
    });
    EXPECT_EQ(DialogService::current().askYesNoCancel("Değişiklikler kaydedilsin mi?"), YesNoCancel::No);
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        prompt = buttonTexts(box);
        // Typed into whatever has the focus in the prompt, then Enter accepts it, so inputText
        // returns the typed text.
        QTest::keyClicks(box->focusWidget(), "ANAHTAR");
        QTest::keyClick(box->focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(DialogService::current().inputText("Şifre", "Sistem Şifresi", "", true), "ANAHTAR");
    // The recorder and the Turkish language are restored before the comparisons below.
    DialogService::install(&s.dialogs);
    setSessionLanguage("tr");

    // Both expected lists are sorted to match the sorted texts that buttonTexts returns.
    QStringList expectedQuestion = GetParam().question, expectedPrompt = GetParam().prompt;
    expectedQuestion.sort();
    expectedPrompt.sort();
    EXPECT_EQ(question, expectedQuestion);
    EXPECT_EQ(prompt, expectedPrompt);
}

// Once logged in, captions follow the session language whatever the system's; before a login they
// follow the system language.
INSTANTIATE_TEST_SUITE_P(Languages, ServiceButtons,
                         ::testing::Values(ButtonsCase{"Turkish", "tr", "Turkish", true, {"&Evet", "&Hayır", "&Vazgeç"}, {"&Tamam", "&Vazgeç"}},
                                           ButtonsCase{"English", "EN", "Turkish", true, {"&Yes", "&No", "&Cancel"}, {"&OK", "&Cancel"}},
                                           // Before a login the login's texts follow the system.
                                           ButtonsCase{"EnglishSystemBeforeLogin", "tr", "English", false,
                                                       {"&Yes", "&No", "&Cancel"}, {"&OK", "&Cancel"}},
                                           ButtonsCase{"EnglishSystemTurkishSession", "tr", "English", true,
                                                       {"&Evet", "&Hayır", "&Vazgeç"}, {"&Tamam", "&Vazgeç"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
