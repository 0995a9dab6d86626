#include "forms/print/PageRenderer.h"

#include <QImage>
#include <QPaintDevice>
#include <QTextLayout>
#include <QPainter>
#include <QRawFont>
#include <QPen>
#include <optional>

namespace print {

QFont fontOf(const PageStyle& style, double deviceDpi)
{
    QFont font(style.family);
    font.setPointSizeF(style.pointSize * kUnitsPerInch / deviceDpi);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    // Glyph positions then scale with the page instead of snapping to the pixels of one zoom.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFontMetricsF unitMetrics(const PageStyle& style)
{
    // A device of one pixel per unit: its metrics are in units.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(int(kUnitsPerMm * 1000));
        image.setDotsPerMeterY(int(kUnitsPerMm * 1000));
        return image;
    }();
    return QFontMetricsF(fontOf(style), &device);
}

namespace {

QPen framePen(const PageStyle& style, double steps)
{
    QPen pen(style.frameColor);
    pen.setWidthF(style.frameWidth * steps);
    return pen;
}

void drawFrame(QPainter& painter, const QRectF& r, const PageStyle& style, double steps)
{
    if (!style.frameLines)
        return;
    painter.setPen(framePen(style, steps));
    if (style.frameLines == FrameAll) {
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
        return;
    }
    if (style.frameLines & FrameLeft)
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (style.frameLines & FrameTop)
        painter.drawLine(r.topLeft(), r.topRight());
    if (style.frameLines & FrameRight)
        painter.drawLine(r.topRight(), r.bottomRight());
    if (style.frameLines & FrameBottom)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
}

// Texts keep clear of their frame by half a millimetre, as printed forms do.
constexpr double kPadding = 5;

// Enough for every distinct text of a large report's columns; past it the cache starts over.
constexpr int kMaxShapedTexts = 50000;
// A document's pages (PDF, printer) are painted in quarters of a unit with glyph advances on whole
// quarters (0.025 mm, finer than a 600 dpi printer's dot): the page stream then places its glyphs
// with short whole numbers, shorter and quicker to write than free advances. The screen keeps free
// advances, so texts keep their proportions at every zoom.
constexpr double kDocumentSteps = 4.0;

}  // namespace

const ShapedTexts::Shaped& ShapedTexts::shape(int style, const QString& text, const QFont& font, QPaintDevice* device)
{
    QHash<QString, Shaped>& texts = m_byStyle[style];
    if (const auto hit = texts.constFind(text); hit != texts.constEnd())
        return *hit;
    if (m_count >= kMaxShapedTexts) {
        for (auto& perStyle : m_byStyle)
            perStyle.clear();
        m_count = 0;
    }
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    Shaped shaped;
    if (line.isValid()) {
        shaped.runs = layout.glyphRuns();
        shaped.width = line.naturalTextWidth();
        shaped.ascent = line.ascent();
    }
    ++m_count;
    return *texts.insert(text, std::move(shaped));
}

namespace {

struct TextPainter {
    QPainter& painter;
    const PageResources& res;
    double dpi;
    ShapedTexts* shaped = nullptr;
    double steps = 1;  // painter units per page unit
    int currentStyle = -1;
    std::optional<QFontMetricsF> metrics;
    // Glyphs of consecutive shaped texts in one style go out as one run: a PDF page then holds one
    // text object (font, colour, matrix) per run of texts instead of one per text.
    QRawFont pendingFont;
    QList<quint32> pendingGlyphs;
    QList<QPointF> pendingPositions;

