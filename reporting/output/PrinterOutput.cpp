/*
 * Prints the pages with print::printPages, checking progress before each page.
 */
#include "reporting/output/PrinterOutput.h"

namespace reporting {

bool PrinterOutput::write(print::PageSource& pages, QString* error)
{
    m_cancelled = false;
    if (pages.pageCount() == 0) {
        if (error)
            *error = QStringLiteral("Rapor sayfası yok.");
        return false;
    }
    // Choosing runs when no printer is named or askAlways is set, but only if a chooser is given.
    // A cancel sets m_cancelled and clears the error, which tells it apart from a failure.
    if ((m_job.printer.isEmpty() || m_job.askAlways) && choosePrinter && !choosePrinter(m_job, pages.pageCount())) {
        m_cancelled = true;
        if (error)
            error->clear();
        return false;
    }
    return print::printPages(pages, m_job, [this](int page) { return goOn(page); }, error);
}

}  // namespace reporting
