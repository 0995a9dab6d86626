/*
 * Shows the source's pages in one vertical column, every page sized like page 0 and scaled by the
 * zoom, with kGap pixels around and between them. The scroll bar ranges come from that layout, and
 * the current page comes from the vertical scroll value, so setCurrentPage and scrolling stay
 * consistent. The zoom is either a fixed factor or refitted to the viewport each time it is read.
 * Painting draws only the pages that reach into the viewport and records their indices in
 * m_lastPainted.
 */
#include "forms/ui/print/PageView.h"

#include "forms/print/PageRenderer.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace print {

namespace {
constexpr int kGap = 12;  // pixels around and between pages
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 8.0;
}  // namespace

PageView::PageView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("PageView"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(true);
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    viewport()->setPalette(p);
}

void PageView::setSource(PageSource* source)
{
    m_source = source;
    m_current = 0;
    pagesChanged();
}

int PageView::pageCount() const
{
    // A source still counting has at least the page it can build at once.
    return !m_source ? 0 : std::max(m_source->pageCount(), m_source->complete() ? 0 : 1);
}

void PageView::pagesChanged()
{
    if (m_source && pageCount() > 0)
        m_pageSize = m_source->page(0).size;
    updateRange();
    viewport()->update();
}

double PageView::zoom() const
{
    const double dpi = logicalDpiX();
    const double paperWidth = m_pageSize.width() / kUnitsPerInch * dpi;
    const double paperHeight = m_pageSize.height() / kUnitsPerInch * dpi;
    switch (m_mode) {
    // The fit modes have a floor of kMinZoom but no cap. Example: a viewport 824 pixels wide and
    // paper measuring 800 pixels at the logical DPI give (824 - 24) / 800 = 1.0 for page width.
    case ZoomMode::PageWidth: return std::max(kMinZoom, (viewport()->width() - 2 * kGap) / paperWidth);
    case ZoomMode::WholePage:
        return std::max(kMinZoom, std::min((viewport()->width() - 2 * kGap) / paperWidth, (viewport()->height() - 2 * kGap) / paperHeight));
    case ZoomMode::Percent: return m_factor;
    }
    return m_factor;
}

void PageView::setZoom(double factor)
{
    m_factor = std::clamp(factor, kMinZoom, kMaxZoom);
    m_mode = ZoomMode::Percent;
    updateRange();
    // Scrolling to the current page again keeps it at the top after the rescale.
    setCurrentPage(m_current);
    emit zoomChanged(zoom());
}

void PageView::setZoomMode(ZoomMode mode)
{
    m_mode = mode;
    updateRange();
    setCurrentPage(m_current);
    emit zoomChanged(zoom());
}

QSizeF PageView::pagePixels() const
{
    const double scale = zoom() * logicalDpiX() / kUnitsPerInch;
    return m_pageSize * scale;
}

void PageView::updateRange()
{
    const QSizeF page = pagePixels();
    // Example: three pages 1000 pixels high give 3 * 1012 + 12 = 3048. With a viewport 700 high,
    // the range is 0 to 2348.
    const int total = int(pageCount() * (page.height() + kGap) + kGap);
    verticalScrollBar()->setRange(0, std::max(0, total - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(std::max(20, int(page.height() / 20)));
    horizontalScrollBar()->setRange(0, std::max(0, int(page.width()) + 2 * kGap - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void PageView::setCurrentPage(int index)
{
    index = std::clamp(index, 0, std::max(0, pageCount() - 1));
    // Rounded up, so that no sliver of the page before shows above it.
    verticalScrollBar()->setValue(int(std::ceil(index * (pagePixels().height() + kGap))));
    if (index != m_current) {
        m_current = index;
        emit currentPageChanged(index);
    }
    viewport()->update();
}

void PageView::updateCurrentFromScroll()
{
    const double step = pagePixels().height() + kGap;
    // The page whose upper half is in view counts as the current one.
    const int index = std::clamp(int((verticalScrollBar()->value() + step / 2) / step), 0, std::max(0, pageCount() - 1));
    if (index != m_current) {
        m_current = index;
        emit currentPageChanged(index);
    }
}

void PageView::scrollContentsBy(int, int)
{
    // The deltas are not needed, because paintEvent places the pages from the scroll bar values
    // each time.
    updateCurrentFromScroll();
    viewport()->update();
}

void PageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The fit modes change the zoom with the viewport, so the ranges are recomputed.
    updateRange();
}

void PageView::paintEvent(QPaintEvent*)
{
    m_lastPainted.clear();
    if (!m_source)
        return;
    QPainter painter(viewport());
    const QSizeF page = pagePixels();
    const double step = page.height() + kGap;
    const int top = verticalScrollBar()->value();
    // Pages narrower than the viewport are centred; wider ones start at kGap and move with the
    // horizontal scroll.
    const double left = std::max<double>(kGap, (viewport()->width() - page.width()) / 2) - horizontalScrollBar()->value();
    // Example: a top of 2100 and a step of 1012 give (2100 - 12) / 1012, so painting starts at
    // page 2.
    const int first = std::max(0, int((top - kGap) / step));
    const int count = pageCount();
    for (int i = first; i < count; ++i) {
        const double y = kGap + i * step - top;
        if (y > viewport()->height())
            break;
        if (y + page.height() <= 0)
            continue;
        const QRectF target(left, y, page.width(), page.height());
        painter.fillRect(target.translated(3, 3), QColor(0x50, 0x50, 0x50));
        painter.fillRect(target, Qt::white);
        const Page p = m_source->page(i);
        renderPage(painter, p, i, *m_source, target);
        m_lastPainted << i;
    }
}

void PageView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown: setCurrentPage(m_current + 1); break;
    case Qt::Key_PageUp: setCurrentPage(m_current - 1); break;
    case Qt::Key_Home: setCurrentPage(0); break;
    case Qt::Key_End: setCurrentPage(pageCount() - 1); break;
    // Plus and minus change the factor by 0.25 and leave any fit mode.
    case Qt::Key_Plus: setZoom(zoom() + 0.25); break;
    case Qt::Key_Minus: setZoom(zoom() - 0.25); break;
    default: QAbstractScrollArea::keyPressEvent(event);
    }
}

void PageView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // Ctrl with the wheel zooms in or out by a factor of 1.1 per event; without Ctrl the area
        // scrolls.
        setZoom(zoom() * (event->angleDelta().y() > 0 ? 1.1 : 1 / 1.1));
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

}  // namespace print
