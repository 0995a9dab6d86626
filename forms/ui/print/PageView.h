#pragma once
// Pages of the page model on screen, one under the other: zoom in per cent, to the page width or
// to the whole page; paging keys; only the pages in view are asked for and painted, so a report of
// thousands of pages scrolls like one of three. The source may still be counting its pages: the
// view grows when told.

#include "forms/print/PageModel.h"

#include <QAbstractScrollArea>

namespace print {

class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { Percent, PageWidth, WholePage };

    explicit PageView(QWidget* parent = nullptr);
    void setSource(PageSource* source);
    PageSource* source() const { return m_source; }

    void setZoom(double factor);  // 1.0 = paper size at the screen's resolution
    void setZoomMode(ZoomMode mode);
    ZoomMode zoomMode() const { return m_mode; }
    double zoom() const;  // the factor in force, whatever the mode
    int currentPage() const { return m_current; }
    void setCurrentPage(int index);
    // The source counted more pages (or finished): the scroll range and the texts that show the
    // count follow.
    void pagesChanged();
    // The pages painted by the last paint: what a test checks to see that only those in view are.
    QList<int> lastPainted() const { return m_lastPainted; }

signals:
    void currentPageChanged(int index);
    void zoomChanged(double factor);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSizeF pagePixels() const;  // one page at the zoom in force
    int pageCount() const;
    void updateRange();
    void updateCurrentFromScroll();

    PageSource* m_source = nullptr;
    ZoomMode m_mode = ZoomMode::PageWidth;
    double m_factor = 1.0;
    int m_current = 0;
    QSizeF m_pageSize{2100, 2970};
    QList<int> m_lastPainted;
};

}  // namespace print
