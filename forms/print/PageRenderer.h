#pragma once
// Paints one page of the page model onto any painter: a screen widget, a printer, a PDF writer or a
// recording device of the tests.

#include "forms/print/PageModel.h"

#include <QFont>
#include <QFontMetricsF>

class QPainter;

namespace print {

// Paints the page into `target` (device coordinates), scaled to its width; deferred texts are
// filled from the source.
void renderPage(QPainter& painter, const Page& page, int pageIndex, const PageSource& source, const QRectF& target);

// The font of a style for a device of the given resolution, sized so that the painter's scaling
// from units to device pixels gives the style's point size on paper.
QFont fontOf(const PageStyle& style, double deviceDpi = kUnitsPerInch);

// Metrics of a style's font in page units, for laying texts out before any device exists.
QFontMetricsF unitMetrics(const PageStyle& style);

}  // namespace print
