/*
 * Writes a range of a source's pages as one PDF at 300 dpi through a QPainter on a QPdfWriter. The
 * page range is clamped to the pages known, and each page is painted with renderPage into a target
 * sized from its paper width. One ShapedTexts cache serves the whole document.
 */
#include "forms/print/PdfPages.h"

#include "forms/print/PageRenderer.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace print {

namespace {

// Enough for hairlines and small type; a higher resolution only makes the page streams longer.
constexpr int kPdfDpi = 300;

QPageSize pdfPageSize(const Page& page)
{
    return QPageSize(page.size / kUnitsPerMm, QPageSize::Millimeter);
}

}  // namespace

PdfResult writePdf(PageSource& pages, QIODevice& device, const PdfWrite& how)
{
    // With 5 pages, last -1 and first 0 give pages 0 to 4; with no pages, last becomes -1 and the
    // range is empty.
    const int last = how.last < 0 ? pages.pageCount() - 1 : std::min(how.last, pages.pageCount() - 1);
    const int first = std::max(0, how.first);
    if (first > last)
        return PdfResult::NoPages;
    QPdfWriter writer(&device);
    writer.setResolution(kPdfDpi);
    writer.setTitle(how.title);
    writer.setCreator(QStringLiteral("Novarta"));
    // The first page is fetched before painting begins so that its size sets the opening PDF page
    // size; it is reused below rather than fetched again.
    const Page firstPage = pages.page(first);
    writer.setPageMargins(QMarginsF());
    writer.setPageSize(pdfPageSize(firstPage));
    QPainter painter;
    if (!painter.begin(&writer))
        return PdfResult::CannotWrite;
    QSizeF size = firstPage.size;
    ShapedTexts shaped;
    for (int i = first; i <= last; ++i) {
        // A stop ends the painter and leaves the pages written so far on the device.
        if (how.goOn && !how.goOn(i)) {
            painter.end();
            return PdfResult::Stopped;
        }
        const Page page = i == first ? firstPage : pages.page(i);
        if (i > first) {
            // The new size is set before newPage so that the new page takes it.
            if (page.size != size)
                writer.setPageSize(pdfPageSize(page));
            size = page.size;
            writer.newPage();
        }
        // For A4's 2100-unit width this gives 2100 / 254 × 300 ≈ 2480 device pixels.
        const double width = page.size.width() / kUnitsPerInch * kPdfDpi;
        renderPage(painter, page, i, pages, QRectF(0, 0, width, width * page.size.height() / page.size.width()), &shaped);
    }
    return painter.end() ? PdfResult::Written : PdfResult::CannotWrite;
}

}  // namespace print
