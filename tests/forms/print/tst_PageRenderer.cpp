// Pages of the page model painted on devices of different resolutions: texts land at the same
// place on paper, fills cover the same area, deferred texts are filled from the page's source, and
// equal styles are kept once.

#include "forms/print/PageRenderer.h"
#include "support/GuiApp.h"
#include "support/PageRecorder.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QPainter>

using namespace print;

namespace {

// A source whose page count is still growing: the renderer must ask it, not the page.
class CountingSource : public PageDocument {
public:
    // The key "later" yields "L" and the page index, so page 0 gives "L0". Other keys go to
    // PageDocument, which answers the total-pages key with the page count (2 in the deferred
    // test).
    QString deferredValue(const QString& key, int pageIndex) const override
    {
        return key == QLatin1String("later") ? QStringLiteral("L%1").arg(pageIndex) : PageDocument::deferredValue(key, pageIndex);
    }
};

// Builds a page of 2100 by 2970 units, ten units per millimetre on A4. It has one 12-point text in
// a box at 1000,500 sized 800 by 100, that is 100 to 180 mm across and 50 to 60 mm down. deferred
// marks the text for key filling.
Page pageWithText(PageResources& res, const QString& text, bool deferred = false)
{
    Page page;
    page.size = QSizeF(2100, 2970);
    PageStyle style;
    style.pointSize = 12;
    page.items << PageItem{ItemKind::Text, QRectF(1000, 500, 800, 100), res.style(style), Qt::AlignLeft | Qt::AlignVCenter,
                           deferred, -1, text};
    return page;
}

// Paints one page onto a recorder of 210 by 297 mm at the given dpi, mapped onto the whole device.
// The painter's scope closes before the recorded texts are read.
QVector<DrawnText> paintOn(int dpi, CountingSource& doc, int index = 0)
{
    PageRecorder device(dpi, 210, 297);
    {
        QPainter painter(&device);
        renderPage(painter, doc.pages[index], index, doc, QRectF(0, 0, device.width(), device.height()));
    }
    return device.pages[0];
}

class PageRendering : public ::testing::TestWithParam<int> {
protected:
    TestEnvironment env;
};

TEST_P(PageRendering, TextsLandAtTheSamePlaceOnPaper)
{
    CountingSource doc;
    doc.pages << pageWithText(doc.res, QStringLiteral("Çağrı Işık"));
    const QVector<DrawnText> drawn = paintOn(GetParam(), doc);
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_EQ(drawn[0].text, QStringLiteral("Çağrı Işık"));
    // Device pixels back to millimetres: at 300 dpi, 100.5 mm is about 1187 pixels.
    const double mmX = drawn[0].at.x() / GetParam() * 25.4;
    const double mmY = drawn[0].at.y() / GetParam() * 25.4;
    EXPECT_NEAR(mmX, 100.5, 0.6);  // the box starts at 100 mm, the text half a millimetre inside
    // The text box spans 50 to 60 mm vertically.
    EXPECT_GT(mmY, 50);
    EXPECT_LT(mmY, 60);
}

// The same page is checked from screen resolution up to 1200 dpi.
INSTANTIATE_TEST_SUITE_P(Resolutions, PageRendering, ::testing::Values(72, 96, 300, 1200));

TEST(PageRenderingDeferred, DeferredKeysComeFromTheSourceAndThePage)
{
    TestEnvironment env;
    CountingSource doc;
    // The total on page 0 is 2 because the document has two pages, and "later" there gives L0. The
    // key "own" on the second page is found in that page's values.
    doc.pages << pageWithText(doc.res, "Sayfa 1/" + deferredKey(kTotalPagesKey) + " " + deferredKey("later"), true);
    doc.pages << pageWithText(doc.res, "Devreden " + deferredKey("own"), true);
    doc.pages[1].values.insert("own", "1.234,50");
    EXPECT_EQ(paintOn(96, doc, 0).value(0).text, "Sayfa 1/2 L0");
    EXPECT_EQ(paintOn(96, doc, 1).value(0).text, "Devreden 1.234,50");
}

TEST(PageRenderingDeferred, TextWithoutKeysIsUnchanged)
{
    // Only keys built by deferredKey are replaced, so plain text with brackets stays as written.
    // Adjacent keys are each replaced: a becomes aa, b becomes bb.
    EXPECT_EQ(fillDeferred("[Page#] düz metin", [](const QString&) { return QStringLiteral("x"); }), "[Page#] düz metin");
    EXPECT_EQ(fillDeferred(deferredKey("a") + deferredKey("b"), [](const QString& k) { return k + k; }), "aabb");
}

// The grey box covers 100 to 150 mm both ways. 125,125 lies inside it; 95,125 lies left of it and
// 125,155 below it. At 150 dpi the image is 1240 by 1753 pixels.
TEST(PageRenderingFill, AFilledBoxCoversTheSameAreaAtAnyResolution)
{
    TestEnvironment env;
    for (const int dpi : {50, 150}) {
        CountingSource doc;
        PageStyle grey;
        grey.fill = QColor(0x40, 0x40, 0x40);
        Page page;
        page.items << PageItem{ItemKind::Rect, QRectF(1000, 1000, 500, 500), doc.res.style(grey)};
        doc.pages << page;
        QImage image(int(210 / 25.4 * dpi), int(297 / 25.4 * dpi), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            renderPage(painter, doc.pages[0], 0, doc, QRectF(0, 0, image.width(), image.height()));
        }
        auto at = [&](double mmX, double mmY) { return image.pixelColor(int(mmX / 25.4 * dpi), int(mmY / 25.4 * dpi)); };
        EXPECT_EQ(at(125, 125), grey.fill) << dpi;
        EXPECT_EQ(at(95, 125), QColor(Qt::white)) << dpi;
        EXPECT_EQ(at(125, 155), QColor(Qt::white)) << dpi;
    }
}

TEST(PageResourcesStyles, EqualStylesAreKeptOnce)
{
    TestEnvironment env;
    PageResources res;
    PageStyle bold;
    bold.bold = true;
    const int a = res.style(bold);
    const int b = res.style(bold);
    PageStyle other = bold;
    other.fill = Qt::yellow;
    EXPECT_EQ(a, b);
    EXPECT_NE(res.style(other), a);
    // The default style is index 0. Bold and its yellow-filled copy make two more, three in all;
    // the second request for bold reuses its index.
    EXPECT_EQ(res.style(PageStyle()), 0);
    EXPECT_EQ(res.styleCount(), 3);
}

TEST(PageUnitMetrics, TypeSizeInUnitsFollowsThePointSize)
{
    TestEnvironment env;
    PageStyle small, large;
    small.pointSize = 10;
    large.pointSize = 20;
    // Heights are in page units, ten per millimetre, so a line of about 4.2 mm is near 42 units.
    // Doubling the point size about doubles it.
    const double h10 = unitMetrics(small).height();
    const double h20 = unitMetrics(large).height();
    // A 10-point line is about 4.2 mm with its leading.
    EXPECT_GT(h10, 30);
    EXPECT_LT(h10, 55);
    EXPECT_NEAR(h20 / h10, 2.0, 0.15);
}

}  // namespace
