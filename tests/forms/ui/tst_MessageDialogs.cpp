// The suite's message box (results, growth, translation, English captions), the loading window's
// nesting count and the dialog service over them.
#include "forms/FormRules.h"
#include "forms/ui/SuiteDialogs.h"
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

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Acts on the next modal box once it is shown, then closes it with the named button.
void whenShown(const char* button, std::function<void(TFConfirmMsgForm*)> look = {})
{
    QTimer::singleShot(0, [button, look] {
        auto* box = qobject_cast<TFConfirmMsgForm*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (look)
            look(box);
        box->findChild<QPushButton*>(button)->click();
    });
}

class MessageBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureWidgetApplication();
        s.db().open();
        installDictionary();
        MessageDict().clear();
        CaptionDict().clear();
    }
    void TearDown() override
    {
        setSessionLanguage("TR");
        installTranslator(nullptr);
        MessageDict().clear();
        CaptionDict().clear();
    }
    SessionFixture s;
};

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

TEST_F(MessageBox, KindsShowTheirButtonsPictureAndFrame)
{
    ProgramCode = "ROVU";
    whenShown("BtnPost", [](TFConfirmMsgForm* box) {
        EXPECT_EQ(box->BtnPost->text(), "&Tamam");
        EXPECT_TRUE(box->btnNo->isHidden());
        EXPECT_FALSE(box->Image3->isHidden());
        EXPECT_TRUE(box->Image1->isHidden());
        for (QWidget* edge : box->frame)
            EXPECT_FALSE(edge->isHidden());
        EXPECT_EQ(box->windowTitle(), "ROVU Message");
        EXPECT_EQ(box->lblmsg->text(), "Stok 12 bulunamadı");
        box->BitBtn1->click();
    });
    TFConfirmMsgForm::ShowErrorBox("Stok %d bulunamadı", {12});
    EXPECT_EQ(QApplication::clipboard()->text(), "Stok 12 bulunamadı");
    whenShown("BtnPost", [](TFConfirmMsgForm* box) {
        EXPECT_EQ(box->BtnPost->text(), "&Evet");
        EXPECT_EQ(box->btnNo->text(), "&Hayır");
        EXPECT_FALSE(box->Image1->isHidden());
        EXPECT_TRUE(box->frame[0]->isHidden());
    });
    TFConfirmMsgForm::Confirm("Devam?");
}

TEST_F(MessageBox, ForeignSessionTranslatesTheTextAndUsesEnglishCaptions)
{
    setSessionLanguage("EN");
    s.session->DBSetup->execute("INSERT INTO LANGDICT (TYPE, TR, EN) VALUES (1, 'STOK %D BULUNAMADI', 'Item %d not found')");
    whenShown("BtnPost", [](TFConfirmMsgForm* box) {
        EXPECT_EQ(box->BtnPost->text(), "&OK");
        EXPECT_EQ(box->lblmsg->text(), "Item 7 not found");
        EXPECT_EQ(box->OrgMsg, "Stok %d bulunamadı");
    });
    TFConfirmMsgForm::ShowMsg("Stok %d bulunamadı", {7});
    whenShown("btnNo", [](TFConfirmMsgForm* box) {
        EXPECT_EQ(box->BtnPost->text(), "&Yes");
        EXPECT_EQ(box->btnNo->text(), "&No");
        EXPECT_EQ(box->lblmsg->text(), "Emin misiniz?");  // no translation: the text as given
    });
    TFConfirmMsgForm::Confirm("Emin misiniz?");
}

TEST(MessageBoxGrowth, OneLineKeepsTheDesignedWidth)
{
    MessageBoxLayout box;
    box.labelWidth = 200;
    const MessageBoxLayout grown = growMessageBox(box, 1, 14, 1280, 1024);
    EXPECT_EQ(grown.formWidth, 424);
    EXPECT_EQ(grown.formHeight, 120 + 14 + 2);
    EXPECT_EQ(grown.labelTop, 17);
    EXPECT_EQ(grown.innerVerticalRange, 0);
    EXPECT_EQ(grown.buttonWidth, 424 / (424 / 75));
}

