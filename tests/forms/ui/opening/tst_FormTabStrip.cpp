// The open-forms tab strip: where it sits, new tabs in front and selected, the tab-text rule, the
// close button, the click that brings a form forward, the hint, and tabs of forms that are gone.
#include "OpeningFixture.h"

#include "forms/ui/opening/FormTabStrip.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QStyleOptionTab>
#include <QToolTip>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

TEST(FormTabStrip, SitsTwentyFivePixelsHighOnTheMainWindowsBottomEdge)
{
    OpeningFixture f;
    f.main->show();
    // Called twice in this test; the second call must not add another strip.
    EnsureFormTabStrip();
    FormTabStrip* strip = formTabStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(f.main->findChild<FormTabStrip*>("PCForms"), strip);
    // Events are processed first so the layout has set the strip's size.
    QApplication::processEvents();
    EXPECT_EQ(strip->height(), FormTabStrip::kHeight);
    const QRect onMain(strip->mapTo(f.main.get(), QPoint(0, 0)), strip->size());
    // A few pixels are allowed for the main window's frame and margins.
    EXPECT_LE(f.main->height() - onMain.bottom(), 4);
    EXPECT_GE(onMain.width(), f.main->width() - 8);
    EnsureFormTabStrip();
    EXPECT_EQ(f.main->findChildren<FormTabStrip*>().size(), 1);
}

TEST(FormTabStrip, OnAPlainMainWindowItFollowsTheBottomEdge)
{
    OpeningFixture f;
    QWidget plain;
    plain.resize(500, 300);
    plain.show();
    // A plain QWidget gives the strip no layout, so it must track resizes itself: 300 high gives y
    // 275 for a 25-pixel strip, 350 gives 325.
    InstallFormServices(&plain);
    EnsureFormTabStrip();
    ASSERT_NE(formTabStrip(), nullptr);
    EXPECT_EQ(formTabStrip()->geometry(), QRect(0, 275, 500, 25));
    plain.resize(600, 350);
    QApplication::processEvents();
    EXPECT_EQ(formTabStrip()->geometry(), QRect(0, 325, 600, 25));
    // Put back before plain goes out of scope, so the services never point at a destroyed widget.
    InstallFormServices(f.main.get());
}

TEST(FormTabStrip, NewTabsGoInFrontSelectedWithTheShortenedCaption)
{
    OpeningFixture f;
    TFDeneme a, b;
    // A long caption, expected cut to "Stok-Kartları Listesi ve" on its tab.
    b.setWindowTitle("Stok-Kartları Listesi ve Hareketleri Ozt");
    AddFormTab(a.windowTitle(), &a);
    AddFormTab(b.windowTitle(), &b);
    // Adding a form that already has a tab must not add a second one.
    AddFormTab(a.windowTitle(), &a);  // has a tab already
    FormTabStrip* strip = formTabStrip();
    ASSERT_EQ(strip->count(), 2);
    // The newest tab is at index 0 and current, so the first form's tab has moved to 1.
    EXPECT_EQ(strip->currentIndex(), 0);
    EXPECT_EQ(strip->tabText(0), "Stok-Kartları Listesi ve");
    EXPECT_EQ(strip->tabText(1), "Deneme Penceresi");
    EXPECT_TRUE(strip->tabsClosable());
    SelectFormTab(&a);
    EXPECT_EQ(strip->currentIndex(), 1);
}

TEST(FormTabStrip, ABaseFormRemovesItsTabWhenDestroyed)
{
    OpeningFixture f;
    QPointer<TFDeneme> a, b;
    OpenForm("TFDeneme", a);
    // Added by hand, outside OpenForm, to show the tab goes with any base form's destruction.
    auto* other = new TFDeneme;
    other->setWindowTitle("İkinci");
    AddFormTab(other->windowTitle(), other);
    ASSERT_EQ(formTabStrip()->count(), 2);
    delete a.data();
    ASSERT_EQ(formTabStrip()->count(), 1);
    EXPECT_EQ(formTabStrip()->formAt(0), other);
    delete other;
    EXPECT_EQ(formTabStrip()->count(), 0);
}

TEST(FormTabStrip, TheCloseButtonClosesTheFormWhoseOwnCloseRemovesTheTab)
{
    OpeningFixture f;
    f.main->show();
    QPointer<TFDeneme> dialog;
    QPointer<TFUrunler> list;
    OpenForm("TFDeneme", dialog);
    OpenForm("TFUrunler", list);
    FormTabStrip* strip = formTabStrip();
    ASSERT_EQ(strip->count(), 2);
    // The list family only hides; a hidden form has no tab to select.
    emit strip->tabCloseRequested(strip->tabOf(list));
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(strip->count(), 1);
    EXPECT_EQ(strip->tabOf(list), -1);
    // A base form is freed on close, and its destroy step takes the tab away.
    auto* close = qobject_cast<QAbstractButton*>(strip->tabButton(strip->tabOf(dialog), QTabBar::RightSide));
    ASSERT_NE(close, nullptr);
    close->click();
    // The form's close frees it through deleteLater, so deferred deletes are run before checking.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(strip->count(), 0);
    // Opened again, the hidden list comes back with its tab, in front and selected.
    OpenForm("TFUrunler", list);
    EXPECT_TRUE(list->isVisible());
    ASSERT_EQ(strip->count(), 1);
    EXPECT_EQ(strip->formAt(0), list.data());
    EXPECT_EQ(strip->currentIndex(), 0);
}

