#pragma once
// The print dialog, asked when a job names no printer: the person picks the printer, the copies and
// the pages; the job then goes through the page spooler like any other.

#include "forms/print/PrintSpooler.h"

class QWidget;

namespace print {

// False when the person cancels. `job.printer` is preselected when set.
bool askPrintJob(QWidget* parent, PrintJob& job, int pageCount);

// Prints the pages, asking the print dialog first when the job names no printer (or asks for it
// always). A failure is shown
// to the person and ends the action; false when the person cancelled.
bool printWithDialog(QWidget* parent, PageSource& pages, PrintJob job);

}  // namespace print
