#pragma once
// Where printed pages go: the printers the machine knows and one call that hands a job over. A page
// source is printed as one PDF document, which CUPS turns into the printer's own language; the
// session prints through the spooler installed here, tests install a recording one.

#include "forms/print/PageModel.h"

#include <QByteArray>
#include <QStringList>
#include <functional>

namespace print {

struct PrintJob {
    QString printer;  // empty: the machine's default printer
    QString title;
    int copies = 1;
    // Pages from `first` to `last` (0-based, inclusive); -1 for the last page there is.
    int first = 0;
    int last = -1;
    // The print dialog even though a printer is named (it comes preselected there).
    bool askAlways = false;
};

class PrintSpooler {
public:
    virtual ~PrintSpooler() = default;
    virtual QStringList printerNames() = 0;
    // Empty when the machine has no default printer.
    virtual QString defaultPrinter() = 0;
    // Hands the PDF document to the job's printer; true when the job is queued.
    virtual bool submit(const PrintJob& job, const QByteArray& pdf, QString* error) = 0;

    // The spooler in force: the CUPS one unless replaced.
    static PrintSpooler& current();
    // Installs a spooler that outlives its use; nullptr restores CUPS.
    static void install(PrintSpooler* spooler);
};

// Jobs through the CUPS scheduler (the one CUPS_SERVER names, else the machine's).
class CupsSpooler final : public PrintSpooler {
public:
    QStringList printerNames() override;
    QString defaultPrinter() override;
    bool submit(const PrintJob& job, const QByteArray& pdf, QString* error) override;
};

// The CUPS destinations, without their instances, and the default one (empty when none).
QStringList cupsPrinterNames();
QString cupsDefaultPrinter();

// Prints the pages through the spooler in force: the job's printer, else the default printer. False
// with the reason when nothing was queued; `goOn` is asked before each page and may stop the job
// before it is handed over.
bool printPages(PageSource& pages, const PrintJob& job, const std::function<bool(int page)>& goOn, QString* error);

}  // namespace print