TEST(FormTabStrip, AHiddenFormLosesItsTabAndGetsItBackWhenShown)
{
    OpeningFixture f;
    f.main->show();
    QPointer<TFDeneme> first;
    QPointer<TFUrunler> second;
    OpenForm("TFDeneme", first);
    OpenForm("TFUrunler", second);
    FormTabStrip* strip = formTabStrip();
    ASSERT_EQ(strip->count(), 2);
    second->action("Kapat")->trigger();  // the list's own close hides it
    ASSERT_FALSE(second->isVisible());
    EXPECT_EQ(strip->count(), 1);
    EXPECT_EQ(strip->formAt(strip->currentIndex()), first.data()) << "the selection is on a form that is there";
    // Showing the form again is enough to give it a tab, in front.
    second->show();
    ASSERT_EQ(strip->count(), 2);
    EXPECT_EQ(strip->formAt(0), second.data());
    EXPECT_EQ(strip->tabToolTip(0), kUrunlerCaption);
}

TEST(FormTabStrip, AClickRestoresAMinimisedForm)
{
    OpeningFixture f;
    QPointer<TFDeneme> form;
    OpenForm("TFDeneme", form);
    form->showMinimized();
    ASSERT_TRUE(form->isMinimized());
    // Called directly with index 0, as a click on the tab would.
    formTabStrip()->PCFFormShow(0);
    EXPECT_FALSE(form->isMinimized());
    EXPECT_TRUE(form->isVisible());
}

TEST(FormTabStrip, TabsOfFormsOutsideTheFamilyGoWithTheirForm)
{
    OpeningFixture f;
    auto* plain = new QWidget;
    plain->setWindowTitle("Düz Pencere");
    AddFormTab(plain->windowTitle(), plain);
    ASSERT_EQ(formTabStrip()->count(), 1);
    // The plain QWidget is not a TFormML, yet its tab must still go when it is deleted.
    delete plain;
    EXPECT_EQ(formTabStrip()->count(), 0);
}

TEST(FormTabStrip, TheHintIsTheFormsCaptionAsItIsNow)
{
    OpeningFixture f;
    f.main->show();
    QPointer<TFDeneme> form;
    OpenForm("TFDeneme", form);
    form->setWindowTitle("Deneme Penceresi - Yeni Başlık");
    FormTabStrip* strip = formTabStrip();
    const QPoint at = strip->tabRect(0).center();
    // A tooltip event at the tab's centre; the hint must read the caption changed after the tab
    // was made, not the one it was added with.
    QHelpEvent help(QEvent::ToolTip, at, strip->mapToGlobal(at));
    QApplication::sendEvent(strip, &help);
    EXPECT_EQ(QToolTip::text(), "Deneme Penceresi - Yeni Başlık");
}

// Seen from the main window, no form of the strip is the one at work: no tab may look chosen.
TEST(FormTabStrip, AListThatLosesTheFocusLeavesNoTabChosenUntilOneIsClicked)
{
    OpeningFixture f;
    f.main->show();
    QPointer<TFUrunler> list;
    OpenForm("TFUrunler", list);
    FormTabStrip* strip = formTabStrip();
    list->activateWindow();
    // Waiting is needed because activation arrives through the window system, not at once.
    ASSERT_TRUE(QTest::qWaitForWindowActive(list.data()));
    EXPECT_TRUE(strip->hasSelection());
    f.main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.main.get()));
    EXPECT_FALSE(strip->hasSelection());
    // A tab click alone must restore the selection, on the list's tab.
    emit strip->tabBarClicked(strip->tabOf(list));
    EXPECT_TRUE(strip->hasSelection());
    EXPECT_EQ(strip->formAt(strip->currentIndex()), list.data());
}

// Opens up the protected initStyleOption so the test can read how a tab would be drawn.
struct StripLook : FormTabStrip {
    using FormTabStrip::initStyleOption;
};

// Uses a bare strip, with no fixture or main window.
TEST(FormTabStrip, ACurrentTabWithoutSelectionIsDrawnAsNotChosen)
{
    StripLook strip;
    strip.addTab("Stok Listesi");
    auto chosen = [&] {
        QStyleOptionTab option;
        strip.initStyleOption(&option, strip.currentIndex());
        return bool(option.state & QStyle::State_Selected);
    };
    strip.addTab("Formlar");
    strip.resize(400, FormTabStrip::kHeight);
    ASSERT_TRUE(chosen());
    const QImage asChosen = strip.grab().toImage();
    // clearSelection keeps a current index but must drop State_Selected from its style option.
    strip.clearSelection();
    EXPECT_FALSE(chosen());
    EXPECT_NE(strip.grab().toImage(), asChosen) << "the strip is painted through the same options";
    strip.select(0);
    EXPECT_TRUE(chosen());
    // Selecting index 0 again must give exactly the first picture.
    EXPECT_EQ(strip.grab().toImage(), asChosen);
}

TEST(FormTabStrip, WithoutAMainWindowThereIsNoStrip)
{
    OpeningFixture f;
    // Services are removed after the fixture installed them; the add, remove and select calls must
    // then build no strip.
    InstallFormServices(nullptr);
    TFDeneme form;
    AddFormTab(form.windowTitle(), &form);
    RemoveFormTab(&form);
    SelectFormTab(&form);
    EXPECT_EQ(formTabStrip(), nullptr);
}

}  // namespace
