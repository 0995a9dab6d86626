/*
 * Writes a source's pages as one HTML file. Each page becomes a relatively positioned box of the
 * page's size, and each page item becomes an absolutely positioned box whose CSS the helpers below
 * build from the item's style. write checks that there are pages, opens the file truncated and
 * writes the head. It then builds and writes one page's markup at a time and finishes with the
 * closing tags. When progress stops the work or a write fails, the partly written file is removed
 * and the reason is returned through outputFailed.
 */
#include "reporting/output/HtmlPageOutput.h"

#include <QBuffer>
#include <QFile>

namespace reporting {

namespace {

// Page units are tenths of a millimetre.
QString htmlMm(double units)
{
    // Divides by kUnitsPerMm and fixes the result to two decimals, so every length has the form
    // "12.50mm".
    return QString::number(units / print::kUnitsPerMm, 'f', 2) + QStringLiteral("mm");
}

// Callers pass a normalized rectangle, so width and height are never negative here.
QString htmlBox(const QRectF& r)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
        .arg(htmlMm(r.left()), htmlMm(r.top()), htmlMm(r.width()), htmlMm(r.height()));
}

// frameLines is a bit set. No set side gives an empty string; otherwise each set side gets its own
// border declaration, all with the same width and colour.
QString htmlFrame(const print::PageStyle& s)
{
    if (!s.frameLines)
        return {};
    const QString line = QStringLiteral("%1 solid %2;").arg(htmlMm(s.frameWidth), s.frameColor.name());
    QString css;
    const std::pair<int, const char*> sides[] = {
        {print::FrameLeft, "left"}, {print::FrameTop, "top"}, {print::FrameRight, "right"}, {print::FrameBottom, "bottom"}};
    for (const auto& [flag, side] : sides)
        if (s.frameLines & flag)
            css += QStringLiteral("border-%1:").arg(QLatin1String(side)) + line;
    return css;
}

QString htmlFont(const print::PageStyle& s)
{
    // Single quotes are stripped from the family because the name sits inside single quotes within
    // a double-quoted style attribute; the rest is HTML-escaped.
    QString css = QStringLiteral("font-family:'%1';font-size:%2pt;color:%3;")
                      .arg(QString(s.family).remove(QLatin1Char('\'')).toHtmlEscaped())
                      .arg(s.pointSize)
                      .arg(s.color.name());
    if (s.bold)
        css += QStringLiteral("font-weight:bold;");
    if (s.italic)
        css += QStringLiteral("font-style:italic;");
    if (s.underline)
        css += QStringLiteral("text-decoration:underline;");
    // A fill that is invalid or fully transparent adds no background.
    if (s.fill.isValid() && s.fill.alpha() > 0)
        css += QStringLiteral("background:%1;").arg(s.fill.name());
    return css;
}

QString htmlAlign(int flags)
{
    // Right alignment wins over centring. Left alignment adds nothing, since it is the default.
    QString css = flags & Qt::AlignRight ? QStringLiteral("text-align:right;")
        : flags & Qt::AlignHCenter       ? QStringLiteral("text-align:center;")
                                         : QString();
    // With no wrap flag, pre keeps the spaces and never breaks the line; the outer box's
    // overflow:hidden clips the rest.
    css += flags & Qt::TextWordWrap ? QStringLiteral("white-space:pre-wrap;") : QStringLiteral("white-space:pre;");
    return css;
}

// The picture is embedded as a PNG data URI, so the page needs no files beside it.
QString htmlImage(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// The style is looked up by the item's index in the source's resources. A kind the switch does not
// handle yields an empty string.
QString htmlItem(const print::PageSource& source, const print::Page& page, int pageIndex, const print::PageItem& item)
{
    const print::PageStyle& s = source.resources().styleAt(item.style);
    const QString at = QStringLiteral("<div style=\"position:absolute;overflow:hidden;") + htmlBox(item.rect.normalized());
    switch (item.kind) {
    case print::ItemKind::Text:
        return at + htmlFont(s) + htmlFrame(s) + htmlAlign(item.flags) + QStringLiteral("\">")
            + shownText(source, page, pageIndex, item).toHtmlEscaped() + QStringLiteral("</div>\n");
    case print::ItemKind::Line: {
        // A line is drawn as the one border of its box that runs along it.
        const bool horizontal = qAbs(item.rect.height()) < qAbs(item.rect.width());
        return at + QStringLiteral("border-%1:%2 solid %3;\"></div>\n")
                        .arg(horizontal ? QStringLiteral("top") : QStringLiteral("left"), htmlMm(std::max(s.frameWidth, 1.0)),
                             s.frameColor.name());
    }
    case print::ItemKind::Rect: {
        QString fill;
        if (s.fill.isValid() && s.fill.alpha() > 0)
            fill = QStringLiteral("background:%1;").arg(s.fill.name());
        return at + fill + htmlFrame(s) + QStringLiteral("\"></div>\n");
    }
    case print::ItemKind::Image:
        return at + QStringLiteral("\"><img style=\"width:100%;height:100%\" alt=\"\" src=\"")
            + htmlImage(source.resources().imageAt(item.image)) + QStringLiteral("\"></div>\n");
    }
    return {};
}

}  // namespace

bool HtmlPageOutput::write(print::PageSource& pages, QString* error)
{
    if (!hasPagesToWrite(pages, error))
        return false;
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return outputFailed(error, QStringLiteral("Web sayfası yazılamıyor: %1").arg(m_path));
    // The body is grey with white pages centred on it. The title is escaped before it goes into
    // the head.
    QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") + m_title.toHtmlEscaped()
        + QStringLiteral("</title>\n<style>body{background:#888;margin:0;padding:8mm 0}"
                         ".page{position:relative;background:#fff;margin:0 auto 8mm auto;overflow:hidden}</style>\n"
                         "</head>\n<body>\n");
    for (int i = 0; i < pages.pageCount(); ++i) {
        // Checked before each page, so a stop leaves no half-written file behind.
        if (!goOn(i)) {
            file.remove();
            return outputFailed(error, QStringLiteral("Durduruldu."));
        }
        const print::Page page = pages.page(i);
        html += QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n")
                    .arg(htmlMm(page.size.width()), htmlMm(page.size.height()));
        for (const print::PageItem& item : page.items)
            html += htmlItem(pages, page, i, item);
        html += QStringLiteral("</div>\n");
        // Large reports go out page by page instead of as one text.
        if (file.write(html.toUtf8()) < 0) {
            file.remove();
            return outputFailed(error, QStringLiteral("Web sayfası yazılamıyor: %1").arg(m_path));
        }
        // Cleared so the buffer holds only the next page.
        html.clear();
    }
    html += QStringLiteral("</body>\n</html>\n");
    // The flush is checked too, so a failure in buffered bytes also removes the file.
    if (file.write(html.toUtf8()) < 0 || !file.flush()) {
        file.remove();
        return outputFailed(error, QStringLiteral("Web sayfası yazılamıyor: %1").arg(m_path));
    }
    return true;
}

}  // namespace reporting
