/*
 * Writes the pages to a PDF at the path MailAttachmentPath gives, with the same progress callback,
 * then hands the file to MailReportFile. A PDF failure keeps its own reason; a mail failure gets a
 * fixed one.
 */
#include "reporting/output/MailOutput.h"

#include "reporting/output/PdfOutput.h"
#include "text_printing/ReportMail.h"

namespace reporting {

bool MailOutput::write(print::PageSource& pages, QString* error)
{
    m_attachment = MailAttachmentPath(m_title, QStringLiteral(".pdf"));
    PdfOutput pdf(m_attachment, m_title);
    pdf.progress = progress;
    if (!pdf.write(pages, error))
        return false;
    if (MailReportFile(m_title, m_attachment))
        return true;
    if (error)
        *error = QStringLiteral("Rapor e-posta ile gönderilemedi.");
    return false;
}

}  // namespace reporting
