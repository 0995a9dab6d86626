/*
 * Opens the target file truncated and hands the pages, the title and a progress check to writePdf.
 * The file is closed before the result is read.
 */
#include "reporting/output/PdfOutput.h"

#include "forms/print/PdfPages.h"

#include <QFile>

namespace reporting {

bool PdfOutput::write(print::PageSource& pages, QString* error)
{
    if (!hasPagesToWrite(pages, error))
        return false;
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return outputFailed(error, QStringLiteral("PDF dosyası yazılamıyor: %1").arg(m_path));
    const print::PdfResult result = print::writePdf(pages, file, {m_title, 0, -1, [this](int page) { return goOn(page); }});
    file.close();
    // A result of Stopped or CannotWrite removes the file before the reason is returned. NoPages
    // returns its reason without removing it.
    switch (result) {
    case print::PdfResult::Written: return true;
    case print::PdfResult::NoPages: return outputFailed(error, QStringLiteral("Rapor sayfası yok."));
    case print::PdfResult::CannotWrite: break;
    case print::PdfResult::Stopped:
        QFile::remove(m_path);
        return outputFailed(error, QStringLiteral("Durduruldu."));
    }
    QFile::remove(m_path);
    return outputFailed(error, QStringLiteral("PDF dosyası yazılamıyor: %1").arg(m_path));
}

}  // namespace reporting
