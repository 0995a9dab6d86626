#pragma once
// The windows a designed-report host needs: the report's window for a preview and the print
// dialog for a job without a printer. A program calls this once when it installs the host.

class QWidget;

namespace reporting {

class BandReportHost;

void giveReportWindows(BandReportHost& host, QWidget* parent = nullptr);

// Installs the program's one designed-report host with its windows, parented to the main window.
void installDesignedReportHost(QWidget* mainWindow);

}  // namespace reporting