    void flush()
    {
        if (pendingGlyphs.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(pendingFont);
        run.setGlyphIndexes(pendingGlyphs);
        run.setPositions(pendingPositions);
        painter.drawGlyphRun(QPointF(0, 0), run);
        pendingGlyphs.clear();
        pendingPositions.clear();
    }

    void add(const QGlyphRun& run, const QPointF& origin)
    {
        if (run.overline() || run.underline() || run.strikeOut()) {
            flush();
            painter.drawGlyphRun(origin, run);
            return;
        }
        if (!pendingGlyphs.isEmpty() && run.rawFont() != pendingFont)
            flush();
        pendingFont = run.rawFont();
        pendingGlyphs += run.glyphIndexes();
        for (const QPointF& at : run.positions())
            pendingPositions << at + origin;
    }

    void use(int style)
    {
        if (style == currentStyle)
            return;
        flush();
        currentStyle = style;
        const PageStyle& s = res.styleAt(style);
        QFont font = fontOf(s, dpi / steps);
        if (shaped)
            font.setHintingPreference(QFont::PreferFullHinting);
        painter.setFont(font);
        painter.setPen(s.color);
        metrics.emplace(painter.font(), painter.device());
    }

    // Most texts of a report are one line that fits its box: placed at its baseline they need no
    // layout and no clipping, which is most of the cost of a page (and of a PDF page's bytes).
    bool drawLine(const QRectF& box, int flags, const QString& text)
    {
        if (flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere) || text.contains(QLatin1Char('\n')))
            return false;
        const ShapedTexts::Shaped* known = shaped ? &shaped->shape(currentStyle, text, painter.font(), painter.device()) : nullptr;
        const double width = known ? known->width : metrics->horizontalAdvance(text);
        if (width > box.width() || metrics->height() > box.height() + 0.5 * steps)
            return false;
        double x = box.left();
        if (flags & Qt::AlignRight)
            x = box.right() - width;
        else if (flags & Qt::AlignHCenter)
            x = box.left() + (box.width() - width) / 2;
        double y = box.top() + metrics->ascent();
        if (flags & Qt::AlignBottom)
            y = box.bottom() - metrics->descent();
        else if (flags & Qt::AlignVCenter)
            y = box.top() + (box.height() - metrics->height()) / 2 + metrics->ascent();
        if (!known) {
            painter.drawText(QPointF(x, y), text);
            return true;
        }
        for (const QGlyphRun& run : known->runs)
            add(run, QPointF(x, y - known->ascent));
        return true;
    }

    void draw(const QRectF& rect, const PageItem& item, const QString& text)
    {
        const PageStyle& s = res.styleAt(item.style);
        if (s.fill.isValid()) {
            flush();
            painter.fillRect(rect, s.fill);
        }
        if (!text.isEmpty()) {
            use(item.style);
            const QRectF inner = rect.adjusted(kPadding * steps, 0, -kPadding * steps, 0);
            if (!drawLine(inner, item.flags, text)) {
                flush();
                painter.drawText(inner, item.flags, text);
            }
        }
        if (s.frameLines) {
            flush();
            drawFrame(painter, rect, s, steps);
            currentStyle = -1;
        }
    }
};

}  // namespace

void renderPage(QPainter& painter, const Page& page, int pageIndex, const PageSource& source, const QRectF& target,
                ShapedTexts* shaped)
{
    const PageResources& res = source.resources();
    painter.save();
    const double steps = shaped ? kDocumentSteps : 1.0;
    const double scale = target.width() / page.size.width() / steps;
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(QPointF(0, 0), page.size * steps), Qt::IntersectClip);
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : kUnitsPerInch;
    TextPainter texts{painter, res, dpi, shaped, steps};
    auto inSteps = [steps](const QRectF& r) { return QRectF(r.topLeft() * steps, r.size() * steps); };
    auto resolve = [&](const QString& key) { return resolveDeferred(source, page, pageIndex, key); };
    for (const PageItem& item : page.items) {
        const PageStyle& style = res.styleAt(item.style);
        const QRectF rect = inSteps(item.rect);
        if (item.kind != ItemKind::Text)
            texts.flush();
        switch (item.kind) {
        case ItemKind::Text:
            texts.draw(rect, item, item.deferred ? fillDeferred(item.text, resolve) : item.text);
            break;
        case ItemKind::Line:
            painter.setPen(framePen(style, steps));
            painter.drawLine(rect.topLeft(), rect.bottomRight());
            texts.currentStyle = -1;
            break;
        case ItemKind::Rect:
            if (style.fill.isValid())
                painter.fillRect(rect, style.fill);
            drawFrame(painter, rect, style, steps);
            texts.currentStyle = -1;
            break;
        case ItemKind::Image: {
            const QImage image = res.imageAt(item.image);
            if (!image.isNull())
                painter.drawImage(rect, image);
            break;
        }
        }
    }
    texts.flush();
    painter.restore();
}

}  // namespace print
