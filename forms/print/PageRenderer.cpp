#include "forms/print/PageRenderer.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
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

QPen framePen(const PageStyle& style)
{
    QPen pen(style.frameColor);
    pen.setWidthF(style.frameWidth);
    return pen;
}

void drawFrame(QPainter& painter, const QRectF& r, const PageStyle& style)
{
    if (!style.frameLines)
        return;
    painter.setPen(framePen(style));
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

struct TextPainter {
    QPainter& painter;
    const PageResources& res;
    double dpi;
    int currentStyle = -1;
    std::optional<QFontMetricsF> metrics;

    void use(int style)
    {
        if (style == currentStyle)
            return;
        currentStyle = style;
        const PageStyle& s = res.styleAt(style);
        painter.setFont(fontOf(s, dpi));
        painter.setPen(s.color);
        metrics.emplace(painter.font(), painter.device());
    }

    // Most texts of a report are one line that fits its box: placed at its baseline they need no
    // layout and no clipping, which is most of the cost of a page (and of a PDF page's bytes).
    bool drawLine(const QRectF& box, int flags, const QString& text)
    {
        if (flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere) || text.contains(QLatin1Char('\n')))
            return false;
        const double width = metrics->horizontalAdvance(text);
        if (width > box.width() || metrics->height() > box.height() + 0.5)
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
        painter.drawText(QPointF(x, y), text);
        return true;
    }

    void draw(const PageItem& item, const QString& text)
    {
        const PageStyle& s = res.styleAt(item.style);
        if (s.fill.isValid())
            painter.fillRect(item.rect, s.fill);
        if (!text.isEmpty()) {
            use(item.style);
            const QRectF inner = item.rect.adjusted(kPadding, 0, -kPadding, 0);
            if (!drawLine(inner, item.flags, text))
                painter.drawText(inner, item.flags, text);
        }
        if (s.frameLines) {
            drawFrame(painter, item.rect, s);
            currentStyle = -1;
        }
    }
};

}  // namespace

void renderPage(QPainter& painter, const Page& page, int pageIndex, const PageSource& source, const QRectF& target)
{
    const PageResources& res = source.resources();
    painter.save();
    const double scale = target.width() / page.size.width();
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(QPointF(0, 0), page.size), Qt::IntersectClip);
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : kUnitsPerInch;
    TextPainter texts{painter, res, dpi};
    auto resolve = [&](const QString& key) { return resolveDeferred(source, page, pageIndex, key); };
    for (const PageItem& item : page.items) {
        const PageStyle& style = res.styleAt(item.style);
        switch (item.kind) {
        case ItemKind::Text:
            texts.draw(item, item.deferred ? fillDeferred(item.text, resolve) : item.text);
            break;
        case ItemKind::Line:
            painter.setPen(framePen(style));
            painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            texts.currentStyle = -1;
            break;
        case ItemKind::Rect:
            if (style.fill.isValid())
                painter.fillRect(item.rect, style.fill);
            drawFrame(painter, item.rect, style);
            texts.currentStyle = -1;
            break;
        case ItemKind::Image: {
            const QImage image = res.imageAt(item.image);
            if (!image.isNull())
                painter.drawImage(item.rect, image);
            break;
        }
        }
    }
    painter.restore();
}

}  // namespace print
