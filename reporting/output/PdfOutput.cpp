#include "reporting/output/PdfOutput.h"

#include "forms/print/PageRenderer.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace reporting {

namespace {

// Enough for hairlines and small type; a higher resolution only makes the page streams longer.
constexpr int kPdfDpi = 300;

QPageSize pageSizeOf(const print::Page& page)
{
    return QPageSize(page.size / print::kUnitsPerMm, QPageSize::Millimeter);
}

}  // namespace

bool PdfOutput::write(print::PageSource& pages, QString* error)
{
    if (pages.pageCount() == 0) {
        if (error)
            *error = QStringLiteral("Rapor sayfası yok.");
        return false;
    }
    QPdfWriter writer(m_path);
    writer.setResolution(kPdfDpi);
    writer.setTitle(m_title);
    writer.setCreator(QStringLiteral("Novarta"));
    const print::Page first = pages.page(0);
    writer.setPageMargins(QMarginsF());
    writer.setPageSize(pageSizeOf(first));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("PDF dosyası yazılamıyor: %1").arg(m_path);
        return false;
    }
    bool stopped = false;
    for (int i = 0; i < pages.pageCount(); ++i) {
        if (!goOn(i)) {
            stopped = true;
            break;
        }
        const print::Page page = i == 0 ? first : pages.page(i);
        if (i > 0) {
            if (page.size != first.size)
                writer.setPageSize(pageSizeOf(page));
            writer.newPage();
        }
        const double width = page.size.width() / print::kUnitsPerInch * kPdfDpi;
        print::renderPage(painter, page, i, pages, QRectF(0, 0, width, width * page.size.height() / page.size.width()));
    }
    painter.end();
    if (stopped) {
        QFile::remove(m_path);
        if (error)
            *error = QStringLiteral("Durduruldu.");
        return false;
    }
    return true;
}

}  // namespace reporting
