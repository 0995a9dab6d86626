// The page view paints only the pages in view, moves with the paging keys, and fits a page to its
// width or wholly into the window.

#include "forms/ui/print/PageView.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"
#include "support/WidgetApp.h"

#include <QTest>

using namespace print;

namespace {

class PageViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 200; ++i) {
            Page page;
            page.items << PageItem{ItemKind::Text, QRectF(100, 100, 1000, 100), 0, Qt::AlignLeft, false, -1,
                                   QStringLiteral("Sayfa %1").arg(i + 1)};
            doc.pages << page;
        }
        view.resize(600, 800);
        view.setSource(&doc);
        view.show();
    }
    void paint() { view.viewport()->grab(); }

    TestEnvironment env;
    PageDocument doc;
    PageView view;
};

TEST_F(PageViewTest, PaintsOnlyThePagesInView)
{
    view.setZoom(0.5);  // a page and a half in the window
    paint();
    EXPECT_EQ(view.lastPainted(), (QList<int>{0, 1}));
    view.setCurrentPage(150);
    paint();
    ASSERT_FALSE(view.lastPainted().isEmpty());
    EXPECT_EQ(view.lastPainted(), (QList<int>{150, 151}));
}

TEST_F(PageViewTest, PagingKeysMoveBetweenPages)
{
    QTest::keyClick(&view, Qt::Key_PageDown);
    QTest::keyClick(&view, Qt::Key_PageDown);
    EXPECT_EQ(view.currentPage(), 2);
    QTest::keyClick(&view, Qt::Key_PageUp);
    EXPECT_EQ(view.currentPage(), 1);
    QTest::keyClick(&view, Qt::Key_End);
    EXPECT_EQ(view.currentPage(), 199);
    QTest::keyClick(&view, Qt::Key_PageDown);
    EXPECT_EQ(view.currentPage(), 199);
    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_EQ(view.currentPage(), 0);
}

TEST_F(PageViewTest, ZoomModesFitThePage)
{
    view.setZoomMode(PageView::ZoomMode::WholePage);
    paint();
    EXPECT_EQ(view.lastPainted().value(0), 0);
    const double whole = view.zoom();
    view.setZoomMode(PageView::ZoomMode::PageWidth);
    EXPECT_GT(view.zoom(), whole);  // a tall window: the width fits before the height
    view.setZoom(1.0);
    EXPECT_EQ(view.zoomMode(), PageView::ZoomMode::Percent);
    EXPECT_DOUBLE_EQ(view.zoom(), 1.0);
    QTest::keyClick(&view, Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(view.zoom(), 1.25);
}

}  // namespace
