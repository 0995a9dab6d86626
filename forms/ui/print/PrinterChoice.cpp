/*
 * Turns a print job into a Qt print dialog and back. askPrintJob fills a QPrinter from the job,
 * lets the person change it, and writes the chosen printer, copies and page range back into the
 * job. printWithDialog asks only when the job needs it, then hands the job to printPages and shows
 * any error it reports.
 */
#include "forms/ui/print/PrinterChoice.h"

#include "platform/Messages.h"

#include <QPrintDialog>
#include <QPrinter>

namespace print {

bool askPrintJob(QWidget* parent, PrintJob& job, int pageCount)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!job.printer.isEmpty())
        printer.setPrinterName(job.printer);
    printer.setDocName(job.title);
    printer.setCopyCount(std::max(1, job.copies));
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    // The dialog's page numbers are 1-based; a source with no pages yet still allows page 1.
    dialog.setMinMax(1, std::max(1, pageCount));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    job.printer = printer.printerName();
    job.copies = std::max(1, printer.copyCount());
    // The pair first 0, last -1 stands for every page; the range chosen in the dialog replaces it.
    job.first = 0;
    job.last = -1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        // Dialog pages 3 to 5 become first 2, last 4; a toPage of 0 leaves last at -1, up to the
        // end.
        job.first = printer.fromPage() - 1;
        job.last = printer.toPage() > 0 ? printer.toPage() - 1 : -1;
    }
    return true;
}

bool printWithDialog(QWidget* parent, PageSource& pages, PrintJob job)
{
    // The job is taken by value, so what the dialog writes stays in this call's copy.
    if ((job.printer.isEmpty() || job.askAlways) && !askPrintJob(parent, job, pages.pageCount()))
        return false;
    QString error;
    // A print failure is shown to the person, and the call still returns true; only a cancel gives
    // false.
    if (!printPages(pages, job, {}, &error))
        ShowError(error);
    return true;
}

}  // namespace print
