#pragma once
// Paints one page of the page model onto any painter: a screen widget, a printer, a PDF writer or a
// recording device of the tests.

#include "forms/print/PageModel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QList>

class QPainter;

namespace print {

// One-line texts shaped once for a whole document: a report repeats most of its texts (names,
// dates, captions) on page after page, and shaping a text is most of the cost of drawing it. Valid
// for one device resolution and page scale; an output keeps one while it writes its pages.
class ShapedTexts {
public:
    struct Shaped {
        QList<QGlyphRun> runs;  // in quarters of a unit, the baseline at `ascent`
        double width = 0;       // units
        double ascent = 0;
    };
    const Shaped& shape(int style, const QString& text, const QFont& font, QPaintDevice* device);

private:
    QHash<int, QHash<QString, Shaped>> m_byStyle;
    int m_count = 0;
};

// Paints the page into `target` (device coordinates), scaled to its width; deferred texts are
// filled from the source. With `shaped` the one-line texts are drawn from (and added to) it.
void renderPage(QPainter& painter, const Page& page, int pageIndex, const PageSource& source, const QRectF& target,
                ShapedTexts* shaped = nullptr);

// The font of a style for a device of the given resolution, sized so that the painter's scaling
// from units to device pixels gives the style's point size on paper.
QFont fontOf(const PageStyle& style, double deviceDpi = kUnitsPerInch);

// Metrics of a style's font in page units, for laying texts out before any device exists.
QFontMetricsF unitMetrics(const PageStyle& style);

}  // namespace print
