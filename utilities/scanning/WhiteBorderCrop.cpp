/*
 * Moves each edge of the page inward past rows and columns that are entirely white and copies out
 * the box that is left; a null or all-white page gives an empty rect and comes back unchanged.
 */
#include "utilities/scanning/WhiteBorderCrop.h"

namespace {

bool whiteRow(const QImage& image, int y, int left, int right)
{
    // The mask drops the alpha byte, so white at any transparency counts as white.
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = left; x <= right; ++x)
        if ((line[x] & 0x00ffffffu) != 0x00ffffffu)
            return false;
    return true;
}

bool whiteColumn(const QImage& image, int x, int top, int bottom)
{
    for (int y = top; y <= bottom; ++y)
        if ((reinterpret_cast<const QRgb*>(image.constScanLine(y))[x] & 0x00ffffffu) != 0x00ffffffu)
            return false;
    return true;
}

}  // namespace

QRect contentRect(const QImage& page)
{
    if (page.isNull())
        return {};
    const QImage image = page.convertToFormat(QImage::Format_RGB32);
    int top = 0, bottom = image.height() - 1, left = 0, right = image.width() - 1;
    while (top <= bottom && whiteRow(image, top, left, right))
        ++top;
    if (top > bottom)
        return {};
    // No bounds test is needed from here: row top holds a non-white pixel, which stops the bottom,
    // left and right loops at the latest.
    while (whiteRow(image, bottom, left, right))
        --bottom;
    while (whiteColumn(image, left, top, bottom))
        ++left;
    while (whiteColumn(image, right, top, bottom))
        --right;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage cropWhiteBorder(const QImage& page)
{
    const QRect content = contentRect(page);
    return content.isEmpty() ? page : page.copy(content);
}
