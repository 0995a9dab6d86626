/*
 * Fills a band report host's two window callbacks, one that opens each paginated report in its own
 * self-deleting preview window and one that asks for a print job through the print dialog, then
 * installs the program's one host with them.
 */
#include "reporting/ui/ReportHostWindows.h"

#include "forms/ui/print/PrinterChoice.h"
#include "reporting/engine/ReportHost.h"
#include "reporting/ui/ReportPagePreview.h"

#include <QPointer>

namespace reporting {

void giveReportWindows(BandReportHost& host, QWidget* parent)
{
    // A guarded pointer reads as null once the parent is destroyed, so later windows open
    // unparented.
    QPointer<QWidget> owner(parent);
    host.showPreview = [owner](std::unique_ptr<Paginator> report, const QString& title) {
        auto* window = new ReportPagePreview(std::move(report), owner);
        window->setWindowFlag(Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(title);
        window->resize(1000, 760);
        window->show();
    };
    host.choosePrinter = [owner](print::PrintJob& job, int pageCount) { return print::askPrintJob(owner, job, pageCount); };
}

void installDesignedReportHost(QWidget* mainWindow)
{
    // Static, because the host's address is handed to install and must outlive this call.
    static BandReportHost host;
    giveReportWindows(host, mainWindow);
    print::DesignedReportHost::install(&host);
}

}  // namespace reporting
