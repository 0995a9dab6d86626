// The white border of a scanned page cut away on synthetic pages.

#include "utilities/scanning/WhiteBorderCrop.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// ink empty means nothing is drawn. inkColour is black unless a case gives another colour.
struct CropCase {
    const char* name;
    QSize page;
    QRect ink;  // what is drawn in black on white; empty: nothing
    QRect expected;
    QColor inkColour = Qt::black;
};

class WhiteBorder : public ::testing::TestWithParam<CropCase> {};

// contentRect is the smallest rectangle holding every non-white pixel, and is empty when there is
// none. cropWhiteBorder cuts the page to that rectangle, or keeps the whole page when it is empty.
TEST_P(WhiteBorder, KeepsTheSmallestRectangleWithEveryNonWhitePixel)
{
    QImage page(GetParam().page, QImage::Format_RGB32);
    page.fill(Qt::white);
    if (!GetParam().ink.isEmpty()) {
        QPainter p(&page);
        p.fillRect(GetParam().ink, GetParam().inkColour);
    }
    EXPECT_EQ(contentRect(page), GetParam().expected);
    const QImage cropped = cropWhiteBorder(page);
    EXPECT_EQ(cropped.size(), GetParam().expected.isEmpty() ? page.size() : GetParam().expected.size());
}

// The rectangles are (x, y, width, height). A fill of (254,255,255) still counts as content, so
// only exact white is treated as border.
INSTANTIATE_TEST_SUITE_P(
    Cases, WhiteBorder,
    ::testing::Values(CropCase{"Centre", {100, 80}, {20, 10, 30, 40}, {20, 10, 30, 40}},
                      CropCase{"TouchesEveryEdge", {50, 50}, {0, 0, 50, 50}, {0, 0, 50, 50}},
                      CropCase{"OnePixelInACorner", {60, 40}, {59, 39, 1, 1}, {59, 39, 1, 1}},
                      // Paper that is nearly white is still the page's content, not border.
                      CropCase{"NearlyWhiteCounts", {60, 40}, {5, 6, 7, 8}, {5, 6, 7, 8}, QColor(254, 255, 255)},
                      CropCase{"AllWhiteKeepsThePage", {30, 20}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The rectangle spans both spots, from left 10 and top 5 to right 150 and bottom 80, which is 141
// by 76 pixels. A red pixel counts as ink just as a black one does.
TEST(WhiteBorderCrop, TwoInkSpotsKeepEverythingBetweenThem)
{
    QImage page(200, 100, QImage::Format_RGB32);
    page.fill(Qt::white);
    page.setPixel(10, 80, qRgb(0, 0, 0));
    page.setPixel(150, 5, qRgb(200, 0, 0));
    EXPECT_EQ(contentRect(page), QRect(QPoint(10, 5), QPoint(150, 80)));
}

// In a grayscale page the value 0 at (12,20) is found just as in an RGB page.
TEST(WhiteBorderCrop, AGreyPageOfOtherFormatsIsReadTheSameWay)
{
    QImage page(40, 40, QImage::Format_Grayscale8);
    page.fill(255);
    page.setPixel(12, 20, 0);
    EXPECT_EQ(contentRect(page), QRect(12, 20, 1, 1));
}