TEST(MessageBoxGrowth, WideTextWidensTheBoxUpToTheScreen)
{
    MessageBoxLayout box;
    box.labelWidth = 600;
    EXPECT_EQ(growMessageBox(box, 1, 14, 1280, 1024).formWidth, 60 + 600 + 8 + 50);
    box.labelWidth = 1500;
    const MessageBoxLayout capped = growMessageBox(box, 1, 14, 1280, 1024);
    EXPECT_EQ(capped.formWidth, 1280 - 100);
    EXPECT_EQ(capped.innerHorizontalRange, 1500);
}

TEST(MessageBoxGrowth, ThirtyLinesOnALowScreenScroll)
{
    MessageBoxLayout box;
    box.labelWidth = 300;
    const MessageBoxLayout grown = growMessageBox(box, 30, 14, 1280, 300);
    EXPECT_EQ(grown.formHeight, 300);
    EXPECT_EQ(grown.labelHeight, 30 * 14);
    EXPECT_EQ(grown.innerVerticalRange, 30 * 14);
}

TEST_F(MessageBox, ShownBoxFollowsTheGrowthRule)
{
    TFConfirmMsgForm::screenSizeOverride = QSize(1024, 300);
    whenShown("BtnPost", [](TFConfirmMsgForm* box) {
        EXPECT_EQ(box->width(), 424);
        EXPECT_EQ(box->height(), 120 + box->fontMetrics().height() + 2);
    });
    TFConfirmMsgForm::ShowMsg("Kaydedildi.");
    QStringList lines;
    for (int i = 1; i <= 30; ++i)
        lines << QString("Satır %1").arg(i);
    whenShown("BtnPost", [](TFConfirmMsgForm* box) {
        EXPECT_EQ(box->height(), 300);
        EXPECT_EQ(box->lblmsg->height(), 30 * box->fontMetrics().height());
        EXPECT_GE(box->cxScrollBox2->widget()->height(), box->lblmsg->height());
    });
    TFConfirmMsgForm::ShowMsg(lines.join("\r\n"));
    TFConfirmMsgForm::screenSizeOverride = QSize();
}

TEST(FormatMsg, FillsArgumentsInOrder)
{
    EXPECT_EQ(FormatMsg("%s Alanı %d %%", {"Adı", 3}), "Adı Alanı 3 %");
    EXPECT_EQ(FormatMsg("%s ve %s", {"tek"}), "tek ve %s");
}

TEST(LoadingWindow, NestingCount)
{
    ensureWidgetApplication();
    TFLoadingForm::ShowWait("Yükleniyor", true);
    TFLoadingForm::ShowWait("Yükleniyor", true);
    EXPECT_EQ(TFLoadingForm::nestingCount(), 2);
    TFLoadingForm::CloseWait();
    EXPECT_TRUE(TFLoadingForm::isShowing());
    TFLoadingForm::CloseWait();
    EXPECT_FALSE(TFLoadingForm::isShowing());

    TFLoadingForm::ShowWait("Yükleniyor", false);
    EXPECT_EQ(TFLoadingForm::nestingCount(), 0);
    TFLoadingForm::CloseWait();
    EXPECT_FALSE(TFLoadingForm::isShowing());
    TFLoadingForm::CloseWait();  // nothing to close
    EXPECT_EQ(TFLoadingForm::nestingCount(), -1);
}

TEST_F(MessageBox, DialogServiceShowsTheSuiteBoxes)
{
    installSuiteDialogs();
    whenShown("BtnPost", [](TFConfirmMsgForm* box) { EXPECT_FALSE(box->Image4->isHidden()); });
    ShowWarning("Dikkat");
    whenShown("btnNo");
    EXPECT_FALSE(ConfirmMsg("Emin misiniz?"));
    whenShown("BtnPost", [](TFConfirmMsgForm* box) { EXPECT_FALSE(box->Image3->isHidden()); });
    EXPECT_THROW(ShowErrorStop(""), SilentAbort);
    DialogService::install(&s.dialogs);
}

}  // namespace
