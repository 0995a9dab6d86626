#pragma once
// The white border a flatbed leaves around a page, cut away.

#include <QImage>

// The smallest rectangle holding every pixel that is not pure white (red, green and blue 255). A
// page that is white all over is returned as it is: there is nothing to keep the crop to.
QRect contentRect(const QImage& page);
QImage cropWhiteBorder(const QImage& page);
